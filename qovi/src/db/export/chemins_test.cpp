/*
 * Checks the output paths against a real tournament file in a temporary folder, including which
 * folders get created and what happens when `out` cannot be.
 */
#include "export/chemins.h"

#include <fstream>

#include <gtest/gtest.h>

#include "fichier/test_outils.h"
#include "fichier/tournoi.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;

TEST(Chemins, OutCreeAutoSaveNon) {
  test::DossierTemporaire dossier;
  const fs::path fichier = dossier / "Open A.dade";
  creer_tournoi(fichier, {{"Nom", "Open A"}});
  Tournoi t(fichier);

  // The file's extension is dropped before the suffix is added, and this first call is the one
  // that creates `out`.
  const fs::path ls = _chemin(t, "_ls.htm");
  EXPECT_EQ(ls, dossier.chemin() / "out" / "Open A_ls.htm");
  EXPECT_TRUE(fs::is_directory(dossier.chemin() / "out"));
  EXPECT_EQ(dossier_out(t), dossier.chemin() / "out");  // existing folder: no error

  EXPECT_EQ(dossier_auto_save(t), dossier.chemin() / "auto_save");
  EXPECT_FALSE(fs::exists(dossier_auto_save(t)));
}

TEST(Chemins, FichierQuiBarreLeDossier) {
  test::DossierTemporaire dossier;
  const fs::path fichier = dossier / "t.dade";
  creer_tournoi(fichier, {});
  Tournoi t(fichier);
  { std::ofstream gene(dossier / "out"); }
  // A plain file holds the name `out`, so the folder cannot be created.
  EXPECT_THROW(dossier_out(t), fs::filesystem_error);
}

}  // namespace
}  // namespace qovi::db
