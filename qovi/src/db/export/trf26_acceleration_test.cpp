// Fictitious points of accelerated systems as the engines receive them: the pairing round's TRF-26 text.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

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
  EXPECT_EQ(l250[0], "250       1.0   1   1    1    1");
  EXPECT_EQ(l250[5], "250       1.0   1   1    6    6");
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
            (std::vector<std::string>{"250       2.0   1   1    1    1", "250       1.0   1   1    2    2"}));
  EXPECT_EQ(lignes(texte_accelere(*e.t, 1, "XXA"), "XXA"),
            (std::vector<std::string>{"XXA    1  2.0", "XXA    2  1.0"}));
}

// The export of rounds already paired: each round's virtual points as its pairing computed them, from the
// scores before it, and the Baku system in the line the engine computes it from.
TEST(Trf26Acceleration, LExportPorteLesPointsDeChaqueRondeJouee) {
  struct Cas {
    std::string systeme;
    std::map<std::string, std::string> info;
    int rondes, jusqua;
    std::vector<std::string> attendu;
  };
  const std::vector<Cas> cas = {
      // GA: four of six; the rounds past the accelerated ones add nothing.
      {"Baku",
       {},
       7,
       7,
       {"XXS baku", "250       1.0   1   2    1    1", "250       0.5   3   4    1    1",
        "250       1.0   1   2    2    2", "250       0.5   3   4    2    2",
        "250       1.0   1   2    3    3", "250       0.5   3   4    3    3",
        "250       1.0   1   2    4    4", "250       0.5   3   4    4    4"}},
      {"Baku",
       {},
       7,
       1,
       {"XXS baku", "250       1.0   1   1    1    1", "250       1.0   1   1    2    2",
        "250       1.0   1   1    3    3", "250       1.0   1   1    4    4"}},
      // Players 2 and 5 win rounds 1 and 2: group B has 1.5 from a score of 1.5, group C 0.5.
      {"SAD",
       {{"EloBase1", "2350"}, {"EloBase2", "2050"}},
       9,
       3,
       {"250       2.0   1   3    1    1", "250       1.0   1   2    2    2",
        "250       1.5   3   3    2    2", "250       1.0   1   3    3    3",
        "250       1.0   1   3    4    4", "250       0.5   3   3    5    5"}},
      {"Standard", {}, 7, 7, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.systeme + " jusqu'à la ronde " + std::to_string(c.jusqua));
    std::map<std::string, std::string> info = c.info;
    info["Pairing"] = c.systeme;
    test::TournoiDEssai e(c.rondes, info);
    std::vector<int> refs;
    for (int i = 0; i < 6; ++i) refs.push_back(e.ajouter(2400 - 100 * i));
    for (int r = 1; r <= c.jusqua; ++r)
      for (std::size_t i = 0; i < refs.size(); ++i) e.resultat(refs[i], r, i == 1 || i == 4 ? 3 : 1);
    std::vector<std::string> l;
    const std::string texte = texte_trf26(*e.t, {.jusqua = c.jusqua});
    for (std::string_view code : {"XXS", "250"})
      for (std::string& x : lignes(texte, code)) l.push_back(std::move(x));
    EXPECT_EQ(l, c.attendu);
  }
}

}  // namespace
}  // namespace qovi::db
