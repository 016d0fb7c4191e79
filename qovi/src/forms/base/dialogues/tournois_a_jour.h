// What a window prints of the tournaments it took: each as its file holds it now.
#pragma once

#include <map>
#include <memory>

#include "fichier/tournoi.h"

namespace qovi::forms {

// A phone or another program may write while a window is open, and every tab's watch waits for it to
// close: a tournament changed since the window took it is read apart for the edition. The window's model
// is the main window's, which reading it again in place would leave on screen unrefreshed, or free under
// the window. The copies live as long as this object.
class TournoisAJour {
 public:
  db::Tournoi& de(db::Tournoi& pris) {
    if (!pris.modifie_ailleurs()) return pris;
    auto& relu = relus_[&pris];
    if (!relu) {
      relu = std::make_unique<db::Tournoi>(pris.path(), true);
      relu->reprendre_ronde_gardee(pris);
    }
    return *relu;
  }

 private:
  std::map<const db::Tournoi*, std::unique_ptr<db::Tournoi>> relus_;
};

}  // namespace qovi::forms
