/*
 * Checks both standings editions: whole outputs against model files, then the points where page
 * and CSV differ. The fixture's standings cover three rounds of a complete tournament; the later
 * tests build small tournaments of their own for the cases it lacks, namely no round to show and a
 * rating missing from the tournament's column.
 */
#include "classement/editions/page_classement.h"

#include <gtest/gtest.h>

#include "classement/classement_essai.h"
#include "export/editions/pages_test_outils.h"

namespace qovi::db {
namespace {

// "Performance" is in the list so that the model files cover its column too.
const std::vector<std::string> LISTE{"Solkoff", "BH/C1", "Kashdan", "AgeJeune", "Performance"};

class PageClassement : public test::ReglagesParDefaut {
 protected:
  test::TournoiComplet e;
  Classement cl = test::classement_essai(*e.t, 3, LISTE);
};

TEST_F(PageClassement, PageConformeAuModele) {
  test::comparer_golden(_classement_html(*e.t, cl), "classement.htm");
}

TEST_F(PageClassement, ColonnesAjusteesEntrePointsEtDepartages) {
  definir_rapports({.a23 = true, .sa = true});
  const auto html = test::page_sans_style(_classement_html(*e.t, cl));
  EXPECT_NE(html.find("<th>Pts</th><th>A23</th><th>SA</th><th>BH</th>"), std::string::npos) << html;
  // Columns count from 0: nine fixed ones, A23 at 9, SA at 10, with one cell for each of the six
  // players.
  EXPECT_EQ(test::colonne_html(html, 10).size(), 6u);
}

TEST_F(PageClassement, CsvConformeAuModele) {
  const auto chemin = _classement_csv(*e.t, cl);
  EXPECT_EQ(chemin.filename(), "Essai_Cl.csv");
  const auto octets = test::lire_octets(chemin);
  const auto attendu = test::lire_octets(std::filesystem::path(TEST_SRC_DIR) / "testdata" / "classement.csv");
  // On a mismatch the bytes obtained are kept in the working directory, to be compared with the
  // model.
  if (octets != attendu) std::ofstream("classement.csv.obtenu", std::ios::binary) << octets;
  EXPECT_EQ(octets, attendu);
}

TEST_F(PageClassement, CsvSansColonnesAjustees) {
  // The settings that add two columns to the page must leave the CSV as it is.
  definir_rapports({.a23 = true, .sa = true});
  const auto octets = test::lire_octets(_classement_csv(*e.t, cl));
  EXPECT_EQ(octets.find("A23"), std::string::npos);
  EXPECT_EQ(octets.find(";SA"), std::string::npos);
}

TEST(PageClassementSansRonde, RienAEditerEtCsvPrecedentGarde) {
  test::TournoiEssai e{5, {test::carte("A", 2000), test::carte("B", 1900)}};
  const auto csv = _chemin(*e.t, "_Cl.csv");
  // Stands for a file from an earlier export: the exception has to come before ecrire_csv would
  // replace it.
  std::ofstream(csv, std::ios::binary) << "ancien";
  EXPECT_THROW(classement_csv(*e.t), RienAEditer);
  EXPECT_THROW(classement_html(*e.t), RienAEditer);
  EXPECT_EQ(test::lire_octets(csv), "ancien");
  EXPECT_FALSE(std::filesystem::exists(_chemin(*e.t, "_Cl.htm")));
}

TEST(NombreCsv, TableDeCas) {
  using V = ValeurDepartage;
  // Covers an empty value, whole numbers including 0, trimming of a trailing zero, rounding to two
  // decimals, a negative, and a tie-break whose display text wins over its number.
  const std::vector<std::pair<V, std::string>> cas{
      {V(), ""},         {V(3.0), "3"},
      {V(2.5), "2,5"},   {V(1.25), "1,25"},
      {V(0.0), "0"},     {V(15.3333), "15,33"},
      {V(-1.5), "-1,5"}, {V(departages::ValeurAffichee{5, "01/02/2003"}), "01/02/2003"},
  };
  for (const auto& [v, attendu] : cas) EXPECT_EQ(_nombre_csv(v), attendu);
}

// Standings handed over as computed: the rating column of a rapid tournament.
TEST(PageClassementRapide, CoteDeRepliSurLaPageSeulement) {
  test::TournoiEssai e{5, {}};
  e.t->set_info("ClassElo", "Rapide");
  e.t->load_info();
  // Has an "Elo" but no "Rapide" rating, whereas the next player has "Rapide" only.
  const int a = e.t->ajouter_joueur({{"Nom", "Rapide"}, {"Prenom", "P"}, {"Elo", std::int64_t{1875}}});
  const int b =
      e.t->ajouter_joueur({{"Nom", "Bis"}, {"Prenom", "P"}, {"Rapide", std::int64_t{99}}, {"Cat", "SenF"}});
  ASSERT_EQ(e.t->classement(), "Rapide");
  // Both players share place 1 with 3 points, and there are no tie-break columns.
  Classement cl{5, {}, {{1, e.t->joueur(a), 3, std::nullopt, {}}, {1, e.t->joueur(b), 3, std::nullopt, {}}}};
  const auto html = test::page_sans_style(_classement_html(*e.t, cl));
  EXPECT_EQ(test::colonne_html(html, 3), (std::vector<std::string>{"1875", "99"}));
  EXPECT_EQ(test::colonne_html(html, 0), (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(html.find("Performance"), std::string::npos);  // no performance column, no caption
  EXPECT_EQ(html.find("INCOMPLET"), std::string::npos);
  const auto csv = test::lire_octets(_classement_csv(*e.t, cl));
  // The rating that the page shows as 1875 stays empty here, and so does R100.
  EXPECT_NE(csv.find("1;;;Rapide P;;;;;;;;;;3\r\n"), std::string::npos) << csv;
  // 99 rounds down to 0 in R100, and "SenF" yields "S20".
  EXPECT_NE(csv.find("1;;;Bis P;99;;0;SenF;S20;;;;;3\r\n"), std::string::npos) << csv;
}

}  // namespace
}  // namespace qovi::db
