// The user's qovi.xni read over the program's, key by key, and the program's own writes going to the
// user's file only.
#include "reference/reglages_xni.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fichier/test_outils.h"
#include "reference/options_qovi.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;
using common3::XniValue;

class Superposition : public ::testing::Test {
 protected:
  void SetUp() override {
    definir_xni_utilisateur([this] { return utilisateur; });
  }
  void TearDown() override { definir_xni_utilisateur({}); }

  static void ecrire(const fs::path& chemin, const std::string& texte) {
    fs::create_directories(chemin.parent_path());
    std::ofstream(chemin, std::ios::binary | std::ios::trunc) << texte;
  }
  static std::string lire(const fs::path& chemin) {
    std::ifstream flux(chemin, std::ios::binary);
    std::ostringstream contenu;
    contenu << flux.rdbuf();
    return contenu.str();
  }

  test::DossierTemporaire dossier;
  fs::path programme = dossier / "programme" / "qovi.xni";
  fs::path utilisateur = dossier / "appdata" / "qovi.xni";
};

TEST_F(Superposition, LaCleDuFichierDeLUtilisateurLEmporte) {
  ecrire(programme,
         "[general]\nengine = matchloom\nindicateur = oui\ncontrole = INTERNE\n[matchloom]\nprogram = "
         "moteurs/matchloom\n"
         "engine_cmd = '\"${program}\" \"%1\"'\n");
  ecrire(utilisateur, "[general]\nengine = perso\nniveau = INFO\ncontrole =\n[perso]\nprogram = perso/bin\n");
  const auto doc = lire_reglages(programme);
  struct Cas {
    std::string section, cle;
    XniValue attendu;
  };
  for (const Cas& c : std::vector<Cas>{
           {"general", "indicateur", "oui"},                             // the program's file alone
           {"general", "niveau", "INFO"},                                // the user's file alone
           {"general", "engine", "perso"},                               // both: the user's
           {"general", "controle", XniValue{}},                          // emptied by the user's: out
           {"perso", "program", "perso/bin"},                            // a section of the user's alone
           {"matchloom", "engine_cmd", "\"moteurs/matchloom\" \"%1\""},  // references still resolved
       })
    EXPECT_EQ(doc.get_value(c.section, c.cle), c.attendu) << c.section << "." << c.cle;
  EXPECT_EQ(doc.path, programme.string());
}

TEST_F(Superposition, FichiersAbsentsOuConfondus) {
  EXPECT_TRUE(lire_reglages(programme).sections().empty());
  EXPECT_FALSE(reglages_presents(programme));
  ecrire(utilisateur, "[general]\nengine = perso\n");
  EXPECT_TRUE(reglages_presents(programme));
  EXPECT_EQ(lire_reglages(programme).get_value("general", "engine"), XniValue("perso"));
  // A user's file named like the program's is read once, and written as the program's.
  utilisateur = programme;
  ecrire(programme, "[general]\nengine = a\n");
  auto doc = lire_reglages(programme);
  doc.set("general", "engine", "b");
  enregistrer_reglages(doc, programme);
  EXPECT_EQ(lire(programme), "[general]\nengine = b\n");
  // An unreadable user's file is an error, not a silent fallback to the program's values.
  utilisateur = dossier / "appdata" / "qovi.xni";
  ecrire(utilisateur, "[general\n");
  EXPECT_THROW(lire_reglages(programme), common3::XniError);
}

TEST_F(Superposition, EcrituresDansLeFichierDeLUtilisateur) {
  const std::string texte_programme =
      "[general]\nengine = matchloom\nindicateur = oui\n[bbp]\nprogram = bbp\n";
  ecrire(programme, texte_programme);
  // Nothing changed: no user's file made.
  auto doc = lire_reglages(programme);
  enregistrer_reglages(doc, programme);
  EXPECT_FALSE(fs::exists(utilisateur));
  // A changed value, a new key and a new section go to the user's file; the program's is left as it was.
  doc.set("general", "engine", "bbp");
  doc.set("general", "controle", "aucun");
  doc.set("perso", "program", "/opt/perso");
  enregistrer_reglages(doc, programme);
  EXPECT_EQ(lire(programme), texte_programme);
  EXPECT_EQ(lire(utilisateur),
            "[general]\nengine = bbp\ncontrole = aucun\n\n[perso]\nprogram = /opt/perso\n");
  // The user's own lines and comments stay; a key or section taken out goes; a value set back to the
  // program's stays the user's.
  ecrire(utilisateur, "# mes réglages\n[general]\nengine = bbp\ncontrole = aucun\n[perso]\nprogram = x\n");
  doc = lire_reglages(programme);
  doc.remove_option("general", "controle");
  doc.remove_section("perso");
  doc.set("general", "engine", "matchloom");
  enregistrer_reglages(doc, programme);
  EXPECT_EQ(lire(utilisateur), "# mes réglages\n[general]\nengine = matchloom\n");
  EXPECT_EQ(lire(programme), texte_programme);
  EXPECT_EQ(lire_reglages(programme).get_value("general", "engine"), XniValue("matchloom"));
  // A key or a section of the program's taken out is emptied in the user's file, which takes it out of the
  // settings read; given again, it is the user's.
  doc = lire_reglages(programme);
  doc.remove_option("general", "indicateur");
  doc.remove_section("bbp");
  enregistrer_reglages(doc, programme);
  EXPECT_EQ(lire(programme), texte_programme);
  doc = lire_reglages(programme);
  EXPECT_FALSE(doc.has_option("general", "indicateur"));
  EXPECT_FALSE(doc.has_option("bbp", "program"));
  doc.set("bbp", "program", "bbp2");
  enregistrer_reglages(doc, programme);
  EXPECT_EQ(lire_reglages(programme).get_value("bbp", "program"), XniValue("bbp2"));
}

// The options cache sees a change of the user's file alone.
TEST_F(Superposition, OptionsDuProgrammeSuiventLeFichierDeLUtilisateur) {
  ecrire(programme, "[general]\ngarder_table_trou = oui\n");
  const OptionsQovi options(programme);
  EXPECT_TRUE(options.garder_table_trou());
  ecrire(utilisateur, "[general]\ngarder_table_trou = non\n");
  EXPECT_FALSE(options.garder_table_trou());
  fs::remove(programme);
  EXPECT_FALSE(options.garder_table_trou());
}

}  // namespace
}  // namespace qovi::db
