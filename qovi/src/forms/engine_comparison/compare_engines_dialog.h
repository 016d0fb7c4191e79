// The outcome of an engine comparison for one round: the Synthèse tab (agreement, one row per source,
// pairwise differences, failures) and the Détail tab (one row per game, one column per source), with a
// button to the tournament's "out" folder where each engine left its files. It only shows.
#pragma once

#include <wx/dialog.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine_comparison/modele/comparaison.h"

class wxGrid;
class wxNotebook;
class wxPanel;

namespace common3::ui {
class MarqueOnglets;
}

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms {

class CompareEnginesDialog : public wxDialog {
 public:
  using Paires = comparaison::Paires;
  using Sources = comparaison::Sources;
  using Durees = std::vector<std::pair<std::string, double>>;
  using Placements = std::map<comparaison::CleTable, appariement::Table>;
  using TablesResultat = std::vector<std::pair<std::string, appariement::Tables>>;

  // `resultats`, `durees` and `tables` as the runner's comparison gives them.
  CompareEnginesDialog(wxWindow* parent, const db::Tournoi& tournoi, int ronde, const Paires& actuels,
                       const Sources& resultats, const std::optional<Durees>& durees = std::nullopt,
                       const std::optional<TablesResultat>& tables = std::nullopt);
  ~CompareEnginesDialog() override;

  // Fills the Détail page; (minority cells per source, rows in disagreement).
  std::pair<std::map<std::string, int>, int> _detail(wxPanel* page, const db::Tournoi& tournoi, int ronde,
                                                     const Sources& sources,
                                                     const std::vector<std::string>& noms,
                                                     const std::vector<comparaison::Ligne>& lignes);
  void _synthese(wxPanel* page, int ronde, const Sources& sources, const std::vector<std::string>& noms,
                 const std::vector<comparaison::Ligne>& lignes, const std::map<std::string, int>& minorite,
                 int differences, const Durees& durees);
  // The tournament's "out" folder in the desktop's file manager.
  void ouvrir_out();

  const db::Tournoi& tournoi;
  wxNotebook* classeur = nullptr;
  std::map<std::string, Placements> tables;
  wxGrid* grille = nullptr;
  std::unique_ptr<common3::ui::MarqueOnglets> onglets;
  // The Synthèse page's grids, kept for whoever reads them.
  wxGrid* grille_moteurs = nullptr;
  wxGrid* grille_ecarts = nullptr;
  int largeur_synthese = 0;  // the engines' table, whole
};

}  // namespace qovi::forms
