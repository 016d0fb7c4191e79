/*
 * Checks _sexe against a table of player cards: a filled "Sexe" wins over the category, blanks
 * count as not filled in, and a three-letter category gives no letter.
 */
#include "listes/sexe.h"

#include <gtest/gtest.h>

namespace qovi::db::listes {
namespace {

TEST(Sexe, TableDeCas) {
  struct Cas {
    Fiche fiche;
    std::string attendu;
  };
  const std::vector<Cas> cas{
      {{{"Sexe", "f"}}, "F"},
      {{{"Sexe", " m "}, {"Cat", "SenF"}}, "M"},
      {{{"Sexe", "  "}, {"Cat", " PupF "}}, "F"},
      {{{"Cat", "Senm"}}, "M"},
      {{{"Cat", "Sen"}}, ""},
      {{}, ""},
      {{{"Sexe", "é"}}, "é"},  // a wider character stays whole
  };
  for (const auto& c : cas) {
    Joueur j;
    j.fiche = c.fiche;
    EXPECT_EQ(_sexe(j), c.attendu);
  }
}

}  // namespace
}  // namespace qovi::db::listes
