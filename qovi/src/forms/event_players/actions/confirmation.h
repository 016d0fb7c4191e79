// The OK / Cancel question the event players' actions ask before they change the files.
#pragma once

#include <wx/msgdlg.h>

#include <string>

#include "texte_ui.h"

namespace qovi::forms::event_players {

inline bool confirmer(wxWindow* parent, const std::string& message, const std::string& titre) {
  return wxMessageBox(common3::ui::wx(message), common3::ui::wx(titre), wxOK | wxCANCEL | wxICON_QUESTION,
                      parent) == wxOK;
}

}  // namespace qovi::forms::event_players
