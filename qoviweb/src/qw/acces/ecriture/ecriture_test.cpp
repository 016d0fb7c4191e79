// Device entries on a real tournament file through the access thread: rights, checks against the
// file, idempotence and the repair of a half-written game.
#include <fstream>

#include <gtest/gtest.h>

#include "acces/essai_acces.h"
#include "export/journal.h"
#include "saisie/saisies.h"

namespace qw {
namespace {

// The tags for which the requesting device has arbiter rights; the empty set stands for a player's
// device.
const EnsembleTags ARBITRE_A = {"A"};
const EnsembleTags PERSONNE = {};

// Requests go through acces, and their effect is then checked in three places: the tournament
// file, the entry journal beside it and the message log.
class Ecriture : public ::testing::Test {
 public:
  // The event has to be written before it is loaded, and the spy is emptied last so that messages
  // from the loading are not taken for those of a test.
  void SetUp() override {
    ev.ajouter_a_premiere_ronde();
    ev.ecrire();
    acces.charger(ev.chemin_evenement());
    essai::EspionJournal::instance().vider();
  }

  int ref(int i) const { return ev.ref("A", i); }
  // Acces writes through its own connection, so this model must read the file again before each
  // check; a reference kept from an earlier call shows the older state until then.
  qovi::db::Tournoi& modele() {
    auto& t = *ev.modeles.at("A");
    t.load_info();
    t.load_joueurs();
    return t;
  }
  // Board 0 names no board and is accepted for any pair, whereas a wrong board number is refused,
  // as the last cases of the refusal table show.
  Json resultat(const EnsembleTags& arbitre, int ronde, int blanc, int noir, const std::string& res) {
    return essai::sur_le_fil(acces, [&] {
      return acces._resultat("Tel (qw-1)", arbitre, "A", ronde, 0, ref(blanc), ref(noir), res);
    });
  }
  Json permuter(int blanc, int noir) {
    return essai::sur_le_fil(
        acces, [&] { return acces._permuter("Tab (qw-2)", ARBITRE_A, "A", 1, 1, ref(blanc), ref(noir)); });
  }
  // Lines of the entry journal, header left out.
  std::vector<std::string> lignes_journal() {
    std::vector<std::string> r;
    // If no entry has been made and the journal does not exist, the stream fails to open, the loop
    // does not run and the list is empty.
    std::ifstream f(qovi::db::chemin_journal(modele()));
    for (std::string l; std::getline(f, l);)
      if (!l.starts_with("#")) r.push_back(l);
    return r;
  }
  // The message log, not the entry journal read by lignes_journal(). Tests count both, because a
  // repair may add to one without the other.
  std::vector<std::string> saisies() { return essai::EspionJournal::instance().textes(SAISIE); }

  essai::EvenementEssai ev;
  Acces acces;
};

// One request that must be refused with exactly this message. The request takes the fixture as a
// parameter, so the table can be built from lambdas that capture nothing.
struct CasRefus {
  std::string nom;
  std::function<Json(Ecriture&)> demande;
  std::string message;
};

// All cases run on the same event without a reset, so a request that wrote something would disturb
// the following ones; the checks after the loop make sure that none did.
TEST_F(Ecriture, RefusExactsEtRienDEcrit) {
  auto& t = *ev.modeles.at("A");
  // Set directly in the model and before the journal is read into avant, so it does not count as
  // an entry made by the cases.
  t.set_resultat(1, ref(2), 3);  // board 2 already 1-0
  const std::vector<CasRefus> cas = {
      {"résultat inconnu", [](Ecriture& e) { return e.resultat(PERSONNE, 1, 0, 1, "0-0"); },
       "Résultat inconnu : 0-0. / Unknown result: 0-0."},
      {"forfait par un joueur", [](Ecriture& e) { return e.resultat(PERSONNE, 1, 0, 1, "F-F"); },
       "Réservé à l'arbitre. / Arbiter only."},
      {"effacement par un joueur", [](Ecriture& e) { return e.resultat(PERSONNE, 1, 0, 1, ""); },
       "Réservé à l'arbitre. / Arbiter only."},
      {"autre ronde", [](Ecriture& e) { return e.resultat(ARBITRE_A, 2, 0, 1, "1-0"); },
       "Seule la ronde 1 se saisit sur les téléphones ; voyez l'arbitre. / Only round 1 is entered on "
       "phones; "
       "see the arbiter."},
      {"couleurs inversées", [](Ecriture& e) { return e.resultat(PERSONNE, 1, 1, 0, "1-0"); },
       "L'appariement a changé : la page est mise à jour. / The pairing has changed: the page is being "
       "updated."},
      {"noir exempt",
       [](Ecriture& e) {
         // Player 4 has no opponent in this round. Even the arbiter cannot enter a result against
         // the exempt reference.
         return essai::sur_le_fil(e.acces, [&] {
           return e.acces._resultat("x", ARBITRE_A, "A", 1, 0, e.ref(4), qovi::db::EXEMPT_REF, "1-0");
         });
       },
       "L'appariement a changé : la page est mise à jour. / The pairing has changed: the page is being "
       "updated."},
      {"joueur inconnu",
       [](Ecriture& e) {
         // A reference that belongs to nobody gets its own message, unlike two real players who
         // are not paired as stated.
         return essai::sur_le_fil(
             e.acces, [&] { return e.acces._resultat("x", PERSONNE, "A", 1, 0, e.ref(0), 9999, "1-0"); });
       },
       "Joueur inconnu : 9999. / Unknown player: 9999."},
      {"déjà saisi", [](Ecriture& e) { return e.resultat(PERSONNE, 1, 2, 3, "0-1"); },
       "Résultat déjà saisi (1-0) : seul l'arbitre peut le modifier. / Result already entered (1-0): only "
       "the "
       "arbiter can change it."},
      {"permutation par un joueur",
       [](Ecriture& e) {
         return essai::sur_le_fil(
             e.acces, [&] { return e.acces._permuter("x", PERSONNE, "A", 1, 1, e.ref(0), e.ref(1)); });
       },
       "Réservé à l'arbitre. / Arbiter only."},
      {"statut inconnu",
       [](Ecriture& e) {
         // Round 3 is not paired, so the unknown status is the only reason to refuse, and it is
         // found before the file is read.
         return essai::sur_le_fil(
             e.acces, [&] { return e.acces._absence("x", ARBITRE_A, "A", e.ref(0), 3, "joker"); });
       },
       "Demande incorrecte. / Bad request."},
      {"ronde déjà appariée",
       [](Ecriture& e) {
         // The last paired round is 1, so 1 <= 1 closes it to any change of presence.
         return essai::sur_le_fil(
             e.acces, [&] { return e.acces._absence("x", ARBITRE_A, "A", e.ref(0), 1, "absent"); });
       },
       "Ronde 1 déjà appariée : la page est mise à jour. / Round 1 already paired: the page is being "
       "updated."},
      {"commentaire trop long",
       [](Ecriture& e) {
         // 259 characters are sent; trimming removes 3 and leaves 256, one above the limit.
         return essai::sur_le_fil(e.acces, [&] {
           return e.acces._commentaire("x", ARBITRE_A, "A", e.ref(0), "  " + std::string(256, 'c') + " ");
         });
       },
       "Commentaire trop long (255 caractères au plus). / Comment too long (255 characters max)."},
      {"joueur introuvable au pointage",
       [](Ecriture& e) {
         return essai::sur_le_fil(e.acces, [&] { return e.acces._pointage("x", PERSONNE, "A", 999, true); });
       },
       "Joueur introuvable : la page est mise à jour. / Player not found: the page is being updated."},
      {"exempt au commentaire",
       [](Ecriture& e) {
         // The exempt reference is not treated as a player here, so the message is the one for a
         // missing player.
         return essai::sur_le_fil(
             e.acces, [&] { return e.acces._commentaire("x", ARBITRE_A, "A", qovi::db::EXEMPT_REF, "c"); });
       },
       "Joueur introuvable : la page est mise à jour. / Player not found: the page is being updated."},
      {"tournoi inconnu",
       [](Ecriture& e) {
         // _pointage does not look at the form of the tag itself; an unlisted one is refused by
         // the functions it calls.
         return essai::sur_le_fil(e.acces, [&] { return e.acces._pointage("x", PERSONNE, "Z", 2, true); });
       },
       "Tournoi inconnu : Z. / Unknown tournament: Z."},
      // The entry journal would record the board the body names.
      {"table d'une autre partie au résultat",
       [](Ecriture& e) {
         // These two play on board 1. The pair alone would be accepted, so the refusal comes from
         // the board number 2.
         return essai::sur_le_fil(e.acces, [&] {
           return e.acces._resultat("x", ARBITRE_A, "A", 1, 2, e.ref(0), e.ref(1), "1-0");
         });
       },
       "Demande incorrecte. / Bad request."},
      {"table d'une autre partie à la permutation",
       [](Ecriture& e) {
         return essai::sur_le_fil(
             e.acces, [&] { return e.acces._permuter("x", ARBITRE_A, "A", 1, 2, e.ref(0), e.ref(1)); });
       },
       "Demande incorrecte. / Bad request."},
  };
  const auto avant = lignes_journal();
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    try {
      c.demande(*this);
      ADD_FAILURE() << "pas de refus";
    } catch (const Indisponible& e) {
      ADD_FAILURE() << "indisponible : " << e.what();
    } catch (const Refus& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  EXPECT_EQ(lignes_journal(), avant);
  EXPECT_TRUE(saisies().empty());
  // Board 1 still has no result, which is stored as 0, and board 2 keeps the 3 set at the start.
  EXPECT_EQ(modele().joueur(ref(0))->parties[1].res, 0);
  EXPECT_EQ(modele().joueur(ref(2))->parties[1].res, 3);
}

// The request is valid and comes from an arbiter, so the pause is the only possible reason for the
// refusal.
TEST_F(Ecriture, PauseRefuseMemeLArbitre) {
  acces.definir_pauses({"A"});
  try {
    resultat(ARBITRE_A, 1, 0, 1, "1-0");
    FAIL();
  } catch (const EnPause& e) {
    EXPECT_STREQ(e.what(),
                 "Tournoi A en pause : réessayez plus tard. / Tournament A paused: try again later.");
  }
}

// A phone that got no answer sends its entry again. It must receive the same reply, not "already
// entered", and leave a single line in each record.
TEST_F(Ecriture, MemeResultatDeuxFoisUneSeuleSaisie) {
  const Json attendu = {{"ok", true}, {"res", "1-0"}};
  EXPECT_EQ(resultat(PERSONNE, 1, 0, 1, "1-0"), attendu);
  EXPECT_EQ(resultat(PERSONNE, 1, 0, 1, "1-0"), attendu);
  EXPECT_EQ(lignes_journal().size(), 1u);
  EXPECT_NE(lignes_journal()[0].find("qoviweb Tel (qw-1)"), std::string::npos);
  // The request named no board, so the number in this line comes from the pairing in the file.
  EXPECT_EQ(saisies(), std::vector<std::string>{"Tel (qw-1)  A ronde 1 table 1 : Alpha P 1-0 Beta P"});
  EXPECT_EQ(modele().joueur(ref(1))->parties[1].res, 1);
}

TEST_F(Ecriture, ArbitreCorrigeEtEfface) {
  resultat(PERSONNE, 1, 0, 1, "1-0");
  resultat(ARBITRE_A, 1, 0, 1, "0-1");
  // An empty result erases. It is an entry like the others: the stored value returns to 0 and the
  // journal gains a third line.
  resultat(ARBITRE_A, 1, 0, 1, "");
  EXPECT_EQ(saisies(), (std::vector<std::string>{
                           "Tel (qw-1)  A ronde 1 table 1 : Alpha P 1-0 Beta P",
                           "Tel (qw-1)  A ronde 1 table 1 : Alpha P 0-1 Beta P (avant : 1-0) [arbitre]",
                           "Tel (qw-1)  A ronde 1 table 1 : Alpha P effacé Beta P (avant : 0-1) [arbitre]"}));
  EXPECT_EQ(modele().joueur(ref(0))->parties[1].res, 0);
  EXPECT_EQ(lignes_journal().size(), 3u);
}

TEST_F(Ecriture, LesResultatsSontJournalisesCommeLeBureauLesEcrit) {
  // The pages' "X-X" is a draw; the message log writes it "1/2", as the lists and the entry journal do.
  resultat(PERSONNE, 1, 0, 1, "X-X");
  resultat(ARBITRE_A, 1, 0, 1, "F-F");
  // Going back to a draw from F-F checks the notation on both sides: 1/2 appears as the new value
  // here and as the former one in the next line.
  resultat(ARBITRE_A, 1, 0, 1, "X-X");
  resultat(ARBITRE_A, 1, 0, 1, "1-F");
  EXPECT_EQ(saisies(), (std::vector<std::string>{
                           "Tel (qw-1)  A ronde 1 table 1 : Alpha P 1/2 Beta P",
                           "Tel (qw-1)  A ronde 1 table 1 : Alpha P F-F Beta P (avant : 1/2) [arbitre]",
                           "Tel (qw-1)  A ronde 1 table 1 : Alpha P 1/2 Beta P (avant : F-F) [arbitre]",
                           "Tel (qw-1)  A ronde 1 table 1 : Alpha P 1-F Beta P (avant : 1/2) [arbitre]"}));
}

TEST_F(Ecriture, LigneDuNoirReparee) {
  auto& t = *ev.modeles.at("A");
  // _set_partie writes a single player's line, which leaves the game as an entry interrupted
  // halfway would.
  t._set_partie(ref(0), 1, "B", ref(1), 3);  // White's line written, Black's not
  // A player may send this although White's line already holds a result, because it is the same
  // one; a different result would be refused as already entered.
  EXPECT_EQ(resultat(PERSONNE, 1, 0, 1, "1-0"), (Json{{"ok", true}, {"res", "1-0"}}));
  EXPECT_EQ(modele().joueur(ref(1))->parties[1].res, 1);
  // That run had not written the entry journal's line either: the resend does.
  EXPECT_EQ(lignes_journal().size(), 1u);
  EXPECT_EQ(
      saisies(),
      (std::vector<std::string>{
          "Tel (qw-1)  A ronde 1 table 1 : Alpha P 1-0 Beta P (ligne du Noir réparée)",
          "Tel (qw-1)  A ronde 1 table 1 : Alpha P 1-0 Beta P (ligne du journal des saisies ajoutée)"}));
}

TEST_F(Ecriture, PermutationPuisRepetitionPuisReparation) {
  EXPECT_EQ(permuter(0, 1), (Json{{"ok", true}}));
  EXPECT_EQ(modele().joueur(ref(1))->parties[1].cl, "B");
  // The request names the players as they sat before the swap. Sent again it finds them already
  // exchanged, answers ok and does not swap them back.
  EXPECT_EQ(permuter(0, 1), (Json{{"ok", true}}));
  EXPECT_EQ(lignes_journal().size(), 1u);
  EXPECT_EQ(saisies(), std::vector<std::string>{
                           "Tab (qw-2)  A ronde 1 table 1 : couleurs permutées, Beta P - Alpha P [arbitre]"});

  // Board 2 half swapped: Gamma's line says Black, Delta's still says Black.
  auto& t = *ev.modeles.at("A");
  // Both lines now say Black, a state no complete swap leaves. The request for Gamma against Delta
  // must finish the exchange by giving Delta White.
  t._set_partie(ref(2), 1, "N", ref(3), 0);
  t._set_partie(ref(3), 1, "N", ref(2), 0);
  essai::EspionJournal::instance().vider();
  EXPECT_EQ(permuter(2, 3), (Json{{"ok", true}}));
  EXPECT_EQ(modele().joueur(ref(3))->parties[1].cl, "B");
  EXPECT_EQ(modele().joueur(ref(3))->parties[1].adv, ref(2));
  // Still the one line of the first swap: repairing a colour adds to the message log only.
  EXPECT_EQ(lignes_journal().size(), 1u);
  EXPECT_EQ(saisies(),
            std::vector<std::string>{
                "Tab (qw-2)  A ronde 1 table 1 : couleurs permutées, Delta P - Gamma P (ligne du Blanc "
                "réparée)"});
}

// Five requests, three log lines: the repeated joker and the second return change nothing and stay
// silent.
TEST_F(Ecriture, AbsencesEtRetour) {
  const auto absence = [&](const std::string& statut, int ronde) {
    return essai::sur_le_fil(acces,
                             [&] { return acces._absence("Tab", ARBITRE_A, "A", ref(0), ronde, statut); });
  };
  absence("joker_demi", 3);
  absence("joker_demi", 3);
  // Withdrawal and return do not use the round, so 0 is accepted here, while a one-round status
  // would be refused with it.
  absence("abandon", 0);
  absence("retour", 0);
  absence("retour", 0);
  EXPECT_EQ(saisies(),
            (std::vector<std::string>{"Tab  A ronde 3 : Alpha P joker ½ point (avant : présent) [arbitre]",
                                      "Tab  A : Alpha P abandon (forfait des rondes 2 à 5) [arbitre]",
                                      "Tab  A : Alpha P retour (présent aux rondes 2, 4, 5) [arbitre]"}));
}

TEST_F(Ecriture, PointageEtCommentaire) {
  const auto pointer = [&](bool oui, const EnsembleTags& arbitre) {
    return essai::sur_le_fil(acces, [&] { return acces._pointage("Tel", arbitre, "A", ref(2), oui); });
  };
  EXPECT_EQ(pointer(true, PERSONNE), (Json{{"ok", true}, {"pointe", true}}));
  // Already checked in, so this adds no line: the four requests of this test leave three lines in
  // the log and three in the journal.
  pointer(true, PERSONNE);
  pointer(false, ARBITRE_A);
  const std::string long_ok = std::string(255, 'x');
  // 259 characters are sent, but the length is taken after trimming: 255 is exactly the limit, and
  // the reply holds the text without its blanks.
  const Json r = essai::sur_le_fil(
      acces, [&] { return acces._commentaire("Tab", ARBITRE_A, "A", ref(2), "  " + long_ok + "  "); });
  EXPECT_EQ(r, (Json{{"ok", true}, {"commentaire", long_ok}}));
  EXPECT_EQ(saisies(),
            (std::vector<std::string>{"Tel  A : Gamma P pointé", "Tel  A : Gamma P dépointé [arbitre]",
                                      "Tab  A : Gamma P commentaire « " + long_ok + " » [arbitre]"}));
  EXPECT_EQ(lignes_journal().size(), 3u);
}

TEST_F(Ecriture, TexteVenuDAilleursNeforgePasDeLigne) {
  essai::sur_le_fil(acces, [&] {
    // Both the device name and the comment end up in the log line. Copied as they are, the line
    // break followed by a time would look like a separate entry, and U+202E would reverse the
    // display of what follows.
    return acces._commentaire("Tel\n12:00:00  faux\u202e (qw-1)", ARBITRE_A, "A", ref(2), "a\nb");
  });
  const auto lignes = saisies();
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0].find('\n'), std::string::npos);
  EXPECT_EQ(lignes[0].find("\u202e"), std::string::npos);
}

// A match gives the tags it opens and anything else gives null, not an empty array. The comparison
// is exact: a capital or a trailing blank is enough to fail.
TEST_F(Ecriture, MotDePasseArbitre) {
  const auto essayer = [&](const std::string& mdp) {
    return essai::sur_le_fil(acces, [&] { return acces._tournois_du_mot_de_passe(mdp); });
  };
  EXPECT_EQ(essayer("arbitre"), Json::array({"A"}));
  for (const char* faux : {"Arbitre", "arbitre ", "", "x"}) EXPECT_TRUE(essayer(faux).is_null()) << faux;
}

}  // namespace
}  // namespace qw
