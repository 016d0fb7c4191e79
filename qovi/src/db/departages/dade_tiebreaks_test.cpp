#include "departages/dade_tiebreaks.h"

#include <gtest/gtest.h>

#include <thread>

#include "departages/essai_tournoi.h"

namespace qovi::db::dade_tiebreaks {
namespace {

using test::carte;
using Valeurs = std::vector<std::optional<double>>;

const std::vector<std::string> TOUS = {
    "Solkoff", "Brésilien",           "Harkness",  "Sonnenborn-Berger", "Koya",
    "Kashdan", "Nombre de Victoires", "Cumulatif", "Cumulatif",         "Cumulatif"};

// Five players A-E over three rounds of a five-round event: a win, a draw, a pairing bye, a
// forfeit, a played 0-0 and an absence.
class DadeCinqJoueurs : public ::testing::Test {
 protected:
  enum { A, B, C, D, E };
  test::TournoiEssai e{
      5, {carte("A", 2000), carte("B", 1900), carte("C", 1800), carte("D", 1700), carte("E", 1600)}};

  void SetUp() override {
    e.partie(1, A, B, 3);
    e.partie(1, C, D, 2);
    e.exempt(1, E);
    e.partie(2, E, A, 4);  // A wins by forfeit
    e.partie(2, B, C, 3);
    e.exempt(2, D);
    e.partie(3, A, C, 7);
    e.partie(3, D, E, 3);
    e.t->forfait(e.ref(B), 3);
  }
  Valeurs de(int i, int r = 3, const std::vector<std::string>& choisis = TOUS) {
    return calculer(*e.t, r, choisis).at(e.ref(i));
  }
};

TEST_F(DadeCinqJoueurs, CodesEffectifsEtPartiesJouees) {
  struct Cas {
    int joueur, ronde, code;
    bool jouee;
  };
  const Cas cas[] = {
      {A, 1, 3, true},         {B, 1, 1, true},  {C, 1, 2, true},  {E, 1, 6, false},
      {A, 2, 6, false},        {E, 2, 4, false}, {D, 2, 6, false}, {A, 3, ZERO_ZERO, true},
      {C, 3, ZERO_ZERO, true}, {B, 3, 0, false}, {E, 3, 1, true},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(_res(*e.t, e.joueur(c.joueur), c.ronde), c.code) << c.joueur << " " << c.ronde;
    EXPECT_EQ(_jouee(*e.t, e.joueur(c.joueur), c.ronde), c.jouee) << c.joueur << " " << c.ronde;
  }
}

TEST_F(DadeCinqJoueurs, ValeursApresTroisRondes) {
  // Solkoff, Brésilien, Harkness, SB, Koya, Kashdan, wins, and the three cumulative variants.
  EXPECT_EQ(de(A), (Valeurs{3.5, 3.0, 1.5, 2.0, 0.0, 9, 2, 5.0, 2.0, 0.0}));
  EXPECT_EQ(de(B), (Valeurs{4.0, 3.5, 1.5, 0.5, 0.0, 6, 1, 2.0, 2.0, 0.0}));
  EXPECT_EQ(de(C), (Valeurs{5.0, 3.5, 1.5, 1.25, 0.5, 4, 0, 1.5, 0.0, 0.0}));
  EXPECT_EQ(de(D), (Valeurs{2.5, 2.0, 1.0, 1.25, 0.0, 10, 2, 4.5, 3.0, 1.0}));
  EXPECT_EQ(de(E), (Valeurs{5.5, 4.5, 2.0, 0.0, 0.0, 6, 1, 3.0, 0.0, 0.0}));

  auto a = ajustes(*e.t, 3);
  const std::pair<int, double> attendus[] = {{A, 1.5}, {B, 1.5}, {C, 0.5}, {D, 2.0}, {E, 1.0}};
  for (auto [i, v] : attendus) EXPECT_EQ(a.at(e.ref(i)), v) << i;
}

TEST_F(DadeCinqJoueurs, DoubleForfaitSansPartieJouee) {
  e.t->set_resultat(3, e.ref(A), 5);
  EXPECT_FALSE(_jouee(*e.t, e.joueur(A), 3));
  // Half a point adjusted, and a virtual opponent: 2 points before, 1 more, none scored.
  EXPECT_EQ(ajustes(*e.t, 3).at(e.ref(A)), 2.0);
  EXPECT_EQ(de(A, 3, {"Solkoff", "Kashdan"}), (Valeurs{6.0, 9}));
}

TEST_F(DadeCinqJoueurs, CoupesSelonLesRondesPrevues) {
  e.t->set_info("NbrRondes", "9");
  // Two values cut: Brésilien 7 - 1 - 3, Harkness floored at 0.
  EXPECT_EQ(de(A, 3, {"Solkoff", "Brésilien", "Harkness"}), (Valeurs{3.5, 1.5, 0.0}));
}

TEST_F(DadeCinqJoueurs, RondesZeroUnEtDeux) {
  EXPECT_EQ(de(A, 0), (Valeurs{0.0, 0.0, 0.0, 0.0, 0.0, 0, 0, 0.0, 0.0, 0.0}));
  EXPECT_EQ(ajustes(*e.t, 0).at(e.ref(A)), 0.0);
  // After round 1 the single contribution is cut; the three cumulative values agree.
  EXPECT_EQ(de(A, 1), (Valeurs{0.0, 0.0, 0.0, 0.0, 0.0, 4, 1, 1.0, 1.0, 1.0}));
  EXPECT_EQ(de(B, 1), (Valeurs{1.0, 0.0, 0.0, 0.0, 0.0, 1, 0, 0.0, 0.0, 0.0}));
  // After round 2 the third cumulative value drops round 1 only, like the second.
  EXPECT_EQ(de(D, 2, {"Cumulatif", "Cumulatif", "Cumulatif"}), (Valeurs{2.0, 1.0, 1.0}));
  // A bye: a win, Kashdan 4, a virtual opponent, nothing in SB or Koya.
  EXPECT_EQ(de(E, 1, {"Solkoff", "Sonnenborn-Berger", "Koya", "Kashdan", "Nombre de Victoires"}),
            (Valeurs{0.0, 0.0, 0.0, 4, 1}));
}

TEST_F(DadeCinqJoueurs, NomsNonCalculesEtListes) {
  EXPECT_EQ(de(A, 3, {"Performance", "SommeDesBuchholz", "Manuel", "BH", "", "Koya"}),
            (Valeurs{std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0.0}));
  auto tout = calculer(*e.t, 3, {});
  EXPECT_EQ(tout.size(), 5u);
  for (const auto& [ref, v] : tout) EXPECT_TRUE(v.empty()) << ref;
}

TEST_F(DadeCinqJoueurs, AdversaireQuiNEstPlusDansLeTournoi) {
  e.t->_set_partie(e.ref(B), 3, "B", 999, 3);
  // Like no opponent: a virtual opponent (2 points before, 1 more, 1 scored), nothing in SB.
  EXPECT_EQ(de(B, 3, {"Solkoff", "Sonnenborn-Berger"}), (Valeurs{3.0, 0.5}));
}

TEST(DadeTiebreaks, TournoiSansJoueur) {
  test::TournoiEssai e{5, {}};
  EXPECT_TRUE(calculer(*e.t, 0, std::vector<std::string>{"Solkoff"}).empty());
  EXPECT_TRUE(ajustes(*e.t, 0).empty());
}

TEST(DadeTiebreaks, NombreDeValeursCoupees) {
  struct Cas {
    int rondes, r, coupes;
  };
  const Cas cas[] = {{7, 5, 1},  {8, 5, 2},  {12, 5, 2}, {13, 5, 3}, {13, 1, 1},
                     {13, 2, 2}, {13, 0, 1}, {7, 0, 1},  {0, 3, 1}};
  for (const auto& c : cas) EXPECT_EQ(_coupes(c.rondes, c.r), c.coupes) << c.rondes << " " << c.r;
}

TEST(DadeTiebreaks, Methode) {
  const std::pair<std::optional<std::string_view>, const char*> cas[] = {
      {"dade", "dade"}, {"fide", "fide"}, {"Dade", "fide"}, {"", "fide"}, {std::nullopt, "fide"}};
  for (const auto& [m, attendu] : cas) {
    definir(m);
    EXPECT_EQ(methode(), attendu) << m.value_or("(aucune)");
  }
}

TEST(DadeTiebreaks, MethodeLueEtEcriteDeDeuxFils) {
  std::thread ecrivain([] {
    for (int i = 0; i < 2000; ++i) definir(i % 2 ? "dade" : "fide");
  });
  for (int i = 0; i < 2000; ++i) {
    auto m = methode();
    ASSERT_TRUE(m == "dade" || m == "fide") << m;
  }
  ecrivain.join();
  definir("fide");
}

}  // namespace
}  // namespace qovi::db::dade_tiebreaks
