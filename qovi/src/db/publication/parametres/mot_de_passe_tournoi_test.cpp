// The federation password of a tournament in its private side file, enciphered with this build's pieces.
#include <gtest/gtest.h>

#include "fichier/test_outils.h"
#include "publication/parametres/parametres_publication.h"
#include "reference/complement.h"
#include "web/chiffre/chiffre.h"

namespace qovi::db::publication {
namespace {

namespace fs = std::filesystem;
namespace chiffre = common3::web::chiffre;

// Tells the two kinds of build apart, since chiffre throws when it has no pieces to work with.
// Each group of tests skips itself on the other kind.
bool pieces_presentes() {
  try {
    chiffre::pieces_du_build();
    return true;
  } catch (const chiffre::ChiffrementIndisponible&) {
    return false;
  }
}

class MotDePasse : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;
  fs::path chemin = dossier / "open.dade";
  fs::path prive = dossier / "open.priv";
  // Reads the enciphered value directly, because mot_de_passe_tournoi may itself move or rewrite
  // what is stored.
  std::string stocke() {
    auto o = complement::lire(chemin, true);
    return o.contains("mdp_ffe") ? o["mdp_ffe"].get<std::string>() : "";
  }
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running.
    if (!pieces_presentes()) GTEST_SKIP() << "build sans pièces de chiffrement";
  }
};

// Stands outside the fixture, which would skip it on the very builds it is meant for.
TEST(MotDePasseSansPieces, RienEnClair) {
  if (pieces_presentes()) GTEST_SKIP() << "build avec pièces de chiffrement";
  test::DossierTemporaire dossier;
  EXPECT_EQ(mot_de_passe_tournoi(dossier / "open.dade"), "");  // nothing stored: nothing to decipher
  EXPECT_THROW(enregistrer_mot_de_passe_tournoi(dossier / "open.dade", "secret"),
               chiffre::ChiffrementIndisponible);
  // Enciphering throws before the side file is written, so the password is not left there in
  // clear.
  EXPECT_FALSE(fs::exists(dossier / "open.priv"));
}

// Reading, removing and storing an empty password must none of them create the private file.
TEST_F(MotDePasse, SansFichierAnnexe) {
  EXPECT_EQ(mot_de_passe_tournoi(chemin), "");
  enregistrer_mot_de_passe_tournoi(chemin, "");
  EXPECT_FALSE(fs::exists(prive));
  EXPECT_FALSE(ranger_mot_de_passe(chemin, ""));
  EXPECT_FALSE(fs::exists(prive));
}

TEST_F(MotDePasse, AllerRetour) {
  enregistrer_mot_de_passe_tournoi(chemin, "s3cret é");
  const std::string premier = stocke();
  EXPECT_TRUE(premier.starts_with("v2:"));
  EXPECT_EQ(premier.find("s3cret"), std::string::npos);
  // Readable and writable by the owner alone.
  EXPECT_EQ(fs::status(prive).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(mot_de_passe_tournoi(chemin), "s3cret é");
  enregistrer_mot_de_passe_tournoi(chemin, "s3cret é");
  EXPECT_NE(stocke(), premier);  // a new salt each time
  EXPECT_EQ(mot_de_passe_tournoi(chemin), "s3cret é");
  // The comparison is made on the clear text; the enciphered values differ each time and would
  // always look new.
  EXPECT_FALSE(ranger_mot_de_passe(chemin, "s3cret é"));
  EXPECT_TRUE(ranger_mot_de_passe(chemin, "autre"));
  EXPECT_EQ(mot_de_passe_tournoi(chemin), "autre");
  enregistrer_mot_de_passe_tournoi(chemin, "");
  EXPECT_EQ(stocke(), "");
}

TEST_F(MotDePasse, AnciennesFormes) {
  // The older place moves to the private side file; the other send options stay.
  complement::ecrire(chemin, {{"publication", {{"mdp", chiffre::chiffrer("ancien")}, {"nettoyer", false}}}});
  EXPECT_EQ(mot_de_passe_tournoi(chemin), "ancien");
  // Only "mdp" leaves the send options. Its value is moved as it stands, already in the current
  // form.
  EXPECT_EQ(complement::lire(chemin)["publication"].dump(), R"({"nettoyer":false})");
  EXPECT_TRUE(stocke().starts_with("v2:"));
  // A value of another build's pieces, or damaged, reads as none and stays as it is.
  chiffre::Pieces autres{"abcd", "efghijk", "lmnopqrstuvwxy", "zABCDEFGHIJKLMNOP"};
  // Three unreadable values: other pieces, a broken body and no prefix. Only a non-empty clear
  // text is ever written back, so reading cannot destroy them.
  for (std::string v :
       {chiffre::chiffrer("x", autres), std::string("v2:pas-du-base64!"), std::string("clair")}) {
    complement::ecrire(chemin, {{"mdp_ffe", v}}, true);
    EXPECT_EQ(mot_de_passe_tournoi(chemin), "") << v;
    EXPECT_EQ(stocke(), v);
    // An unreadable value reads as "", which differs from the new password, so it is replaced.
    EXPECT_TRUE(ranger_mot_de_passe(chemin, "nouveau"));
    EXPECT_EQ(mot_de_passe_tournoi(chemin), "nouveau");
  }
}

}  // namespace
}  // namespace qovi::db::publication
