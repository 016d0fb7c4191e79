// Eliminations kept in step with the results, tied matches, qualifiers, withdrawals, the reset and how
// far each player went, on real tournament files. Players are named by their draw numbers.
#include "coupe/eliminations.h"

#include <gtest/gtest.h>

#include <functional>

#include "coupe/essai_coupe.h"
#include "coupe/rangs.h"
#include "coupe/tableau.h"
#include "reference/complement.h"
#include "fichier/acces_essai.h"

namespace qovi::db::coupe {
namespace {

using test::CoupeEssai;

std::vector<int> numeros(CoupeEssai& c, const std::vector<int>& refs) {
  std::vector<int> r;
  for (int ref : refs) r.push_back(c.num(ref));
  return r;
}
Changements en_numeros(CoupeEssai& c, const Changements& ch) {
  return {numeros(c, ch.elimines), numeros(c, ch.repris)};
}
// Rounds 1..n of a player: "R", "F" (forfeit without points), "J" (one-point joker), "B"/"N".
std::string etat(CoupeEssai& c, int k) {
  std::string s;
  for (int r = 1; r <= c.t().nbr_rondes(); ++r) {
    const Partie& p = c.jeu(k, r);
    s += p.cl == "F" && p.res == 6 ? "J" : p.cl;
  }
  return s;
}
std::map<int, int> elim_numeros(CoupeEssai& c) {
  std::map<int, int> r;
  for (auto [ref, ronde] : elimines(c.t())) r[c.num(ref)] = ronde;
  return r;
}

TEST(CoupeEliminations, SuitLesResultats) {
  CoupeEssai c(8, false, 3);
  c.partie(1, 1, 8, 3);
  EXPECT_EQ(en_numeros(c, maj_eliminations(c.t())), (Changements{{8}, {}}));
  EXPECT_EQ(etat(c, 8), "NFF");
  EXPECT_EQ(elim_numeros(c), (std::map<int, int>{{8, 2}}));
  auto cote = complement::chemin(c.t().path());
  auto date = std::filesystem::last_write_time(cote);
  EXPECT_EQ(maj_eliminations(c.t()), Changements{});
  EXPECT_EQ(std::filesystem::last_write_time(cote), date);  // nothing written

  c.t().set_resultat(1, c.ref(1), 1);  // corrected: 8 won
  EXPECT_EQ(en_numeros(c, maj_eliminations(c.t())), (Changements{{1}, {8}}));
  EXPECT_EQ(etat(c, 8), "NRR");
  EXPECT_EQ(etat(c, 1), "BFF");

  c.t().set_resultat(1, c.ref(1), 0);  // cleared
  EXPECT_EQ(en_numeros(c, maj_eliminations(c.t())), (Changements{{}, {1}}));
  EXPECT_EQ(etat(c, 1), "BRR");
  EXPECT_TRUE(elimines(c.t()).empty());
}

TEST(CoupeEliminations, PerdantDejaApparieAuTourSuivant) {
  CoupeEssai c(8, false, 3);
  c.partie(1, 1, 8, 0);
  c.partie(2, 8, 4, 0);  // round 2 paired before the result was known
  c.t().set_resultat(1, c.ref(1), 3);
  EXPECT_EQ(maj_eliminations(c.t()), Changements{});
  EXPECT_TRUE(elimines(c.t()).empty());
}

TEST(CoupeEliminations, PetiteFinaleEtPetitsTableaux) {
  {
    // 8 players with a third-place match: the semi-final losers play on.
    CoupeEssai c(8, false, 3);
    ecrire_reglages(c.t(), std::nullopt, true);
    c.partie(1, 1, 8, 3);
    c.partie(1, 4, 5, 3);
    EXPECT_EQ(en_numeros(c, maj_eliminations(c.t())), (Changements{{8, 5}, {}}));
    c.partie(2, 1, 4, 3);
    EXPECT_EQ(maj_eliminations(c.t()), Changements{});
  }
  {
    CoupeEssai c(4, false, 2);
    ecrire_reglages(c.t(), std::nullopt, true);
    c.partie(1, 1, 4, 3);
    EXPECT_EQ(maj_eliminations(c.t()), Changements{});
  }
  {
    CoupeEssai c(2, false, 1);
    c.partie(1, 1, 2, 3);
    EXPECT_EQ(maj_eliminations(c.t()), Changements{});
  }
}

TEST(CoupeEliminations, JoueurPartiEtNombreDeRondes) {
  CoupeEssai c(4, false, 7);  // round 1 not paired as a cup yet
  _ecrire_reglage(c.t(), {{"elimines", {{"999", 2}}}});
  EXPECT_EQ(maj_eliminations(c.t()), Changements{});
  EXPECT_EQ(elimines(c.t()), (std::map<int, int>{{999, 2}}));
  c.t().set_info("NbrRondes", "2");
  EXPECT_EQ(maj_eliminations(c.t()), Changements{});
  EXPECT_TRUE(elimines(c.t()).empty());  // the entry was dropped and the map stored again
}

// The mend: an elimination is recorded before its forfeit is posted, and the record goes when the post
// fails; otherwise the forfeit would later read as a withdrawal and qualify the loser.
TEST(CoupeEliminations, PosteEchoueSansTrace) {
  CoupeEssai c(8, false, 3);
  c.partie(1, 1, 8, 3);
  // In the model's connection (TEMP), never in the file: a file holding a trigger does not open.
  db::test::connexion(c.t()).cursor().execute(
      "CREATE TEMP TRIGGER panne BEFORE UPDATE ON main.JOUEUR WHEN NEW.[Ref] = " + std::to_string(c.ref(8)) +
      " AND NEW.Rd03Cl = 'F' BEGIN SELECT RAISE(ABORT, 'panne'); END");
  EXPECT_ANY_THROW(maj_eliminations(c.t()));
  EXPECT_TRUE(elimines(c.t()).empty());
  Tournoi relu(c.t().path(), true);
  EXPECT_EQ(relu.joueur(c.ref(8))->parties[2].cl, "R");  // the round already written was taken back
  EXPECT_EQ(relu.joueur(c.ref(8))->parties[3].cl, "R");
  EXPECT_EQ(c.num(_vainqueur(c.t(), c.ref(1), c.ref(8), 1).qualifie), 1);

  db::test::connexion(c.t()).cursor().execute("DROP TRIGGER temp.panne");
  EXPECT_EQ(en_numeros(c, maj_eliminations(c.t())), (Changements{{8}, {}}));
  EXPECT_EQ(etat(c, 8), "NFF");
}

TEST(CoupeEliminations, EgalitesEtQualifies) {
  CoupeEssai c(6, false, 3);
  c.partie(1, 4, 5, 2);  // tied
  c.partie(1, 3, 6, 3);
  auto nuls = matchs_a_egalite(c.t());
  ASSERT_EQ(nuls.size(), 1u);
  EXPECT_EQ(nuls[0], (MatchNul{1, c.ref(4), c.ref(5), std::nullopt}));
  EXPECT_EQ(choix_a_faire(c.t()), (std::vector<std::tuple<int, int, int>>{{1, c.ref(4), c.ref(5)}}));
  // Byes give no qualifier entry.
  EXPECT_EQ(qualifies(c.t()), (std::set<std::pair<int, int>>{{1, c.ref(3)}}));

  ecrire_departage(c.t(), 1, c.ref(4), c.ref(5),
                   Objet{{"regle", {{"etapes", Objet::array()}, {"final", "arbitre"}}},
                         {"final", {{"qualifie", c.ref(5)}}}});
  EXPECT_EQ(matchs_a_egalite(c.t()), (std::vector<MatchNul>{{1, c.ref(4), c.ref(5), c.ref(5)}}));
  EXPECT_TRUE(choix_a_faire(c.t()).empty());
  EXPECT_EQ(qualifies(c.t()), (std::set<std::pair<int, int>>{{1, c.ref(3)}, {1, c.ref(5)}}));

  ecrire_numeros(c.t(), {{c.ref(1), 1}});
  EXPECT_TRUE(matchs_a_egalite(c.t()).empty());
  EXPECT_TRUE(qualifies(c.t()).empty());
}

TEST(CoupeEliminations, Abandons) {
  struct {
    const char* nom;
    std::function<void(CoupeEssai&)> jeu;
    std::map<int, int> attendu;  // draw number -> round
  } cas[] = {
      {"forfaits aux rondes 4 et 5",
       [](CoupeEssai& c) {
         c.t().forfait(c.ref(1), 4);
         c.t().forfait(c.ref(1), 5);
       },
       {{1, 4}}},
      {"forfait à la 3, partie à la 4, forfait à la 5",
       [](CoupeEssai& c) {
         c.t().forfait(c.ref(1), 3);
         c.partie(4, 1, 2, 3);
         c.t().forfait(c.ref(1), 5);
       },
       {{1, 5}}},
      {"joker d'un point à la 5", [](CoupeEssai& c) { c.t().joker(c.ref(1), 5, 6); }, {}},
      {"demi-point à la 5 après un forfait",
       [](CoupeEssai& c) {
         c.t().forfait(c.ref(1), 4);
         c.t().joker(c.ref(1), 5, 2);
       },
       {}},
  };
  for (const auto& x : cas) {
    CoupeEssai c(2, false, 5);
    x.jeu(c);
    std::map<int, int> r;
    for (auto [ref, ronde] : abandons(c.t())) r[c.num(ref)] = ronde;
    EXPECT_EQ(r, x.attendu) << x.nom;
  }
}

TEST(CoupeEliminations, ReinitialiserCompteChaqueJoueurUneFois) {
  CoupeEssai c(5, false, 3);
  for (int k : {1, 2, 3}) c.t().joker(c.ref(k), 1, 6);
  c.partie(1, 5, 4, 3);
  c.partie(2, 1, 5, 3);
  c.partie(2, 2, 3, 3);
  EXPECT_EQ(en_numeros(c, maj_eliminations(c.t())), (Changements{{4, 5, 3}, {}}));
  ecrire_departage(c.t(), 1, c.ref(4), c.ref(5), Objet::object());
  _ecrire_reglage(c.t(), {{"tables", {{"1", {{"9", 4}}}}}});
  c.t().tout_desapparier();
  // 1, 2 and 3 had jokers; 3 (eliminated too), 4 and 5 were eliminated.
  EXPECT_EQ(reinitialiser(c.t()), 5);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(etat(c, k), "RRR") << k;
  auto r = *reglages(c.t());
  EXPECT_EQ(r["elimines"], Objet::object());
  EXPECT_EQ(r["departages"], Objet::object());
  EXPECT_EQ(r["tables"], Objet::object());
  EXPECT_EQ(lire_numeros(c.t()).size(), 5u);  // the draw stays
  EXPECT_TRUE(abandons(c.t()).empty());
}

TEST(CoupeRangs, NiveauxAtteints) {
  struct Cas {
    const char* nom;
    int joueurs, rondes, apres;
    std::function<void(CoupeEssai&)> jeu;
    std::map<int, int> attendus;  // draw number -> level
  };
  const std::vector<Cas> cas = {
      {"après le premier tour seulement, le second déjà joué",
       8,
       3,
       1,
       [](CoupeEssai& c) {
         c.partie(1, 1, 8, 3);
         c.partie(1, 4, 5, 1);
         c.partie(1, 2, 7, 3);
         c.partie(1, 3, 6, 3);
         maj_eliminations(c.t());
         c.partie(2, 1, 5, 3);
       },
       {{1, 4}, {5, 4}, {2, 4}, {3, 4}, {8, 2}, {4, 2}, {7, 2}, {6, 2}}},
      {"match sans résultat : les deux restent au tour joué",
       8,
       3,
       3,
       [](CoupeEssai& c) {
         c.partie(1, 1, 8, 3);
         c.partie(1, 4, 5, 3);
         c.partie(1, 2, 7, 3);
         c.partie(1, 3, 6, 0);
       },
       {{1, 4}, {4, 4}, {2, 4}, {8, 2}, {5, 2}, {7, 2}, {3, 2}, {6, 2}}},
      {"exempt du premier tour qualifié",
       3,
       2,
       2,
       [](CoupeEssai& c) { c.partie(1, 2, 3, 0); },
       {{1, 4}, {2, 2}, {3, 2}}},
      {"petite finale : le vainqueur au-dessus de l'autre demi-finaliste",
       4,
       2,
       2,
       [](CoupeEssai& c) {
         ecrire_reglages(c.t(), std::nullopt, true);
         c.partie(1, 1, 4, 3);
         c.partie(1, 2, 3, 1);
         c.partie(2, 1, 3, 1);
         c.partie(2, 4, 2, 3);
       },
       {{3, 6}, {1, 4}, {4, 3}, {2, 2}}},
  };
  for (const auto& x : cas) {
    CoupeEssai c(x.joueurs, false, x.rondes);
    x.jeu(c);
    std::map<int, int> vus;
    for (const auto& [ref, niveau] : niveaux(c.t(), x.apres)) vus[c.num(ref)] = niveau;
    EXPECT_EQ(vus, x.attendus) << x.nom;
  }
}

// Four players, semi-finals 1-4 and 2-3 won by 1 and 2; then the last round as each case plays it.
TEST(CoupeRangs, Terminee) {
  struct Cas {
    const char* nom;
    bool petite;
    std::function<void(CoupeEssai&)> finale;
    bool attendu;
  };
  const std::vector<Cas> cas = {
      {"finale gagnée", false, [](CoupeEssai& c) { c.partie(2, 1, 2, 3); }, true},
      {"finale sans résultat", false, [](CoupeEssai& c) { c.partie(2, 1, 2, 0); }, false},
      {"finale nulle, sans départage", false, [](CoupeEssai& c) { c.partie(2, 1, 2, 2); }, false},
      {"petite finale à jouer", true,
       [](CoupeEssai& c) {
         c.partie(2, 1, 2, 3);
         c.partie(2, 4, 3, 0);
       },
       false},
      {"petite finale jouée", true,
       [](CoupeEssai& c) {
         c.partie(2, 1, 2, 3);
         c.partie(2, 4, 3, 1);
       },
       true},
  };
  for (const auto& x : cas) {
    CoupeEssai c(4, false, 2);
    if (x.petite) ecrire_reglages(c.t(), std::nullopt, true);
    c.partie(1, 1, 4, 3);
    c.partie(1, 2, 3, 3);
    EXPECT_FALSE(terminee(c.t())) << x.nom;
    x.finale(c);
    EXPECT_EQ(terminee(c.t()), x.attendu) << x.nom;
  }
}

}  // namespace
}  // namespace qovi::db::coupe
