// The Synthèse page of the comparison: agreement heading, one row per source, pairwise differences and
// the engines' failures.
#include <fmt/format.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "engine_comparison/compare_engines_dialog.h"
#include "engine_comparison/grille.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::cree;
using common3::ui::wx;
namespace cmp = comparaison;

namespace {

// The separator goes in front of a name once the text is no longer empty, so none leads or trails:
// {"A", "B"} with " = " gives "A = B", and an empty list gives an empty string.
std::string joindre(const std::vector<std::string>& noms, const std::string& entre) {
  std::string t;
  for (const auto& n : noms) t += (t.empty() ? "" : entre) + n;
  return t;
}

// Three cases: no group means no source produced a pairing, one group means they all agree, and
// several are listed side by side. Groups {A, B} and {C} read "Appariements identiques : A = B ;
// C.", so a source that agrees with no other stands alone between semicolons.
std::string conclusion(const std::vector<std::vector<std::string>>& groupes) {
  if (groupes.empty()) return "Aucun appariement obtenu.";
  if (groupes.size() == 1) return "Tous identiques : " + joindre(groupes.front(), " = ") + ".";
  std::vector<std::string> textes;
  for (const auto& g : groupes) textes.push_back(joindre(g, " = "));
  return "Appariements identiques : " + joindre(textes, " ; ") + ".";
}

// fmt writes a point here whatever the locale, so it is swapped for the French decimal comma:
// 12.34 becomes "12,3 s".
std::string duree(double secondes) {
  std::string t = fmt::format("{:.1f}", secondes);
  std::replace(t.begin(), t.end(), '.', ',');
  return t + " s";
}

// Engine games placed at another board than the program's numbering gives; none without placements.
std::optional<int> autres_tables(const CompareEnginesDialog& d, const std::string& nom) {
  // An absent result and a zero mean different things to ligne_moteur: absent leaves the Tables
  // cell blank, zero writes "même ordre que qovi". The round's own pairing (ACTUEL) gets the
  // absent result even if placements were recorded under its name.
  const auto it = d.tables.find(nom);
  if (nom == cmp::ACTUEL || it == d.tables.end() || it->second.empty()) return std::nullopt;
  int n = 0;
  // A game for which the engine gave no board is skipped, so it counts neither as moved nor as a
  // reason to leave the cell blank.
  for (const auto& [cle, table] : it->second)
    if (table.moteur && *table.moteur != table.programme) ++n;
  return n;
}

// Fills row i of the engines' table. A failed engine keeps its name, state and duration, while the
// cells that need pairs (games, minority, tables) stay blank rather than showing a misleading 0.
void ligne_moteur(const CompareEnginesDialog& d, wxGrid* g, int i, const std::string& nom,
                  const cmp::Issue& issue, const std::map<std::string, int>& minorite,
                  const CompareEnginesDialog::Durees& durees) {
  // An outcome holds either the pairs or an error text, so this flag must guard every std::get of
  // the pairs below; asking for the alternative that is not held throws.
  const bool echec = cmp::echec(issue);
  const auto m = minorite.find(nom);
  // The map need not name every engine: one that is missing from it counts as 0 games in the
  // minority.
  const int en_minorite = m == minorite.end() ? 0 : m->second;
  g->SetCellValue(i, 0, wx(nom));
  g->SetCellValue(i, 1,
                  wx(echec                ? "échec (voir ci-dessous)"
                     : nom == cmp::ACTUEL ? "appariement de la ronde"
                                          : "ok"));
  if (!echec) g->SetCellValue(i, 2, wx(std::to_string(std::get<cmp::Paires>(issue).size())));
  // Durations come as a sequence of (name, seconds) pairs, hence the linear search. A source that
  // was not timed leaves its cell empty.
  const auto t = std::find_if(durees.begin(), durees.end(), [&](const auto& e) { return e.first == nom; });
  if (t != durees.end()) g->SetCellValue(i, 3, wx(duree(t->second)));
  if (!echec) g->SetCellValue(i, 4, wx(std::to_string(en_minorite)));
  // The condition tests whether there is a value, not whether it is non-zero, so a count of 0
  // still enters the block and gets the "same order" text.
  if (const auto n = echec ? std::nullopt : autres_tables(d, nom)) {
    if (*n > 0) {
      g->SetCellValue(i, 5, wx(std::to_string(*n) + " à une autre table que qovi"));
      g->SetCellTextColour(i, 5, TEXTE_TABLE);
    } else {
      g->SetCellValue(i, 5, wx("même ordre que qovi"));
    }
  }
  for (int k : {2, 3, 4}) g->SetCellAlignment(i, k, wxALIGN_RIGHT, wxALIGN_CENTRE);
  // One red cell at most per row: the state for a failure, otherwise the minority count when it is
  // above 0.
  if (echec)
    _rouge(g, i, 1);
  else if (en_minorite > 0)
    _rouge(g, i, 4);
}

// Builds a square table with the sources that gave pairs as both rows and columns. Failed sources
// are left out, so its row numbers do not match those of the engines' table.
wxGrid* construire_ecarts(wxPanel* page, const CompareEnginesDialog::Sources& sources) {
  // The pointers refer to elements of `sources`, which the caller keeps alive and unchanged during
  // the call; no pairing is copied.
  std::vector<const std::pair<std::string, cmp::Issue>*> valides;
  for (const auto& s : sources)
    if (!cmp::echec(s.second)) valides.push_back(&s);
  std::vector<std::string> colonnes = {""};
  std::vector<int> largeurs = {150};
  for (const auto* v : valides) {
    colonnes.push_back(v->first);
    // Nine pixels per character with a floor of 110: a count of 12 gives 108, raised to 110, while
    // 13 gives 117.
    largeurs.push_back(std::max(110, 9 * nb_caracteres(v->first)));
  }
  auto* g = _grille(page, static_cast<int>(valides.size()), colonnes, largeurs);
  for (std::size_t i = 0; i < valides.size(); ++i) {
    const int ligne = static_cast<int>(i);
    g->SetCellValue(ligne, 0, wx(valides[i]->first));
    for (std::size_t j = 0; j < valides.size(); ++j) {
      // Column 0 holds the row names, so source j is shown in column j + 1.
      const int k = static_cast<int>(j) + 1;
      g->SetCellAlignment(ligne, k, wxALIGN_CENTRE, wxALIGN_CENTRE);
      if (i == j) {
        g->SetCellValue(ligne, k, wx("—"));
        continue;
      }
      // Both (i, j) and (j, i) are computed, because a cell reads in one direction: games of the
      // row that the column lacks. Swapping the arguments would contradict the legend above the
      // table.
      const auto [x, y] =
          cmp::ecarts(std::get<cmp::Paires>(valides[i]->second), std::get<cmp::Paires>(valides[j]->second));
      if (x + y == 0) {
        g->SetCellValue(ligne, k, wx("identique"));
        g->SetCellBackgroundColour(ligne, k, FOND_IDENTIQUE);
      } else {
        // The total includes the colour reversals, and the bracket tells how many of them there
        // are: x = 2 and y = 1 give "3 (dont 1 ⇄)", x = 2 and y = 0 give just "2".
        g->SetCellValue(ligne, k,
                        wx(std::to_string(x + y) + (y > 0 ? " (dont " + std::to_string(y) + " ⇄)" : "")));
        g->SetCellBackgroundColour(ligne, k, FOND_DIFFERENCE);
      }
    }
  }
  return g;
}

// Pairs each failed source with its error text, in the order of `sources`. An empty result makes
// _synthese leave out the text box altogether.
std::vector<std::string> echecs(const CompareEnginesDialog::Sources& sources) {
  std::vector<std::string> lignes;
  for (const auto& [nom, issue] : sources)
    if (cmp::echec(issue)) lignes.push_back(nom + " : " + std::get<std::string>(issue));
  return lignes;
}

}  // namespace

// Creates the controls from top to bottom, then hands them to a vertical sizer. It also sets
// grille_moteurs, largeur_synthese and grille_ecarts on the dialog; the width has to be known
// before the texts can be wrapped.
void CompareEnginesDialog::_synthese(wxPanel* page, int ronde, const Sources& sources,
                                     const std::vector<std::string>& noms,
                                     const std::vector<cmp::Ligne>& lignes,
                                     const std::map<std::string, int>& minorite, int differences,
                                     const Durees& durees) {
  auto* titre = cree<wxStaticText>(
      page, wxID_ANY,
      wx("Ronde " + std::to_string(ronde) + " : " + std::to_string(lignes.size()) + " parties proposées, " +
         std::to_string(differences) + " en désaccord.\n" + conclusion(cmp::groupes_identiques(sources))));
  titre->SetFont(titre->GetFont().Bold());
  grille_moteurs =
      _grille(page, static_cast<int>(noms.size()),
              {"Moteur", "État", "Parties", "Durée", "En minorité", "Tables"}, {150, 180, 70, 70, 90, 170});
  // Names and outcomes are read with the same index, so `sources` must follow the order of `noms`
  // and be at least as long.
  for (std::size_t i = 0; i < noms.size(); ++i)
    ligne_moteur(*this, grille_moteurs, static_cast<int>(i), noms[i], sources[i].second, minorite, durees);
  largeur_synthese = _cases_entieres(grille_moteurs);
  grille_ecarts = construire_ecarts(page, sources);

  // The texts wrap at the engines' table, which sets the window's width.
  auto* par_moteur =
      cree<wxStaticText>(page, wxID_ANY,
                         wx("Par moteur (en minorité : parties où il s'écarte de la majorité ; "
                            "tables : ordre de ses paires comparé à la numérotation de qovi) :"));
  auto* deux_a_deux = cree<wxStaticText>(page, wxID_ANY,
                                         wx("Écarts deux à deux : parties de la ligne absentes de la colonne "
                                            "(⇄ : mêmes adversaires, couleurs inversées) :"));
  // Wrap breaks the label for the width given at this moment and does not follow later resizing.
  // The title comes after SetFont because bold text is wider and would break elsewhere.
  for (auto* texte : {titre, par_moteur, deux_a_deux}) texte->Wrap(largeur_synthese);

  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  colonne->Add(titre, 0, wxALL, 8);
  colonne->Add(par_moteur, 0, wxLEFT | wxRIGHT, 8);
  colonne->Add(grille_moteurs, 0, wxEXPAND | wxALL, 8);
  colonne->Add(deux_a_deux, 0, wxLEFT | wxRIGHT, 8);
  colonne->Add(grille_ecarts, 0, wxEXPAND | wxALL, 8);
  // The failures box is the one item with a stretch factor of 1, so it takes the spare height when
  // the window grows; the tables keep theirs.
  if (const auto lignes_echec = echecs(sources); !lignes_echec.empty())
    colonne->Add(cree<wxTextCtrl>(page, wxID_ANY, wx(joindre(lignes_echec, "\n\n")), wxDefaultPosition,
                                  wxSize(-1, 80), wxTE_MULTILINE | wxTE_READONLY),
                 1, wxEXPAND | wxALL, 8);
  page->SetSizer(colonne);
}

}  // namespace qovi::forms
