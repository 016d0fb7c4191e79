// A players list of the tab: the Joueurs page (`ins`) or zone 2. Rows are Refs; the list's sort
// choice lives here and survives refills; a header click changes it and asks the owner to refresh.
#pragma once

#include <wx/listctrl.h>
#include <wx/weakref.h>

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tournoi/listes/filtres.h"
#include "tournoi/listes/tri.h"
#include "tournoi/listes_vue/colonnes_vue.h"
#include "tournoi/listes_vue/remplissage.h"

class wxStatusBar;

namespace qovi::forms {

// Image numbers in the list's small image list; -1 for none.
struct ImagesJoueurs {
  std::function<int(const std::string& federation)> drapeau;
  std::array<int, 2> coche = {-1, -1};  // empty box, ticked box
};

class ListeJoueurs {
 public:
  // `rafraichir` refills every list of the tab (the owner's refresh).
  ListeJoueurs(wxListCtrl* lst, bool ins, std::function<void()> rafraichir);
  ~ListeJoueurs();
  ListeJoueurs(const ListeJoueurs&) = delete;
  ListeJoueurs& operator=(const ListeJoueurs&) = delete;

  // The columns must be displayed first. `pending`: Refs memorised for a manual pairing (bold).
  void _remplir_joueurs(const db::Tournoi& t, const Filtres& f, const Fictifs& fictifs = {},
                        const std::set<int>& pending = {});

  Colonnes& colonnes() { return colonnes_; }
  const std::optional<Tri>& tri() const { return tri_; }
  const std::vector<int>& rows() const { return rows_; }
  // Field 0 of each gets the count ("12 joueurs").
  std::vector<wxStatusBar*> barres;
  ImagesJoueurs images;
  // Once every row of a fill is written (a long list is written from the event loop).
  std::function<void()> apres_remplissage;

 private:
  void _clic_entete(wxListEvent& e);
  std::vector<Cellule> _cellules(const db::Tournoi& t, const db::Joueur& j, long i, int n,
                                 const Fictifs& fictifs) const;

  wxWeakRef<wxListCtrl> lst_;
  bool ins_;
  std::function<void()> rafraichir_;
  Colonnes colonnes_;
  std::optional<Tri> tri_;
  std::vector<int> rows_;
  RemplissageParTours remplissage_;
};

}  // namespace qovi::forms
