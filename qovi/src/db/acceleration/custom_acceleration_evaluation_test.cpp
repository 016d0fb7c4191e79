// Evaluation of arbiter-defined systems, on real tournament files.
#include <gtest/gtest.h>

#include "acceleration/custom_acceleration.h"
#include "acceleration/test_tournoi.h"

namespace qovi::db::custom_acceleration {
namespace {

using Textes = std::vector<std::string>;

int elo_de(const Tournoi&, const Joueur& j) {
  return static_cast<int>(entier(champ(j.fiche, "Elo")).value_or(0));
}

Systeme exemple(int sans_points = 2) {
  return lire("Exemple", {"A ; elo >= base1", "B ; elo >= base2", "C"},
              {"A ; 2", "B ; sr >= R/2 ; 2", "B ; sr >= 1.5 ; 1.5", "B ; 1"}, sans_points);
}

Joueur joueur(Fiche fiche = {}) {
  Joueur j;
  j.fiche = std::move(fiche);
  return j;
}

TEST(Evaluation, ExempleDuGuide) {
  test::TournoiDEssai e(7);
  int a = e.ajouter(1900), b = e.ajouter(1600), c = e.ajouter(1400);
  e.resultat(b, 1, 3);  // 1 before round 2
  e.resultat(b, 2, 3);  // 2 before round 3
  Systeme s = exemple();
  EXPECT_EQ(derniere_ronde(s, 7), 5);
  auto m = points_fictifs(*e.t, 3, s, std::vector<int>{1800, 1500}, elo_de);
  EXPECT_EQ(m, (PointsFictifs{{a, {2, 2, 2}}, {b, {1, 1, 1.5}}}));
  EXPECT_FALSE(m.contains(c));
  EXPECT_EQ(points_fictifs(*e.t, 6, s, std::vector<int>{1800, 1500}, elo_de),
            (PointsFictifs{{a, {2, 2, 2, 2, 2, 0}}, {b, {1, 1, 1.5, 1.5, 1.5, 0}}}));
  // Missing EloBase values: no acceleration at all.
  EXPECT_TRUE(points_fictifs(*e.t, 1, s, std::vector<int>{1800}, elo_de).empty());
  EXPECT_TRUE(points_fictifs(*e.t, 1, s, std::nullopt, elo_de).empty());
}

TEST(Evaluation, GroupeDe) {
  Systeme s = lire(
      "", {"A ; elo >= base1 ; sexe = F", "B ; rang <= 33%", "C ; rang <= 2*ceil(N/4)", "D ; elo > 9999"},
      {});
  Joueur f = joueur({{"Sexe", std::string(" f ")}}), m = joueur({{"Sexe", std::string("M")}}),
         sans = joueur();
  EXPECT_EQ(groupe_de(s, f, 1800, 40, 40, {1700}), "A");
  EXPECT_EQ(groupe_de(s, m, 1800, 13, 40, {1700}), "B");  // 33% of 40 is 13.2
  EXPECT_EQ(groupe_de(s, m, 1800, 14, 40, {1700}), "C");
  EXPECT_EQ(groupe_de(s, m, 1800, 21, 40, {1700}), "D");    // no group takes him: the last one
  EXPECT_EQ(groupe_de(s, sans, 1800, 6, 10, {1700}), "C");  // 2*ceil(10/4) = 6
  EXPECT_EQ(groupe_de(s, sans, 1800, 7, 10, {1700}), "D");

  Systeme cat = lire("", {"J ; cat = U10, U12", "S ; sexe = F", "S2 ; sexe = M", "Autres"}, {});
  EXPECT_EQ(groupe_de(cat, joueur({{"Cat", std::string("PouM")}}), 0, 1, 1, {}), "J");
  EXPECT_EQ(groupe_de(cat, joueur({{"Cat", std::string("SenF")}}), 0, 1, 1, {}), "Autres");
  EXPECT_EQ(groupe_de(cat, joueur(), 0, 1, 1, {}), "Autres");  // neither F nor M without a Sexe

  // A player without pairing number (rank n + 1) fails a limit of N.
  Systeme rang = lire("", {"T ; rang <= N", "H"}, {});
  EXPECT_EQ(groupe_de(rang, sans, 0, 11, 10, {}), "H");
  EXPECT_EQ(groupe_de(rang, sans, 0, 10, 10, {}), "T");
}

TEST(Evaluation, Pf) {
  Systeme s = lire("", {"B"}, {"B ; sr >= 1.5 ; 1.5", "B ; 1"});
  EXPECT_EQ(pf(s, "B", 3, 1.5, 9, 40), 1.5);
  EXPECT_EQ(pf(s, "B", 3, 1, 9, 40), 1);
  // An earlier line at 0 points stops the search.
  Systeme zero = lire("", {"B"}, {"B ; sr >= 1 ; 0", "B ; sr >= 1.5 ; 1.5", "B ; 1"});
  EXPECT_EQ(pf(zero, "B", 3, 2, 9, 40), 0);
  EXPECT_EQ(pf(zero, "B", 3, 0.5, 9, 40), 1);

  Systeme plage = lire("", {"A"}, {"A ; ronde = 3-4 ; 1"});
  const std::pair<int, double> rondes[] = {{2, 0}, {3, 1}, {4, 1}, {5, 0}};
  for (auto [r, attendu] : rondes) EXPECT_EQ(pf(plage, "A", r, 0, 9, 40), attendu) << r;

  Systeme tous = lire("", {"A"}, {"A ; 1"}, 2);
  EXPECT_EQ(pf(tous, "A", 7, 0, 9, 40), 1);
  EXPECT_EQ(pf(tous, "A", 8, 0, 9, 40), 0);
  EXPECT_EQ(pf(tous, "A", 9, 0, 9, 40), 0);
  EXPECT_EQ(derniere_ronde(tous, 9), 7);
}

TEST(Evaluation, DerniereRonde) {
  struct Cas {
    Textes points;
    int rondes;
    int attendu;
  };
  const Cas cas[] = {
      {{"A ; ronde = 1-2 ; 1", "A ; ronde = 5 ; 1"}, 9, 5},
      {{"A ; ronde = 1-2 ; 1"}, 9, 2},
      {{}, 9, 0},
      {{"A ; 1"}, 0, 0},
      // Only a real score reachable before the round counts: 3 points from round 4 on.
      {{"A ; sr >= 3 ; 1"}, 9, 9},
      {{"A ; sr >= 3 ; 1"}, 3, 0},
  };
  for (const auto& c : cas) EXPECT_EQ(derniere_ronde(lire("", {"A"}, c.points), c.rondes), c.attendu);
}

TEST(Evaluation, PointsAvantLaDerniereRonde) {
  test::TournoiDEssai e(9);
  int a = e.ajouter(1500);
  Systeme trous = lire("", {"A"}, {"A ; ronde = 1-2 ; 1", "A ; ronde = 5 ; 1"});
  EXPECT_EQ(points_fictifs(*e.t, 4, trous, std::vector<int>{}, elo_de), (PointsFictifs{{a, {1, 1, 0, 0}}}));
  Systeme deux = lire("", {"A"}, {"A ; ronde = 1-2 ; 1"});
  EXPECT_EQ(points_fictifs(*e.t, 3, deux, std::vector<int>{}, elo_de), (PointsFictifs{{a, {1, 1, 0}}}));
  EXPECT_TRUE(points_fictifs(*e.t, 1, lire("", {"A"}, {}), std::vector<int>{}, elo_de).empty());
  EXPECT_TRUE(points_fictifs(*e.t, 0, deux, std::vector<int>{}, elo_de).empty());
}

TEST(Evaluation, DivisionParZeroAvecLesVraiesValeurs) {
  test::TournoiDEssai e(9);
  e.ajouter(1500);
  Systeme s = lire("", {"A"}, {"A ; sr >= 1/(R-9) ; 1"});
  try {
    points_fictifs(*e.t, 1, s, std::vector<int>{}, elo_de);
    FAIL();
  } catch (const std::invalid_argument& err) {
    EXPECT_STREQ(err.what(), "division par zéro : « 1/(R-9) »");
  }
}

TEST(Evaluation, Tableau) {
  EXPECT_TRUE(tableau(exemple(), 0).empty());
  auto t = tableau(exemple(), 7);
  ASSERT_EQ(t.size(), 21u);
  EXPECT_EQ(t[0], (LigneTableau{"A", 1, {{0, 2}}}));
  EXPECT_EQ(t[7 + 1], (LigneTableau{"B", 2, {{0, 1}, {0.5, 1}, {1, 1}}}));
  EXPECT_EQ(t[7 + 3].points.size(), 6u);  // round 4: the scores up to 3
  EXPECT_EQ(t[7 + 4].points.size(), 7u);
  EXPECT_EQ(t[7 + 4].points.back(), (std::pair<double, double>{4, 2}));  // 4 >= 7/2
  EXPECT_EQ(t[7 + 5].points.back(), (std::pair<double, double>{4, 0}));  // round 6: sans_points
  EXPECT_EQ(t[14].groupe, "C");
}

}  // namespace
}  // namespace qovi::db::custom_acceleration
