/*
 * Checks the conversion of stored values with tables of cases, then reading and writing through
 * the side file of a trial tournament. Reading is expected to accept anything and fall back on
 * defaults, writing to refuse contradictory or incomplete counts and to leave the stored settings
 * as they were.
 */
#include "club_standings/reglages.h"

#include <gtest/gtest.h>

#include <limits>

#include "departages/essai_tournoi.h"

namespace qovi::db::club_standings {
namespace {

class ReglagesClubs : public ::testing::Test {
 protected:
  test::TournoiEssai e{5, {}};
  // Writes straight under the key, past the checks of ecrire, so that a test can store values
  // which ecrire would refuse.
  void stocker(const Json& valeur) { complement::ecrire(e.t->path(), {{std::string(CLE), valeur}}); }
};

TEST_F(ReglagesClubs, DefautsSansFichierNiCle) {
  EXPECT_EQ(lire(*e.t), DEFAUT);
  complement::ecrire(e.t->path(), {{"autre", 1}});
  EXPECT_EQ(lire(*e.t), (Reglage{6, 2, 2, "apres", 1.0, "place"}));
  // An array has no keys to look up, so every setting takes its default.
  stocker(Json::array({1, 2}));
  EXPECT_EQ(lire(*e.t), DEFAUT);
}

TEST(Entier, TableDeCas) {
  struct Cas {
    Json v;
    int attendu;
  };
  // Default 6, bounds 1 to 50. Numbers are truncated (-2.5 becomes -2, then 1), while the text
  // "7.5" is no integer and gives 6. The finite 1e300 saturates and ends at 50, but infinity
  // counts as no value and gives 6.
  const std::vector<Cas> cas{
      {"abc", 6},
      {0, 1},
      {80, 50},
      {3.9, 3},
      {"4", 4},
      {" 7 ", 7},
      {"7.5", 6},
      {true, 1},
      {nullptr, 6},
      {Json::array(), 6},
      {-2.5, 1},
      {"99999999999999999999999", 50},
      {1e300, 50},
      {-1e300, 1},
      {std::numeric_limits<double>::quiet_NaN(), 6},
      {std::numeric_limits<double>::infinity(), 6},
      {"nan", 6},
      {"inf", 6},
  };
  for (const auto& c : cas) EXPECT_EQ(_entier(c.v, 6, 1, 50), c.attendu) << c.v.dump();
  EXPECT_EQ(_entier(5, 0, 10, 3), 10);     // the lower bound wins
  EXPECT_EQ(_entier("x", 99, 1, 50), 99);  // the default is not bounded
}

TEST(Normaliser, TableDeCas) {
  struct Cas {
    Json stocke;
    Reglage attendu;
  };
  // Minimums of 3 and 3 lift a max of 4 to 6. A malus of 0 is a real value and stays, whereas null
  // gives the default of 1. Keys are compared exactly, so "Points" with a capital is unknown.
  const std::vector<Cas> cas{
      {{{"max", 4}, {"min_f", 3}, {"min_m", 3}}, {6, 3, 3, "apres", 1.0, "place"}},
      {{{"min_f", 50}, {"min_m", 50}}, {100, 50, 50, "apres", 1.0, "place"}},
      {{{"min_f", -3}}, {6, 0, 2, "apres", 1.0, "place"}},
      {{{"malus", -2}}, {6, 2, 2, "apres", 2.0, "place"}},
      {{{"malus", "0.5"}}, {6, 2, 2, "apres", 0.5, "place"}},
      {{{"malus", "1,5"}}, DEFAUT},
      {{{"malus", 0}}, {6, 2, 2, "apres", 0.0, "place"}},
      {{{"malus", nullptr}}, DEFAUT},
      {{{"malus", "nan"}}, DEFAUT},  // would break the sort of the teams
      {{{"malus", "-inf"}}, DEFAUT},
      {{{"penalite", "Points"}, {"departage", "somme"}}, DEFAUT},
      {{{"penalite", "points"}, {"departage", "departages"}}, {6, 2, 2, "points", 1.0, "departages"}},
      {"texte", DEFAUT},
      {42, DEFAUT},
  };
  for (const auto& c : cas) EXPECT_EQ(normaliser(c.stocke), c.attendu) << c.stocke.dump();
}

TEST_F(ReglagesClubs, EcrireRefuseDesMinimumsTropGrands) {
  // Stored beforehand so that the later reads can show that a refused write changed nothing.
  stocker({{"max", 8}});
  try {
    ecrire(*e.t, {{"max", 4}, {"min_f", 3}, {"min_m", 2}});
    ADD_FAILURE();
  } catch (const std::invalid_argument& err) {
    EXPECT_STREQ(err.what(),
                 "Les minimums de filles et de garçons dépassent le nombre de joueurs par équipe.");
  }
  EXPECT_EQ(lire(*e.t).max, 8);
  // First a missing "min_m", then a "max" that is not a number: writing does not fill in defaults
  // for the counts.
  EXPECT_THROW(ecrire(*e.t, {{"max", 4}, {"min_f", 1}}), std::invalid_argument);
  EXPECT_THROW(ecrire(*e.t, {{"max", "x"}, {"min_f", 1}, {"min_m", 1}}), std::invalid_argument);
  EXPECT_EQ(lire(*e.t).max, 8);
}

TEST_F(ReglagesClubs, EcrireStockeLesReglagesNormalises) {
  complement::ecrire(e.t->path(), {{"autre", "garde"}});
  // 3 + 2 equals the max of 5, which is still allowed.
  ecrire(*e.t, {{"max", 5}, {"min_f", 3}, {"min_m", 2}, {"extra", 1}});
  const auto annexe = complement::lire(e.t->path());
  EXPECT_EQ(annexe.at("autre"), "garde");
  EXPECT_FALSE(annexe.at(std::string(CLE)).contains("extra"));
  EXPECT_EQ(lire(*e.t), (Reglage{5, 3, 2, "apres", 1.0, "place"}));
  // 80 passes the check against the minimums and is brought down to 50 when normalised, without an
  // error.
  ecrire(*e.t, {{"max", 80}, {"min_f", 2}, {"min_m", 2}});
  EXPECT_EQ(lire(*e.t).max, 50);
}

}  // namespace
}  // namespace qovi::db::club_standings
