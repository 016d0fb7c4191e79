// The editions from the tournament file alone, through the tournament's own TRF writer.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "classement/classement_essai.h"
#include "classement/editions/grille_americaine.h"
#include "classement/editions/page_classement.h"
#include "club_standings/page_clubs.h"
#include "export/editions/pages_test_outils.h"

namespace qovi::db {
namespace {

class BoutEnBout : public test::ReglagesParDefaut {
 protected:
  void SetUp() override { test::ReglagesParDefaut::SetUp(); }
  test::TournoiComplet e;
};

TEST_F(BoutEnBout, FichierTrfDesRondesCompletesSeulement) {
  const auto cl = calcul_classement(*e.t, std::nullopt, std::vector<std::string>{"Solkoff", "AgeJeune"});
  EXPECT_EQ(cl.ronde, 3);
  EXPECT_EQ(cl.lignes.size(), 6u);
  std::ifstream in(e.dossier / "out" / "Essai_C03.trf", std::ios::binary);
  ASSERT_TRUE(in);
  int joueurs = 0;
  for (std::string ligne; std::getline(in, ligne);) {
    if (ligne.rfind("001", 0) != 0) continue;
    ++joueurs;
    std::istringstream blocs(ligne.size() > 91 ? ligne.substr(91) : "");
    int mots = 0;
    for (std::string m; blocs >> m;) ++mots;
    EXPECT_EQ(mots, 9) << ligne;  // three rounds of three words; round 4, in progress, is left out
  }
  EXPECT_EQ(joueurs, 6);
}

TEST_F(BoutEnBout, EditionsNommeesDapresLeTournoi) {
  // A card without any rating has no estimate in the TRF file: the checker's TPR would refuse it.
  for (auto [variable, valeur] : {std::pair{"Dep1", "Solkoff"}, {"Dep2", "Brésilien"}, {"Dep3", "Aucun"}})
    e.t->set_info(variable, valeur);
  EXPECT_EQ(classement_html(*e.t).filename(), "Essai_Cl.htm");
  EXPECT_EQ(classement_csv(*e.t).filename(), "Essai_Cl.csv");
  EXPECT_EQ(grille_americaine_html(*e.t).filename(), "Essai_GA.htm");
  EXPECT_EQ(club_standings::club_standings_html(*e.t).filename(), "Essai_Clubs.htm");
}

}  // namespace
}  // namespace qovi::db
