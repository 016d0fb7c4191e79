// qovi.xni is made from its template and the shipped engines' sections, never over an existing file;
// a file-system failure keeps the system's error.
#include "services/reglages/qovi_xni.h"

#include <gtest/gtest.h>

#include <system_error>

#include "appariement/configuration/choix_moteur.h"
#include "reference/reglages_xni.h"
#include "services/reglages/config.h"
#include "services/reglages/essai_reglages.h"
#include "xni_document.h"

namespace qovi::app {
namespace {

namespace fs = std::filesystem;

const std::string MODELE = "# Réglages\n[general]\nengine = matchloom\n\n\n";
const std::string MATCHLOOM =
    "[matchloom]\nprogram = matchloom\nengine_cmd = '\"${program}\" --dutch \"%1\"'";
const std::string BBP = "[bbpPairings6]\nprogram = bbpPairings";

struct CreationXni : essai::Reglages {
  fs::path modele() const { return dossier / "programme" / "qovi_modele.xni"; }
  fs::path moteurs() const { return dossier / "programme" / "moteurs"; }
  void installer(const std::string& moteur, const std::string& texte) {
    ecrire(moteurs() / moteur / "install.xni", texte);
  }
};

TEST_F(CreationXni, ModeleCompleteDesMoteursLivres) {
  ecrire(modele(), MODELE);
  installer("matchloom", "Section à copier dans qovi.xni :\n\n" + MATCHLOOM + "\n");
  installer("bbpPairings", BBP + "\n");
  creer_xni(app_xni(), modele(), moteurs());
  const std::string texte = lire(app_xni());
  EXPECT_EQ(texte, "# Réglages\n[general]\nengine = matchloom\n\n" + BBP + "\n\n" + MATCHLOOM + "\n");
  common3::XniFile doc;
  doc.read_string(texte);
  EXPECT_TRUE(doc.has_section("matchloom"));
  EXPECT_TRUE(doc.has_section("bbpPairings6"));
}

TEST_F(CreationXni, SansMoteurLeModeleTelQuel) {
  ecrire(modele(), MODELE);
  creer_xni(app_xni(), modele(), moteurs());
  EXPECT_EQ(lire(app_xni()), MODELE);
}

TEST_F(CreationXni, SansModeleLeMinimum) {
  installer("matchloom", MATCHLOOM);
  creer_xni(app_xni(), modele(), moteurs());
  EXPECT_EQ(lire(app_xni()), "# Réglages du gestionnaire QOVI.\n\n[general]\n\n" + MATCHLOOM + "\n");
}

TEST_F(CreationXni, FichierExistantIntact) {
  ecrire(app_xni(), "[general]\nengine = JaVaFo\n");
  ecrire(modele(), MODELE);
  installer("matchloom", MATCHLOOM);
  creer_xni(app_xni(), modele(), moteurs());
  EXPECT_EQ(lire(app_xni()), "[general]\nengine = JaVaFo\n");
}

TEST_F(CreationXni, EchecDuSystemeAvecSonTexte) {
  ecrire(dossier / "appdata", "un fichier à la place du dossier");
  try {
    creer_qovi_xni();
    FAIL() << "pas d'erreur";
  } catch (const std::system_error& e) {
    EXPECT_FALSE(e.code().message().empty());
  }
}

TEST_F(CreationXni, AuxPlacesDuProgramme) {
  // The program's template and engines lie beside the executable; the file goes to the user's folder, and
  // the program's copy is not made.
  creer_qovi_xni();
  ASSERT_TRUE(fs::is_regular_file(xni_utilisateur()));
  EXPECT_FALSE(fs::exists(app_xni()));
  common3::XniFile doc;
  doc.read(xni_utilisateur().string());
  EXPECT_TRUE(doc.has_section("general"));
}

// The user's file may lie anywhere: a relative program path in either file is taken from the program's
// folder, the program's engines staying where they were installed.
TEST_F(CreationXni, CheminsRelatifsDepuisLeDossierDuProgramme) {
  ecrire(app_xni(), "[general]\nengine = matchloom\n[matchloom]\nprogram = moteurs/matchloom\n");
  ecrire(xni_utilisateur(),
         "[general]\nengine = perso\n[perso]\nprogram = perso/bin\n"
         "engine_cmd = perso/bin --trf %1\n");
  const common3::XniFile doc = db::lire_reglages(app_xni());
  const fs::path programme = dossier / "programme";
  EXPECT_EQ(appariement::programme_moteur(doc, "perso"), (programme / "perso" / "bin").string());
  EXPECT_EQ(appariement::programme_moteur(doc, "matchloom"), (programme / "moteurs" / "matchloom").string());
  EXPECT_EQ(appariement::commande_moteur(doc, "perso"), (programme / "perso" / "bin").string() + " --trf %1");
  ecrire(programme / "perso" / "bin", "");
  EXPECT_EQ(appariement::moteur().nom, "perso");
}

}  // namespace
}  // namespace qovi::app
