/*
 * Checks the display texts against fixed strings, from single values to captions and adjusted
 * columns. The fixture plans seven rounds for two players, so a caption can be tested before, at
 * and past the last round. Expected halves are built with `format_points`, which leaves their
 * exact look to that function.
 */
#include "classement/editions/affichage.h"

#include <gtest/gtest.h>

#include "departages/essai_tournoi.h"
#include "export/editions/pages_test_outils.h"
#include "fichier/formats.h"

namespace qovi::db {
namespace {

using V = ValeurDepartage;

TEST(Valeur, TableDeCas) {
  const std::vector<std::pair<V, std::string>> cas{
      {V(), ""},
      {V(3.0), "3"},
      {V(2.5), format_points(2.5)},
      {V(1.25), "1,25"},
      {V(15.3333), "15,33"},
      {V(-4.0), "-4"},
      {V(departages::ValeurAffichee{1.0, "02/03/2014"}), "02/03/2014"},
  };
  for (const auto& [v, attendu] : cas) EXPECT_EQ(_valeur(v), attendu);
  EXPECT_EQ(_valeur(std::optional<double>()), "");
}

class Affichage : public test::ReglagesParDefaut {
 protected:
  test::TournoiEssai e{7, {test::carte("A", 2000), test::carte("B", 1900)}};
};

TEST_F(Affichage, Incomplet) {
  EXPECT_EQ(_incomplet(*e.t, 6), " (INCOMPLET)");
  EXPECT_EQ(_incomplet(*e.t, 7), "");
}

TEST_F(Affichage, TitreRonde) {
  EXPECT_EQ(_titre_ronde(*e.t, 7), "après la ronde 7");
  EXPECT_EQ(_titre_ronde(*e.t, 9), "après la ronde 9");  // past the last round: no state asked
  EXPECT_EQ(_titre_ronde(*e.t, 2), "après la ronde 2");
  // Pairing alone, without any result, is enough to put round 3 in progress and change the caption
  // of round 2.
  e.t->apparier(3, e.ref(0), e.ref(1));
  EXPECT_EQ(_titre_ronde(*e.t, 2), "après la ronde 2 (ronde 3 en cours, non comptée)");
}

TEST_F(Affichage, ColonnesAjustees) {
  struct Cas {
    bool a23, sa;
    std::vector<std::string> entetes;
    Cellules cellules;
  };
  const std::vector<Cas> cas{
      {false, false, {}, {}},
      {false, true, {"SA"}, {{"n", "1,75"}}},
      {true, false, {"A23"}, {{"n", "3"}}},
      {true, true, {"A23", "SA"}, {{"n", "3"}, {"n", "1,75"}}},
  };
  for (const auto& c : cas) {
    // The settings are read at each call, so every row of the table takes effect at once, titles
    // and cells together.
    definir_rapports({.a23 = c.a23, .sa = c.sa});
    EXPECT_EQ(_entetes_ajustees(), c.entetes);
    EXPECT_EQ(_cellules_ajustees(3.0, 1.75), c.cellules);
  }
}

}  // namespace
}  // namespace qovi::db
