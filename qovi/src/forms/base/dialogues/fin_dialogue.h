// How a dialog ends with its answer, whether shown in its modal loop or not (the window tests show it
// without one): whoever reads the answer reads it the same way.
#pragma once

#include <wx/dialog.h>

namespace qovi::forms {

inline void terminer(wxDialog& d, int code) {
  if (d.IsModal())
    d.EndModal(code);
  else
    d.SetReturnCode(code);
}

}  // namespace qovi::forms
