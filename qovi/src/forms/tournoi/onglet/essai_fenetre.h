// For the forms' window tests: the main window built with the modules the program installs (the tab,
// the event actions, the tournament dialog's commands), put back to the stand-ins afterwards.
#pragma once

#include "mainframe/cadre/essai_principale.h"
#include "tournoi/onglet/modules_onglet.h"

namespace qovi::forms::essai {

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
