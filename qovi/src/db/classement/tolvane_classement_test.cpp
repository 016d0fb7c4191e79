/*
 * Runs the checker on a stored TRF file to verify the score lists and the failure messages, and
 * checks the argument list on its own.
 */
#include "classement/tolvane_classement.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qovi::db {
namespace {

const std::filesystem::path DEPARTAGES_TRF =
    std::filesystem::path(REPO_ROOT) / "tolvane/testdata/departages.trf";

TEST(TolvaneClassement, LigneDeCommande) {
  EXPECT_EQ(_ligne_tolvane("/t/a.trf", 3, {}),
            (std::vector<std::string>{"tolvane", "-i", "/t/a.trf", "-b", "utf-8", "-n", "3", "-t", "PTS"}));
  EXPECT_EQ(_ligne_tolvane("/t/a.trf", 12, {"BH/C1", "ABH"}).back(), "ABH");
}

TEST(TolvaneClassement, PointsSeulsSansCode) {
  const auto r = _tolvane_classement(DEPARTAGES_TRF, 4, {});
  // An empty result would let the loop below pass without checking anything.
  ASSERT_FALSE(r.empty());
  for (const auto& c : r) EXPECT_EQ(c.scores.size(), 1u) << c.cid;
}

TEST(TolvaneClassement, ScoreAjusteSeul) {
  // Adjusted scores worked out by hand in the checker's own test file.
  const std::map<int, double> attendu{{1, 3}, {2, 2}, {3, 1.5}, {4, 3}, {5, 2}};
  const auto r = _tolvane_classement(DEPARTAGES_TRF, 4, {"ABH"});
  for (const auto& c : r) {
    ASSERT_EQ(c.scores.size(), 2u);
    // Competitors outside the table are checked only for their number of scores. Index 1 is the
    // ABH value, the points being at 0.
    if (attendu.count(c.cid)) {
      EXPECT_DOUBLE_EQ(c.scores[1], attendu.at(c.cid)) << c.cid;
    }
  }
}

TEST(TolvaneClassement, EtapeEnEchecDonneLaSortieCapturee) {
  struct Cas {
    std::filesystem::path trf;
    std::vector<std::string> codes;
    std::string attendu;
  };
  const std::vector<Cas> cas{
      {"/nulle/part.trf", {}, "Erreur de lecture du fichier : /nulle/part.trf"},
      {DEPARTAGES_TRF, {"XYZ"}, "Paramètre invalide"},
  };
  // One case fails while reading the file, the other while preparing the tournament, so two
  // different steps are covered.
  for (const auto& c : cas) {
    try {
      _tolvane_classement(c.trf, 4, c.codes);
      ADD_FAILURE() << c.attendu;
    } catch (const std::invalid_argument& e) {
      const std::string m = e.what();
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test.
      EXPECT_EQ(m.rfind("Calcul des départages : tolvane : ", 0), 0u) << m;
      EXPECT_NE(m.find(c.attendu), std::string::npos) << m;
      // The captured output is trimmed before it goes into the message.
      EXPECT_NE(m.back(), '\n');
    }
  }
}

}  // namespace
}  // namespace qovi::db
