/*
 * Checks the log file a program's records end in: its name drawn from the program's, the text of
 * an entry, the access rights, the rotation and the refusals. The tests write through
 * ecrire_fichier and read the result back from dossier_secours(), which the fixture empties before
 * each test, so none depends on what another left.
 */
#include "brislog/essai_brislog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace common3 {
namespace {

namespace fs = std::filesystem;
using essai::lire;

class FichierLog : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here leaves SetUp before anything is deleted, should the log folder lie
    // outside the test's own.
    ASSERT_EQ(dossier_secours(), essai::DOSSIER_ESSAI / "brisquel" / "logs");
    fs::remove_all(essai::DOSSIER_ESSAI / "brisquel");
  }
};

TEST_F(FichierLog, NomDuFichier) {
  struct Cas {
    std::string app, nom;
  };
  // Characters such as a space or a colon become "_", while accented letters, "½" and "-" stay;
  // dots and underscores go from both ends, and nothing left gives "inconnu". The last name has 60
  // characters before "._c", so the cut falls exactly there.
  for (const Cas& c :
       {Cas{"", "inconnu.log"}, Cas{"._.", "inconnu.log"}, Cas{"Mon app:2", "Mon_app_2.log"},
        Cas{"_x_", "x.log"}, Cas{"a-b", "a-b.log"}, Cas{"-a.", "-a.log"}, Cas{"Échecs ½", "Échecs_½.log"},
        Cas{std::string(100, 'z'), std::string(60, 'z') + ".log"},
        Cas{"a" + std::string(59, 'b') + "._c", "a" + std::string(59, 'b') + ".log"}}) {
    EXPECT_EQ(fichier_log(c.app), dossier_secours() / c.nom) << c.app;
  }
  EXPECT_EQ(fichier_log(Enregistrement(nullptr)), dossier_secours() / "inconnu.log");
  EXPECT_EQ(fichier_log(Enregistrement(5)), dossier_secours() / "5.log");
}

TEST_F(FichierLog, EntreesEtValeursParDefaut) {
  const Enregistrement complet = {{"app", "qovi"},
                                  {"onglet", "FFE"},
                                  {"niveau", "ERREUR"},
                                  {"texte", "échec"},
                                  {"heure", "2026-10-15 14:03:27.512"},
                                  {"pid", 12}};
  EXPECT_EQ(entree_log(complet), "2026-10-15 14:03:27.512 [ERREUR] [FFE] échec\n");
  EXPECT_EQ(entree_log({{"app", "qovi"}, {"onglet", ""}, {"heure", "h"}}), "h [INFO] [qovi] \n");
  // A null text is written "None", whereas a missing one, as in the case above, leaves the entry's
  // text empty. A null or empty tab gives way to the program's name.
  EXPECT_EQ(entree_log({{"app", "qovi"}, {"onglet", nullptr}, {"heure", "h"}, {"texte", nullptr}}),
            "h [INFO] [qovi] None\n");
  EXPECT_EQ(entree_log({{"heure", "h"}, {"niveau", 3}, {"texte", 42}}), "h [3] [] 42\n");
  const std::string sans_heure = entree_log(Enregistrement::object());
  // The default time takes 23 characters, as "2026-10-15 14:03:27.512" does.
  EXPECT_EQ(sans_heure.substr(23), " [INFO] [] \n");
}

TEST_F(FichierLog, EcritLeFichierEnCrLfDansUnDossierPriveCree) {
  ecrire_fichier({{"app", "essai"}, {"niveau", "INFO"}, {"texte", "un\ndeux\r\ntrois"}, {"heure", "H"}});
  const fs::path chemin = dossier_secours() / "essai.log";
  // Each "\n" becomes "\r\n" whatever precedes it, so a "\r\n" already in the text comes out as
  // "\r\r\n".
  EXPECT_EQ(lire(chemin), "H [INFO] [essai] un\r\ndeux\r\r\ntrois\r\n");
  struct stat etat {};
  ASSERT_EQ(::stat(chemin.c_str(), &etat), 0);
  EXPECT_EQ(etat.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(dossier_secours().c_str(), &etat), 0);
  EXPECT_EQ(etat.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(dossier_secours().parent_path().c_str(), &etat), 0);
  EXPECT_EQ(etat.st_mode & 0777, 0700u);
}

TEST_F(FichierLog, FichiersExistantsRendusPrives) {
  fs::create_directories(dossier_secours());
  fs::permissions(dossier_secours(), fs::perms::all);
  const fs::path chemin = dossier_secours() / "ouvert.log";
  std::ofstream(chemin) << "";
  fs::permissions(chemin, fs::perms::all);
  ecrire_fichier({{"app", "ouvert"}});
  EXPECT_EQ(fs::status(chemin).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(dossier_secours()).permissions(), fs::perms::owner_all);
}

TEST_F(FichierLog, RotationAuDelaDUnMillionDOctets) {
  const fs::path chemin = dossier_secours() / "rot.log";
  creer_dossier_prive(dossier_secours());
  std::ofstream(chemin.string() + ".1") << "ancienne";
  std::ofstream(chemin, std::ios::binary) << std::string(TAILLE_SECOURS, 'x');
  const Enregistrement m = {{"app", "rot"}, {"texte", "a"}, {"heure", "H"}};
  ecrire_fichier(m);  // exactly the limit: no rotation
  // The entry "H [INFO] [rot] a\r\n" is 18 bytes long.
  EXPECT_EQ(fs::file_size(chemin), static_cast<std::uintmax_t>(TAILLE_SECOURS) + 18);
  EXPECT_EQ(lire(chemin.string() + ".1"), "ancienne");
  // The file now holds 1,000,018 bytes, over the limit, so it moves to ".1" in place of "ancienne"
  // before the entry is written to a new file.
  ecrire_fichier(m);
  EXPECT_EQ(lire(chemin), "H [INFO] [rot] a\r\n");
  EXPECT_EQ(fs::file_size(chemin.string() + ".1"), static_cast<std::uintmax_t>(TAILLE_SECOURS) + 18);
  EXPECT_FALSE(fs::exists(chemin.string() + ".2"));
}

TEST_F(FichierLog, TexteNonUtf8Refuse) {
  // The byte 0xFF occurs in no UTF-8 text. The missing file shows that the refusal comes before
  // the file is created.
  EXPECT_ANY_THROW(ecrire_fichier({{"app", "mauvais"}, {"texte", "a\xff"}}));
  EXPECT_FALSE(fs::exists(dossier_secours() / "mauvais.log"));
}

TEST_F(FichierLog, DossierImpossibleACreer) {
  fs::create_directories(essai::DOSSIER_ESSAI);
  // A plain file with the folder's name makes creating the folder fail, even for a user whom
  // access rights do not stop.
  std::ofstream(essai::DOSSIER_ESSAI / "brisquel") << "un fichier à la place du dossier";
  EXPECT_ANY_THROW(ecrire_fichier({{"app", "x"}}));
  fs::remove(essai::DOSSIER_ESSAI / "brisquel");
}

}  // namespace
}  // namespace common3
