// The button at the end of the event's name line: the event's waiting-list file opened as a tab (the
// registered players not yet placed in a tournament).
#pragma once

#include <wx/button.h>

#include <functional>

#include "evenement/hote.h"

namespace qovi::forms {

class BoutonAttente : public wxButton, public common3::ui::SuiviEvenement {
 public:
  // `voir`: the main window's command that shows the waiting-list file.
  BoutonAttente(wxWindow* parent, std::function<void()> voir);

  // Usable once the event is saved: its waiting-list file lives beside it.
  void changer_evenement(const common3::Evenement& ev) override;

 private:
  std::function<void()> voir_;
};

}  // namespace qovi::forms
