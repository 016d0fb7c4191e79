/*
 * Tests the findings of controler and the wording of resume and texte on a tournament of eight
 * players and seven rounds, built afresh for each test. berger lays down clean rounds, then poser
 * overwrites one player's record alone to create a fault. verifier does this for a table of cases
 * and compares the whole list of findings, so an unexpected extra one fails too. The later tests
 * cover rules that depend on the kind of tournament: Swiss, round robin over two cycles, and cup.
 */
#include "saisie/coherence.h"

#include <gtest/gtest.h>

#include <functional>

#include "departages/essai_tournoi.h"
#include "reference/complement.h"
#include "fichier/acces_essai.h"

namespace qovi::db {
namespace coherence {
// gtest finds this by argument-dependent lookup, so it has to sit in the namespace of Anomalie to
// make failed comparisons readable.
void PrintTo(const Anomalie& a, std::ostream* os) {
  *os << "{" << a.gravite << ", " << a.ronde << ", " << a.texte << "}";
}
}  // namespace coherence
namespace {

using coherence::Anomalie;
using test::carte;
using test::TournoiEssai;

// Held as std::string because gravite is one, and a string_view does not convert to it implicitly
// in the braces of the expected findings.
const std::string E(coherence::ERREUR);
const std::string W(coherence::AVERTISSEMENT);

// A Berger schedule of six players: no repeated game, no colour run, results on every board.
constexpr int BERGER[5][3][2] = {{{0, 5}, {1, 4}, {2, 3}},
                                 {{5, 3}, {4, 2}, {0, 1}},
                                 {{1, 5}, {2, 0}, {3, 4}},
                                 {{5, 4}, {0, 3}, {1, 2}},
                                 {{2, 5}, {3, 1}, {4, 0}}};
// White's code by board, the same in every round; the expected texts show 3 as 1-0, 2 as 1/2 and 1
// as 0-1.
constexpr int CODES[3] = {3, 2, 1};

struct Cas {
  const char* nom;
  std::function<void()> faute;
  std::vector<Anomalie> attendu;
};

class Coherence : public ::testing::Test {
 protected:
  // ALPHA..FOXTROT play; GOLF and HOTEL are never paired by the schedule.
  TournoiEssai e{7,
                 {carte("ALPHA", 2000), carte("BRAVO", 1950), carte("CHARLIE", 1900), carte("DELTA", 1850),
                  carte("ECHO", 1800), carte("FOXTROT", 1750), carte("GOLF", 1700), carte("HOTEL", 1650)}};
  Tournoi& t = *e.t;

  // Table rounds count from 0, tournament rounds from 1. With berger(2), ALPHA has White against
  // FOXTROT in round 1 and against BRAVO in round 2, which the expected texts build on.
  void berger(int rondes) {
    for (int r = 0; r < rondes; ++r)
      for (int b = 0; b < 3; ++b) e.partie(r + 1, BERGER[r][b][0], BERGER[r][b][1], CODES[b]);
  }
  // Writes one side of a game only, which is how the two records come to disagree. i is an index
  // into the players above, but adv is a Ref, so callers pass e.ref(n) or an unknown number such
  // as 99.
  void poser(int i, int r, const std::string& cl, std::optional<int> adv, int res) {
    t._set_partie(e.ref(i), r, cl, adv, res);
  }
  // Each fault alone on two clean rounds.
  void verifier(const std::vector<Cas>& cas) {
    for (const auto& c : cas) {
      SCOPED_TRACE(c.nom);
      // The cases share one tournament, so what the previous one left is wiped first. GOLF and
      // HOTEL are reset by hand over rounds 1 to 3, the only rounds a case writes.
      t.tout_desapparier();
      for (int i : {6, 7})
        for (int r = 1; r <= 3; ++r) poser(i, r, "R", std::nullopt, 0);
      berger(2);
      c.faute();
      EXPECT_EQ(coherence::controler(t), c.attendu);
    }
  }
};

TEST_F(Coherence, TournoiPropreSansAnomalie) {
  EXPECT_TRUE(coherence::controler(t).empty());  // nothing paired
  berger(5);
  EXPECT_TRUE(coherence::controler(t).empty());
  // 99 is cut down to the seven rounds, of which 6 and 7 are unpaired; 0 leaves no round to read.
  EXPECT_TRUE(coherence::controler(t, 99).empty());
  EXPECT_TRUE(coherence::controler(t, 0).empty());
}

TEST_F(Coherence, JoueurNonAppariePuisSansPartieOuExempt) {
  verifier({
      {"adversaire noté",
       [&] { poser(6, 1, "R", e.ref(0), 0); },
       {{E, 1, "GOLF P : non apparié, mais un adversaire est noté (ALPHA P)"}}},
      {"ronde non jouée avec un gain",
       [&] { poser(6, 1, "F", std::nullopt, 3); },
       {{E, 1, "GOLF P : ronde non jouée avec le résultat « 1-0 »"}}},
      {"non apparié avec un résultat",
       [&] { poser(6, 2, "R", std::nullopt, 1); },
       {{E, 2, "GOLF P : non apparié, avec le résultat « 0-1 »"}}},
      {"adversaire noté et résultat",
       [&] { poser(6, 1, "F", e.ref(1), 4); },
       {{E, 1, "GOLF P : non apparié, mais un adversaire est noté (BRAVO P)"},
        {E, 1, "GOLF P : ronde non jouée avec le résultat « F-1 »"}}},
      {"sans adversaire (case vide)",
       [&] {
         // An empty cell cannot be had through poser, so it is written in the database and the
         // tournament is read again.
         db::test::connexion(t).cursor().execute(
             "UPDATE JOUEUR SET [Rd01Cl]='N', [Rd01Adv]=NULL WHERE [Ref]=?", {std::int64_t{e.ref(6)}});
         t.recharger();
       },
       {{E, 1, "GOLF P : Noirs sans adversaire"}}},
      // The model writes 0 for no opponent: a paired record pointing at Ref 0 names a player who is not
      // there.
      {"adversaire Ref 0",
       [&] { poser(6, 1, "N", std::nullopt, 0); },
       {{E, 1, "GOLF P : adversaire inexistant (Ref 0, joueur supprimé ?)"}}},
      {"adversaire Ref 0 relu",
       [&] {
         // Reading back shows that a stored 0 stays an opponent noted as Ref 0 and does not become
         // an empty cell.
         poser(6, 2, "B", 0, 0);
         t.recharger();
       },
       {{E, 2, "GOLF P : adversaire inexistant (Ref 0, joueur supprimé ?)"}}},
      {"contre lui-même",
       [&] { poser(6, 1, "B", e.ref(6), 3); },
       {{E, 1, "GOLF P : apparié contre lui-même"}}},
      {"adversaire supprimé",
       [&] { poser(6, 2, "N", 99, 0); },
       {{E, 2, "GOLF P : adversaire inexistant (Ref 99, joueur supprimé ?)"}}},
      {"plusieurs exempts",
       [&] {
         // Each player has a single bye, so the round's error is expected without a repeated-bye
         // warning.
         poser(6, 2, "B", EXEMPT_REF, 6);
         poser(7, 2, "B", EXEMPT_REF, 6);
       },
       {{E, 2, "Plusieurs exempts : GOLF P, HOTEL P"}}},
      {"exempt deux fois",
       [&] {
         poser(6, 1, "B", EXEMPT_REF, 6);
         poser(6, 2, "B", EXEMPT_REF, 6);
       },
       {{W, 2, "GOLF P exempt plusieurs fois (rondes 1, 2)"}}},
      {"ronde non jouée sans point ou avec un bye",
       [&] {
         poser(6, 1, "F", std::nullopt, 0);
         poser(6, 2, "F", std::nullopt, 2);
         poser(7, 2, "F", std::nullopt, 6);
       },
       {}},
  });
}

// Faults between two records, each expected once although both players are examined. For « deux
// gains », ALPHA already holds 3 from the schedule and FOXTROT is given 3 as well. For « mêmes
// couleurs », both hold 2, so the results still agree and the colour error stands alone.
TEST_F(Coherence, PartiesQuiNeSAccordentPas) {
  verifier({
      {"non réciproque",
       [&] { poser(6, 1, "B", e.ref(0), 0); },
       {{E, 1, "GOLF P (Blancs) contre ALPHA P, mais ALPHA P est contre FOXTROT P"}}},
      {"adversaire pas apparié",
       [&] { poser(6, 1, "B", e.ref(7), 0); },
       {{E, 1, "GOLF P (Blancs) contre HOTEL P, mais HOTEL P est pas apparié"}}},
      {"adversaire exempt",
       [&] {
         poser(6, 1, "N", e.ref(7), 0);
         poser(7, 1, "B", EXEMPT_REF, 6);
       },
       {{E, 1, "GOLF P (Noirs) contre HOTEL P, mais HOTEL P est exempt"}}},
      {"mêmes couleurs",
       [&] { poser(4, 1, "B", e.ref(1), 2); },
       {{E, 1, "BRAVO P et ECHO P : tous deux avec les Blancs"}}},
      {"deux gains",
       [&] { poser(5, 1, "N", e.ref(0), 3); },
       {{E, 1,
         "ALPHA P - FOXTROT P : résultats incompatibles (« 1-0 » chez les Blancs, « 1-0 » chez les Noirs)"}}},
      {"résultat d'un seul côté",
       [&] { poser(4, 1, "N", e.ref(1), 0); },
       {{E, 1,
         "BRAVO P - ECHO P : résultats incompatibles (« 1/2 » chez les Blancs, « pas de résultat » chez les "
         "Noirs)"}}},
      {"code inconnu",
       [&] { poser(4, 2, "B", e.ref(2), 9); },
       {{E, 2,
         "ECHO P - CHARLIE P : résultats incompatibles (« pas de résultat » chez les Blancs, « 1/2 » chez "
         "les "
         "Noirs)"}}},
      {"résultat non saisi",
       [&] { t.set_resultat(1, e.ref(0), 0); },
       {{W, 1, "ALPHA P - FOXTROT P : résultat non saisi"}}},
      {"résultat de la dernière ronde attendu", [&] { t.set_resultat(2, e.ref(0), 0); }, {}},
      {"déjà joué",
       [&] { e.partie(3, 1, 0, 3); },
       {{W, 3, "Déjà joué : ALPHA P et BRAVO P se sont rencontrés aux rondes 2, 3"}}},
  });
}

TEST_F(Coherence, ResultatsManquantsDansUnSuisse) {
  berger(5);
  // Round 5 is the last one paired, so the limit is 5 and a result missing there may wait; the gap
  // made next in round 4 lies below it and gives the warning.
  t.set_resultat(5, e.ref(2), 0);
  EXPECT_TRUE(coherence::controler(t).empty());
  t.set_resultat(4, e.ref(5), 0);
  EXPECT_EQ(coherence::controler(t),
            (std::vector<Anomalie>{{W, 4, "FOXTROT P - ECHO P : résultat non saisi"}}));
  // Checked up to round 4 only, the game of round 4 is the last one and may wait.
  EXPECT_TRUE(coherence::controler(t, 4).empty());
}

TEST_F(Coherence, CouleursDansUnSuisse) {
  // ALPHA against GOLF and HOTEL in turn; only ALPHA's findings are looked at.
  auto d_alpha = [&](std::optional<int> jusqua = std::nullopt) {
    // GOLF, with Black in rounds 1, 3 and 5, earns warnings of its own and the repeated pairings
    // add more; the prefix keeps ALPHA's colour findings.
    std::vector<Anomalie> a;
    for (const auto& x : coherence::controler(t, jusqua))
      if (x.texte.rfind("ALPHA P :", 0) == 0) a.push_back(x);
    return a;
  };
  const int adv[] = {6, 7, 6, 7, 6, 7};
  // The difference runs 1, 0, 1, 2, 3, 4: it passes 2 in round 5, where the third White in a row
  // also falls. Round 6 stretches both but adds no finding, since each is reported once per
  // player.
  const char* cls = "BNBBBB";
  for (int r = 1; r <= 6; ++r)
    cls[r - 1] == 'B' ? e.partie(r, 0, adv[r - 1], 3) : e.partie(r, adv[r - 1], 0, 3);
  EXPECT_EQ(d_alpha(), (std::vector<Anomalie>{
                           {W, 5, "ALPHA P : trois fois de suite les Blancs (rondes jouées jusqu'à la 5)"},
                           {W, 5, "ALPHA P : 3 Blancs de plus que de Noirs à la ronde 5"}}));
  EXPECT_TRUE(d_alpha(4).empty());  // B N B B: a difference of 2
  // A forfeit does not count: B, B, forfeit, B is a run of three.
  t.tout_desapparier();
  e.partie(1, 0, 6, 3);
  e.partie(2, 0, 7, 3);
  e.partie(3, 0, 6, 6);
  e.partie(4, 0, 7, 3);
  EXPECT_EQ(d_alpha(), (std::vector<Anomalie>{
                           {W, 4, "ALPHA P : trois fois de suite les Blancs (rondes jouées jusqu'à la 4)"},
                           {W, 4, "ALPHA P : 3 Blancs de plus que de Noirs à la ronde 4"}}));
}

TEST_F(Coherence, ToutesRondesEnDeuxCycles) {
  // Six players, five rounds a cycle, ten rounds: two meetings allowed.
  t.supprimer_joueur(e.ref(6));
  t.supprimer_joueur(e.ref(7));
  t.set_info("NbrRondes", "10");
  // Spaces around the kind are read as every other round-robin action reads them.
  t.set_info("Genre", " ToutesRondes ");
  berger(5);
  for (int r = 0; r < 5; ++r)
    for (int b = 0; b < 3; ++b)
      e.partie(r + 6, BERGER[r][b][1], BERGER[r][b][0], 0);  // return leg, no result
  // Two byes in one round are wrong in every kind of tournament; a second bye is not.
  t.desapparier(6, e.ref(2));
  // Round 6 is round 1 with colours swapped, so CHARLIE and DELTA are the pair just separated.
  // CHARLIE's second bye, in round 7, must stay silent because exempts_repetes runs for a Swiss
  // only.
  poser(2, 6, "B", EXEMPT_REF, 6);
  poser(3, 6, "B", EXEMPT_REF, 6);
  t.desapparier(7, e.ref(2));
  poser(2, 7, "B", EXEMPT_REF, 6);
  // The limit becomes 7, the last round with a result: gaps in rounds 2 and 6 are reported, those
  // in round 7 and later are not.
  t.set_resultat(7, e.ref(1), 3);  // results up to round 7
  t.set_resultat(2, e.ref(0), 0);  // and one missing before
  auto a = coherence::controler(t);
  EXPECT_EQ(a, (std::vector<Anomalie>{{W, 2, "ALPHA P - BRAVO P : résultat non saisi"},
                                      {E, 6, "Plusieurs exempts : CHARLIE P, DELTA P"},
                                      {W, 6, "FOXTROT P - ALPHA P : résultat non saisi"},
                                      {W, 6, "ECHO P - BRAVO P : résultat non saisi"}}))
      << coherence::texte(a);
  // A third meeting is one too many.
  t.desapparier(8, e.ref(5));
  t.desapparier(8, e.ref(0));
  e.partie(8, 0, 5, 1);
  e.partie(8, 2, 1, 1);
  a = coherence::controler(t);
  // The new results move the limit to 8 and add a missing-result warning for round 7, so one
  // finding is looked for instead of comparing the whole list.
  EXPECT_NE(
      std::find(a.begin(), a.end(),
                Anomalie{W, 8, "Déjà joué : ALPHA P et FOXTROT P se sont rencontrés aux rondes 1, 6, 8"}),
      a.end())
      << coherence::texte(a);
  // The second pair is BRAVO and CHARLIE, who meet in rounds 4, 8 and 9; games without a result
  // count as meetings.
  EXPECT_EQ(
      std::count_if(a.begin(), a.end(), [](const Anomalie& x) { return x.texte.starts_with("Déjà joué"); }),
      2)
      << coherence::texte(a);
}

// A forfeit is no game played: the pair may meet again, and a warning names the forfeits as such.
TEST_F(Coherence, RencontreParForfaitNonComptee) {
  struct Rencontre {
    int ronde;
    int code_blanc;
  };
  struct CasForfait {
    const char* nom;
    std::vector<Rencontre> rencontres;
    std::vector<Anomalie> attendu;
  };
  // Every game is ALPHA with White against BRAVO. In the last case 3 meetings less 1 forfeit leave
  // 2 games, above the 1 allowed; the first two cases leave 1 and stay silent.
  const CasForfait cas[] = {
      {"forfait puis partie", {{1, 6}, {3, 3}}, {}},
      {"forfait des deux puis partie", {{1, 5}, {3, 1}}, {}},
      {"0-0 joué puis partie",
       {{1, 7}, {3, 3}},
       {{W, 3, "Déjà joué : ALPHA P et BRAVO P se sont rencontrés aux rondes 1, 3"}}},
      {"deux parties et un forfait",
       {{1, 4}, {2, 3}, {3, 2}},
       {{W, 3, "Déjà joué : ALPHA P et BRAVO P se sont rencontrés aux rondes 1 (forfait), 2, 3"}}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    t.tout_desapparier();
    for (const auto& [ronde, code] : c.rencontres) e.partie(ronde, 0, 1, code);
    std::vector<Anomalie> deja;
    for (const Anomalie& a : coherence::controler(t))
      if (a.texte.starts_with("Déjà joué")) deja.push_back(a);
    EXPECT_EQ(deja, c.attendu);
  }
}

TEST_F(Coherence, CoupeSansRencontresNiExemptsRepetes) {
  // Cup status is looked up by the tournament's path, so writing this key is enough to switch off
  // the repeat and bye checks.
  complement::ecrire(t.path(), {{"coupe", complement::Objet::object()}});
  e.partie(1, 0, 1, 3);
  e.partie(2, 1, 0, 3);
  e.partie(3, 0, 1, 3);
  e.exempt(1, 2);
  e.exempt(3, 2);
  EXPECT_TRUE(coherence::controler(t).empty());
  // In a Swiss tournament the same rounds give warnings.
  complement::retirer(t.path(), "coupe");
  // Both warnings fall on round 3; the repeated games come first because that check runs first and
  // the final sort is stable.
  EXPECT_EQ(
      coherence::controler(t),
      (std::vector<Anomalie>{{W, 3, "Déjà joué : ALPHA P et BRAVO P se sont rencontrés aux rondes 1, 2, 3"},
                             {W, 3, "CHARLIE P exempt plusieurs fois (rondes 1, 3)"}}));
}

TEST_F(Coherence, JoueurSansNom) {
  // With both name fields blank the text falls back on the Ref. The clash of results serves to
  // obtain a finding that names the player.
  t.modifier_joueur(e.ref(0), {{"Nom", std::string("")}, {"Prenom", std::string("")}});
  e.partie(1, 0, 1, 3);
  poser(1, 1, "N", e.ref(0), 3);
  EXPECT_EQ(coherence::controler(t),
            (std::vector<Anomalie>{
                {E, 1,
                 "Ref " + std::to_string(e.ref(0)) +
                     " - BRAVO P : résultats incompatibles (« 1-0 » chez les Blancs, « 1-0 » chez "
                     "les Noirs)"}}));
}

TEST(Rapport, ResumeEtTexte) {
  EXPECT_EQ(coherence::resume({}), "");
  EXPECT_EQ(coherence::texte({}), "");
  // Round 0 does not come from controler, whose rounds start at 1; texte puts it under « Tournoi
  // ». The three distinct rounds give three headings, and the two errors of round 3 share one.
  std::vector<Anomalie> a = {{E, 0, "fichier"}, {E, 3, "a"}, {E, 3, "b"}, {W, 3, "c"}, {W, 5, "d"}};
  EXPECT_EQ(coherence::resume(a), "3 erreurs, 2 avertissements");
  EXPECT_EQ(coherence::resume({{E, 1, "x"}}), "1 erreur");
  EXPECT_EQ(coherence::resume({{W, 1, "x"}}), "1 avertissement");
  EXPECT_EQ(coherence::resume({{E, 1, "x"}, {W, 1, "y"}}), "1 erreur, 1 avertissement");
  EXPECT_EQ(coherence::texte(a),
            "Tournoi\n  ERREUR : fichier\nRonde 3\n  ERREUR : a\n  ERREUR : b\n  à vérifier : c\nRonde 5\n"
            "  à vérifier : d");
}

}  // namespace
}  // namespace qovi::db
