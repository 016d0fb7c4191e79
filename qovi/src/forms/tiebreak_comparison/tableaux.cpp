/*
 * Builds the grids that set the program's ranks, points and tie-break values beside those of each
 * engine. The two `_onglet_` functions turn the comparisons into column titles and `LigneTableau`
 * rows, noting disagreeing columns as indices in `rouges`, and hand both to a `Tableau`. Its
 * constructor sets up only the columns; `remplir` then draws the rows and can be called again to
 * change the filter. Title order, cell order and the indices in `rouges` must stay in step, as a
 * value is tied to its column by position alone.
 */
#include "tiebreak_comparison/tableaux.h"

#include <wx/grid.h>
#include <wx/sizer.h>

#include <algorithm>
#include <numeric>

#include "engine_comparison/grille.h"
#include "fichier/formats.h"
#include "possession.h"
#include "texte_ui.h"
#include "tiebreak_comparison/textes_comparaison.h"

namespace qovi::forms::compare_tiebreaks {

using common3::ui::cree;
using common3::ui::wx;

namespace {

int somme_largeurs(const Colonnes& colonnes) {
  return std::accumulate(colonnes.begin(), colonnes.end(), 0,
                         [](int s, const auto& c) { return s + c.second; });
}

// A title wider than the width planned for its column gets the room it needs, margins included.
Colonnes titres_entiers(const wxWindow* fenetre, Colonnes colonnes) {
  for (auto& [titre, largeur] : colonnes)
    largeur = std::max(largeur, fenetre->GetTextExtent(wx(titre)).x + 2 * fenetre->GetCharWidth());
  return colonnes;
}

}  // namespace

// `largeur` is const, so the titles are measured in the initializer list and once more in the
// body; both passes use the parent's font.
Tableau::Tableau(wxWindow* parent, const Colonnes& planifiees, std::vector<LigneTableau> l)
    : wxPanel(parent, wxID_ANY),
      lignes(std::move(l)),
      largeur(somme_largeurs(titres_entiers(parent, planifiees)) + 60) {
  const Colonnes colonnes = titres_entiers(parent, planifiees);
  grille = cree<wxGrid>(this, wxID_ANY);
  grille->CreateGrid(0, static_cast<int>(colonnes.size()));
  grille->EnableEditing(false);
  grille->HideRowLabels();
  // The fixed column widths hold the titles in the regular font, not in the grid's bold one.
  grille->SetLabelFont(GetFont());
  for (std::size_t i = 0; i < colonnes.size(); ++i) {
    grille->SetColLabelValue(static_cast<int>(i), wx(colonnes[i].first));
    grille->SetColSize(static_cast<int>(i), colonnes[i].second);
  }
  auto* sizer = cree<wxBoxSizer>(wxVERTICAL);
  sizer->Add(grille, 1, wxEXPAND | wxALL, 4);
  SetSizer(sizer);
}

// Counts rows, not cells: a player with two red cells counts once.
int Tableau::nb_ecarts() const {
  return static_cast<int>(
      std::count_if(lignes.begin(), lignes.end(), [](const auto& l) { return !l.rouges.empty(); }));
}

void Tableau::remplir(bool seuls) {
  // With the filter on, grid row numbers differ from positions in `lignes`. The pointers stay
  // valid because `lignes` is const.
  std::vector<const LigneTableau*> montrees;
  for (const auto& l : lignes)
    if (!seuls || !l.rouges.empty()) montrees.push_back(&l);
  grille->BeginBatch();
  if (grille->GetNumberRows() > 0) grille->DeleteRows(0, grille->GetNumberRows());
  grille->AppendRows(static_cast<int>(montrees.size()));
  for (std::size_t i = 0; i < montrees.size(); ++i) {
    const auto& l = *montrees[i];
    const int r = static_cast<int>(i);
    for (std::size_t j = 0; j < l.cases.size(); ++j) {
      const int c = static_cast<int>(j);
      const bool rouge = l.rouges.count(j) > 0;
      grille->SetCellValue(r, c, wx(l.cases[j]));
      // A red cell wins over its row's tint; the other cells of that row take the difference
      // colour, and a row without red cells the identical one.
      grille->SetCellBackgroundColour(r, c,
                                      rouge              ? FOND_MINORITE
                                      : l.rouges.empty() ? FOND_IDENTIQUE
                                                         : FOND_DIFFERENCE);
      grille->SetCellTextColour(r, c, rouge ? *wxWHITE : *wxBLACK);
      if (j > 0) grille->SetCellAlignment(r, c, wxALIGN_CENTRE, wxALIGN_CENTRE);
    }
  }
  grille->EndBatch();
  grille->ForceRefresh();
}

// `comparaisons` must not be empty: its first element decides the rows and their order. With two
// engines the columns are name 0, program rank 1, engine ranks 2 and 3, program points 4, engine
// points 5 and 6.
Tableau* _onglet_classement(wxWindow* parent, const std::vector<Comparaison>& comparaisons,
                            const Autres& autres) {
  const std::size_t n = comparaisons.size();
  Colonnes colonnes{{"Joueur", 200}, {"Rang qovi", 70}};
  for (const auto& c : comparaisons) colonnes.emplace_back("Rang " + _court(c.moteur), 95);
  colonnes.emplace_back("Pts qovi", 65);
  for (const auto& c : comparaisons) colonnes.emplace_back("Pts " + _court(c.moteur), 95);
  std::vector<LigneTableau> lignes;
  for (const auto& l : comparaisons.front().lignes) {
    const auto a = autres(l);
    LigneTableau t;
    t.cases = {l.joueur->nom_complet(), std::to_string(l.rang)};
    // A missing line or rank still adds an empty cell, otherwise the later cells would slide under
    // the wrong titles.
    for (const auto* o : a) t.cases.push_back(o && o->rang_mtl ? std::to_string(*o->rang_mtl) : "");
    t.cases.push_back(db::format_points(l.points));
    for (const auto* o : a) t.cases.push_back(o && o->points_mtl ? db::format_points(*o->points_mtl) : "");
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!a[i]) continue;
      if (a[i]->ecarts.count("rang")) t.rouges.insert(2 + i);
      // The points follow n rank columns and three program columns: with n = 2, engine 1 lands on
      // 2 + 3 + 1 = 6.
      if (a[i]->ecarts.count("points")) t.rouges.insert(n + 3 + i);
    }
    lignes.push_back(std::move(t));
  }
  return cree<Tableau>(parent, colonnes, std::move(lignes));
}

// `k` is the tie-break's position, the same in every comparison; `at` throws if it is out of
// range.
Tableau* _onglet_departage(wxWindow* parent, const std::vector<Comparaison>& comparaisons,
                           const Autres& autres, std::size_t k) {
  const std::string h = comparaisons.front().departages.at(k).entete;
  Colonnes colonnes{{"Joueur", 200}, {"Rang qovi", 70}, {h + " qovi", 90}};
  for (const auto& c : comparaisons) {
    // An engine that does not compare this tie-break keeps its column, so engine i stays at index
    // 3 + i.
    if (c.departages.at(k).moteur)
      colonnes.emplace_back(h + " " + _court(c.moteur), 110);
    else
      colonnes.emplace_back(_court(c.moteur) + " (non comparé)", 150);
  }
  std::vector<LigneTableau> lignes;
  for (const auto& l : comparaisons.front().lignes) {
    const auto a = autres(l);
    LigneTableau t;
    t.cases = {l.joueur->nom_complet(), std::to_string(l.rang), _texte(l.valeurs.at(k).first)};
    for (const auto* o : a) t.cases.push_back(o ? _texte(o->valeurs.at(k).second) : "");
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] && a[i]->ecarts_colonnes.count(k)) t.rouges.insert(3 + i);
    lignes.push_back(std::move(t));
  }
  return cree<Tableau>(parent, colonnes, std::move(lignes));
}

}  // namespace qovi::forms::compare_tiebreaks
