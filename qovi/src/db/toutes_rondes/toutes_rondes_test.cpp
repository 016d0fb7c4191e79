/*
 * Checks both round-robin pages against a small tournament whose boards are listed in one table.
 * The same table fills the tournament and, through an independent calculation, gives the expected
 * signs and points, so the page is not compared with the code that made it. Further cases cover a
 * double cycle, stored Berger numbers, refusals, byes and rounds that are not paired.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "berger/berger.h"
#include "departages/essai_tournoi.h"
#include "export/editions/capture_page_essai.h"
#include "export/editions/pages_test_outils.h"
#include "fichier/formats.h"
#include "toutes_rondes/grille_berger.h"
#include "toutes_rondes/toutes_rondes.h"

namespace qovi::db {
namespace {

// A board: round, White, Black (positions from 0), White's code (7: a played 0-0; 0: no result).
struct Partie6 {
  int ronde, blanc, noir, code;
};

// Six players, five rounds: three complete with every kind of result, the fourth partly entered.
const std::vector<Partie6> PARTIES = {
    {1, 0, 5, 3}, {1, 1, 4, 2}, {1, 2, 3, 1},  //
    {2, 5, 3, 6}, {2, 4, 2, 3}, {2, 0, 1, 2},  // a forfeit win
    {3, 1, 5, 7}, {3, 2, 0, 5}, {3, 3, 4, 1},  // a played 0-0 and a double forfeit
    {4, 5, 4, 3}, {4, 0, 3, 0}, {4, 1, 2, 0},  // round 4 in progress
};

// Written as the page shows them, hence the escaped ampersand; cartes holds the same name
// unescaped.
const std::vector<std::string> NOMS = {"Alpha", "Bravo &amp; Co", "Charlie", "Delta", "Echo", "Foxtrot"};

// Enters the boards in any tournament with these six players; the double round robin uses it too.
// Only round 1 receives a date, so headings with and without one can both be checked.
void remplir(test::TournoiEssai& e) {
  e.t->set_info("Genre", "ToutesRondes");
  e.t->set_info("DateRd1", "14/03/2025 14:00");
  for (const auto& p : PARTIES) {
    e.t->apparier(p.ronde, e.ref(p.blanc), e.ref(p.noir));
    // Code 0 is skipped: the board stays paired without a result, which leaves round 4 incomplete.
    if (p.code) e.t->set_resultat(p.ronde, e.ref(p.blanc), p.code);
  }
}

std::vector<Fiche> cartes() {
  return {test::carte("Alpha", 2100), test::carte("Bravo & Co", 2000), test::carte("Charlie", 1900),
          test::carte("Delta", 1800), test::carte("Echo", 1700),       test::carte("Foxtrot", 1600)};
}

class ToutesRondes : public test::ReglagesParDefaut {
 protected:
  test::TournoiEssai e{5, cartes()};
  void SetUp() override {
    // The base class's SetUp runs before the boards are entered.
    test::ReglagesParDefaut::SetUp();
    remplir(e);
  }
  // The name as the pages print it, with the " P" that follows each card's surname there.
  static std::string nom(int i) { return NOMS.at(static_cast<std::size_t>(i)) + " P"; }
};

// Signs and points straight from the boards of rounds 1 to r.
struct Attendu {
  std::map<std::pair<int, int>, std::string> signes;
  std::map<int, double> points;
};
// Works out each pair's signs and each player's points after round r without using the program's
// own sign table. Called with 3, it gives Echo 2.5, Alpha 1.5, Bravo, Delta and Foxtrot 1 each,
// and Charlie 0.
Attendu attendu(int r) {
  const std::map<int, std::string> signe = {{3, "1"}, {2, "½"}, {1, "0"}, {6, "+"},
                                            {4, "-"}, {5, "-"}, {7, "0"}};
  // White's code to Black's: a win becomes a loss and a forfeit win a forfeit loss, while a draw,
  // a double forfeit and a played 0-0 read the same from both sides.
  const std::map<int, int> inverse = {{3, 1}, {1, 3}, {2, 2}, {6, 4}, {4, 6}, {5, 5}, {7, 7}};
  // A forfeit win is worth a full point. Codes that are not listed here score nothing.
  const std::map<int, double> pts = {{3, 1}, {2, 0.5}, {6, 1}};
  Attendu a;
  for (const auto& p : PARTIES) {
    // Skipping later rounds also keeps code 0 away from the at() lookups below, which would throw
    // on it.
    if (p.ronde > r) continue;
    a.signes[{p.blanc, p.noir}] = signe.at(p.code);
    a.signes[{p.noir, p.blanc}] = signe.at(inverse.at(p.code));
    a.points[p.blanc] += pts.count(p.code) ? pts.at(p.code) : 0;
    a.points[p.noir] += pts.count(inverse.at(p.code)) ? pts.at(inverse.at(p.code)) : 0;
  }
  return a;
}

TEST_F(ToutesRondes, GrilleEgaleAuxResultats) {
  const auto page = grille_berger_html(*e.t);
  EXPECT_EQ(page.filename(), "Essai_Berger.htm");
  const std::string html = test::page_sans_style(page);
  EXPECT_NE(
      html.find("<p class=\"info\">Grille de Berger après la ronde 3 (ronde 4 en cours, non comptée)</p>"),
      std::string::npos);
  EXPECT_NE(html.find("<title>Grille de Berger après la ronde 3</title>"), std::string::npos);
  const auto noms = test::colonne_html(html, 1);
  ASSERT_EQ(noms.size(), 6u);
  // The rows are in standings order, so each printed name is traced back to its position in the
  // cards before the cells are compared.
  std::vector<int> position;  // row -> player position in the cards
  for (const auto& n : noms)
    for (int i = 0; i < 6; ++i)
      if (n == nom(i)) position.push_back(i);
  ASSERT_EQ(position.size(), 6u);
  Attendu a = attendu(3);
  for (std::size_t ligne = 0; ligne < 6; ++ligne)
    for (std::size_t col = 0; col < 6; ++col) {
      // Place, name and rating fill columns 0 to 2, so the six result columns are 3 to 8 and the
      // points are in column 9.
      const auto cases = test::colonne_html(html, 3 + col);
      const auto s = a.signes.find({position[ligne], position[col]});
      // The diagonal and the pairs that have not met by round 3 are absent from signes and must be
      // empty.
      EXPECT_EQ(cases.at(ligne), s != a.signes.end() ? s->second : "") << ligne << "," << col;
    }
  const auto pts = test::colonne_html(html, 9);
  double precedent = 99;
  for (std::size_t ligne = 0; ligne < 6; ++ligne) {
    const double p = a.points[position[ligne]];
    EXPECT_EQ(pts.at(ligne), format_points(p)) << ligne;
    // Equal points are allowed, as three players have 1 point.
    EXPECT_LE(p, precedent);  // standings order
    precedent = p;
  }
  EXPECT_NE(html.find("<td class='c x'></td>"), std::string::npos);
  test::capturer_page(page, "grille_berger");
}

TEST_F(ToutesRondes, AllerRetourEtNumerosEnregistres) {
  // Ten rounds for six players, so each pair may meet twice; the boards are the same as before.
  test::TournoiEssai double_rr{10, cartes()};
  remplir(double_rr);
  std::map<int, int> numeros;
  // Numbers in reverse order, Alpha 6 down to Foxtrot 1, so that they cannot be mistaken for the
  // order of the cards.
  for (int i = 0; i < 6; ++i) numeros[double_rr.ref(i)] = 6 - i;
  berger::ecrire_numeros(*double_rr.t, numeros);
  EXPECT_EQ(_verifier_toutes_rondes(*double_rr.t), numeros);
  const std::string html = test::page_sans_style(grille_berger_html(*double_rr.t));
  EXPECT_NE(html.find(" (ronde 4 en cours, non comptée) - aller-retour : deux résultats par case</p>"),
            std::string::npos);
  EXPECT_NE(html.find("<title>Grille de Berger après la ronde 3</title>"), std::string::npos);
  const std::size_t rangee = html.find("<td>" + nom(0) + "</td>");
  // The last cell of Alpha's row is exactly 18 characters long, so the 18 characters before the
  // closing tag are compared.
  EXPECT_EQ(html.substr(html.find("</tr>", rangee) - 18, 18), "<td class=n>6</td>");  // its Berger number
  numeros.erase(double_rr.ref(0));  // a player without a number: the ranking numbers instead
  berger::ecrire_numeros(*double_rr.t, numeros);
  EXPECT_EQ(_verifier_toutes_rondes(*double_rr.t), berger::numeros_classement(*double_rr.t));
}

// Two refusals: a paired tournament whose genre was never set to round robin, and a round robin
// without any pairing. Both editions must give the same message for each.
TEST_F(ToutesRondes, Refus) {
  test::TournoiEssai suisse{3, {test::carte("A", 1500), test::carte("B", 1500)}};
  suisse.partie(1, 0, 1, 3);
  test::TournoiEssai vide{3, {test::carte("A", 1500), test::carte("B", 1500)}};
  vide.t->set_info("Genre", "ToutesRondes");
  struct Cas {
    Tournoi* t;
    std::string message;
  };
  for (const Cas& c : {Cas{suisse.t.get(), "Edition réservée aux tournois toutes rondes"},
                       Cas{vide.t.get(), "Le tournoi toutes rondes n'est pas encore apparié"}}) {
    for (auto edition : {&appariements_toutes_rondes_html, &grille_berger_html}) {
      // The RienAEditer handler stands first, so that this type is reported as a failure even if
      // it is also a std::invalid_argument.
      try {
        edition(*c.t);
        ADD_FAILURE() << c.message;
      } catch (const RienAEditer&) {
        ADD_FAILURE() << "a plain value error is expected: " << c.message;
      } catch (const std::invalid_argument& x) {
        EXPECT_EQ(x.what(), c.message);
      }
    }
    // A refusal must not leave a crosstable page behind.
    EXPECT_FALSE(std::filesystem::exists(c.t->path().parent_path() / "out" / "Essai_Berger.htm"));
  }
}

TEST_F(ToutesRondes, AppariementsDeToutesLesRondes) {
  const auto page = appariements_toutes_rondes_html(*e.t);
  EXPECT_EQ(page.filename(), "Essai_TR.htm");
  const std::string html = test::page_sans_style(page);
  EXPECT_NE(html.find("<h2>Ronde 1 - 14/03/2025 14:00</h2>"), std::string::npos);
  // Round 4 has no date, so its heading ends right after the number.
  EXPECT_NE(html.find("<h2>Ronde 4</h2>"), std::string::npos);
  EXPECT_EQ(html.find("<h2>Ronde 5"), std::string::npos);  // not paired
  EXPECT_NE(html.find("Bravo &amp; Co P"), std::string::npos);
  EXPECT_NE(html.find("<td>Alpha P</td><td class=n>2100</td>"), std::string::npos);
  test::capturer_page(page, "appariements_toutes_rondes");
}

TEST_F(ToutesRondes, ExemptEtTrou) {
  // Three players make a bye necessary, and "Deux" has a rating of 0 to test the empty rating
  // cell.
  test::TournoiEssai impair{3, {test::carte("Un", 1500), test::carte("Deux", 0), test::carte("Trois", 1400)}};
  impair.t->set_info("Genre", "ToutesRondes");
  impair.partie(1, 0, 1, 3);
  impair.exempt(1, 2);
  impair.partie(3, 2, 0, 0);  // round 2 not paired: no block for it
  const std::string html = test::page_sans_style(appariements_toutes_rondes_html(*impair.t));
  EXPECT_NE(
      html.find(
          "<td>Trois P</td><td class=n>1400</td><td class=c></td><td colspan=3>Exempt (repos)</td></tr>"),
      std::string::npos);
  // "Deux" is Black in round 1, so its empty rating is the last cell of the row.
  EXPECT_NE(html.find("<td>Deux P</td><td class=n></td></tr>"), std::string::npos);  // no rating at all
  EXPECT_EQ(html.find("<h2>Ronde 2"), std::string::npos);
  EXPECT_NE(html.find("<h2>Ronde 3</h2>"), std::string::npos);
}

}  // namespace
}  // namespace qovi::db
