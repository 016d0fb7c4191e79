/*
 * Checks both performance pages on one small tournament, then their refusals and the player cells
 * they share. The fixture enters three complete rounds and a fourth, active one; each test gets a
 * fresh copy and may change it freely. Page contents are read back column by column from the HTML,
 * so the column numbers used here follow the order of cells in the two page builders.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <fmt/format.h>

#include "departages/essai_tournoi.h"
#include "departages/performance.h"
#include "export/editions/capture_page_essai.h"
#include "export/editions/pages_test_outils.h"
#include "perfs/cellules_joueur.h"
#include "perfs/perfs_html.h"

namespace qovi::db {
namespace {

using Colonne = std::vector<std::string>;

// The text between heading `titre` and the next heading.
std::string section(const std::string& html, const std::string& titre) {
  // The search for the next heading starts 4 characters on, past this heading's own tag. For the
  // last section it finds nothing, and the huge length makes substr run to the end.
  const std::size_t debut = html.find("<h2>" + titre + "</h2>");
  EXPECT_NE(debut, std::string::npos) << titre;
  return html.substr(debut, html.find("<h2>", debut + 4) - debut);
}

// Without a date the NeLe field is not set here, which leaves most players of the fixture without
// an age to break ties.
Fiche carte(const std::string& nom, int elo, const std::string& type, std::optional<Date> ne = std::nullopt) {
  Fiche f = test::carte(nom, elo, type);
  if (ne) f["NeLe"] = *ne;
  return f;
}

// Three complete rounds with upsets of every kind, and an active fourth round.
class Perfs : public test::ReglagesParDefaut {
 protected:
  test::TournoiEssai e{
      5,
      {carte("A", 2200, "F"), carte("B", 1500, "F", Date{2010, 1, 1}), carte("C", 1700, "F"),
       carte("D", 1600, "F"), carte("E", 1800, "E"), carte("F", 1400, "F", Date{2009, 12, 31})}};
  void SetUp() override {
    // The tournament e is already built with the fixture object; only the games are entered here.
    // The arguments are round, White's index, Black's index and result.
    test::ReglagesParDefaut::SetUp();
    e.partie(1, 1, 2, 3);  // 1500 beats 1700
    e.partie(1, 3, 4, 2);  // 1600 draws with an estimated 1800
    // A win for the higher-rated side, 2200 over 1400, which must not be listed as a surprise.
    e.partie(1, 0, 5, 3);
    e.partie(2, 0, 5, 1);  // 1400 beats 2200 with Black
    e.partie(2, 1, 3, 2);
    // Black wins here, but with 1800 against 1700, so this is no surprise either.
    e.partie(2, 2, 4, 1);
    e.partie(3, 0, 1, 2);
    e.partie(3, 2, 3, 3);
    e.partie(3, 4, 5, 6);  // a forfeit is no surprise and no game played
    e.partie(4, 1, 0, 3);
    e.partie(4, 2, 5, 2);
    e.partie(4, 3, 4, 1);
    e.t->set_ronde_active(4);
  }
  // Index 0 gives "A P", the full name as the pages print it.
  std::string nom(int i) const { return std::string(1, static_cast<char>('A' + i)) + " P"; }
};

TEST_F(Perfs, PerformancesEgalesAuService) {
  // Each call breaks one of the three games of round 4: B against A, C against F, D against E.
  e.t->desapparier(4, e.ref(1));  // round 4 no longer complete: the page stops after round 3
  e.t->desapparier(4, e.ref(2));
  e.t->desapparier(4, e.ref(3));
  const auto page = perfs_surprises_html(*e.t);
  EXPECT_EQ(page.filename(), "Essai_Perfs.htm");
  const std::string html = test::page_sans_style(page);
  EXPECT_NE(html.find("<title>Meilleures perfs et surprises après la ronde 3</title>"), std::string::npos);
  const std::string meilleures = section(html, "Meilleures performances");
  EXPECT_NE(meilleures.find("joueurs ayant joué au moins 2 parties sur 3"), std::string::npos);
  const auto perfs = performance::performances(*e.t, 3);
  const auto noms = test::colonne_html(meilleures, 1);
  const auto valeurs = test::colonne_html(meilleures, 8);
  // All six qualify: the minimum for 3 rounds is 2 games, and E and F reach it in the first two
  // rounds despite the forfeit in the third.
  ASSERT_EQ(noms.size(), 6u);
  // Starts above any performance expected here, so that the first comparison of the descending
  // check passes.
  long long precedente = 1'000'000;
  for (std::size_t i = 0; i < noms.size(); ++i) {
    const int joueur = noms[i][0] - 'A';
    EXPECT_EQ(valeurs[i], std::to_string(perfs.at(e.ref(joueur)))) << noms[i];
    EXPECT_LE(std::stoll(valeurs[i]), precedente);
    precedente = std::stoll(valeurs[i]);
  }
  // Column 5 is the rating; E is found by name, since the row depends on the computed
  // performances.
  EXPECT_EQ(test::colonne_html(meilleures, 5)[std::find(noms.begin(), noms.end(), nom(4)) - noms.begin()],
            "1800E");

  const std::string victoires = section(html, "Victoires surprises (contre un adversaire mieux classé)");
  // F beat A, 2200 - 1400 = 800, and B beat C, 1700 - 1500 = 200. B's win over A in round 4 must
  // be missing.
  EXPECT_EQ(test::colonne_html(victoires, 2), (Colonne{nom(5), nom(1)}));
  EXPECT_EQ(test::colonne_html(victoires, 9), (Colonne{"800", "200"}));
  const std::string nulles = section(html, "Nulles surprises (contre un adversaire mieux classé)");
  // B appears twice, as the list holds games and not players: against A with 700 and against D
  // with 100.
  EXPECT_EQ(test::colonne_html(nulles, 2), (Colonne{nom(1), nom(3), nom(1)}));
  EXPECT_EQ(test::colonne_html(nulles, 7), (Colonne{nom(0), nom(4), nom(3)}));
  EXPECT_EQ(test::colonne_html(nulles, 9), (Colonne{"700", "200", "100"}));
  test::capturer_page(page, "perfs_surprises");
}

TEST_F(Perfs, PlusValuesDeLaRonde) {
  const auto page = perfs_ronde_html(*e.t);
  EXPECT_EQ(page.filename(), "Essai_PerfsR4.htm");
  const std::string html = test::page_sans_style(page);
  EXPECT_NE(html.find("Meilleures perfs de la ronde 4 (3 parties terminées ; "), std::string::npos);
  // Recomputes the surplus independently of the page, with the same cap of 400 points.
  const auto plus_value = [](double moi, double lui, double score) {
    const double d = std::clamp(moi - lui, -400.0, 400.0);
    return fmt::format("+{:.2f}", score - 1 / (1 + std::pow(10.0, -d / 400)));
  };
  // B's win over A brings 0.91, F's draw with C 0.35 and E's win over D 0.24. The last shows that
  // a favourite's win also counts, with a gap of -200.
  EXPECT_EQ(test::colonne_html(html, 2), (Colonne{nom(1), nom(5), nom(4)}));
  EXPECT_EQ(test::colonne_html(html, 7), (Colonne{"gain", "nulle", "gain"}));
  EXPECT_EQ(test::colonne_html(html, 10), (Colonne{"+700", "+300", "-200"}));
  EXPECT_EQ(test::colonne_html(html, 11),
            (Colonne{plus_value(1500, 2200, 1), plus_value(1400, 1700, 0.5), plus_value(1800, 1600, 1)}));
  EXPECT_EQ(test::colonne_html(html, 11)[0], "+0.91");
  test::capturer_page(page, "perfs_ronde");
}

TEST_F(Perfs, Refus) {
  e.t->set_ronde_active(0);
  EXPECT_THROW(perfs_ronde_html(*e.t), RienAEditer);
  test::TournoiEssai rien{3, {test::carte("A", 1500), test::carte("B", 1500)}};
  rien.partie(1, 0, 1, 2);  // two equal ratings drawing: nothing beats the prediction
  rien.t->set_ronde_active(1);
  // The try block checks the message as well as the type; ADD_FAILURE catches the case where
  // nothing is thrown.
  try {
    perfs_ronde_html(*rien.t);
    ADD_FAILURE();
  } catch (const RienAEditer& x) {
    EXPECT_STREQ(x.what(), "Ronde 1 : aucune partie jouée et terminée");
  }
  // One player and no game entered, so no round is complete.
  test::TournoiEssai vide{3, {test::carte("A", 1500)}};
  try {
    perfs_surprises_html(*vide.t);
    ADD_FAILURE();
  } catch (const RienAEditer& x) {
    EXPECT_STREQ(x.what(), "Aucune ronde complète");
  }
}

TEST(CellulesJoueur, DateSexeCategorie) {
  Joueur j;
  // The Sexe field wins over the letter ending the category: M is shown although Cat is VetF.
  j.fiche = {{"NeLe", Date{2009, 3, 7}}, {"Sexe", std::string(" Masculin ")}, {"Cat", std::string("VetF")}};
  EXPECT_EQ(_cellules_joueur(j), (Cellules{{"c", "07/03/2009"}, {"c", "M"}, {"c", "S65"}}));
  // Without Sexe, the final F of BenF supplies the sex, and the missing birth date gives an empty
  // cell.
  j.fiche = {{"Cat", std::string("BenF")}};
  EXPECT_EQ(_cellules_joueur(j), (Cellules{{"c", ""}, {"c", "F"}, {"c", "U14"}}));
  Joueur jeune, vieux;
  jeune.fiche = {{"NeLe", Date{2010, 1, 1}}};
  vieux.fiche = {{"NeLe", Date{2009, 12, 31}}};
  // The key sorts younger players first and those without a birth date last.
  EXPECT_LT(_plus_jeune(jeune), _plus_jeune(vieux));
  EXPECT_LT(_plus_jeune(vieux), _plus_jeune(j));
}

}  // namespace
}  // namespace qovi::db
