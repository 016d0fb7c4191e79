// Fictitious points of accelerated systems as the engines receive them: the pairing round's TRF-26 text.
#include <gtest/gtest.h>

#include <sstream>

#include "acceleration/acceleration.h"
#include "acceleration/test_tournoi.h"
#include "export/trf26.h"

namespace qovi::db {
namespace {

std::vector<std::string> lignes(const std::string& texte, std::string_view code) {
  std::vector<std::string> l;
  std::istringstream in(texte);
  for (std::string ligne; std::getline(in, ligne);) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne.starts_with(code)) l.push_back(ligne);
  }
  return l;
}

std::string texte_accelere(Tournoi& t, int ronde, const std::string& format) {
  return texte_trf26(t, {.a_apparier = ronde,
                         .acceleration = acceleration::points_fictifs(t, ronde),
                         .format_acceleration = format});
}

TEST(Trf26Acceleration, BakuDixJoueurs) {
  test::TournoiDEssai e(9, {{"Pairing", "Standard"}});
  acceleration::enregistrer_systeme(e.t->path(), "Baku");
  for (int i = 0; i < 10; ++i) e.ajouter(2000 - 50 * i);
  // The six first of ten have one point for round 1: one record each, start numbers 1 to 6.
  const auto l250 = lignes(texte_accelere(*e.t, 1, "250"), "250");
  ASSERT_EQ(l250.size(), 6u);
  EXPECT_EQ(l250[0], "250  1.0  1.0   1   1    1    1");
  EXPECT_EQ(l250[5], "250  1.0  1.0   1   1    6    6");
  const auto xxa = lignes(texte_accelere(*e.t, 1, "XXA"), "XXA");
  ASSERT_EQ(xxa.size(), 6u);
  EXPECT_EQ(xxa[0], "XXA    1  1.0");
}

TEST(Trf26Acceleration, SystemeDeLArbitre) {
  test::TournoiDEssai e(7, {{"Pairing", "Standard"}, {"EloBase1", "1800"}, {"EloBase2", "1500"}});
  acceleration::enregistrer_systeme(
      e.t->path(), acceleration::PERSO,
      custom_acceleration::vers_dict("", {"A ; elo >= base1", "B ; elo >= base2", "C"}, {"A ; 2", "B ; 1"},
                                     2));
  e.ajouter(1900);
  e.ajouter(1600);
  e.ajouter(1200);
  EXPECT_EQ(lignes(texte_accelere(*e.t, 1, "250"), "250"),
            (std::vector<std::string>{"250  2.0  2.0   1   1    1    1", "250  1.0  1.0   1   1    2    2"}));
  EXPECT_EQ(lignes(texte_accelere(*e.t, 1, "XXA"), "XXA"),
            (std::vector<std::string>{"XXA    1  2.0", "XXA    2  1.0"}));
}

}  // namespace
}  // namespace qovi::db
