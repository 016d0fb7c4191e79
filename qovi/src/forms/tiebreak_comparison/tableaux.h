// The tables of the tie-break comparison: one read-only grid per tab, the program's values then each
// engine's, a row tinted orange when an engine disagrees and the disagreeing cells in red.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tiebreak_comparison/comparaison.h"

class wxGrid;

namespace qovi::forms::compare_tiebreaks {

using db::tiebreak_comparison::Comparaison;
using LigneComparaison = db::tiebreak_comparison::Ligne;

using Colonnes = std::vector<std::pair<std::string, int>>;  // title, width in pixels
struct LigneTableau {
  std::vector<std::string> cases;
  std::set<std::size_t> rouges;  // the engine cells that differ from the program
};
// Given a line of the first comparison: each comparison's line for that player, none where it has none.
using Autres = std::function<std::vector<const LigneComparaison*>(const LigneComparaison&)>;

class Tableau : public wxPanel {
 public:
  // Labelled and sized, without rows until `remplir`.
  Tableau(wxWindow* parent, const Colonnes& colonnes, std::vector<LigneTableau> lignes);

  // Over all rows, whatever the grid shows.
  int nb_ecarts() const;
  // `seuls`: only the rows in disagreement.
  void remplir(bool seuls);

  const std::vector<LigneTableau> lignes;
  const int largeur;  // what the whole table needs
  wxGrid* grille = nullptr;
};

Tableau* _onglet_classement(wxWindow* parent, const std::vector<Comparaison>& comparaisons,
                            const Autres& autres);
Tableau* _onglet_departage(wxWindow* parent, const std::vector<Comparaison>& comparaisons,
                           const Autres& autres, std::size_t k);

}  // namespace qovi::forms::compare_tiebreaks
