#include "boucles_modales.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace common3::ui {

namespace {

int& ouvertes() {
  static int n = 0;
  return n;
}

// A box opened before the hook was installed is not counted, nor uncounted when it closes.
class Compteur : public wxModalDialogHook {
 protected:
  int Enter(wxDialog* d) override {
    entrees_.push_back(d);
    ++ouvertes();
    return wxID_NONE;
  }
  void Exit(wxDialog* d) override {
    const auto it = std::find(entrees_.rbegin(), entrees_.rend(), d);
    if (it == entrees_.rend()) return;
    entrees_.erase(std::next(it).base());
    --ouvertes();
  }

 private:
  std::vector<wxDialog*> entrees_;
};

}  // namespace

void installer_compteur_modal() {
  // Registered once and never removed: the count must see every box until the program ends.
  static Compteur compteur;
  static const bool fait = (compteur.Register(), true);
  (void)fait;
}

bool boucle_modale_en_cours() {
  installer_compteur_modal();
  if (ouvertes() > 0) return true;
  const wxEventLoopBase* principale = wxTheApp ? wxTheApp->GetMainLoop() : nullptr;
  const wxEventLoopBase* active = wxEventLoopBase::GetActive();
  return principale && active && active != principale;
}

BoucleModale::BoucleModale() { ++ouvertes(); }
BoucleModale::~BoucleModale() { --ouvertes(); }

}  // namespace common3::ui
