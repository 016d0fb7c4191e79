// The question asked before a result already entered on a board is replaced by another; "Non" is the
// default answer, so that the recorded result stays unless the arbiter chooses otherwise.
#pragma once

#include <wx/colour.h>
#include <wx/dialog.h>

#include <string>

namespace qovi::forms::result_alert {

inline const wxColour ROUGE{220, 38, 38};

class ResultAlertDialog : public wxDialog {
 public:
  ResultAlertDialog(wxWindow* parent, const std::string& table, const std::string& blanc,
                    const std::string& noir, const std::string& ancien, const std::string& nouveau);
};

// True when the arbiter accepts to replace `ancien` by `nouveau` ("Oui"); every other end gives false.
bool confirmer_remplacement(wxWindow* parent, const std::string& table, const std::string& blanc,
                            const std::string& noir, const std::string& ancien, const std::string& nouveau);

}  // namespace qovi::forms::result_alert
