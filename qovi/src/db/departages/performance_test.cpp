#include "departages/performance.h"

#include <gtest/gtest.h>

#include <thread>

#include "departages/essai_tournoi.h"

namespace qovi::db::performance {
namespace {

using test::carte;

TEST(Performance, Reglages) {
  struct Cas {
    std::optional<std::string_view> methode;
    Valeur nc;
    Reglage attendu;
    const char* libelle;
  };
  const char* dade = "Dade (NC : moyenne des classés à même score)";
  const char* fiche = "FIDE (NC : Elo estimé de la fiche)";
  const Cas cas[] = {
      {"autre", std::int64_t{1400}, {"dade", std::nullopt}, dade},
      {std::nullopt, nul(), {"dade", std::nullopt}, dade},
      {"dade", std::int64_t{1400}, {"dade", std::nullopt}, dade},
      {"fide", std::string("1400"), {"fide", 1400}, "FIDE (NC : 1400)"},
      {"fide", std::string(" 1500 "), {"fide", 1500}, "FIDE (NC : 1500)"},
      {"fide", 1450.9, {"fide", 1450}, "FIDE (NC : 1450)"},
      {"fide", std::string("14a0"), {"fide", std::nullopt}, fiche},
      {"fide", std::string(""), {"fide", std::nullopt}, fiche},
      {"fide", nul(), {"fide", std::nullopt}, fiche},
      {"fide", Date{2020, 1, 1}, {"fide", std::nullopt}, fiche},
      {"fide", std::int64_t{0}, {"fide", 0}, fiche},
  };
  for (const auto& c : cas) {
    definir(c.methode, c.nc);
    EXPECT_EQ(reglages(), c.attendu) << texte(c.nc);
    EXPECT_EQ(libelle(reglages()), c.libelle) << texte(c.nc);
  }
  auto copie = reglages();
  copie.methode = "fide";
  copie.nc = 2000;
  EXPECT_EQ(reglages(), (Reglage{"fide", 0}));  // the caller's copy is its own
  definir("dade");
  EXPECT_EQ(reglages(), DEFAUT);
}

TEST(Performance, ReglagesLusEtEcritsDeDeuxFils) {
  std::thread ecrivain([] {
    for (int i = 0; i < 2000; ++i) i % 2 ? definir("fide", std::int64_t{i}) : definir("dade");
  });
  for (int i = 0; i < 2000; ++i) {
    auto r = reglages();
    // Both keys change together: never "dade" with a fixed rating.
    ASSERT_TRUE(r.methode == "fide" || (r.methode == "dade" && !r.nc));
  }
  ecrivain.join();
  definir("dade");
}

TEST(Performance, ArrondiAuPair) {
  const std::pair<Rationnel, std::int64_t> cas[] = {
      {{5, 2}, 2},         {{7, 2}, 4},         {{-5, 2}, -2}, {{3001, 2}, 1500}, {{3003, 2}, 1502},
      {{15004, 10}, 1500}, {{15006, 10}, 1501}, {{-7, 3}, -2}, {{-8, 3}, -3},     {{0}, 0},
  };
  for (const auto& [v, attendu] : cas) EXPECT_EQ(_arrondi(v), attendu) << v;
}

TEST(Performance, DifferenceDeClassement) {
  const std::pair<Rationnel, Rationnel> cas[] = {
      {{50}, {0}},           {{100}, {677}},    {{0}, {-677}},     {{75}, {193}},
      {{25}, {-193}},        {{129, 2}, {106}}, {{71, 2}, {-106}}, {{491, 10}, {-63, 10}},
      {{499, 10}, {-7, 10}}, {{99}, {677}},     {{98}, {589}},     {{2}, {-589}},
  };
  for (const auto& [p, attendu] : cas) EXPECT_EQ(bonus(p), attendu) << p;
  // Odd around 50 %.
  for (int x = 0; x <= 500; x += 7) EXPECT_EQ(bonus(50 + Rationnel(x, 10)), -bonus(50 - Rationnel(x, 10)));
  for (Rationnel hors : {Rationnel(-1, 10), Rationnel(1001, 10), Rationnel(200)})
    EXPECT_THROW(bonus(hors), std::invalid_argument) << hors;
}

TEST(Performance, FormuleDePerformance) {
  EXPECT_EQ(calculer_perf(3, 2, 3300), 1843);
  EXPECT_EQ(calculer_perf(0, 0, 0), 0);
  EXPECT_EQ(calculer_perf(2, 2, 3001), 1500);
  EXPECT_EQ(calculer_perf(4, 2, 3000, 3), 0);
  // 505.5 exactly: a binary computation lands just below the half.
  EXPECT_EQ(calculer_perf(1, 12, 12016), 506);
  EXPECT_THROW(calculer_perf(0, 0, 0, 0), std::invalid_argument);
  EXPECT_THROW(calculer_perf(5, 2, 3000), std::invalid_argument);  // more points than games
}

TEST(Performance, PartiesComptees) {
  enum { A, B, C, D };
  test::TournoiEssai e{4, {carte("A", 2000), carte("B", 1900), carte("C", 1800), carte("D", 1700)}};
  e.partie(1, A, B, 7);  // played 0-0
  e.partie(1, C, D, 2);
  e.partie(2, A, B, 5);  // double forfeit
  e.partie(2, C, D, 3);
  e.partie(3, A, C, 6);  // forfeit win
  e.exempt(3, B);
  e.t->_set_partie(e.ref(D), 4, "F", e.ref(C), 3);  // a result without a board
  struct Cas {
    int joueur, ronde;
    bool jouee;
    int points;
  };
  const Cas cas[] = {
      {A, 1, true, 0},  {B, 1, true, 0},  {C, 1, true, 1},  {D, 1, true, 1},
      {A, 2, false, 0}, {C, 2, true, 2},  {D, 2, true, 0},  {A, 3, false, 0},
      {C, 3, false, 0}, {B, 3, false, 0}, {D, 4, false, 0}, {A, 4, false, 0},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(_jouee(*e.t, e.joueur(c.joueur), c.ronde), c.jouee) << c.joueur << " " << c.ronde;
    EXPECT_EQ(_points_elo(*e.t, e.joueur(c.joueur), c.ronde), c.points) << c.joueur << " " << c.ronde;
  }
  EXPECT_THROW(_jouee(*e.t, e.joueur(A), 5), std::out_of_range);
}

// Six players on 0 to 4 Elo points after two rounds; only R1 and R2, on 2, are rated. X has only a
// bye and an absence.
class PerformanceEstimations : public ::testing::Test {
 protected:
  enum { U0, U1, R1, R2, U3, U4, X };
  void jouer(int elo_r1, int elo_r2) {
    e = std::make_unique<test::TournoiEssai>(
        5, std::vector<Fiche>{carte("U0", 1399, "E"), carte("U1", 1399, " e "), carte("R1", elo_r1),
                              carte("R2", elo_r2), carte("U3", 1399, "E"), carte("U4", 1399, "E"),
                              carte("X", 2300, "E")});
    e->partie(1, U4, U0, 3);
    e->partie(1, U3, U1, 2);
    e->partie(1, R1, R2, 2);
    e->exempt(1, X);
    e->partie(2, U4, U1, 3);
    e->partie(2, U3, U0, 3);
    e->partie(2, R2, R1, 2);
    e->t->forfait(e->ref(X), 2);
  }
  std::vector<std::int64_t> vue(const std::map<int, std::int64_t>& m) {
    std::vector<std::int64_t> v;
    for (int ref : e->refs) v.push_back(m.at(ref));
    return v;
  }
  std::unique_ptr<test::TournoiEssai> e;
};

TEST_F(PerformanceEstimations, NiveauxExtrapolesDepuisLeScoreDesClasses) {
  jouer(1400, 1600);
  using V = std::vector<std::int64_t>;
  EXPECT_EQ(vue(estimations(*e->t, 2)), (V{823, 1307, 1400, 1600, 1693, 2177, 823}));
  // U4 meets 823 and 1307, both held at 2177 - 400; X has no counted game.
  EXPECT_EQ(vue(performances(*e->t, 2)), (V{1223 - 677, 1700 - 193, 1600, 1400, 1300 + 193, 1777 + 677, 0}));
  // Before any round every unrated player gets the mean of the rated ones.
  EXPECT_EQ(vue(estimations(*e->t, 0)), (V{1500, 1500, 1400, 1600, 1500, 1500, 1500}));
  EXPECT_EQ(vue(performances(*e->t, 0)), (V(7, 0)));
}

TEST_F(PerformanceEstimations, NiveauNulOuNegatifGarde) {
  jouer(100, 500);
  using V = std::vector<std::int64_t>;
  EXPECT_EQ(vue(estimations(*e->t, 2)), (V{-377, 107, 100, 500, 493, 977, -377}));
}

TEST_F(PerformanceEstimations, MoyenneArrondieAuPair) {
  jouer(1800, 1901);
  // The level of 2 Elo points is 1850.5 to the even neighbour.
  auto est = estimations(*e->t, 2);
  EXPECT_EQ(est.at(e->ref(U1)), 1850 - 193);
  EXPECT_EQ(est.at(e->ref(U3)), 1850 + 193);
}

TEST(PerformanceEstimationsSimples, TousClasses) {
  test::TournoiEssai classes{3, {carte("A", 2000), carte("B", 1500), carte("C", 0)}};
  classes.partie(1, 0, 1, 1);
  // C's 0 is no rating: he stands on A's score.
  EXPECT_EQ(
      estimations(*classes.t, 1),
      (std::map<int, std::int64_t>{{classes.ref(0), 2000}, {classes.ref(1), 1500}, {classes.ref(2), 2000}}));
  EXPECT_EQ(performances(*classes.t, 1).at(classes.ref(1)), 1500 + 400 + 677);
}

// V loses to F (2140) and beats P (2254); P, on V's score, is the only rated player there. A rating of
// 0, or one without its type, is no rating: V is estimated, not held 400 points around her card.
TEST(PerformanceEstimationsSimples, CoteNulleOuSansTypeNonClassee) {
  enum { V, F, P, Q };
  struct Cas {
    int elo;
    std::string type;
    std::int64_t perf_v, perf_f, perf_p;
  };
  const Cas cas[] = {
      {0, "", 2197, 2220, 2054},    {0, "E", 2197, 2220, 2054},    {0, "F", 2197, 2220, 2054},
      {1500, "", 2197, 2220, 2054}, {1500, "E", 2197, 2220, 2054}, {1500, "F", 1900, 1963, 1854},
  };
  for (const auto& c : cas) {
    test::TournoiEssai e{2,
                         {carte("V", c.elo, c.type), carte("F", 2140), carte("P", 2254), carte("Q", 1800)}};
    e.partie(1, F, V, 3);
    e.partie(1, P, Q, 3);
    e.partie(2, V, P, 3);
    e.partie(2, Q, F, 2);
    const auto perfs = performances(*e.t, 2);
    EXPECT_EQ(perfs.at(e.ref(V)), c.perf_v) << c.elo << " " << c.type;
    EXPECT_EQ(perfs.at(e.ref(F)), c.perf_f) << c.elo << " " << c.type;
    EXPECT_EQ(perfs.at(e.ref(P)), c.perf_p) << c.elo << " " << c.type;
  }
}

TEST(PerformanceEstimationsSimples, AucunClasse) {
  test::TournoiEssai aucun{3, {carte("A", 1399, "E"), carte("B", 1399, "E")}};
  aucun.partie(1, 0, 1, 3);
  EXPECT_EQ(estimations(*aucun.t, 1), (std::map<int, std::int64_t>{{aucun.ref(0), 0}, {aucun.ref(1), 0}}));
}

TEST(PerformanceEstimationsSimples, CadenceRapideEtClassementIllisible) {
  test::TournoiEssai e{3, {carte("A", 2000), carte("B", 1500, "E")}};
  e.t->set_info("ClassElo", "Rapide");
  e.t->modifier_joueur(e.ref(0), {{"Rapide", std::int64_t{1700}}, {"RapideFide", std::string("E")}});
  e.t->modifier_joueur(e.ref(1), {{"Rapide", std::int64_t{1600}}, {"RapideFide", std::string("N")}});
  e.partie(1, 0, 1, 2);
  // The rapid rating and its type decide; the standard ones are not read.
  EXPECT_EQ(estimations(*e.t, 1), (std::map<int, std::int64_t>{{e.ref(0), 1600}, {e.ref(1), 1600}}));
  // The file refuses such a rating; a card changed in memory can still hold one.
  e.t->liste_joueurs()[1]->fiche["Rapide"] = std::string("mille");
  EXPECT_THROW(estimations(*e.t, 1), std::invalid_argument);
}

}  // namespace
}  // namespace qovi::db::performance
