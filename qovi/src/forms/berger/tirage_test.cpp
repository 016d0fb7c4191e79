// Which tournaments have a draw page, when their numbers freeze, and the summary texts of the page.
#include "berger/tirage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "berger/berger.h"
#include "coupe/coupe.h"
#include "coupe/essai_coupe.h"
#include "departages/essai_tournoi.h"

namespace qovi::forms::berger {
namespace {

using db::test::CoupeEssai;
using db::test::TournoiEssai;

// Ratings fall by one from 2000 with each card, so J0 is the strongest and no two players tie. The
// type is set after construction, which is what makes mode_tirage answer "berger".
std::unique_ptr<TournoiEssai> toutes_rondes(int joueurs, int rondes) {
  std::vector<db::Fiche> cartes;
  for (int i = 0; i < joueurs; ++i) cartes.push_back(db::test::carte("J" + std::to_string(i), 2000 - i));
  auto e = std::make_unique<TournoiEssai>(rondes, cartes);
  e->t->set_info("Genre", "ToutesRondes");
  return e;
}

std::string premiere_ligne(const std::string& texte) { return texte.substr(0, texte.find('\n')); }

// One tournament is taken through the modes in turn: cup settings win over the round-robin type,
// removing them lets the type decide, and another type leaves no mode.
TEST(ModeTirage, CoupeAvantToutesRondes) {
  CoupeEssai c(4);
  EXPECT_EQ(mode_tirage(c.t()), "coupe");
  c.t().set_info("Genre", "ToutesRondes");
  EXPECT_EQ(mode_tirage(c.t()), "coupe");
  db::coupe::definir(c.t(), false);
  EXPECT_EQ(mode_tirage(c.t()), "berger");
  c.t().set_info("Genre", "Suisse");
  EXPECT_EQ(mode_tirage(c.t()), std::nullopt);
  // Addresses are compared, not contents: module_tirage returns references to two constants, and
  // an absent mode must land on the same one as "berger".
  EXPECT_EQ(&module_tirage(std::nullopt), &module_tirage("berger"));
  EXPECT_NE(&module_tirage("coupe"), &module_tirage("berger"));
}

// The two rules are set against each other: a late round is enough to freeze a round robin, while
// a cup looks at round 1 alone.
TEST(ModeTirage, Fige) {
  auto e = toutes_rondes(4, 3);
  EXPECT_FALSE(tirage_fige(*e->t, "berger"));
  e->partie(3, 0, 1, 3);  // round 3 alone paired
  EXPECT_TRUE(tirage_fige(*e->t, "berger"));

  CoupeEssai c(4, false, 3);
  // Round 2 is paired before round 1 on purpose, to show that it does not freeze the cup.
  c.partie(2, 1, 2, 3);
  EXPECT_FALSE(tirage_fige(c.t(), "coupe"));
  c.partie(1, 1, 4, 3);
  EXPECT_TRUE(tirage_fige(c.t(), "coupe"));
}

// The three sizes cover the three wordings for 8 places: no player exempt (8), one (7) and several
// (6). The last cup is two-way, so its 3 stages take 6 rounds.
TEST(ModeTirage, ResumeDeLaCoupe) {
  CoupeEssai huit(8);
  EXPECT_EQ(_info_coupe(huit.t(), 8),
            "8 joueurs : tableau de 8 places, 3 tours ; 3 rondes.\n1er tour : n°1 - n°8, n°2 - n°7... ; "
            "tableau fixe ensuite.");
  CoupeEssai sept(7);
  EXPECT_EQ(premiere_ligne(_info_coupe(sept.t(), 7)),
            "7 joueurs : tableau de 8 places, 3 tours ; n°1 qualifié d'office au 1er tour ; 3 rondes.");
  CoupeEssai six(6, true);
  EXPECT_EQ(premiere_ligne(_info_coupe(six.t(), 6)),
            "6 joueurs : tableau de 8 places, 3 tours ; qualifiés d'office au 1er tour : n°1 à 2 ; 6 rondes "
            "(aller-retour).");
}

// An even count shows no dummy player; with 5 players the dummy is n°6, and 10 rounds are exactly
// two cycles of 5.
TEST(ModeTirage, ResumeToutesRondes) {
  auto six = toutes_rondes(6, 5);
  EXPECT_EQ(
      _info_berger(*six->t, 6),
      "6 joueurs : cycle de 5 rondes ; le tournoi compte 5 rondes.\nLe bouton Apparier apparie toutes les "
      "rondes d'un coup.");
  auto cinq = toutes_rondes(5, 10);
  EXPECT_EQ(_info_berger(*cinq->t, 5),
            "5 joueurs : cycle de 5 rondes (joueur fictif n°6 : exempt sans point) ; le tournoi compte 10 "
            "rondes.\nLe bouton Apparier apparie toutes les rondes d'un coup (aller-retour : couleurs "
            "inversées au retour).");
  // Nine rounds are one short of two cycles, so the sentence must end without the return leg.
  const std::string neuf = _info_berger(*toutes_rondes(5, 9)->t, 5);
  EXPECT_TRUE(neuf.ends_with("rondes d'un coup.")) << neuf;
}

}  // namespace
}  // namespace qovi::forms::berger
