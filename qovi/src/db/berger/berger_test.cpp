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

TEST(Berger, Cycle) {
  for (const auto& [n, c] : {std::pair{0, 0}, {1, 1}, {2, 1}, {5, 5}, {6, 5}, {10, 9}, {11, 11}})
    EXPECT_EQ(cycle(n), c) << n;
}

TEST(Berger, ClassementEtEcritureDesNumeros) {
  test::TournoiEssai e(5, {test::carte("B", 1900), test::carte("A", 2000), test::carte("C", 1800)});
  EXPECT_EQ(numeros_classement(*e.t), (std::map<int, int>{{e.ref(1), 1}, {e.ref(0), 2}, {e.ref(2), 3}}));
  complement::ecrire(e.t->path(), {{"berger", {{"autre", 1}}}});
  // Stored as given, doubles and numbers beyond the players included, the rest of the record kept.
  const std::map<int, int> numeros{{e.ref(0), 3}, {e.ref(1), 3}, {e.ref(2), 7}};
  ecrire_numeros(*e.t, numeros);
  EXPECT_EQ(lire_numeros(*e.t), numeros);
  EXPECT_EQ(complement::lire(e.t->path()).at("berger").at("autre"), 1);
  ecrire_numeros(*e.t, {{e.ref(2), 1}});
  EXPECT_EQ(lire_numeros(*e.t), (std::map<int, int>{{e.ref(2), 1}}));
}

TEST(Berger, Probleme) {
  test::TournoiEssai seul(3, {test::carte("A", 2000)});
  EXPECT_EQ(probleme(*seul.t), "Toutes rondes : il faut au moins deux joueurs.");
  test::TournoiEssai trois(4, {test::carte("A", 2000), test::carte("B", 1900), test::carte("C", 1800)});
  EXPECT_EQ(probleme(*trois.t),
            "Toutes rondes : 3 joueurs jouent 3 rondes (6 en aller-retour), le tournoi en compte 4.\n"
            "Corrigez le nombre de rondes dans les paramètres du tournoi.");
  test::TournoiEssai aller_retour(6,
                                  {test::carte("A", 2000), test::carte("B", 1900), test::carte("C", 1800)});
  EXPECT_EQ(probleme(*aller_retour.t), std::nullopt);
}

}  // namespace
}  // namespace qovi::db::berger
