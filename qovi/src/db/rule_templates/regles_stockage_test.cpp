/*
 * Exercises the model store on real files in a temporary folder: saving, replacing, deleting,
 * exporting and reading back. Beyond the models themselves it checks what happens to the rest of
 * the file, such as comments, foreign sections and a newer format number, and that refused
 * operations leave the disk as it was. The tests share one fixture that lays out a program folder
 * and its data folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "reference/qovidata.h"
#include "rule_templates/rule_templates.h"
#include "rule_templates/modele_essai.h"

namespace qovi::db::rule_templates {

namespace {

namespace fs = std::filesystem;
using V = std::vector<std::string>;

std::string contenu(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The stream is a temporary, so the text is flushed and the file closed before the store opens it.
void ecrire(const fs::path& p, std::string_view texte) { std::ofstream(p, std::ios::binary) << texte; }

// Gives each test its own folder, named from the process id and the test name so that parallel
// runs do not collide. The data folder has to be created here, because saving does not create it.
class Stockage : public ::testing::Test {
 protected:
  void SetUp() override {
    racine =
        fs::path(::testing::TempDir()) / ("regles_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left.
    fs::remove_all(racine);
    fs::create_directories(racine / "prog");
    xni = racine / "prog" / "qovi.xni";
    donnees = qovidata::dossier(xni);
    fs::create_directories(donnees);
  }
  void TearDown() override { fs::remove_all(racine); }

  // Names in the order lire gives them, which the tests compare as well.
  V noms() const {
    V r;
    for (const auto& [nom, m] : lire(xni)) r.push_back(nom);
    return r;
  }

  fs::path racine, xni, donnees;
};

TEST_F(Stockage, SavedReplacedDeletedAndFileKept) {
  EXPECT_EQ(chemin_fichier(xni), donnees / "regles.xni");
  EXPECT_TRUE(lire(xni).empty());
  // The comments and the foreign section are there to be found again after three saves and two
  // deletions.
  ecrire(chemin_fichier(xni), "# mes modèles\n[autre]\nk = v  # garde\n");
  enregistrer(xni, _modele(" Samedi ", {"#1 ; elo >= 1500", "#2"}));
  enregistrer(xni, _modele("Dimanche", {"*U10*"}));
  EXPECT_EQ(noms(), (V{"Samedi", "Dimanche"}));

  enregistrer(xni, _modele("Samedi", {"#2"}));
  EXPECT_EQ(lire(xni).at("Samedi").regles, V{"#2"});
  supprimer(xni, "Dimanche");
  // Deleting an unknown name is no error.
  supprimer(xni, "Inconnu");
  EXPECT_EQ(noms(), V{"Samedi"});

  const std::string texte = contenu(chemin_fichier(xni));
  EXPECT_NE(texte.find("# mes modèles\n"), std::string::npos);
  EXPECT_NE(texte.find("k = v  # garde\n"), std::string::npos);
  EXPECT_NE(texte.find("format = 1"), std::string::npos);
}

TEST_F(Stockage, DeletingWithoutFileCreatesItWithItsFormat) {
  supprimer(xni, "x");
  const common3::XniFile doc(chemin_fichier(xni).string());
  EXPECT_EQ(doc.sections(), V{"general"});
  EXPECT_EQ(doc.get("general", "format").text(), "1");
}

// Refused are blank names, brackets and line breaks inside a name, and the name of a built-in
// model, even with spaces around it.
TEST_F(Stockage, InvalidNamesRefusedAndNothingWritten) {
  for (const char* nom : {"", "   ", "a[b", "a]b", "a\rb", "a\nb", "Grand Prix", " Grand Prix "}) {
    try {
      enregistrer(xni, _modele(nom, {"#1"}));
      ADD_FAILURE() << nom;
    } catch (const std::invalid_argument& e) {
      // The message quotes the name as given, before trimming.
      EXPECT_EQ(e.what(), "Nom de modèle invalide : « " + std::string(nom) + " »");
    }
  }
  EXPECT_FALSE(fs::exists(chemin_fichier(xni)));
  // Accepted because the line breaks are at the ends, where they are trimmed, and "Grand prix"
  // differs from the built-in "Grand Prix" by its case.
  EXPECT_TRUE(nom_valide("\nGrand prix\r"));
}

// Format 2 is above FORMAT, which is 1: models can still be listed and exported, but saving and
// deleting throw and the file stays identical byte for byte.
TEST_F(Stockage, NewerFormatReadButNeverChanged) {
  const std::string texte = "[general]\nformat = 2\n[regles A]\nregles = [\n  - \"#1\"\n]\n";
  ecrire(chemin_fichier(xni), texte);
  EXPECT_EQ(noms(), V{"A"});
  const char* message =
      "regles.xni vient d'une version plus récente de qovi : il n'est pas modifié par cette version (modèles "
      "lus seulement).";
  try {
    enregistrer(xni, _modele("B", {"#2"}));
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), message);
  }
  EXPECT_THROW(supprimer(xni, "A"), std::invalid_argument);
  EXPECT_EQ(contenu(chemin_fichier(xni)), texte);

  const fs::path export_ = racine / "a.regles.xni";
  exporter(lire(xni).at("A"), export_);
  EXPECT_EQ(lire_fichier(export_).at("A").regles, V{"#1"});
}

TEST_F(Stockage, ReferencesInValuesTravelUnexpanded) {
  // A received file may define variables and name the environment: a model keeps its text as written.
  ecrire(chemin_fichier(xni), "[vars]\nHOME = piège\n");
  const Modele m = _modele("Partagé", {"#1 ; @dossier = ${HOME}", "#2 ; @x = ${env:HOME}", "#3 ; @y = $$"});
  enregistrer(xni, m);
  EXPECT_EQ(lire(xni).at("Partagé"), m);

  const fs::path export_ = racine / (slug(m.nom) + std::string(EXTENSION));
  exporter(m, export_);
  EXPECT_EQ(export_.filename(), "partage.regles.xni");
  EXPECT_EQ(lire_fichier(export_).at("Partagé"), m);
  const common3::XniFile doc(export_.string());
  // The export holds the format section and the one model; the [vars] section of the store does
  // not follow it.
  EXPECT_EQ(doc.sections(), (V{"general", "regles Partagé"}));
}

// "[regles A]" and "[regles  A ]" trim to the same name: the later rules win, but the model keeps
// its first place in the order. A section without a name and one with a capital "Regles" give no
// model.
TEST_F(Stockage, LaterSectionOfSameNameWinsAtFirstPlace) {
  ecrire(chemin_fichier(xni),
         "[regles A]\nregles = [\n  - \"#1\"\n]\n[regles B]\nregles = [\n  - \"#2\"\n]\n"
         "[regles  A ]\nregles = [\n  - \"#3\"\n]\n[regles ]\n[Regles C]\nregles = [\n  - \"#4\"\n]\n");
  const Modeles m = lire(xni);
  EXPECT_EQ(noms(), (V{"A", "B"}));
  EXPECT_EQ(m.at("A").regles, V{"#3"});
}

// Reading a missing file, or a folder in place of a file, gives an empty set, whereas writing into
// a missing folder throws and does not create it.
TEST_F(Stockage, MissingFolderOrFile) {
  EXPECT_TRUE(lire_fichier(racine / "absent.xni").empty());
  EXPECT_TRUE(lire_fichier(racine).empty());
  fs::remove_all(donnees);
  EXPECT_TRUE(lire(xni).empty());
  EXPECT_THROW(enregistrer(xni, _modele("A", {"#1"})), std::exception);
  EXPECT_FALSE(fs::exists(donnees));
  EXPECT_THROW(exporter(_modele("A", {}), racine / "absent" / "a.regles.xni"), std::exception);
}

TEST(Slug, RuleModelNames) {
  EXPECT_EQ(slug("Jeunes par catégorie"), "jeunes_par_categorie");
  EXPECT_EQ(slug("Grand Prix"), "grand_prix");
  EXPECT_EQ(slug("a_ (b)"), "a__b");
  // With no usable character left, the slug falls back to "regles".
  EXPECT_EQ(slug("« ! »"), "regles");
}

}  // namespace
}  // namespace qovi::db::rule_templates
