// Zone 3 of the Rondes page: the boards of the active round with their results, the bye line
// included, marked and tinted for a cup. Rows are board numbers; the zone's sort lives here and
// survives refills; a header click changes it and asks the owner to refresh. Selection and scroll
// are the owner's to keep across a refresh (`blanc_selectionne`, `candidats`).
#pragma once

#include <wx/listctrl.h>
#include <wx/weakref.h>

#include <functional>
#include <optional>
#include <vector>

#include "tournoi/listes/filtres.h"
#include "tournoi/listes/tri.h"
#include "tournoi/listes/zones.h"
#include "tournoi/listes_vue/colonnes_vue.h"
#include "tournoi/listes_vue/remplissage.h"

class wxStatusBar;

namespace qovi::forms {

class ListeTables {
 public:
  // `rafraichir` refills every list of the tab.
  ListeTables(wxListCtrl* lp, std::function<void()> rafraichir);
  ~ListeTables();
  ListeTables(const ListeTables&) = delete;
  ListeTables& operator=(const ListeTables&) = delete;

  // The columns must be displayed first. `coupe`: the state of the refresh's `maj_coupe`.
  void _remplir(const db::Tournoi& t, const Filtres& f, const Fictifs& fictifs = {},
                const EtatCoupe& coupe = {});
  // Writes row i, inserted or rewritten in place (a result entered: the row keeps its place until the
  // next fill), with the points and cup state of the last fill.
  void _ligne_pairing(const db::Tournoi& t, long i, const db::Appariement& a, bool insert = false);

  Colonnes& colonnes() { return colonnes_; }
  const Tri& tri_p() const { return tri_; }
  const std::vector<int>& rows() const { return rows_; }
  const ComptesTables& comptes() const { return comptes_; }
  // White's Ref of the first selected row.
  std::optional<int> blanc_selectionne() const;
  // Per row, `ref` when it is the board's White or Black, else none: a table stays selected after
  // its colours were swapped.
  std::vector<std::optional<int>> candidats(std::optional<int> ref) const;

  std::vector<wxStatusBar*> barres;  // field 0: "3 tables + exempt"
  // The results gauge: games shown and results among them.
  std::function<void(const ComptesTables&)> maj_sr;
  // Once every row of a fill is written (a long list is written from the event loop).
  std::function<void()> apres_remplissage;

 private:
  struct Cotes {
    int blanc = 0;
    std::optional<int> noir;
  };
  void _clic_entete(wxListEvent& e);
  void _ecrire(long i, const LigneTable& l);

  wxWeakRef<wxListCtrl> lst_;
  std::function<void()> rafraichir_;
  Colonnes colonnes_;
  Tri tri_{0, true};
  std::vector<int> rows_;
  std::vector<Cotes> cotes_;
  ComptesTables comptes_;
  Fictifs fictifs_;
  EtatCoupe coupe_;
  int tour_ = 0;
  RemplissageParTours remplissage_;
};

}  // namespace qovi::forms
