#include "berger.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "departages/essai_tournoi.h"
#include "saisie/essai_saisie.h"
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

// Six players, the five rounds of a cycle: (White, Black) by board, positions from 0.
constexpr int SIX[5][3][2] = {{{0, 5}, {1, 4}, {2, 3}},
                              {{5, 3}, {4, 2}, {0, 1}},
                              {{1, 5}, {2, 0}, {3, 4}},
                              {{5, 4}, {0, 3}, {1, 2}},
                              {{2, 5}, {3, 1}, {4, 0}}};

using Tables = std::vector<std::pair<int, int>>;

// The table of six: one cycle, two (the first one's rounds 4 and 5 the other way round, the second one's
// colours reversed), three (colours reversed in the second; the first two play their rounds 4 and 5 the
// other way round, the last one as the single cycle).
TEST(Berger, TableDesRondes) {
  const std::vector<Tables> simple = {{{1, 6}, {2, 5}, {3, 4}},
                                      {{6, 4}, {5, 3}, {1, 2}},
                                      {{2, 6}, {3, 1}, {4, 5}},
                                      {{6, 5}, {1, 4}, {2, 3}},
                                      {{3, 6}, {4, 2}, {5, 1}}};
  auto inverse = [](Tables t) {
    for (auto& [b, n] : t) std::swap(b, n);
    return t;
  };
  struct Cas {
    int joueurs, rondes, ronde;
    Tables attendu;
  };
  const std::vector<Cas> cas = {
      {6, 5, 4, simple[3]},
      {6, 5, 5, simple[4]},
      {6, 10, 3, simple[2]},
      {6, 10, 4, simple[4]},
      {6, 10, 5, simple[3]},
      {6, 10, 6, inverse(simple[0])},
      {6, 10, 9, inverse(simple[3])},
      {6, 10, 10, inverse(simple[4])},
      {5, 10, 4, simple[4]},
      {6, 15, 4, simple[4]},
      {6, 15, 5, simple[3]},
      {6, 15, 6, inverse(simple[0])},
      {6, 15, 9, inverse(simple[4])},
      {6, 15, 10, inverse(simple[3])},
      {6, 15, 11, simple[0]},
      {6, 15, 14, simple[3]},
      {6, 15, 15, simple[4]},
      {2, 2, 1, {{1, 2}}},
      {2, 2, 2, {{2, 1}}},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(table_ronde(c.joueurs, c.rondes, c.ronde), c.attendu)
        << c.joueurs << " joueurs, " << c.rondes << " rondes, ronde " << c.ronde;
}

// Each player's games over two to four cycles, 3 to 14 players: never one colour three games running,
// where the cycles meet included. Not for 3 or 4 players past two cycles: in their three-round cycle the
// swap also moves the second round after a junction, and one of them gets a colour three times there.
TEST(Berger, CyclesSansTroisFoisLaMemeCouleur) {
  for (int cycles = 2; cycles <= 4; ++cycles)
    for (int joueurs = cycles == 2 ? 3 : 5; joueurs <= 14; ++joueurs) {
      const int rondes = cycles * cycle(joueurs);
      std::map<int, std::string> couleurs;
      for (int r = 1; r <= rondes; ++r)
        for (const auto& [b, n] : table_ronde(joueurs, rondes, r)) {
          if (b > joueurs || n > joueurs) continue;  // the rest
          couleurs[b] += 'B';
          couleurs[n] += 'N';
        }
      for (const auto& [numero, suite] : couleurs) {
        const auto cas = fmt::format("{} cycles, {} joueurs, n° {} {}", cycles, joueurs, numero, suite);
        EXPECT_EQ(suite.size(), static_cast<std::size_t>(cycles * (joueurs - 1))) << cas;
        EXPECT_EQ(suite.find("BBB"), std::string::npos) << cas;
        EXPECT_EQ(suite.find("NNN"), std::string::npos) << cas;
      }
    }
}

TEST(Berger, RondeEnCours) {
  struct Cas {
    std::string nom;
    int rondes_saisies;   // rounds 1..n with every result
    int tables_suivante;  // boards of round n + 1 with a result
    int active;           // the round the desk shows
    int envoyee;          // the round the arbiter sent the devices to (0: none)
    std::string genre;
    int en_cours;
    int completes_apres = 0;  // rounds after n + 1 with every result
  };
  const std::vector<Cas> cas = {
      {"la première ronde incomplète", 2, 0, 2, 0, "ToutesRondes", 3},
      {"le bureau regarde plus loin", 2, 0, 5, 0, "ToutesRondes", 3},
      {"le bureau regarde la ronde suivante", 3, 1, 5, 0, "ToutesRondes", 4},
      {"partie remise, le bureau la montre seulement", 2, 2, 4, 0, "ToutesRondes", 3},
      {"partie remise, l'arbitre passe à la suivante", 2, 2, 4, 4, "ToutesRondes", 4},
      {"partie remise, puis le bureau revient en arrière", 2, 2, 2, 4, "ToutesRondes", 4},
      {"un envoi par-dessus une ronde sans résultat", 1, 2, 4, 4, "ToutesRondes", 2},
      {"un envoi dépassé", 3, 0, 3, 3, "ToutesRondes", 4},
      {"tout est saisi", 5, 0, 5, 0, "ToutesRondes", 5},
      {"rien n'est saisi", 0, 0, 0, 0, "ToutesRondes", 1},
      {"un suisse garde la dernière ronde appariée", 2, 0, 3, 3, "", 5},
      {"partie remise, la ronde envoyée terminée", 2, 2, 4, 4, "ToutesRondes", 5, 1},
      {"partie remise, les rondes suivantes terminées", 2, 2, 5, 4, "ToutesRondes", 5, 2},
  };
  for (const auto& c : cas) {
    test::TournoiEssai e(5, {test::carte("A", 2000), test::carte("B", 1900), test::carte("C", 1800),
                             test::carte("D", 1700), test::carte("E", 1600), test::carte("F", 1500)});
    EXPECT_EQ(e.t->ronde_en_cours(), 0);
    e.t->set_info("Genre", c.genre);
    for (int r = 1; r <= 5; ++r)
      for (int b = 0; b < 3; ++b) {
        const bool saisie = r <= c.rondes_saisies || (r == c.rondes_saisies + 1 && b < c.tables_suivante) ||
                            (r > c.rondes_saisies + 1 && r <= c.rondes_saisies + 1 + c.completes_apres);
        e.t->apparier(r, e.ref(SIX[r - 1][b][0]), e.ref(SIX[r - 1][b][1]));
        if (saisie) e.t->set_resultat(r, e.ref(SIX[r - 1][b][0]), 2);
      }
    e.t->set_ronde_active(c.active);
    if (c.envoyee) e.t->set_info(RONDE_APPAREILS, std::to_string(c.envoyee));
    EXPECT_EQ(e.t->ronde_en_cours(), c.en_cours) << c.nom;
  }
}

TEST(Berger, PasserLesAppareils) {
  test::TournoiEssai e(5, {test::carte("A", 2000), test::carte("B", 1900), test::carte("C", 1800),
                           test::carte("D", 1700), test::carte("E", 1600), test::carte("F", 1500)});
  e.t->set_info("Genre", "ToutesRondes");
  for (int r = 1; r <= 5; ++r)
    for (int b = 0; b < 3; ++b) {
      e.t->apparier(r, e.ref(SIX[r - 1][b][0]), e.ref(SIX[r - 1][b][1]));
      if (r == 1 || (r == 2 && b < 2)) e.t->set_resultat(r, e.ref(SIX[r - 1][b][0]), 2);
    }
  // Round 2 has a postponed game, round 3 nothing yet.
  EXPECT_THROW(passer_les_appareils(*e.t, 4), std::invalid_argument);
  EXPECT_THROW(passer_les_appareils(*e.t, 1), std::invalid_argument);
  EXPECT_EQ(e.t->info_de(RONDE_APPAREILS), std::nullopt);
  test::JournalEspion journal;
  passer_les_appareils(*e.t, 3);
  EXPECT_EQ(Tournoi(e.chemin(), true).ronde_en_cours(), 3);
  // The arbiter's act, in the entries journal: the round every phone then enters.
  ASSERT_EQ(journal.lignes.size(), 1u);
  EXPECT_EQ(journal.lignes[0].entree.apres, std::string(RONDE_APPAREILS) + "=3");
  passer_les_appareils(*e.t, 2);  // back on the round with the postponed game
  EXPECT_EQ(e.t->ronde_en_cours(), 2);
}

}  // namespace
}  // namespace qovi::db::berger
