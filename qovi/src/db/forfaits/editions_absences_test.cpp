/*
 * Builds a six-player tournament whose first two rounds hold each kind of absence, then checks the
 * two HTML pages and the status lookup behind them. The pages are compared column by column, with
 * the style removed, so a wrong order shows up as well as a wrong code. The last test changes
 * records in place and also checks that both pages refuse a tournament without absences. The
 * fixture is rebuilt for each test, so those changes don't reach the others.
 */
#include <gtest/gtest.h>

#include "departages/essai_tournoi.h"
#include "export/editions/capture_page_essai.h"
#include "export/editions/pages_test_outils.h"
#include "forfaits/absences.h"
#include "forfaits/forfaits_html.h"

namespace qovi::db {
namespace {

using Colonne = std::vector<std::string>;
// These are positions in the fixture's list of cards, not player references; e.ref() converts
// them. The order must follow the list below.
enum { ALPHA, BRAVO, EMILE, ZOE, CHARLIE, DELTA };

// Every kind of absence in rounds 1 and 2; round 3 all played.
class Forfaits : public test::ReglagesParDefaut {
 protected:
  test::TournoiEssai e{3,
                       {test::carte("ALPHA", 2000), test::carte("BRAVO", 1900), test::carte("ÉMILE", 0),
                        test::carte("ZOE", 1700), test::carte("CHARLIE", 1600), test::carte("DELTA", 1500)}};
  void SetUp() override {
    // The base class sets its default settings before the tournament is modified.
    test::ReglagesParDefaut::SetUp();
    e.t->modifier_joueur(e.ref(DELTA), {{"Club", std::string("Club & Co")}});
    e.t->joker(e.ref(ALPHA), 1, 6);
    e.t->forfait(e.ref(EMILE), 1);
    e.t->forfait(e.ref(ZOE), 1);
    e.partie(1, BRAVO, DELTA, 6);  // Delta loses by forfeit
    e.exempt(1, CHARLIE);
    e.partie(2, ALPHA, BRAVO, 5);                           // a double forfeit
    e.partie(2, CHARLIE, DELTA, 7);                         // a played 0-0: no absence
    e.t->_set_partie(e.ref(EMILE), 2, "B", EXEMPT_REF, 0);  // a rest round
    e.t->joker(e.ref(ZOE), 2, 2);
    e.partie(3, ALPHA, BRAVO, 3);
    e.partie(3, CHARLIE, DELTA, 2);
    e.partie(3, EMILE, ZOE, 1);
  }
};

TEST_F(Forfaits, CodesParRonde) {
  const auto page = forfaits_recap_html(*e.t);
  EXPECT_EQ(page.filename(), "Essai_FR.htm");
  const std::string html = test::page_sans_style(page);
  EXPECT_EQ(test::colonne_html(html, 0),
            (Colonne{"ALPHA P", "BRAVO P", "CHARLIE P", "DELTA P", "ZOE P", "ÉMILE P"}));  // É after Z
  // Rows follow the sorted names of column 0, so this reads ALPHA J1, BRAVO nothing, CHARLIE E,
  // DELTA PF, then A for ZOE and ÉMILE. BRAVO won by forfeit, which is no absence.
  EXPECT_EQ(test::colonne_html(html, 1), (Colonne{"J1", "", "E", "PF", "A", "A"}));
  EXPECT_EQ(test::colonne_html(html, 2), (Colonne{"FF", "FF", "", "", "J½", "R"}));
  EXPECT_EQ(test::colonne_html(html, 3), (Colonne{"", "", "", "", "", ""}));
  // The totals add up to 9, the number of rows the detailed page announces for the same
  // tournament.
  EXPECT_EQ(test::colonne_html(html, 4), (Colonne{"2", "1", "1", "1", "2", "2"}));
  EXPECT_NE(html.find("<th>R3</th><th>Total</th>"), std::string::npos);
  EXPECT_NE(
      html.find("<p class=\"info\">A : Absent (forfait) ; J1 : Bye 1 point (joker) ; J½ : Bye ½ point "
                "(joker) ; E : Exempt ; R : Exempt (repos, 0 point) ; PF : Perte par forfait ; FF : Double "
                "forfait</p>"),
      std::string::npos);
  test::capturer_page(page, "forfaits_recap");
}

TEST_F(Forfaits, DetailRondeParRonde) {
  const auto page = forfaits_details_html(*e.t);
  EXPECT_EQ(page.filename(), "Essai_FD.htm");
  const std::string html = test::page_sans_style(page);
  EXPECT_NE(html.find("<p class=\"info\">Détail des absents - 9 lignes</p>"), std::string::npos);
  EXPECT_NE(html.find("<title>Détail des absents</title>"), std::string::npos);
  // Within a round the rank of the status comes before the name. Round 1 gives ranks 1, 1, 2, 4, 6
  // and round 2 gives 3, 5, 7, 7, which is why ZOE precedes ALPHA in both.
  EXPECT_EQ(test::colonne_html(html, 1), (Colonne{"ZOE P", "ÉMILE P", "ALPHA P", "CHARLIE P", "DELTA P",
                                                  "ZOE P", "ÉMILE P", "ALPHA P", "BRAVO P"}));
  EXPECT_EQ(
      test::colonne_html(html, 4),
      (Colonne{"Absent (forfait)", "Absent (forfait)", "Bye 1 point (joker)", "Exempt", "Perte par forfait",
               "Bye ½ point (joker)", "Exempt (repos, 0 point)", "Double forfait", "Double forfait"}));
  // An opponent appears for a loss by forfeit and for a double forfeit, where each player names
  // the other; byes and declared absences leave the cell empty.
  EXPECT_EQ(test::colonne_html(html, 5), (Colonne{"", "", "", "", "BRAVO P", "", "", "BRAVO P", "ALPHA P"}));
  EXPECT_EQ(test::colonne_html(html, 2)[1], "");  // no rating at all
  // Row 4 is DELTA, whose club holds an ampersand that must come out escaped.
  EXPECT_EQ(test::colonne_html(html, 3)[4], "Club &amp; Co");
  std::size_t nr = 0;
  for (auto p = html.find("<tr class=nr>"); p != std::string::npos; p = html.find("<tr class=nr>", p + 1))
    ++nr;
  EXPECT_EQ(nr, 2u);  // rounds 1 and 2; round 3 has no row
  test::capturer_page(page, "forfaits_details");
}

TEST_F(Forfaits, StatutsEtRefus) {
  const auto statut = [&](int i, int r) {
    const Absence* a = _absence(*e.t, e.joueur(i), r);
    return a ? std::string(a->cle) : "";
  };
  EXPECT_EQ(statut(CHARLIE, 2), "");  // the played 0-0
  EXPECT_EQ(statut(DELTA, 2), "");
  EXPECT_EQ(statut(BRAVO, 1), "");                          // the forfeit winner
  // Result 4 would mean a loss by forfeit against a real opponent, but the bye reference is tested
  // first.
  e.t->_set_partie(e.ref(CHARLIE), 3, "B", EXEMPT_REF, 4);  // a bye before a forfeit
  EXPECT_EQ(statut(CHARLIE, 3), "repos");
  e.t->_set_partie(e.ref(CHARLIE), 3, "F", e.ref(DELTA), 4);  // declared absent, whatever the record names
  EXPECT_EQ(statut(CHARLIE, 3), "forfait");

  // Two ways to have nothing to print: a tournament whose one game was played, and one with no
  // players, where the status loop never runs.
  test::TournoiEssai joue{1, {test::carte("A", 1500), test::carte("B", 1500)}};
  joue.partie(1, 0, 1, 2);
  test::TournoiEssai vide{3, {}};
  for (Tournoi* t : {joue.t.get(), vide.t.get()})
    for (auto edition : {&forfaits_details_html, &forfaits_recap_html}) {
      try {
        edition(*t);
        ADD_FAILURE();
      } catch (const RienAEditer& x) {
        EXPECT_STREQ(x.what(), "Aucun absent dans ce tournoi (ni forfait ni bye)");
      }
    }
}

}  // namespace
}  // namespace qovi::db
