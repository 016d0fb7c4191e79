// The six refusals before pairing, in their order.
#include "appariement/ronde/verification.h"

#include <gtest/gtest.h>

#include "appariement/configuration/constantes.h"
#include "appariement/essai_appariement.h"

namespace qovi::appariement {
namespace {

class Verification : public test::EssaiAppariement {
 protected:
  // Turns a refusal into its text and an acceptance into an empty string, so that a test compares
  // exact messages and also sees which refusal came first.
  std::string refus(int ronde, bool complementaire = false) {
    try {
      verifier(*t, ronde, complementaire);
      return "";
    } catch (const AppariementError& e) {
      return e.what();
    }
  }
};

TEST_F(Verification, RondeHorsLimitesEtToutesRondes) {
  tournoi(6, 4);
  EXPECT_EQ(refus(0), "Ronde 0 inexistante");
  EXPECT_EQ(refus(7), "Ronde 7 inexistante");
  EXPECT_EQ(refus(1), "");
  t->set_info("Genre", "ToutesRondes");
  EXPECT_EQ(refus(1, true), "Tournoi toutes rondes : l'appariement par moteur suisse ne s'applique pas");
  // The round number is checked before the kind of tournament, so round 7 of 6 is still reported
  // as nonexistent.
  EXPECT_EQ(refus(7), "Ronde 7 inexistante");
}

TEST_F(Verification, RondeDejaAppariee) {
  tournoi(6, 6);
  partie(1, 0, 1, 3);
  EXPECT_EQ(refus(1),
            "La ronde 1 a déjà des appariements : désappariez-la, ou utilisez les appariements "
            "complémentaires");
  // Players 0 and 1 have their game, and the four others are enough for a complementary pairing.
  EXPECT_EQ(refus(1, true), "");
}

TEST_F(Verification, RondePrecedenteNonTerminee) {
  tournoi(6, 4);
  partie(1, 0, 1, 3);
  partie(1, 2, 3, 2);
  // Round 2 is paired but has no result, which blocks rounds 3 and 4. Round 2 itself depends on
  // round 1 alone, so completing it is accepted.
  t->apparier(2, ref(0), ref(2));
  EXPECT_EQ(refus(3), "La ronde 2 n'est pas terminée (ou pas appariée)");
  EXPECT_EQ(refus(4, true), "La ronde 2 n'est pas terminée (ou pas appariée)");
  EXPECT_EQ(refus(2, true), "");
}

TEST_F(Verification, TropPeuDeJoueurs) {
  tournoi(6, 3);
  t->forfait(ref(0), 1);
  t->forfait(ref(1), 1);
  EXPECT_EQ(refus(1), "Moins de deux joueurs disponibles pour la ronde 1");
  // The count goes from one available player to none, with the same refusal.
  t->forfait(ref(2), 1);
  EXPECT_EQ(refus(1), "Moins de deux joueurs disponibles pour la ronde 1");
}

TEST_F(Verification, ExemptDejaAttribue) {
  tournoi(6, 5);
  t->apparier(1, ref(4), db::EXEMPT_REF);
  // Player 4 has the bye and player 3 is out, which leaves 0, 1 and 2: an odd count. Recalling
  // player 3 makes it four, and the bye is no longer an obstacle.
  t->forfait(ref(3), 1);
  EXPECT_EQ(refus(1, true),
            "3 joueurs disponibles (nombre impair) et l'exempt de la ronde 1 est déjà attribué");
  t->rappeler(ref(3), 1);
  EXPECT_EQ(refus(1, true), "");
}

}  // namespace
}  // namespace qovi::appariement
