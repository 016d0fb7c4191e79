// Bracket geometry, seeding order and the readiness checks of a cup.
#include "coupe/tableau.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "coupe/essai_coupe.h"
#include "fichier/odbc/odbc.h"

namespace qovi::db::coupe {
namespace {

using test::CoupeEssai;

// A bracket is the smallest power of two not below the player count, and the stage count is its
// exponent, with a floor of 1 for both. The cases sit on both sides of a power: 8 gives 3 stages,
// 9 gives 16 places and 4 stages. 16777217 is the first integer a 32-bit float cannot hold, so a
// logarithm taken through float would miss the 25th stage.
TEST(CoupeTableau, PlacesEtTours) {
  const std::pair<long long, long long> places_cas[] = {{0, 1}, {1, 1}, {2, 2},  {3, 4},   {4, 4},
                                                        {5, 8}, {8, 8}, {9, 16}, {17, 32}, {70, 128}};
  for (auto [n, p] : places_cas) EXPECT_EQ(places(n), p) << n;
  const std::pair<long long, int> tours_cas[] = {{0, 1},  {1, 1},         {2, 1},        {3, 2},
                                                 {8, 3},  {9, 4},         {4096, 12},    {4097, 13},
                                                 {70, 7}, {16777216, 24}, {16777217, 25}};
  for (auto [n, t] : tours_cas) EXPECT_EQ(nb_tours(n), t) << n;
}

// The argument is rounded up to a full bracket, so 3 yields the order of 4 and 5 that of 8.
// Neighbours meet in the first stage: 8 gives 1-8, 4-5, 2-7 and 3-6, which keeps 1 and 2 in
// opposite halves until the final.
TEST(CoupeTableau, OrdreTableau) {
  const std::pair<long long, std::vector<int>> cas[] = {
      {0, {1}},
      {1, {1}},
      {2, {1, 2}},
      {3, {1, 4, 2, 3}},
      {4, {1, 4, 2, 3}},
      {5, {1, 8, 4, 5, 2, 7, 3, 6}},
      {8, {1, 8, 4, 5, 2, 7, 3, 6}},
      {16, {1, 16, 8, 9, 4, 13, 5, 12, 2, 15, 7, 10, 3, 14, 6, 11}},
  };
  for (const auto& [p, ordre] : cas) EXPECT_EQ(ordre_tableau(p), ordre) << p;
}

// For every cup of 2 to 70 players: the order is a permutation, each first-stage match adds up to P + 1,
// the byes go to the P - n best numbers, and with the favourites always winning, every stage opposes
// the best remaining number to the weakest.
TEST(CoupeTableau, GeometrieDe2a70Joueurs) {
  for (long long n = 2; n <= 70; ++n) {
    long long p = places(n);
    ASSERT_TRUE(p >= n && p / 2 < n) << n;
    ASSERT_EQ(1LL << nb_tours(n), p) << n;
    auto ordre = ordre_tableau(p);
    ASSERT_EQ(static_cast<long long>(ordre.size()), p);
    auto trie = ordre;
    std::sort(trie.begin(), trie.end());
    std::vector<int> attendu(static_cast<std::size_t>(p));
    std::iota(attendu.begin(), attendu.end(), 1);
    ASSERT_EQ(trie, attendu) << n;

    std::vector<int> restants = ordre;
    for (int tour = 1; tour <= nb_tours(n); ++tour) {
      auto taille = static_cast<int>(restants.size());
      std::vector<int> suivants;
      for (std::size_t m = 0; m < restants.size(); m += 2) {
        int x = restants[m], y = restants[m + 1];
        EXPECT_EQ(x + y, taille + 1) << "n=" << n << " tour=" << tour;
        if (tour == 1) {
          // A number above n is an empty place. With n = 5 there are 8 places and 3 byes: 1, 2 and
          // 3 face 8, 7 and 6, while 4 meets 5. The check relies on x being the better number of
          // its pair.
          EXPECT_EQ(y > n, x <= p - n) << "n=" << n << ": exempt du numéro " << x;
        }
        suivants.push_back(std::min(x, y));
      }
      restants = suivants;
    }
    EXPECT_EQ(restants, std::vector<int>{1});
  }
}

// The pair is the stage, counted from 1, and the leg, counted from 0. Over two legs, round 4 is
// stage (4 - 1) / 2 + 1 = 2, leg 1.
TEST(CoupeTableau, TourDeEtRondesDuTour) {
  CoupeEssai simple(8), ar(8, true);
  EXPECT_EQ(tour_de(simple.t(), 4), std::make_pair(4, 0));
  EXPECT_EQ(tour_de(ar.t(), 4), std::make_pair(2, 1));
  const std::pair<int, std::pair<int, int>> cas[] = {{1, {1, 0}}, {2, {1, 1}}, {3, {2, 0}}, {4, {2, 1}}};
  for (auto [r, attendu] : cas) EXPECT_EQ(tour_de(ar.t(), r), attendu) << r;
  EXPECT_EQ(rondes_du_tour(ar.t(), 3), (std::vector<int>{5, 6}));
  EXPECT_EQ(rondes_du_tour(simple.t(), 3), (std::vector<int>{3}));
  EXPECT_EQ(nb_rondes(simple.t()), 3);
  EXPECT_EQ(nb_rondes(ar.t()), 6);
}

// Many players at once, written in one transaction through a second connection.
void ajouter_en_masse(Tournoi& t, int n) {
  {
    // The inner block ends the transaction and this connection before the model reloads its
    // players, which it did not insert itself.
    Connexion c = connect_access(t.path(), false);
    Transaction tx(c);
    auto cur = c.cursor();
    for (int i = 0; i < n; ++i)
      cur.execute("INSERT INTO JOUEUR ([Ref], [Nom]) VALUES (?, ?)",
                  {std::int64_t{1000 + i}, std::string("J") + std::to_string(i)});
    tx.valider();
  }
  t.load_joueurs();
}

TEST(CoupeTableau, Probleme) {
  struct Cas {
    int joueurs;
    bool aller_retour;
    std::optional<std::string> probleme;
  };
  // Two legs double the rounds: 4096 players need 12 stages, so 24 rounds, and pass; 4097 need 13
  // stages, so 26 rounds, and are refused. Over one leg the same 4097 take 13 rounds.
  const Cas cas[] = {
      {0, false, "Il faut au moins 2 joueurs"},
      {1, false, "Il faut au moins 2 joueurs"},
      {2, true, std::nullopt},
      {4096, true, std::nullopt},
      {4097, true, "Trop de rondes pour ce nombre de joueurs"},
      {4097, false, std::nullopt},
  };
  for (const auto& c : cas) {
    CoupeEssai e(0, c.aller_retour);
    ajouter_en_masse(e.t(), c.joueurs);
    EXPECT_EQ(probleme(e.t()), c.probleme) << c.joueurs << (c.aller_retour ? " aller-retour" : "");
  }
}

// The fifth player takes the bracket from 4 to 8 places, hence 3 rounds instead of 2.
TEST(CoupeTableau, NbRondesCompteTousLesJoueurs) {
  CoupeEssai c(4);
  c.t().ajouter_joueur(test::carte("SANS NUMERO", 1000));
  EXPECT_EQ(nb_rondes(c.t()), 3);
}

TEST(CoupeTableau, PetiteFinale) {
  CoupeEssai trois(3), deux(2);
  EXPECT_FALSE(petite_finale(trois.t()));
  for (auto* c : {&trois, &deux}) ecrire_reglages(c->t(), std::nullopt, true);
  EXPECT_TRUE(petite_finale(trois.t()));
  EXPECT_FALSE(petite_finale(deux.t()));
  // The stored option stays true although two players leave no semi-final losers to pair. A count
  // passed as argument replaces the file's own.
  EXPECT_EQ(reglages(deux.t())->at("petite_finale"), true);
  EXPECT_TRUE(petite_finale(deux.t(), 3));
}

TEST(CoupeTableau, PetiteFinaleModifiable) {
  CoupeEssai c(4);
  EXPECT_TRUE(petite_finale_modifiable(c.t()));
  c.t().set_info("NbrRondes", "2");
  c.partie(1, 1, 4, 3);
  c.partie(1, 3, 2, 1);
  EXPECT_TRUE(petite_finale_modifiable(c.t()));  // the final is not paired yet
  // Pairing the final is enough to lock the option.
  c.partie(2, 1, 2, 0);
  EXPECT_FALSE(petite_finale_modifiable(c.t()));
  // In memory only: the file refuses a count below a paired round.
  c.t().info["NbrRondes"] = "1";
  EXPECT_TRUE(petite_finale_modifiable(c.t()));  // round 2 lies beyond the file's rounds
}

}  // namespace
}  // namespace qovi::db::coupe
