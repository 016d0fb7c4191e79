// A round robin on the devices: every round is paired in advance, and the devices enter the round
// being played, not the last one paired.
#include <gtest/gtest.h>

#include "acces/essai_acces.h"

namespace qw {
namespace {

// Six players, the five rounds of a cycle: (White, Black) by board, positions from 0.
constexpr int SIX[5][3][2] = {{{0, 5}, {1, 4}, {2, 3}},
                              {{5, 3}, {4, 2}, {0, 1}},
                              {{1, 5}, {2, 0}, {3, 4}},
                              {{5, 4}, {0, 3}, {1, 2}},
                              {{2, 5}, {3, 1}, {4, 0}}};

const char* const CHANGEE =
    "Seule la ronde 3 se saisit sur les téléphones ; voyez l'arbitre. / Only round 3 is entered on phones; "
    "see "
    "the arbiter.";

TEST(ToutesRondesAppareils, LaRondeJoueeEstLaSeuleSaisie) {
  essai::EvenementEssai ev;
  auto& t = ev.ajouter("B", 5,
                       {essai::carte("A", 2000), essai::carte("B", 1900), essai::carte("C", 1800),
                        essai::carte("D", 1700), essai::carte("E", 1600), essai::carte("F", 1500)});
  t.set_info("Genre", "ToutesRondes");
  for (int r = 1; r <= 5; ++r)
    for (const auto& [blanc, noir] : SIX[r - 1]) {
      t.apparier(r, ev.ref("B", blanc), ev.ref("B", noir));
      if (r <= 2) t.set_resultat(r, ev.ref("B", blanc), 2);
    }
  t.set_ronde_active(5);  // the desk looks ahead; round 3 has no result yet
  ev.ecrire();
  ev.fermer_modeles();
  Acces acces;
  acces.charger(ev.chemin_evenement());

  const Json ronde = essai::sur_le_fil(acces, [&] { return acces._ronde("B", std::nullopt); });
  EXPECT_EQ(ronde["info"]["ronde"], 3);
  EXPECT_EQ(ronde["info"]["en_cours"], 3);
  EXPECT_EQ(ronde["info"]["derniere"], 5);

  struct Cas {
    int ronde;
    const char* refus;  // none: written
  };
  for (const Cas& c : {Cas{3, nullptr}, Cas{5, CHANGEE}, Cas{2, CHANGEE}}) {
    const auto& [blanc, noir] = SIX[c.ronde - 1][0];
    const auto poster = [&] {
      return acces._resultat("Tel (qw-1)", {}, "B", c.ronde, 0, ev.ref("B", blanc), ev.ref("B", noir), "1-0");
    };
    if (c.refus) {
      try {
        essai::sur_le_fil(acces, poster);
        ADD_FAILURE() << "ronde " << c.ronde << " écrite";
      } catch (const Refus& e) {
        EXPECT_EQ(std::string(e.what()), c.refus) << c.ronde;
      }
    } else {
      EXPECT_EQ(essai::sur_le_fil(acces, poster)["ok"], true) << c.ronde;
    }
  }
  qovi::db::Tournoi lu(ev.chemin("B"), true);
  const auto& [blanc3, noir3] = SIX[2][0];
  EXPECT_EQ(lu.joueur(ev.ref("B", blanc3))->parties[3].res, 3);
  const auto& [blanc5, noir5] = SIX[4][0];
  EXPECT_EQ(lu.joueur(ev.ref("B", blanc5))->parties[5].res, 0);
  EXPECT_EQ(lu.joueur(ev.ref("B", SIX[1][0][0]))->parties[2].res, 2);
}

}  // namespace
}  // namespace qw
