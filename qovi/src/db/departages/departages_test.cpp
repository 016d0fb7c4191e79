/*
 * Checks how the tie-break list survives the trip through the Dade variables and the side file,
 * then the labels and the age values. The fixture tests work on a real tournament file and set
 * each store separately, so that a disagreement between the two can be staged. The remaining tests
 * need no open tournament.
 */
#include "departages/departages.h"

#include <gtest/gtest.h>

#include "departages/essai_tournoi.h"
#include "reference/complement.h"

namespace qovi::db::departages {
namespace {

using test::carte;
using L = Liste;

// Each test gets a fresh five-round tournament with two players; the helpers write or read one
// store at a time, except ecrire_et_info, which fills both.
class Departages : public ::testing::Test {
 protected:
  test::TournoiEssai e{5, {carte("A", 2000), carte("B", 1900)}};

  void info(const char* d1, const char* d2, const char* d3) {
    for (auto [var, val] : {std::pair{"Dep1", d1}, {"Dep2", d2}, {"Dep3", d3}}) e.t->set_info(var, val);
  }
  // Bypasses ecrire, so a test can store entries that ecrire would not produce, such as a bare
  // string or seven items.
  void annexe(complement::Objet valeur) {
    complement::ecrire(e.t->path(), {{"departages", std::move(valeur)}});
  }
  // A missing key comes back as JSON null, which is what the nullptr rows of the write test
  // compare with.
  complement::Objet stocke() {
    auto o = complement::lire(e.t->path());
    return o.contains("departages") ? o["departages"] : complement::Objet();
  }
  // Does the caller's share as well: the variables through pour_dade, the side file through
  // ecrire, both from one list.
  void ecrire_et_info(const std::vector<std::string>& deps) {
    for (const auto& [var, val] : pour_dade(deps)) e.t->set_info(var, val);
    ecrire(e.t->path(), deps);
  }
};

TEST_F(Departages, LectureSansRien) {
  // The blank model's own choice, then none at all.
  EXPECT_EQ(lire(*e.t), (L{"Brésilien", "Solkoff", "Performance", "", ""}));
  // Empty variables read the same as "Aucun": no tie-break.
  info("", "", "");
  EXPECT_EQ(lire(*e.t), (L{"", "", "", "", ""}));
}

TEST_F(Departages, LectureDesVariablesDade) {
  info("Brésilien", "Solkoff", "Aucun");
  EXPECT_EQ(lire(*e.t), (L{"Brésilien", "Solkoff", "", "", ""}));
  annexe("Koya");  // not a list: ignored
  EXPECT_EQ(lire(*e.t), (L{"Brésilien", "Solkoff", "", "", ""}));
}

TEST_F(Departages, AnnexeEtChangementFaitDansDade) {
  // Dep1 "Aucun" is what "ARO/C1" gives in Dade's terms, so the stores agree and the side-file
  // code is kept.
  info("Aucun", "Solkoff", "Aucun");
  annexe({"ARO/C1", "Solkoff", "", "AgeJeune", ""});
  EXPECT_EQ(lire(*e.t), (L{"ARO/C1", "Solkoff", "", "AgeJeune", ""}));
  // "Koya" is not the "Aucun" expected for "ARO/C1", so it takes the first slot; the other four
  // stay as stored.
  e.t->set_info("Dep1", "Koya");
  EXPECT_EQ(lire(*e.t), (L{"Koya", "Solkoff", "", "AgeJeune", ""}));
  e.t->set_info("Dep1", "");  // an empty variable never overrides
  EXPECT_EQ(lire(*e.t), (L{"ARO/C1", "Solkoff", "", "AgeJeune", ""}));
  // A file that is not open: its path and the INFO map given.
  EXPECT_EQ(lire(e.t->path(), {{"Dep2", "Koya"}}), (L{"ARO/C1", "Koya", "", "AgeJeune", ""}));
  // No side file goes with this path, so the map alone fills the list.
  EXPECT_EQ(lire(e.t->path().parent_path() / "absent.dade", {{"Dep1", "Brésilien"}}),
            (L{"Brésilien", "", "", "", ""}));
}

TEST_F(Departages, AnnexeDeLongueurQuelconque) {
  info("Aucun", "Aucun", "Aucun");
  // Items past the fifth are dropped, and the shorter list further down is padded with "".
  annexe({"DE", "WIN", "KS", "PS", "SB", "BH", "TPR"});
  EXPECT_EQ(lire(*e.t), (L{"DE", "WIN", "KS", "PS", "SB"}));
  annexe({"DE", nullptr});
  EXPECT_EQ(lire(*e.t), (L{"DE", "", "", "", ""}));
  // The null, false and 0 become "" when the JSON is read, "Aucun" in the final normalisation.
  annexe({nullptr, false, 0, "Aucun", "RTNG"});
  EXPECT_EQ(lire(*e.t), (L{"", "", "", "", "RTNG"}));
}

TEST_F(Departages, EcritureSelonCeQueDadePeutGarder) {
  struct Cas {
    std::vector<std::string> deps;
    complement::Objet annexe;  // null: no key
    L relu;
  };
  // The second row needs the side file only because its fourth slot is filled, the third because
  // "DE" has no Dade name. "Aucun" is stored as "".
  const Cas cas[] = {
      {{"Brésilien", "Solkoff", "Koya"}, nullptr, {"Brésilien", "Solkoff", "Koya", "", ""}},
      {{"Brésilien", "", "", "Koya"}, {"Brésilien", "", "", "Koya", ""}, {"Brésilien", "", "", "Koya", ""}},
      {{"DE"}, {"DE", "", "", "", ""}, {"DE", "", "", "", ""}},
      {{"Aucun", "Kashdan", "Aucun", "", "AgeVieux"},
       {"", "Kashdan", "", "", "AgeVieux"},
       {"", "Kashdan", "", "", "AgeVieux"}},
      {{"Aucun", "Solkoff"}, nullptr, {"", "Solkoff", "", "", ""}},
      {{}, nullptr, {"", "", "", "", ""}},
  };
  // The rows share one file, so order matters: the {"Aucun", "Solkoff"} row follows one that
  // stored a list and thus also checks that the old entry is removed.
  for (const auto& c : cas) {
    ecrire_et_info(c.deps);
    EXPECT_EQ(stocke(), c.annexe) << c.annexe.dump();
    EXPECT_EQ(lire(*e.t), c.relu) << c.annexe.dump();
  }
}

TEST(DepartagesSansTournoi, EcritureAvantOuverture) {
  test::DossierTemporaire dossier;
  auto chemin = dossier / "Nouveau.dade";
  // Only the path exists here: the side file can be written before there is a tournament file.
  ecrire(chemin, std::vector<std::string>{"ARO/C1"});
  EXPECT_EQ(complement::lire(chemin)["departages"], complement::Objet({"ARO/C1", "", "", "", ""}));
}

TEST(DepartagesSansTournoi, PourDade) {
  using M = std::map<std::string, std::string>;
  using V = std::vector<std::string>;
  EXPECT_EQ(pour_dade(V{"ARO/C1", "Solkoff"}),
            (M{{"Dep1", "Aucun"}, {"Dep2", "Solkoff"}, {"Dep3", "Aucun"}}));
  EXPECT_EQ(pour_dade(V{}), (M{{"Dep1", "Aucun"}, {"Dep2", "Aucun"}, {"Dep3", "Aucun"}}));
  // The fourth item is ignored, and "AgeJeune" turns into "Aucun" in its own slot without shifting
  // "Harkness".
  EXPECT_EQ(pour_dade(V{"Kashdan", "AgeJeune", "Harkness", "Koya"}),
            (M{{"Dep1", "Kashdan"}, {"Dep2", "Aucun"}, {"Dep3", "Harkness"}}));
  EXPECT_EQ(_pour_dade("BH"), "Aucun");
  EXPECT_EQ(_pour_dade(""), "Aucun");
}

TEST(DepartagesSansTournoi, Libelles) {
  // The first two labels come from this module's own table, the others from the catalogue.
  const std::pair<const char*, const char*> cas[] = {
      {"AgeJeune", "Âge (le plus jeune devant)"},
      {"AgeVieux", "Âge (le plus âgé devant)"},
      {"BH/C1", "Buchholz Cut-1 (BH/C1)"},
      {"Brésilien", "Buchholz Cut-Dade"},
      {"Kashdan", "Kashdan"},
      {"", ""},
  };
  for (const auto& [d, l] : cas) EXPECT_EQ(libelle(d), l) << d;
}

TEST(DepartagesSansTournoi, ValeurAge) {
  Joueur j;
  j.fiche["NeLe"] = Date{2010, 3, 15};
  auto jeune = valeur_age("AgeJeune", j);
  auto vieux = valeur_age("AgeVieux", j);
  ASSERT_TRUE(jeune && vieux);
  EXPECT_EQ(jeune->texte, "15/03/2010");
  // 14683 days after 1 January 1970, plus 719163.
  EXPECT_EQ(jeune->valeur, 733846);  // day number of 15 March 2010, 1 January of year 1 being day 1
  EXPECT_EQ(vieux->valeur, -733846);
  EXPECT_EQ(vieux->texte, "15/03/2010");

  Joueur meme_jour;
  // The time of day is dropped, so both players tie.
  meme_jour.fiche["NeLe"] = DateHeure{{2010, 3, 15}, 10, 30, 0};
  EXPECT_EQ(*valeur_age("AgeJeune", meme_jour), *jeune);
  Joueur plus_jeune;
  plus_jeune.fiche["NeLe"] = Date{2010, 3, 16};
  // One day younger is one more for "AgeJeune" and one less for "AgeVieux".
  EXPECT_GT(*valeur_age("AgeJeune", plus_jeune), *jeune);
  EXPECT_LT(*valeur_age("AgeVieux", plus_jeune), *vieux);
  // A text or a whole number that looks like a date is not parsed, and 30 February has the right
  // type but fails the calendar check.
  for (const Valeur& sans : {nul(), Valeur{std::string()}, Valeur{std::string("15/03/2010")},
                             Valeur{std::int64_t{20100315}}, Valeur{Date{2010, 2, 30}}}) {
    Joueur k;
    k.fiche["NeLe"] = sans;
    EXPECT_FALSE(valeur_age("AgeJeune", k)) << texte(sans);
  }
}

}  // namespace
}  // namespace qovi::db::departages
