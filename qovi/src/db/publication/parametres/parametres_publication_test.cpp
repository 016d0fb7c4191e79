// The send options of a tournament in its public side file.
#include "publication/parametres/parametres_publication.h"

#include <gtest/gtest.h>

#include "fichier/test_outils.h"
#include "reference/complement.h"

namespace qovi::db::publication {
namespace {

namespace fs = std::filesystem;

class Options : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;
  fs::path chemin = dossier / "open.dade";
  // Stores the value directly, bypassing the setters, so that tests can put in wrong types.
  void stocker(const complement::Objet& publication) {
    complement::ecrire(chemin, {{"publication", publication}});
  }
};

TEST_F(Options, SansFichierAnnexe) {
  EXPECT_TRUE(nettoyage_active(chemin));
  EXPECT_FALSE(departage_manuel_actif(chemin));
  // Asking for the options must not create the side file.
  EXPECT_FALSE(fs::exists(complement::chemin(chemin)));
  definir_nettoyage(chemin, false);
  EXPECT_FALSE(nettoyage_active(chemin));
  // Only the option that was set is stored; the other stays absent and keeps following its
  // default.
  EXPECT_EQ(complement::lire(chemin)["publication"].dump(), R"({"nettoyer":false})");
}

// The two defaults are opposite, so a wrong type must give true for cleaning and false for the
// manual tie-break. Numbers, strings and an array in place of the object all have to fall back
// this way; only the row with real booleans changes both answers.
TEST_F(Options, SeulsLesBooleensComptent) {
  struct Cas {
    complement::Objet publication;
    bool nettoyer, manuel;
  } cas[] = {
      {{{"nettoyer", 0}, {"departage_manuel", 1}}, true, false},
      {{{"nettoyer", "non"}, {"departage_manuel", "oui"}}, true, false},
      {{{"nettoyer", false}, {"departage_manuel", true}}, false, true},
      {complement::Objet::array(), true, false},
  };
  for (const auto& c : cas) {
    stocker(c.publication);
    EXPECT_EQ(nettoyage_active(chemin), c.nettoyer) << c.publication.dump();
    EXPECT_EQ(departage_manuel_actif(chemin), c.manuel) << c.publication.dump();
  }
}

TEST_F(Options, AutresMembresGardes) {
  complement::ecrire(chemin, {{"autre", 3}});
  // "autre" was written just before, and this second write names only "publication", so it must
  // survive beside it.
  stocker({{"afficher", true}, {"mdp", "ancien"}});
  definir_departage_manuel(chemin, true);
  definir_nettoyage(chemin, true);
  auto o = complement::lire(chemin);
  // Existing members keep their place and the new ones follow in the order of the calls. Setting
  // an option leaves an older "mdp" alone; moving it is the work of mot_de_passe_tournoi.
  EXPECT_EQ(o["publication"].dump(),
            R"({"afficher":true,"mdp":"ancien","departage_manuel":true,"nettoyer":true})");
  EXPECT_EQ(o["autre"], 3);
}

}  // namespace
}  // namespace qovi::db::publication
