// Zone 1 of the Rondes page: the players unavailable in the active round (forfeits and jokers).
// Rows are Refs; the zone's sort lives here and survives refills; a header click changes it and asks
// the owner to refresh. Selection and scroll are the owner's to keep across a refresh.
#pragma once

#include <wx/listctrl.h>
#include <wx/weakref.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tournoi/listes/filtres.h"
#include "tournoi/listes/tri.h"
#include "tournoi/listes_vue/colonnes_vue.h"

class wxStatusBar;

namespace qovi::forms {

// A bar field that receives a zone's count, after a prefix (room for the bar's help icon).
struct ChampCompte {
  wxStatusBar* barre = nullptr;
  int champ = 0;
  std::string prefixe;
};

class ListeIndispo {
 public:
  // Inserts the four columns once. `rafraichir` refills every list of the tab.
  ListeIndispo(wxListCtrl* li, std::function<void()> rafraichir);
  ~ListeIndispo();
  ListeIndispo(const ListeIndispo&) = delete;
  ListeIndispo& operator=(const ListeIndispo&) = delete;

  // The active round must be at least 1.
  void _remplir(const db::Tournoi& t, const Filtres& f, const Fictifs& fictifs = {});

  Colonnes& colonnes() { return colonnes_; }
  const Tri& tri_i() const { return tri_; }
  const std::vector<int>& rows() const { return rows_; }
  // Ref of the first selected row.
  std::optional<int> ref_selection() const;
  std::vector<ChampCompte> barres;  // "2 non joueurs"

 private:
  void _clic_entete(wxListEvent& e);

  wxWeakRef<wxListCtrl> lst_;
  std::function<void()> rafraichir_;
  Colonnes colonnes_;
  Tri tri_{I_NOM, true};
  std::vector<int> rows_;
};

}  // namespace qovi::forms
