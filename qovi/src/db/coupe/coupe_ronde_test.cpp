// Pairing cup rounds into real tournament files, up to a whole cup played with random results.
// Players are named by their draw numbers.
#include "coupe/ronde.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <random>

#include "coupe/eliminations.h"
#include "coupe/essai_coupe.h"
#include "coupe/tableau.h"
#include "fichier/essai_disque.h"
#include "reference/complement.h"
#include "reference/referentiel.h"
#include "fichier/acces_essai.h"

namespace qovi::db::coupe {
namespace {

using test::CoupeEssai;
const std::nullopt_t aucun_resultat = std::nullopt;

// What the file holds, read by a second model: every game record, the number of rounds, the cup record.
std::string photo(const Tournoi& t) {
  Tournoi relu(t.path(), true);
  std::string s = "NbrRondes=" + std::to_string(relu.nbr_rondes()) +
                  " RondeActive=" + relu.info_de("RondeActive").value_or("") +
                  " CouleurInitiale=" + relu.info_de("CouleurInitiale").value_or("") + "\n";
  for (const Joueur* j : relu.liste_joueurs())
    for (std::size_t r = 1; r < j->parties.size(); ++r) {
      const Partie& p = j->parties[r];
      s += std::to_string(j->ref) + "/" + std::to_string(r) + ":" + p.cl + "," +
           std::to_string(p.adv.value_or(0)) + "," + std::to_string(p.res) + "\n";
    }
  return s + complement::lire(t.path()).value("coupe", Objet()).dump();
}

// Fails the next write of the model that pairs player `ref` in round `ronde`. The trigger lives in the
// model's connection (TEMP), never in the file: a file holding one does not open.
void panne(CoupeEssai& c, int ref, int ronde) {
  char col[8];
  std::snprintf(col, sizeof col, "Rd%02dCl", ronde);
  db::test::connexion(c.t()).cursor().execute(
      "CREATE TEMP TRIGGER panne BEFORE UPDATE ON main.JOUEUR WHEN NEW.[Ref] = " + std::to_string(ref) +
      " AND NEW." + col + " IN ('B', 'N') BEGIN SELECT RAISE(ABORT, 'panne'); END");
}
void sans_panne(CoupeEssai& c) { db::test::connexion(c.t()).cursor().execute("DROP TRIGGER temp.panne"); }

TEST(CoupeRonde, CinqJoueursPremiereRonde) {
  CoupeEssai c(5);
  EXPECT_EQ(apparier_ronde(c.t(), 1), 4);
  EXPECT_EQ(c.t().nbr_rondes(), 3);
  EXPECT_EQ(c.t().info_de("NbrRondes"), "3");
  for (int k : {1, 2, 3}) {
    EXPECT_FALSE(c.jeu(k, 1).appariee);
    EXPECT_EQ(c.jeu(k, 1).cl, "F");
    EXPECT_EQ(c.jeu(k, 1).res, 6);
  }
  EXPECT_EQ(c.jeu(5, 1).cl, "B");
  EXPECT_EQ(c.jeu(5, 1).adv, c.ref(4));
  EXPECT_EQ(tables_ronde(c.t(), 1), (std::map<int, int>{{c.ref(5), 4}}));
  EXPECT_FALSE(tables_ronde(c.t(), 2));

  // Again after the pairings were removed: the number of rounds stays, the round's map is replaced.
  _ecrire_reglage(c.t(), {{"tables", {{"1", {{"77", 1}}}, {"3", {{"12", 3}, {"x", 4}}}}}});
  c.t().tout_desapparier();
  reinitialiser(c.t());
  _ecrire_reglage(c.t(), {{"tables", {{"3", {{"12", 3}, {"x", 4}}}}}});
  EXPECT_EQ(apparier_ronde(c.t(), 1), 4);
  EXPECT_EQ(tables_ronde(c.t(), 1), (std::map<int, int>{{c.ref(5), 4}}));
  EXPECT_EQ(tables_ronde(c.t(), 3), (std::map<int, int>{{12, 3}}));
}

TEST(CoupeRonde, RefusSansRienEcrire) {
  {
    CoupeEssai c(1);
    auto avant = photo(c.t());
    try {
      apparier_ronde(c.t(), 1);
      FAIL();
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Il faut au moins 2 joueurs");
    }
    EXPECT_EQ(photo(c.t()), avant);
  }
  {
    CoupeEssai c(4);
    ecrire_numeros(c.t(), {{c.ref(1), 1}});
    auto avant = photo(c.t());
    EXPECT_THROW(apparier_ronde(c.t(), 1), std::invalid_argument);
    EXPECT_EQ(photo(c.t()), avant);  // the number of rounds is not written either
  }
  {
    // A stage-1 match without result: nothing of round 2 is written, no elimination either.
    CoupeEssai c(4);
    apparier_ronde(c.t(), 1);
    c.t().set_resultat(1, c.ref(1), 3);
    auto avant = photo(c.t());
    try {
      apparier_ronde(c.t(), 2);
      FAIL();
    } catch (const Indecis& e) {
      EXPECT_EQ(e.raison, RESULTAT_MANQUANT);
    }
    EXPECT_EQ(photo(c.t()), avant);
  }
}

// A round outside the cup (none before round 1, none after the final) is refused with its reason.
TEST(CoupeRonde, RondeHorsDeLaCoupe) {
  for (bool aller_retour : {false, true}) {
    CoupeEssai c(4, aller_retour);
    const int rondes = aller_retour ? 4 : 2;
    for (int r = 1; r <= rondes; ++r) {
      apparier_ronde(c.t(), r);
      // The first leg's White wins both legs.
      const int code = aller_retour && r % 2 == 0 ? 1 : 3;
      for (const Appariement& a : c.t().appariements(r)) c.t().set_resultat(r, a.blanc->ref, code);
    }
    auto avant = photo(c.t());
    for (int r : {rondes + 1, rondes + 5, 0, -1}) {
      try {
        apparier_ronde(c.t(), r);
        ADD_FAILURE() << r;
      } catch (const std::invalid_argument& e) {
        EXPECT_EQ(e.what(), fmt::format("Pas de ronde {} : la coupe se joue en {} rondes.", r, rondes)) << r;
      }
    }
    EXPECT_EQ(photo(c.t()), avant);
  }
}

// A player who withdrew before round 1 leaves his place empty: his opponent has the bye, and the
// arbiter is told.
TEST(CoupeRonde, RetireAvantLaPremiereRonde) {
  CoupeEssai c(4);
  c.t().forfait_general(c.ref(4), 1);
  EXPECT_EQ(remarques_tirage(c.t()),
            std::vector<std::string>{c.t().joueur(c.ref(4))->nom_complet() +
                                     " : retiré avant la ronde 1, laissé hors du tirage"});
  EXPECT_EQ(apparier_ronde(c.t(), 1), 2);
  EXPECT_EQ(c.jeu(1, 1).res, 6);
  EXPECT_FALSE(c.jeu(1, 1).appariee);
  EXPECT_EQ(c.jeu(2, 1).adv, c.ref(3));
  EXPECT_EQ(c.jeu(4, 1).cl, "F");
  EXPECT_EQ(c.jeu(4, 1).res, 0);
  const bool blanc2 = c.jeu(2, 1).cl == "B";
  EXPECT_EQ(tables_ronde(c.t(), 1), (std::map<int, int>{{blanc2 ? c.ref(2) : c.ref(3), 2}}));
  c.t().set_resultat(1, blanc2 ? c.ref(2) : c.ref(3), blanc2 ? 3 : 1);  // 2 wins
  EXPECT_EQ(apparier_ronde(c.t(), 2), 1);
  EXPECT_EQ(c.jeu(1, 2).adv, c.ref(2));
  EXPECT_TRUE(remarques_tirage(CoupeEssai(3).t()).empty());
}

// The mend: a failure while writing a round takes back what the round wrote, the number of rounds and
// the first round's colour included.
TEST(CoupeRonde, PanneEnCoursDeRondeToutEstRepris) {
  const std::map<std::string, std::string> couleur = {{"CouleurInitiale", "black1"}};
  {
    CoupeEssai c(13);
    auto avant = photo(c.t());
    panne(c, c.ref(7), 1);  // 7 plays 10 at the fifth board
    EXPECT_ANY_THROW(apparier_ronde(c.t(), 1, couleur));
    EXPECT_EQ(photo(c.t()), avant);
    EXPECT_EQ(c.t().info_de("CouleurInitiale").value_or(""),
              Tournoi(c.t().path(), true).info_de("CouleurInitiale").value_or(""));
    sans_panne(c);
    EXPECT_EQ(apparier_ronde(c.t(), 1, couleur), 8);
    EXPECT_EQ(Tournoi(c.t().path(), true).info_de("CouleurInitiale"), "black1");
    EXPECT_EQ(Tournoi(c.t().path(), true).info_de("RondeActive"), "1");
  }
  {
    // The disk fills up after three rows: taking back what was written would fail too.
    CoupeEssai c(13);
    auto avant = photo(c.t());
    test::disque_plein_apres(c.t(), 3);
    EXPECT_ANY_THROW(apparier_ronde(c.t(), 1, couleur));
    EXPECT_EQ(photo(c.t()), avant);
  }
}

// One whole cup: every round paired by apparier_ronde, random results, ties settled by play-off
// records; checked at every step against a bracket kept by the test itself.
void jouer_une_coupe(bool aller_retour, unsigned graine) {
  const int n = 13;
  CoupeEssai c(n, aller_retour);
  ecrire_reglages(c.t(), std::nullopt, true);
  std::mt19937 hasard(graine);
  auto tirer = [&](int k) { return static_cast<int>(hasard() % static_cast<unsigned>(k)); };

  // The bracket by place: draw numbers, 0 for an empty place.
  std::vector<int> restants;
  for (int x : ordre_tableau(places(n))) restants.push_back(x <= n ? x : 0);
  std::set<int> en_lice;
  for (int k = 1; k <= n; ++k) en_lice.insert(k);
  std::vector<int> perdants_demi;
  const int tours = nb_tours(n);
  const int k_manches = aller_retour ? 2 : 1;
  bool panne_faite = false;
  bool indecis_vu = false;

  for (int tour = 1; tour <= tours; ++tour) {
    // Expected matches of the stage.
    std::set<std::pair<int, int>> attendus;
    std::vector<std::pair<int, int>> matchs;
    for (std::size_t i = 0; i < restants.size(); i += 2) matchs.emplace_back(restants[i], restants[i + 1]);
    if (tour == tours) matchs.emplace_back(perdants_demi.at(0), perdants_demi.at(1));
    for (auto [x, y] : matchs) attendus.insert({std::min(x, y), std::max(x, y)});

    std::map<std::pair<int, int>, double> points;  // (a, b) -> a's points minus b's
    for (int manche = 0; manche < k_manches; ++manche) {
      int ronde = (tour - 1) * k_manches + manche + 1;
      if (ronde == 3 && !panne_faite) {
        auto avant = photo(c.t());
        auto liste = appariements_ronde(c.t(), ronde);
        panne(c, liste.back().blanc, ronde);
        EXPECT_ANY_THROW(apparier_ronde(c.t(), ronde));
        EXPECT_EQ(photo(c.t()), avant) << "ronde " << ronde;
        sans_panne(c);
        panne_faite = true;
      }
      int nb = apparier_ronde(c.t(), ronde);
      auto tables = tables_ronde(c.t(), ronde);
      ASSERT_TRUE(tables);
      std::set<std::pair<int, int>> vus;
      int paires = 0;
      for (const Appariement& a : c.t().appariements(ronde)) {
        ASSERT_TRUE(a.noir) << "l'exempt du fichier n'est jamais utilisé";
        int x = c.num(a.blanc->ref), y = c.num(a.noir->ref);
        vus.insert({std::min(x, y), std::max(x, y)});
        ++paires;
        EXPECT_EQ(tables->count(a.blanc->ref), 1u);
        // A random result, White's code.
        const int codes[] = {3, 1, 2, 6, 4, 5};
        int code = codes[tirer(6)];
        c.t().set_resultat(ronde, a.blanc->ref, code);
        double pb = RES_POINTS[static_cast<std::size_t>(code)];
        double pn = RES_POINTS[static_cast<std::size_t>(resultat_inverse(code))];
        auto cle = std::make_pair(std::min(x, y), std::max(x, y));
        points[cle] += x < y ? pb - pn : pn - pb;
      }
      EXPECT_EQ(static_cast<int>(tables->size()), paires);
      // Byes: one-point jokers for the players whose other place is empty.
      for (auto [x, y] : matchs)
        if (x == 0 || y == 0) {
          int seul = x ? x : y;
          EXPECT_EQ(c.jeu(seul, ronde).cl, "F");
          EXPECT_EQ(c.jeu(seul, ronde).res, 6);
          vus.insert({0, seul});
        }
      EXPECT_EQ(nb, static_cast<int>(vus.size()));
      EXPECT_EQ(vus, attendus) << "ronde " << ronde;
      // Everybody out of the cup carries the cup's forfeit in this round.
      for (int k = 1; k <= n; ++k)
        if (!en_lice.count(k)) {
          EXPECT_EQ(c.jeu(k, ronde).cl, "F") << k << " ronde " << ronde;
          EXPECT_EQ(c.jeu(k, ronde).res, 0) << k << " ronde " << ronde;
        }
    }

    // Winners, ties settled by the arbiter's designation.
    std::vector<int> suivants;
    std::vector<int> perdus;
    for (std::size_t i = 0; i < matchs.size(); ++i) {
      auto [x, y] = matchs[i];
      int gagnant;
      if (x == 0 || y == 0) {
        gagnant = x ? x : y;
      } else {
        double d = points[{std::min(x, y), std::max(x, y)}];
        if (d == 0) {
          if (!indecis_vu && tour < tours) {
            EXPECT_THROW(apparier_ronde(c.t(), tour * k_manches + 1), Indecis);
            indecis_vu = true;
          }
          gagnant = tirer(2) ? x : y;
          ecrire_departage(c.t(), tour, c.ref(x), c.ref(y),
                           Objet{{"regle", {{"etapes", Objet::array()}, {"final", "arbitre"}}},
                                 {"final", {{"qualifie", c.ref(gagnant)}}}});
        } else {
          gagnant = (d > 0) == (x < y) ? x : y;
        }
        perdus.push_back(gagnant == x ? y : x);
      }
      if (tour == tours) {
        EXPECT_TRUE(qualifies(c.t()).count({tour, c.ref(gagnant)})) << "finale ou petite finale";
        continue;
      }
      suivants.push_back(gagnant);
    }
    EXPECT_TRUE(choix_a_faire(c.t()).empty());
    auto ch = maj_eliminations(c.t());
    EXPECT_TRUE(ch.repris.empty());
    if (tour < tours) {
      bool demi = tour == tours - 1;  // the semi-final losers play the third-place match
      if (demi) perdants_demi = perdus;
      for (int p : perdus) {
        if (demi) continue;
        en_lice.erase(p);
        EXPECT_EQ(elimines(c.t()).count(c.ref(p)), 1u) << p;
      }
      for (int ref : ch.elimines) EXPECT_FALSE(en_lice.count(c.num(ref))) << c.num(ref);
      restants = suivants;
    }
  }
  EXPECT_TRUE(panne_faite);
  EXPECT_TRUE(indecis_vu);
  EXPECT_EQ(c.t().nbr_rondes(), tours * k_manches);
}

TEST(CoupeRonde, CoupeComplete13JoueursAllerSimple) { jouer_une_coupe(false, 2026); }
TEST(CoupeRonde, CoupeComplete13JoueursAllerRetour) { jouer_une_coupe(true, 1789); }

}  // namespace
}  // namespace qovi::db::coupe
