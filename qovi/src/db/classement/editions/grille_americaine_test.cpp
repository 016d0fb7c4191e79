/*
 * Checks the crosstable at two levels: the whole page against a golden file, and single cells
 * through _case_ga. The fixture plays one complete tournament and computes standings after round
 * 3, from which the places expected in the cells are derived.
 */
#include "classement/editions/grille_americaine.h"

#include <gtest/gtest.h>

#include "classement/classement_essai.h"
#include "export/editions/pages_test_outils.h"

namespace qovi::db {
namespace {

// `cl` is initialised from `e`, so their order of declaration matters.
class GrilleAmericaine : public test::ReglagesParDefaut {
 protected:
  test::TournoiComplet e;
  Classement cl = test::classement_essai(*e.t, 3, {"Solkoff", "AgeJeune"});
  std::map<int, int> place() const {
    std::map<int, int> p;
    for (const auto& l : cl.lignes) p[l.joueur->ref] = l.rang;
    return p;
  }
  std::string cellule(int i, int n) { return _case_ga(*e.t, place(), e.joueur(i), n); }
};

TEST_F(GrilleAmericaine, PageConformeAuModele) {
  test::comparer_golden(_grille_americaine_html(*e.t, cl), "grille_americaine.htm");
}

TEST_F(GrilleAmericaine, Cases) {
  const auto p = place();
  // Expected places are read from the standings, so the table below fixes signs and colours
  // without depending on the ranking.
  auto pl = [&](int i) { return std::to_string(p.at(e.ref(i))); };
  struct Cas {
    int joueur, ronde;
    std::string attendu;
  };
  // Players count from 0 and rounds from 1. Round 4 lies beyond the standings, yet a cell can
  // still be asked for it.
  const std::vector<Cas> cas{
      {0, 1, "+" + pl(1) + "B"},  // win with White
      {1, 1, "-" + pl(0) + "N"},  // loss with Black
      {2, 1, "=" + pl(3) + "B"},
      {3, 1, "=" + pl(2) + "N"},
      {4, 1, ">" + pl(5) + "B"},  // forfeit win
      {5, 1, "<" + pl(4) + "N"},  // forfeit loss
      {1, 2, "-" + pl(2) + "B"},  // played 0-0: a loss, not a forfeit
      {0, 2, "EXE"},              // pairing bye
      {3, 2, "J½"},
      {4, 2, "J1"},
      {5, 2, "F"},
      {1, 3, "<" + pl(4) + "B"},  // double forfeit
      {0, 4, "?" + pl(1) + "B"},  // paired, no result yet
  };
  for (const auto& c : cas) EXPECT_EQ(cellule(c.joueur, c.ronde), c.attendu) << c.joueur << " R" << c.ronde;
}

TEST_F(GrilleAmericaine, AdversaireHorsClassementEtCaseVide) {
  std::map<int, int> sans_un = place();
  // Player 0 beat player 1 in round 1; with that opponent's place gone, sign and colour remain.
  sans_un.erase(e.ref(1));
  EXPECT_EQ(_case_ga(*e.t, sans_un, e.joueur(0), 1), "+B");
  EXPECT_EQ(_case_ga(*e.t, place(), e.joueur(0), 5), "");  // neither paired nor absent
}

TEST_F(GrilleAmericaine, ColonnesAjusteesSelonLesReglages) {
  // With `sa` off, A23 must be followed directly by the first tie-break.
  definir_rapports({.a23 = true, .sa = false});
  const auto html = test::page_sans_style(_grille_americaine_html(*e.t, cl));
  EXPECT_NE(html.find("<th>R3</th><th>Pts</th><th>A23</th><th>BH</th>"), std::string::npos) << html;
  EXPECT_EQ(html.find("<th>R4</th>"), std::string::npos);
  EXPECT_EQ(html.find("<th>SA</th>"), std::string::npos);
}

}  // namespace
}  // namespace qovi::db
