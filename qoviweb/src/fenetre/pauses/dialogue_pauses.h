// Which tournaments of this PC are paused on the devices: one box per tournament, checked while paused,
// and "Tous" for every line at once. The dialog only collects the new set; the window applies it.
#pragma once

#include <wx/dialog.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "greffons.h"

class wxCheckBox;
class wxCommandEvent;

namespace qw::fenetre {

class DialoguePauses : public wxDialog {
 public:
  // `tournois`: (TAG, file) in the event's order; `pauses`: the TAGs paused now.
  DialoguePauses(wxWindow* parent, const LignesPauses& tournois, const std::set<std::string>& pauses);

  // The TAGs checked now: the whole new pause set of the listed tournaments.
  std::set<std::string> pauses() const;
  void _maj_tous();
  void _tous(wxCommandEvent& evt);

  std::vector<std::pair<std::string, wxCheckBox*>> cases;
  wxCheckBox* tous = nullptr;
};

// The dialog shown modally over `parent`; none when not applied.
std::optional<std::set<std::string>> choisir_pauses(wxWindow* parent, const LignesPauses& tournois,
                                                    const std::set<std::string>& pauses);

}  // namespace qw::fenetre
