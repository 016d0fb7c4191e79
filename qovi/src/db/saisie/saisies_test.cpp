// Entries on real tournament files through the real ODBC driver.
#include "saisie/saisies.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <tuple>

#include "fichier/odbc/odbc.h"
#include "export/journal.h"
#include "reference/referentiel.h"
#include "saisie/essai_saisie.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;
using saisies::Origine;
using test::carte;
using test::JournalEspion;
using test::TournoiEssai;

// Runs entries (results, colours, absences, check-ins, comments) against a real nine-round
// tournament file and checks them from three sides: the return value, the file and the journal.
// The entry functions write through t, relue reloads the file in a second Tournoi, and journal
// captures the lines that would be logged. Tests call journal.lignes.clear() after their
// preparation so that the counts cover just the entry under test. GoogleTest builds a new fixture
// for each TEST_F, so no state passes from one test to the next.
class Saisies : public ::testing::Test {
 protected:
  // ALPHA (0) - BRAVO (1) in round 1, CHARLIE (2) has the bye, DELTA (3) is not paired.
  TournoiEssai e{9,
                 {carte("ALPHA", 2000), carte("BRAVO", 1900), carte("CHARLIE", 1800), carte("DELTA", 1700)}};
  JournalEspion journal;
  // Bound to the Tournoi held by e, so e has to stay declared above it: members are initialized in
  // declaration order.
  Tournoi& t = *e.t;

  // Leaves rounds 2 to 9 without pairings. CHARLIE's bye already carries code 6 after this, before
  // any result is entered.
  void SetUp() override {
    t.apparier(1, e.ref(0), e.ref(1));
    t.apparier(1, e.ref(2), EXEMPT_REF);
  }
  // Reads the model in memory, not the file. The round number is the index itself, so round 1 is
  // parties[1].
  const Partie& partie(int i, int ronde) { return e.joueur(i).parties[static_cast<std::size_t>(ronde)]; }
  // What another program reading the file now sees.
  Partie relue(int i, int ronde) {
    // A separate Tournoi loads the file again, so a change that stayed in t's memory would be
    // noticed. It is destroyed on return, which is why the Partie is returned by value.
    Tournoi autre(e.chemin(), true);
    return autre.joueur(e.ref(i))->parties[static_cast<std::size_t>(ronde)];
  }
};

// Runs codes 1 to 7 entered from White. For example, code 3 must leave 3 on ALPHA's row and 1 on
// BRAVO's.
TEST_F(Saisies, ChaqueCodeEtSonInverseSurLesDeuxLignes) {
  for (int code = 1; code <= RES_ZERO_ZERO; ++code) {
    SCOPED_TRACE(code);
    // Back to no result, so that the entry below has 0 as its previous code on each pass; the
    // clear then drops the line of this reset.
    saisies::saisir_resultat(t, 1, e.ref(0), 0);
    journal.lignes.clear();
    EXPECT_EQ(saisies::saisir_resultat(t, 1, e.ref(0), code, 4), 0);
    EXPECT_EQ(saisies::code_resultat(t, 1, e.ref(0)), code);
    EXPECT_EQ(saisies::code_resultat(t, 1, e.ref(1)), RES_INVERSE[code]);
    // Code 7 has no stored value of its own: both rows hold 5, as for code 5. Only code_resultat
    // tells the two apart, so the file is compared with stocke and the journal with code.
    int stocke = code == RES_ZERO_ZERO ? 5 : code;
    EXPECT_EQ(relue(0, 1).res, stocke);
    EXPECT_EQ(relue(1, 1).res, RES_INVERSE[stocke]);
    ASSERT_EQ(journal.lignes.size(), 1u);
    const auto& l = journal.lignes[0].entree;
    EXPECT_EQ(l.action, "resultat");
    EXPECT_EQ(l.ronde, 1);
    EXPECT_EQ(l.table, 4);
    EXPECT_EQ(l.blanc, e.ref(0));
    EXPECT_EQ(l.noir, e.ref(1));
    EXPECT_EQ(l.avant, "0");
    EXPECT_EQ(l.apres, std::to_string(code));
    EXPECT_EQ(l.texte, "ALPHA P - BRAVO P : (vide) -> " + std::string(RES_STR[code]));
    EXPECT_EQ(journal.lignes[0].source, "qovi");
  }
}

// An entry equal to the stored result returns that result as the previous code and touches neither
// file nor journal. The comparison is made from the side of the player given: 1 for BRAVO is 3 for
// ALPHA.
TEST_F(Saisies, UnCodeDejaStockeNEcritRien) {
  EXPECT_EQ(saisies::saisir_resultat(t, 1, e.ref(0), 3), 0);
  auto avant = fs::last_write_time(e.chemin());
  EXPECT_EQ(saisies::saisir_resultat(t, 1, e.ref(0), 3), 3);
  EXPECT_EQ(saisies::saisir_resultat(t, 1, e.ref(1), 1), 1);  // the same result seen from Black
  EXPECT_EQ(fs::last_write_time(e.chemin()), avant);
  EXPECT_EQ(journal.lignes.size(), 1u);
  // Entered again after a change, it is journaled again.
  saisies::saisir_resultat(t, 1, e.ref(0), 2);
  // Third line in total: the first 3, then 2, then 3 again. The comparison is with the current
  // result, not with earlier journal lines.
  saisies::saisir_resultat(t, 1, e.ref(0), 3);
  EXPECT_EQ(journal.lignes.size(), 3u);
}

TEST_F(Saisies, EffacerUnResultat) {
  saisies::saisir_resultat(t, 1, e.ref(0), 3);
  // nullopt acts as code 0: both rows go back to 0, and the journal records "0", shown as (vide)
  // in the text.
  EXPECT_EQ(saisies::saisir_resultat(t, 1, e.ref(0), std::nullopt), 3);
  EXPECT_EQ(relue(0, 1).res, 0);
  EXPECT_EQ(relue(1, 1).res, 0);
  ASSERT_EQ(journal.lignes.size(), 2u);
  EXPECT_EQ(journal.lignes[1].entree.avant, "3");
  EXPECT_EQ(journal.lignes[1].entree.apres, "0");
  EXPECT_EQ(journal.lignes[1].entree.texte, "ALPHA P - BRAVO P : 1-0 -> (vide)");
}

// Codes 7 and 5 share the stored value 5, so comparing res alone would take the change from 7 to 5
// for a repeat. It has to count as a real change, returning 7 and adding a second line.
TEST_F(Saisies, ZeroZeroJoueEtDoubleForfait) {
  saisies::saisir_resultat(t, 1, e.ref(0), RES_ZERO_ZERO);
  EXPECT_EQ(saisies::saisir_resultat(t, 1, e.ref(0), RES_ZERO_ZERO), RES_ZERO_ZERO);
  EXPECT_EQ(journal.lignes.size(), 1u);
  EXPECT_EQ(saisies::saisir_resultat(t, 1, e.ref(0), 5), RES_ZERO_ZERO);
  EXPECT_EQ(saisies::code_resultat(t, 1, e.ref(0)), 5);
  EXPECT_EQ(saisies::code_resultat(t, 1, e.ref(1)), 5);
  ASSERT_EQ(journal.lignes.size(), 2u);
  EXPECT_EQ(journal.lignes[1].entree.avant, "7");
  EXPECT_EQ(journal.lignes[1].entree.apres, "5");
}

TEST_F(Saisies, CodeHorsDesCodesConnusRefuse) {
  // -1 and 8 are the nearest values outside 0 to 7. They must be refused before RES_INVERSE or
  // RES_STR is indexed with them.
  for (int code : {-1, 8, 42}) {
    SCOPED_TRACE(code);
    try {
      saisies::saisir_resultat(t, 1, e.ref(0), code);
      // Reached only if nothing was thrown. It marks the test failed but lets the loop go on to
      // the next code.
      ADD_FAILURE() << "accepté";
    } catch (const std::invalid_argument& err) {
      EXPECT_EQ(std::string(err.what()), "Code de résultat inconnu : " + std::to_string(code) + " (0 à 7)");
    }
    EXPECT_EQ(relue(0, 1).res, 0);
  }
  EXPECT_TRUE(journal.lignes.empty());
}

TEST_F(Saisies, ResultatDeLExemptSansAdversaire) {
  // The bye pseudo-player is no player of the model: the journal names no opponent.
  EXPECT_EQ(saisies::saisir_resultat(t, 1, e.ref(2), 2), 6);
  // The return value above is 6, the code the bye had from the pairing; the new code 2 replaces it
  // on CHARLIE's row.
  EXPECT_EQ(relue(2, 1).res, 2);
  ASSERT_EQ(journal.lignes.size(), 1u);
  EXPECT_EQ(journal.lignes[0].entree.noir, EXEMPT_REF);
  EXPECT_EQ(journal.lignes[0].entree.texte, "CHARLIE P : 1-F -> 1/2");
}

// 999 matches no player, and rounds 0 and 10 lie just outside 1 to 9. A result needs an existing
// round, whereas a withdrawal accepts both of these values as a starting point.
TEST_F(Saisies, JoueurOuRondeInconnusRefusesAvantToutEcrit) {
  EXPECT_THROW(saisies::saisir_resultat(t, 1, 999, 3), std::invalid_argument);
  EXPECT_THROW(saisies::saisir_resultat(t, 10, e.ref(0), 3), std::invalid_argument);
  EXPECT_THROW(saisies::saisir_resultat(t, 0, e.ref(0), 3), std::invalid_argument);
  EXPECT_THROW(saisies::changer_absence(t, 999, 2, "absent"), std::invalid_argument);
  EXPECT_THROW(saisies::pointer(t, 999, true), std::invalid_argument);
  EXPECT_TRUE(journal.lignes.empty());
}

// Swaps the colours twice, once from each player, which brings back the starting colours. Results
// belong to the player and not to the colour: ALPHA keeps 3 when he becomes Black, and BRAVO keeps
// 1.
TEST_F(Saisies, PermuterUnePartieJoueeDeuxFois) {
  saisies::saisir_resultat(t, 1, e.ref(0), 3);
  saisies::permuter(t, 1, e.ref(0), 1);
  EXPECT_EQ(relue(0, 1).cl, "N");
  EXPECT_EQ(relue(1, 1).cl, "B");
  EXPECT_EQ(relue(0, 1).res, 3);  // each keeps his result
  EXPECT_EQ(relue(1, 1).res, 1);
  saisies::permuter(t, 1, e.ref(1), 1);
  EXPECT_EQ(partie(0, 1).cl, "B");
  EXPECT_EQ(relue(0, 1).cl, "B");
  ASSERT_EQ(journal.lignes.size(), 3u);
  // The line of the first swap mixes two moments: blanc and noir hold the colours before it
  // (ALPHA, BRAVO), while the text gives them after it (BRAVO - ALPHA).
  const auto& l = journal.lignes[1].entree;
  EXPECT_EQ(l.action, "permuter");
  EXPECT_EQ(l.blanc, e.ref(0));
  EXPECT_EQ(l.noir, e.ref(1));
  EXPECT_EQ(l.table, 1);
  EXPECT_EQ(l.texte, "Couleurs permutées : BRAVO P - ALPHA P");
  EXPECT_EQ(journal.lignes[2].entree.texte, "Couleurs permutées : ALPHA P - BRAVO P");
}

TEST_F(Saisies, PermuterSansAdversaireRefuse) {
  // Both cases get the same message, although CHARLIE has a row with colour B in this round and
  // DELTA has no game at all.
  for (int i : {2, 3}) {  // the bye, then a player not paired
    SCOPED_TRACE(i);
    try {
      saisies::permuter(t, 1, e.ref(i));
      ADD_FAILURE() << "accepté";
    } catch (const std::invalid_argument& err) {
      EXPECT_STREQ(err.what(), "Impossible de permuter les couleurs d'un exempt");
    }
  }
  EXPECT_EQ(relue(2, 1).cl, "B");
  EXPECT_TRUE(journal.lignes.empty());
}

// One change of status for a free player in one round. The status is stored as the pair cl and
// res: "R" with 0 is present, "F" with 0 absent, "F" with 2 the half-point bye, "F" with 6 the
// one-point bye.
struct CasAbsence {
  const char* avant;  // status set first ("" for none)
  const char* statut;
  // Expected return value; it also decides whether a journal line is expected.
  bool change;
  const char* cl;
  int res;
};

TEST_F(Saisies, StatutsDUneRonde) {
  const CasAbsence cas[] = {
      {"", "present", false, "R", 0},        {"", "absent", true, "F", 0},
      {"", "joker_demi", true, "F", 2},      {"", "joker_1", true, "F", 6},
      {"joker_1", "joker_1", false, "F", 6}, {"joker_1", "present", true, "R", 0},
      {"joker_1", "absent", true, "F", 0},   {"joker_demi", "joker_1", true, "F", 6},
      {"absent", "present", true, "R", 0},   {"absent", "joker_demi", true, "F", 2},
      {"absent", "absent", false, "F", 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.avant) + " -> " + c.statut);
    // Brings DELTA back to the same state before each row, since the rows share one tournament. An
    // empty avant adds no second status, so the journal must then give "present" as the old one.
    saisies::changer_absence(t, e.ref(3), 2, "present");
    if (*c.avant) saisies::changer_absence(t, e.ref(3), 2, c.avant);
    journal.lignes.clear();
    // The origin replaces the default source "qovi" and has an empty reporting function.
    EXPECT_EQ(saisies::changer_absence(t, e.ref(3), 2, c.statut, {"qoviweb tablette 3", {}}), c.change);
    EXPECT_EQ(relue(3, 2).cl, c.cl);
    EXPECT_EQ(relue(3, 2).res, c.res);
    ASSERT_EQ(journal.lignes.size(), c.change ? 1u : 0u);
    // A row without change has no line, so lignes[0] below would not exist.
    if (!c.change) continue;
    const auto& l = journal.lignes[0];
    std::string avant = *c.avant ? c.avant : "present";
    EXPECT_EQ(l.source, "qoviweb tablette 3");
    EXPECT_EQ(l.entree.action, "absence");
    EXPECT_EQ(l.entree.ronde, 2);
    EXPECT_EQ(l.entree.blanc, e.ref(3));
    EXPECT_EQ(l.entree.avant, avant);
    EXPECT_EQ(l.entree.apres, c.statut);
    EXPECT_EQ(l.entree.texte, "DELTA P : " + avant + " -> " + c.statut);
  }
}

TEST_F(Saisies, StatutsRefuses) {
  try {
    // Both arguments are wrong here, so the message shows which check comes first.
    saisies::changer_absence(t, 999, 1, "malade");  // the status is checked before the player
    ADD_FAILURE() << "accepté";
  } catch (const std::invalid_argument& err) {
    EXPECT_STREQ(err.what(), "Statut inconnu : malade");
  }
  // A paired player is refused whatever the status, even "present", which would seem to change
  // nothing.
  for (const char* statut : {"present", "absent", "joker_demi", "joker_1"}) {
    SCOPED_TRACE(statut);
    try {
      saisies::changer_absence(t, e.ref(0), 1, statut);
      ADD_FAILURE() << "accepté";
    } catch (const std::invalid_argument& err) {
      EXPECT_STREQ(err.what(), "Le joueur est apparié dans cette ronde");
    }
  }
  EXPECT_EQ(relue(0, 1).cl, "B");
  EXPECT_TRUE(journal.lignes.empty());
}

TEST_F(Saisies, AbandonEtRetourDesPartiesAppariees) {
  // Round 1 played, 3 and 4 paired without result (White, then Black), 5 a one-point bye, 6 to 9 free.
  t.set_resultat(1, e.ref(0), 3);
  t.apparier(3, e.ref(0), e.ref(2));
  t.apparier(4, e.ref(3), e.ref(0));
  saisies::changer_absence(t, e.ref(0), 5, "joker_1");
  journal.lignes.clear();
  // Colour and result of ALPHA in rounds 1 to 9 as the file holds them, taken before and after so
  // that whole states can be compared.
  const auto parties = [&] {
    std::vector<std::pair<std::string, int>> vu;
    for (int r = 1; r <= 9; ++r) vu.emplace_back(relue(0, r).cl, relue(0, r).res);
    return vu;
  };
  // Returns the lines noted since the last call and empties the journal, so each comparison covers
  // one operation. The avant and apres of each line are dereferenced, so both must be set.
  const auto lignes = [&] {
    std::vector<std::tuple<std::string, std::optional<int>, std::optional<int>, std::string, std::string>> l;
    for (const auto& n : journal.lignes)
      l.emplace_back(n.entree.action, n.entree.ronde, n.entree.blanc, *n.entree.avant, *n.entree.apres);
    journal.lignes.clear();
    return l;
  };
  // The state that the return must give back exactly.
  const auto rendu = parties();

  // His games not played become forfeits, his opponents winning; the played game and the bye stay.
  EXPECT_TRUE(saisies::changer_absence(t, e.ref(0), 3, "abandon"));
  // The withdrawal starts at round 3, so round 2 stays free. Rounds 3 and 4 become lost forfeits
  // (4), round 5 keeps its bye (6), and the free rounds 6 to 9 become absences.
  EXPECT_EQ(parties(),
            (std::vector<std::pair<std::string, int>>{
                {"B", 3}, {"R", 0}, {"B", 4}, {"N", 4}, {"F", 6}, {"F", 0}, {"F", 0}, {"F", 0}, {"F", 0}}));
  EXPECT_EQ(relue(2, 3).res, 6);
  EXPECT_EQ(relue(3, 4).res, 6);
  // Each game line carries its board, as a result typed on it does.
  ASSERT_EQ(journal.lignes.size(), 3u);
  // The first two lines are the forfeited games; the third sums up the withdrawal and belongs to
  // no board.
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& entree = journal.lignes[i].entree;
    std::optional<int> board;
    for (const Appariement& a : t.appariements(*entree.ronde))
      if (a.blanc->ref == *entree.blanc) board = a.board;
    ASSERT_TRUE(board);
    EXPECT_EQ(entree.table, board) << *entree.ronde;
  }
  using L = decltype(lignes());
  // Game lines are written from White's side. In round 4 ALPHA is Black and gets 4, so the line
  // names DELTA with 6.
  EXPECT_EQ(lignes(), (L{{"resultat", 3, e.ref(0), "0", "4"},
                         {"resultat", 4, e.ref(3), "0", "6"},
                         {"absence", 3, e.ref(0), "present", "abandon"}}));
  // Nothing left to forfeit: nothing written, nothing journaled.
  EXPECT_FALSE(saisies::changer_absence(t, e.ref(0), 3, "abandon"));
  EXPECT_TRUE(journal.lignes.empty());

  // The return takes the forfeits back, the bye kept; its line names the withdrawal it lifts.
  EXPECT_TRUE(saisies::changer_absence(t, e.ref(0), 3, "retour"));
  // Rounds 3 and 4 lose their forfeits and 6 to 9 become free again, while the round 1 result and
  // the round 5 bye were not touched either way.
  EXPECT_EQ(parties(), rendu);
  EXPECT_EQ(relue(2, 3).res, 0);
  EXPECT_EQ(lignes(), (L{{"resultat", 3, e.ref(0), "4", "0"},
                         {"resultat", 4, e.ref(3), "6", "0"},
                         {"absence", 3, e.ref(0), "abandon", "retour"}}));
}

// The status a return replaces: "abandon" only when the player is withdrawn over the whole range.
TEST_F(Saisies, StatutAvantUnRetour) {
  // One starting situation for DELTA: preparer sets it up, ronde is where the return starts, and
  // avant is the status its journal line must name.
  struct Cas {
    const char* nom;
    std::function<void()> preparer;
    int ronde;
    const char* avant;
  };
  // Only DELTA is free from round 1 on, so these cases can use any round without meeting a
  // pairing.
  const int j = e.ref(3);
  const std::vector<Cas> cas = {
      {"retrait entier", [&] { saisies::changer_absence(t, j, 2, "abandon"); }, 2, "abandon"},
      {"absent une ronde, libre ensuite", [&] { saisies::changer_absence(t, j, 4, "absent"); }, 4, "absent"},
      {"dernière ronde seule", [&] { saisies::changer_absence(t, j, 9, "absent"); }, 9, "absent"},
      {"exempt en première ronde",
       [&] {
         // The bye must come before the withdrawal, which leaves byes in place. The first round of
         // the range then reads joker_demi although 6 to 9 are forfeits.
         saisies::changer_absence(t, j, 5, "joker_demi");
         saisies::changer_absence(t, j, 5, "abandon");
       },
       5, "joker_demi"},
  };
  for (const Cas& c : cas) {
    // A return does not clear byes or rounds before its start, so what the previous case left is
    // removed round by round.
    for (int r = 1; r <= 9; ++r)  // DELTA free in every round again
      if (partie(3, r).cl == "F") saisies::changer_absence(t, j, r, "present");
    c.preparer();
    journal.lignes.clear();
    ASSERT_TRUE(saisies::changer_absence(t, j, c.ronde, "retour")) << c.nom;
    // back() on an empty vector is undefined behaviour, so the test stops here if no line was
    // noted.
    ASSERT_FALSE(journal.lignes.empty()) << c.nom;
    EXPECT_EQ(journal.lignes.back().entree.avant, c.avant) << c.nom;
  }
}

// Entered results are protected in both directions. In round 3 ALPHA has 1 and in round 4 he has
// 5, so retrait lists no game whether it is asked to withdraw (true) or to give back (false).
TEST_F(Saisies, AbandonLaissePartiesJoueesEtForfaitsSaisis) {
  // Games with a result, a double forfeit among them, are neither forfeited nor given back.
  t.apparier(3, e.ref(0), e.ref(2));
  t.set_resultat(3, e.ref(0), 1);  // played and lost
  t.apparier(4, e.ref(0), e.ref(3));
  t.set_resultat(4, e.ref(0), 5);  // double forfeit
  EXPECT_TRUE(saisies::retrait(t, e.ref(0), 3, true).parties.empty());
  EXPECT_TRUE(saisies::retrait(t, e.ref(0), 3, false).parties.empty());
  // The pairing bye is no game.
  EXPECT_TRUE(saisies::retrait(t, e.ref(2), 1, true).parties.empty());
}

TEST_F(Saisies, AbandonEtRetourAuxBornes) {
  // Round 10 is past the last one, so the range is empty: the answer is false, without an
  // exception.
  EXPECT_FALSE(saisies::changer_absence(t, e.ref(3), 10, "abandon"));
  EXPECT_FALSE(saisies::changer_absence(t, e.ref(3), 10, "retour"));
  EXPECT_TRUE(journal.lignes.empty());
  // Round 0 starts at round 1 and leaves the journal's round empty.
  EXPECT_TRUE(saisies::changer_absence(t, e.ref(3), 0, "abandon"));
  EXPECT_EQ(relue(3, 1).cl, "F");
  EXPECT_EQ(relue(3, 9).cl, "F");
  // A single line stands for the nine rounds changed.
  ASSERT_EQ(journal.lignes.size(), 1u);
  EXPECT_EQ(journal.lignes[0].entree.ronde, std::nullopt);
  EXPECT_EQ(journal.lignes[0].entree.avant, "present");
}

TEST_F(Saisies, RetourSeulementSurLesForfaits) {
  // Set before the withdrawal so that round 2 holds a bye among forfeits. The return from round 2
  // must then free 3 to 9 only.
  saisies::changer_absence(t, e.ref(3), 2, "joker_demi");
  saisies::changer_absence(t, e.ref(3), 1, "abandon");  // forfeits in 1 and 3 to 9
  journal.lignes.clear();
  EXPECT_TRUE(saisies::changer_absence(t, e.ref(3), 2, "retour"));
  EXPECT_EQ(relue(3, 1).cl, "F");  // before the round given
  EXPECT_EQ(relue(3, 2).res, 2);   // the bye stays
  EXPECT_EQ(relue(3, 2).cl, "F");
  for (int r = 3; r <= 9; ++r) EXPECT_EQ(relue(3, r).cl, "R") << r;
  ASSERT_EQ(journal.lignes.size(), 1u);
  EXPECT_EQ(journal.lignes[0].entree.avant, "joker_demi");
  EXPECT_EQ(journal.lignes[0].entree.apres, "retour");
  // The bye still in round 2 does not count as something to give back, so a second return changes
  // nothing.
  EXPECT_FALSE(saisies::changer_absence(t, e.ref(3), 2, "retour"));
}

// pointer returns whether the state changed. Of the four calls two repeat the current state, which
// leaves two journal lines.
TEST_F(Saisies, Pointage) {
  EXPECT_FALSE(saisies::pointer(t, e.ref(0), false));
  EXPECT_TRUE(saisies::pointer(t, e.ref(0), true));
  EXPECT_FALSE(saisies::pointer(t, e.ref(0), true));
  {
    // The inner block ends the life of this second Tournoi before t writes to the file again.
    Tournoi autre(e.chemin(), true);
    EXPECT_TRUE(vrai(champ(autre.joueur(e.ref(0))->fiche, "Pointe")));
  }
  EXPECT_TRUE(saisies::pointer(t, e.ref(0), false));
  ASSERT_EQ(journal.lignes.size(), 2u);
  EXPECT_EQ(journal.lignes[0].entree.action, "pointage");
  EXPECT_EQ(journal.lignes[0].entree.avant, "0");
  EXPECT_EQ(journal.lignes[0].entree.apres, "1");
  EXPECT_EQ(journal.lignes[0].entree.texte, "ALPHA P : pointé");
  EXPECT_EQ(journal.lignes[1].entree.avant, "1");
  EXPECT_EQ(journal.lignes[1].entree.apres, "0");
  EXPECT_EQ(journal.lignes[1].entree.texte, "ALPHA P : dépointé");
}

// Joins n copies of motif; n counts copies, not bytes, so 255 times "é" makes 510 bytes. Zero
// gives an empty string.
std::string repete(const std::string& motif, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += motif;
  return s;
}

TEST_F(Saisies, CommentaireDe255CaracteresEtDe256) {
  // Characters, not bytes: "é" is two bytes.
  const std::string long255 = repete("é", 255);
  // Blanks are trimmed before the length is measured: the argument has 258 characters but 255
  // remain, which is just allowed.
  EXPECT_TRUE(saisies::changer_commentaire(t, e.ref(0), "  " + long255 + "\n"));
  EXPECT_EQ(texte(champ(Tournoi(e.chemin(), true).joueur(e.ref(0))->fiche, "Commentaire")), long255);
  try {
    saisies::changer_commentaire(t, e.ref(0), repete("é", 256));
    ADD_FAILURE() << "accepté";
  } catch (const std::invalid_argument& err) {
    EXPECT_STREQ(err.what(), "Commentaire trop long (255 caractères au plus)");
  }
  // Once trimmed, this equals the stored comment, so nothing is written or journaled.
  EXPECT_FALSE(saisies::changer_commentaire(t, e.ref(0), long255 + "  "));
  ASSERT_EQ(journal.lignes.size(), 1u);
  EXPECT_EQ(journal.lignes[0].entree.action, "commentaire");
  EXPECT_EQ(journal.lignes[0].entree.avant, "");
  EXPECT_EQ(journal.lignes[0].entree.apres, long255);
  EXPECT_EQ(journal.lignes[0].entree.texte, "ALPHA P : commentaire « " + long255 + " »");
  // nullopt empties the comment, and the journal shows this as an empty string.
  EXPECT_TRUE(saisies::changer_commentaire(t, e.ref(0), std::nullopt));
  EXPECT_EQ(journal.lignes[1].entree.avant, long255);
  EXPECT_EQ(journal.lignes[1].entree.apres, "");
}

// Joins a rule and a comment as "rule | comment", with both trimmed and no separator when one is
// missing. A rule already in front is not added twice.
TEST(CommentaireAvecRegle, Cas) {
  // An attendu of nullopt means the joined text would be too long.
  struct Cas {
    std::optional<std::string_view> commentaire, regle;
    std::optional<std::string> attendu;
  };
  const std::string c250 = repete("x", 250);
  const std::string c251 = repete("x", 251);
  const std::string c300 = repete("y", 300);
  // "R1 | " adds 5 characters: 250 + 5 = 255 fits, 251 + 5 = 256 does not. The limit applies to
  // the joining only, as the 300 characters with an empty rule come back unchanged.
  const Cas cas[] = {
      {"", "Open A; Elo < 1600", "Open A; Elo < 1600"},
      {std::nullopt, " R1 ", "R1"},
      {"  arrive samedi ", "", "arrive samedi"},
      {"  arrive samedi ", std::nullopt, "arrive samedi"},
      {"R1 | arrive samedi", "R1", "R1 | arrive samedi"},
      {"arrive samedi", "R1", "R1 | arrive samedi"},
      {c250, "R1", "R1 | " + c250},  // 255 characters
      {c251, "R1", std::nullopt},    // 256
      {c300, "", c300},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.commentaire.value_or("<none>")).substr(0, 20));
    EXPECT_EQ(saisies::commentaire_avec_regle(c.commentaire, c.regle), c.attendu);
  }
}

TEST_F(Saisies, FicheEnregistreeJournaleePointageEtCommentaire) {
  // A copy, not a reference: it must keep the old values while modifier_joueur changes the
  // player's record.
  Fiche ancienne = e.joueur(1).fiche;
  t.modifier_joueur(
      e.ref(1),
      {{"Pointe", std::int64_t{1}}, {"Commentaire", std::string(" vu ")}, {"Elo", std::int64_t{1950}}});
  // Called after the save, it compares the old record with the current one. Elo changed too but
  // gives no line; only the check-in and the comment do.
  saisies::noter_fiche(t, e.ref(1), ancienne);
  ASSERT_EQ(journal.lignes.size(), 2u);
  EXPECT_EQ(journal.lignes[0].entree.action, "pointage");
  EXPECT_EQ(journal.lignes[0].entree.apres, "1");
  EXPECT_EQ(journal.lignes[1].entree.action, "commentaire");
  EXPECT_EQ(journal.lignes[1].entree.apres, "vu");
  journal.lignes.clear();
  // With the current record as the old one there is no difference, hence no line.
  saisies::noter_fiche(t, e.ref(1), e.joueur(1).fiche);
  EXPECT_TRUE(journal.lignes.empty());
}

TEST_F(Saisies, JournalImpossibleNAnnulePasLaSaisie) {
  // From here on, noting a line throws as if access to the journal file were denied.
  journal.echouer([] { throw std::system_error(EACCES, std::generic_category(), "out"); });
  std::vector<std::string> messages;
  // Pairs the source name with the function that receives the failure messages.
  Origine origine{"qovi", [&](const std::string& m) { messages.push_back(m); }};
  EXPECT_EQ(saisies::saisir_resultat(t, 1, e.ref(0), 3, 1, origine), 0);
  EXPECT_EQ(relue(0, 1).res, 3);
  EXPECT_TRUE(saisies::changer_absence(t, e.ref(3), 2, "absent", origine));
  Fiche ancienne = e.joueur(1).fiche;
  t.modifier_joueur(e.ref(1), {{"Pointe", std::int64_t{1}}, {"Commentaire", std::string("vu")}});
  saisies::noter_fiche(t, e.ref(1), ancienne, origine);  // two journal lines, two messages
  // One message for the result, one for the absence and two for the record.
  ASSERT_EQ(messages.size(), 4u);
  // The message names the entry that the journal lacks for now.
  EXPECT_TRUE(messages[0].starts_with(
      "Journal des saisies de Essai impossible : accès refusé (droits du fichier ou du dossier) (" +
      std::generic_category().message(EACCES) + "). "))
      << messages[0];
  EXPECT_NE(messages[0].find("« " + e.joueur(0).nom_complet() + " - "), std::string::npos) << messages[0];
  // Without a reporting function the failure is silent.
  EXPECT_TRUE(saisies::pointer(t, e.ref(0), true));
  EXPECT_TRUE(vrai(champ(e.joueur(0).fiche, "Pointe")));
  // Any other failure reaches the caller, the entry already written.
  journal.echouer([] { throw std::logic_error("autre"); });
  // Only the system_error is turned into a message; a logic_error passes through. By then the
  // result has been stored, so the file holds 1 in place of 3.
  EXPECT_THROW(saisies::saisir_resultat(t, 1, e.ref(0), 1, 1, origine), std::logic_error);
  EXPECT_EQ(relue(0, 1).res, 1);
  EXPECT_EQ(messages.size(), 4u);
}

// A result whose line the journal cannot take is said stored only once it is: a write refused (the file
// held by another program) or a transaction given up says nothing of the kind.
TEST_F(Saisies, JournalImpossibleDitEnregistreeSeulementUneSaisieEnregistree) {
  journal.echouer([] { throw std::system_error(ENOSPC, std::generic_category(), "out"); });
  std::vector<std::string> messages;
  const Origine origine{"qoviweb", [&](const std::string& m) { messages.push_back(m); }};
  // Makes the entry inside a grouped write, using the origin o handed to the body. With abandon
  // set, the exception leaves the body after the entry but before the commit, so the result is
  // given up.
  const auto dans_une_ecriture = [&](int code, bool abandon) {
    saisies::en_une_ecriture(t, origine, EcritureTournoi::SiModifie::recharger, [&](const Origine& o) {
      saisies::saisir_resultat(t, 1, e.ref(0), code, 1, o);
      if (abandon) throw std::runtime_error("coupure");
    });
  };
  struct Cas {
    const char* nom;
    std::function<void()> saisir;
    // Whether the result ends up stored, which is also whether a message is expected.
    bool enregistree;
  } cas[] = {
      {"fichier tenu ailleurs",
       [&] {
         sqlite3* autre = nullptr;
         ASSERT_EQ(sqlite3_open(e.chemin().c_str(), &autre), SQLITE_OK);
         // Closes the second connection when the lambda ends, even if the ASSERT below leaves
         // early. Closing also ends its open transaction and frees the file for the next case.
         std::unique_ptr<sqlite3, decltype(&sqlite3_close)> garde(autre, sqlite3_close);
         ASSERT_EQ(sqlite3_exec(autre, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
         EXPECT_THROW(saisies::saisir_resultat(t, 1, e.ref(0), 3, 1, origine), ErreurOdbc);
       },
       false},
      {"transaction abandonnée", [&] { EXPECT_THROW(dans_une_ecriture(1, true), std::runtime_error); },
       false},
      {"transaction validée", [&] { dans_une_ecriture(2, false); }, true},
      {"seule", [&] { saisies::saisir_resultat(t, 1, e.ref(0), 3, 1, origine); }, true},
  };
  // The order matters, since an unchanged code would write nothing. Codes 3 and 1 are not kept, so
  // 2 replaces 0, and the last 3 replaces 2.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    messages.clear();
    c.saisir();
    const bool dite = std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
      return m.find("Saisie enregistrée dans le tournoi") != std::string::npos;
    });
    EXPECT_EQ(dite, c.enregistree) << (messages.empty() ? "" : messages.front());
    EXPECT_EQ(messages.size(), c.enregistree ? 1u : 0u);
  }
}

// The line lands with the commit: a program killed before it leaves no line for a result never stored.
TEST_F(Saisies, LaLigneApresLeCommit) {
  // Still empty if the journal is not reached, so the comparison with 3 also proves that the
  // callback ran.
  std::optional<int> vu_par_le_journal;
  // This callback does not throw; it reads the file at the moment the line is noted. A line noted
  // before the commit could not see the 3.
  journal.echouer([&] { vu_par_le_journal = relue(0, 1).res; });
  saisies::saisir_resultat(t, 1, e.ref(0), 3);
  EXPECT_EQ(vu_par_le_journal, 3);
  EXPECT_EQ(relue(0, 1).res, 3);
}

// A result stored by an earlier run without its line: the resend adds the line, once, from either
// side; a line marked as not written does not count.
TEST_F(Saisies, CompleterLeJournal) {
  // Sends the lines to the real journal file instead of the spy, because completer_journal has to
  // find existing lines there.
  saisies::journal = saisies::_journaliser;
  const auto lignes = [&] { return lire_journal(chemin_journal(t)); };
  // Stores the result directly in the model, without passing through saisies, so no line is
  // written.
  t.set_resultat(1, e.ref(0), 3);
  EXPECT_TRUE(saisies::completer_journal(t, 1, e.ref(0), 1));
  ASSERT_EQ(lignes().size(), 1u);
  EXPECT_EQ(lignes()[0].avant, Valeur(std::int64_t{0}));
  EXPECT_EQ(lignes()[0].apres, Valeur(std::int64_t{3}));
  EXPECT_FALSE(saisies::completer_journal(t, 1, e.ref(0), 1));
  // Seen from BRAVO the result is 1, yet it is the same game and its line already exists.
  EXPECT_FALSE(saisies::completer_journal(t, 1, e.ref(1), 1));

  sqlite3* autre = nullptr;
  ASSERT_EQ(sqlite3_open(e.chemin().c_str(), &autre), SQLITE_OK);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> garde(autre, sqlite3_close);
  ASSERT_EQ(sqlite3_exec(autre, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_THROW(saisies::saisir_resultat(t, 1, e.ref(0), 1), ErreurOdbc);
  sqlite3_exec(autre, "ROLLBACK", nullptr, nullptr, nullptr);
  EXPECT_EQ(lignes().size(), 1u);  // no line for the entry refused
  // The refused 1 left 3 in place, and 3 already has its line, so there is nothing to add.
  EXPECT_FALSE(saisies::completer_journal(t, 1, e.ref(0), 1));
  EXPECT_EQ(lignes().size(), 1u);
}

// Another program holds the file: the model's lock error, memory and file unchanged.
TEST_F(Saisies, FichierVerrouilleParUnAutreProgramme) {
  sqlite3* autre = nullptr;
  ASSERT_EQ(sqlite3_open(e.chemin().c_str(), &autre), SQLITE_OK);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> garde(autre, sqlite3_close);
  // An exclusive SQLite transaction keeps other connections from writing until the ROLLBACK below.
  ASSERT_EQ(sqlite3_exec(autre, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  try {
    saisies::saisir_resultat(t, 1, e.ref(0), 3);
    ADD_FAILURE() << "accepté";
  } catch (const ErreurOdbc& err) {
    EXPECT_TRUE(err.verrouille()) << err.what();
  }
  // These checks ask t itself, as relue would have to open the file that is still locked.
  EXPECT_EQ(saisies::code_resultat(t, 1, e.ref(0)), 0);
  EXPECT_EQ(saisies::code_resultat(t, 1, e.ref(1)), 0);
  // No line for an entry the file does not hold.
  EXPECT_TRUE(journal.lignes.empty());
  sqlite3_exec(autre, "ROLLBACK", nullptr, nullptr, nullptr);
  // Returning 0 shows that the refused 3 did not remain in memory; otherwise this call would take
  // it for a repeat and write nothing.
  EXPECT_EQ(saisies::saisir_resultat(t, 1, e.ref(0), 3), 0);  // the caller may retry
  EXPECT_EQ(relue(1, 1).res, 1);
}

}  // namespace
}  // namespace qovi::db
