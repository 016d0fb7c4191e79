// What the players' services reach of a main-window page: its tournament, its refresh.
#pragma once

#include "fichier/tournoi.h"
#include "mainframe/disposition/page_tournoi.h"
#include "saisie/saisies.h"

class wxWindow;

namespace qovi::app::mainframe::joueurs {

inline PageTournoi* page_tournoi(Page* page) { return dynamic_cast<PageTournoi*>(page); }

// Null for an annex page or none.
inline db::Tournoi* tournoi_de(Page* page) {
  PageTournoi* p = page_tournoi(page);
  return p ? p->tournoi() : nullptr;
}

inline void rafraichir(Page* page) {
  if (PageTournoi* p = page_tournoi(page)) p->executer(MethodePage::rafraichir);
}

// For the cards created or deleted from `fenetre`: a journal line that cannot be written is logged and told
// in a box once the write is over.
db::saisies::Origine origine(wxWindow* fenetre);

}  // namespace qovi::app::mainframe::joueurs
