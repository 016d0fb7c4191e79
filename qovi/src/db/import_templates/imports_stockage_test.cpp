/*
 * Exercises the store of import models on real files: saving, listing, exporting, deleting, and
 * the behaviour on a damaged file. Each test gets its own temporary program folder, and the
 * listing helper goes through tous, so it shows built-in and saved models together. The last test
 * covers the file names derived from model names.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "import_templates/import_templates.h"
#include "reference/qovidata.h"

namespace qovi::db::import_templates {
namespace {

namespace fs = std::filesystem;
using V = std::vector<std::string>;

class StockageImports : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep parallel runs apart; leftovers are removed before the
    // folder is created.
    racine =
        fs::path(::testing::TempDir()) / ("imports_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(racine);
    fs::create_directories(racine / "prog");
    xni = racine / "prog" / "qovi.xni";
    // Some tests write the store's file directly, and an ofstream doesn't create missing folders.
    fs::create_directories(qovidata::dossier(xni));
  }
  void TearDown() override { fs::remove_all(racine); }

  V noms() const {
    V r;
    for (const auto& [nom, m] : tous(xni)) r.push_back(nom);
    return r;
  }

  fs::path racine, xni;
};

TEST_F(StockageImports, ListedAfterBuiltInsSavedExportedAndRead) {
  EXPECT_EQ(chemin_fichier(xni).filename(), "imports.xni");
  EXPECT_EQ(noms(), (V{"Billetweb", "Monitico"}));
  const Modele paris = _modele("Formulaire Paris", {{"nom", "Nom du joueur"}, {"@jour", "Jour ${env:HOME}"}});
  enregistrer(xni, paris);
  enregistrer(xni, _modele("Lyon", {{"nom_prenom", "Joueur"}}));
  EXPECT_EQ(noms(), (V{"Billetweb", "Monitico", "Formulaire Paris", "Lyon"}));
  EXPECT_EQ(tous(xni).at("Formulaire Paris"), paris);

  const fs::path export_ = racine / (slug(paris.nom) + std::string(EXTENSION));
  exporter(paris, export_);
  EXPECT_EQ(export_.filename(), "formulaire_paris.import.xni");
  EXPECT_EQ(lire_fichier(export_).at("Formulaire Paris"), paris);

  supprimer(xni, "Lyon");
  EXPECT_EQ(noms(), (V{"Billetweb", "Monitico", "Formulaire Paris"}));
  // Saving under the built-in name is refused, while its lower-case spelling passes nom_valide.
  EXPECT_THROW(enregistrer(xni, _modele("Billetweb", {{"nom", "N"}})), std::invalid_argument);
  EXPECT_TRUE(nom_valide("billetweb"));
}

TEST_F(StockageImports, SavedBuiltInNameNeverListed) {
  // The file is written by hand because enregistrer would refuse this name.
  std::ofstream(chemin_fichier(xni)) << "[import Billetweb]\nnom = N\n[import Autre]\nnom = N\n";
  EXPECT_EQ(noms(), (V{"Billetweb", "Monitico", "Autre"}));
  EXPECT_EQ(tous(xni).at("Billetweb"), PREDEFINIS().at("Billetweb"));
}

TEST_F(StockageImports, UnreadableFileListsBuiltInsAlone) {
  // The repeated section makes the file unreadable. lire and enregistrer let the error through,
  // while tous falls back to the built-in models.
  std::ofstream(chemin_fichier(xni)) << "[import A]\nnom = N\n[import A]\n";
  EXPECT_THROW(lire(xni), common3::XniError);
  EXPECT_EQ(noms(), (V{"Billetweb", "Monitico"}));
  EXPECT_THROW(enregistrer(xni, _modele("B", {})), common3::XniError);
}

TEST(SlugImports, ImportModelNames) {
  EXPECT_EQ(slug("Billetweb"), "billetweb");
  EXPECT_EQ(slug("Inscriptions (2024) - #3"), "inscriptions");
  // No usable character is left, so the default name given in GENRE applies.
  EXPECT_EQ(slug("?!"), "modele");
}

}  // namespace
}  // namespace qovi::db::import_templates
