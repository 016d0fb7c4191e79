#include "berger.h"

#include <gtest/gtest.h>

#include "departages/essai_tournoi.h"
#include "reference/complement.h"

namespace qovi::db::berger {
namespace {

TEST(Berger, ToutesRondesEtNumeros) {
  test::TournoiEssai e(5, {test::carte("A", 2000), test::carte("B", 1900)});
  EXPECT_FALSE(est_toutes_rondes(*e.t));
  EXPECT_TRUE(lire_numeros(*e.t).empty());
  e.t->set_info("Genre", " ToutesRondes ");
  EXPECT_TRUE(est_toutes_rondes(*e.t));
  complement::ecrire(
      e.t->path(),
      {{"berger",
        {{"numeros",
          {{std::to_string(e.ref(1)), "1"}, {std::to_string(e.ref(0)), 2}, {"x", 3}, {"999", 4}}}}}});
  EXPECT_EQ(lire_numeros(*e.t), (std::map<int, int>{{e.ref(1), 1}, {e.ref(0), 2}}));
}

}  // namespace
}  // namespace qovi::db::berger
