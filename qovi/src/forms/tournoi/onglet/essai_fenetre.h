// For the forms' window tests: the main window built with the modules the program installs (the tab,
// the event actions, the tournament dialog's commands), put back to the stand-ins afterwards.
#pragma once

#include <wx/button.h>

#include "essai/essai_ui.h"
#include "mainframe/cadre/essai_principale.h"
#include "round_dialogs/round_one.h"
#include "tournoi/onglet/modules_onglet.h"

namespace qovi::forms::essai {

// The round-1 questions answered with a colour button: 0 White, 1 by lot, 2 Black for no. 1.
inline common3::ui::essai::Reponses& couleur_ronde_une(common3::ui::essai::Reponses& r, int bouton = 0) {
  return r.agir([bouton](wxDialog& d) {
    wxButton* b = dynamic_cast<round_one::RoundOneDialog&>(d).boutons.at(static_cast<std::size_t>(bouton));
    wxCommandEvent evt(wxEVT_BUTTON, b->GetId());
    evt.SetEventObject(b);
    b->ProcessWindowEvent(evt);
    return d.IsShown() ? wxID_CANCEL : wxID_OK;
  });
}

class FenetreQovi : public app::mainframe::essai::Principale {
 protected:
  void SetUp() override {
    Principale::SetUp();
    app::mainframe::definir_modules(modules_fenetre());
  }
  void TearDown() override {
    Principale::TearDown();
    app::mainframe::definir_modules(app::mainframe::modules_provisoires());
  }
};

}  // namespace qovi::forms::essai
