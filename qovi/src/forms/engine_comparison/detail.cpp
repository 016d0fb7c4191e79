// The Détail page of the comparison: one row per game, one column per source.
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "engine_comparison/compare_engines_dialog.h"
#include "engine_comparison/grille.h"
#include "fichier/formats.h"
#include "fichier/stockage/schema.h"
#include "fichier/tournoi.h"
#include "possession.h"
#include "saisie/numerotation.h"
#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::cree;
using common3::ui::wx;
namespace cmp = comparaison;

namespace {

constexpr const char* LEGENDE =
    "Numéro : table de qovi. ✔ même partie et mêmes couleurs ; ⇄ couleurs inversées ; vide : partie "
    "absente ; fond orange : désaccord ; en rouge : en minorité ; (t. n) en bleu : le moteur la place à la "
    "table n.";

using Placements = std::map<std::string, CompareEnginesDialog::Placements>;
// (column from 1, cell value) of the sources that have a pairing, in column order.
using Cases = std::vector<std::pair<int, std::string>>;

std::optional<appariement::Table> placement(const Placements& tables, const std::string& source,
                                            const cmp::CleTable& cle) {
  const auto s = tables.find(source);
  if (s == tables.end()) return std::nullopt;
  const auto p = s->second.find(cle);
  if (p == s->second.end()) return std::nullopt;
  return p->second;
}

// The program's board of the game, from the first source that places it; blanks for the bye.
std::string prefixe(const Placements& tables, const std::vector<std::string>& noms, const cmp::Ligne& l,
                    const std::string& fmt) {
  for (const auto& n : noms)
    if (const auto p = placement(tables, n, l.cle)) {
      // The first source to place the game settles it: with board 0 or a bye the search stops at
      // six blanks, even if a later source has a number.
      if (p->programme == 0 || l.ref.second == db::EXEMPT_REF) break;
      const std::string numero = db::numerotation::texte(p->programme, fmt);
      // Pads to three characters, so 1 becomes "  1.  ", the width of the six blanks; max keeps a
      // longer number from giving a negative count, which would turn into a huge size.
      return std::string(static_cast<std::size_t>(std::max(0, 3 - nb_caracteres(numero))), ' ') + numero +
             ".  ";
    }
  return std::string(6, ' ');
}

// Orange from end to end, the minority cells red; each red cell counts against its source.
void peindre_desaccord(wxGrid* g, int i, const Cases& cases, const std::vector<std::string>& noms,
                       std::map<std::string, int>& minorite) {
  std::vector<std::string> valeurs;
  for (const auto& c : cases) valeurs.push_back(c.second);
  // Positions returned here index cases, not the grid. With a failed second source of three, cases
  // holds columns 1 and 3, so position 1 is column 3 and noms[2].
  const auto rouges = cmp::minoritaires(valeurs);
  // Orange goes first over the title and every source column, failed ones included; painted later
  // it would cover the red.
  for (int k = 0; k <= static_cast<int>(noms.size()); ++k) g->SetCellBackgroundColour(i, k, FOND_DIFFERENCE);
  for (std::size_t p = 0; p < cases.size(); ++p)
    if (rouges.count(p)) {
      _rouge(g, i, cases[p].first);
      ++minorite[noms[static_cast<std::size_t>(cases[p].first - 1)]];
    }
}

}  // namespace

// Fills the page row by row and returns, per source name, its number of minority cells, then the
// number of rows in disagreement. noms and sources must have the same length and order, since one
// index serves both.
std::pair<std::map<std::string, int>, int> CompareEnginesDialog::_detail(
    wxPanel* page, const db::Tournoi& tournoi, int ronde, const Sources& sources,
    const std::vector<std::string>& noms, const std::vector<cmp::Ligne>& lignes) {
  auto nom = [&](int ref) -> std::string {
    if (ref == db::EXEMPT_REF) return "EXEMPT";
    const db::Joueur& j = tournoi.joueurs().at(ref);
    return j.nom_complet() + " (" + db::format_points(j.points(ronde - 1)) + ")";
  };
  std::vector<std::string> entetes = {"Blancs - Noirs (points avant la ronde)"};
  std::vector<int> largeurs = {380};
  for (std::size_t k = 0; k < sources.size(); ++k) {
    entetes.push_back(noms[k] + (cmp::echec(sources[k].second) ? " (échec)" : ""));
    // Nine pixels a character with a floor of 90: "matchloom" gives 81 and takes 90, "matchloom
    // (échec)" has 17 characters and takes 153.
    largeurs.push_back(std::max(90, 9 * nb_caracteres(entetes.back())));
  }
  grille = _grille(page, static_cast<int>(lignes.size()), entetes, largeurs);
  std::map<std::string, int> minorite;
  for (const auto& n : noms) minorite[n] = 0;
  int differences = 0;
  const std::string fmt = db::numerotation::reglage(tournoi.path()).first;
  for (int i = 0; i < static_cast<int>(lignes.size()); ++i) {
    const auto& ligne = lignes[static_cast<std::size_t>(i)];
    grille->SetCellValue(
        i, 0, wx(prefixe(tables, noms, ligne, fmt) + nom(ligne.ref.first) + " - " + nom(ligne.ref.second)));
    Cases cases;
    for (int k = 1; k <= static_cast<int>(noms.size()); ++k) {
      const auto& [source, issue] = sources[static_cast<std::size_t>(k - 1)];
      const std::string valeur =
          cmp::echec(issue) ? "" : cmp::_case(std::get<cmp::Paires>(issue), ligne.cle, ligne.ref);
      const auto p = placement(tables, source, ligne.cle);
      // The engine's table is added only when it differs from the program's: for a game placed at
      // 2 by the program and at 4 by the engine, the cell reads ✔ (t. 4).
      if (!valeur.empty() && p && p->moteur && *p->moteur != p->programme) {
        grille->SetCellValue(i, k, wx(valeur + " (t. " + db::numerotation::texte(*p->moteur, fmt) + ")"));
        grille->SetCellTextColour(i, k, TEXTE_TABLE);
      } else {
        grille->SetCellValue(i, k, wx(valeur));
      }
      grille->SetCellAlignment(i, k, wxALIGN_CENTRE, wxALIGN_CENTRE);
      // Only the bare mark is kept for comparison, so another table number alone is no
      // disagreement; a failed source has no vote.
      if (!cmp::echec(issue)) cases.emplace_back(k, valeur);
    }
    // An empty cell counts as disagreement. Of two sources, ✔ against empty makes an orange row
    // without red, since neither value has a majority.
    if (std::all_of(cases.begin(), cases.end(), [](const auto& c) { return c.second == cmp::MEME; }))
      continue;
    ++differences;
    peindre_desaccord(grille, i, cases, noms, minorite);
  }
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  colonne->Add(cree<wxStaticText>(page, wxID_ANY, wx(LEGENDE)), 0, wxALL, 8);
  colonne->Add(grille, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  page->SetSizer(colonne);
  return {minorite, differences};
}

}  // namespace qovi::forms
