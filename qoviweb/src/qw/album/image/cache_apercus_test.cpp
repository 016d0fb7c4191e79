/*
 * Checks where previews are stored: the local cache leaves no trace of its write test, an unusable
 * folder gives none, and the fallback path depends on the folder and not on how its path is
 * written.
 */
#include "album/image/cache.h"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "fichier/test_outils.h"

namespace qw {
namespace {

namespace fs = std::filesystem;

TEST(CacheLocal, CreeLeDossierCacheSansLaisserDeSonde) {
  qovi::db::test::DossierTemporaire dossier;
  const auto cache = cache_local(dossier.chemin());
  ASSERT_TRUE(cache);
  EXPECT_EQ(*cache, dossier / ".qoviweb_album");
  EXPECT_TRUE(fs::is_directory(*cache));
  EXPECT_TRUE(fs::is_empty(*cache));
  // A second call accepts the folder that the first one created.
  EXPECT_EQ(cache_local(dossier.chemin()), cache);
}

TEST(CacheLocal, DossierNonInscriptible) {
  qovi::db::test::DossierTemporaire dossier;
  std::ofstream(dossier / "fichier") << "x";
  // No folder can be created under a regular file, whoever runs the test, so this check comes
  // before the skip for root.
  EXPECT_FALSE(cache_local(dossier / "fichier"));
  if (::geteuid() == 0) GTEST_SKIP() << "root écrit partout";
  fs::create_directory(dossier / "lecture");
  fs::permissions(dossier / "lecture", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(cache_local(dossier / "lecture"));
}

TEST(CacheSecours, NomNettoyeEtEmpreinte) {
  struct Cas {
    const char* dossier;
    const char* nom;
  };
  // The long dash is dropped and the spaces around it merge into one "_". Cyrillic letters leave
  // nothing and the root has no name, so both fall back to "album".
  const Cas cas[] = {
      {"/media/cle/Été 2024 — Photos", "Ete_2024_Photos"},
      {"/media/cle/Фотографии", "album"},
      {"/", "album"},
  };
  for (const auto& c : cas) {
    const fs::path r = cache_secours("/donnees", c.dossier);
    EXPECT_EQ(r.parent_path(), fs::path("/donnees/qoviweb_album")) << c.dossier;
    const std::string nom = r.filename().string(), debut = std::string(c.nom) + "_";
    EXPECT_TRUE(nom.starts_with(debut)) << r;
    // The min keeps substr from throwing when the name is shorter than expected; the size check
    // then fails instead.
    const std::string empreinte = nom.substr(std::min(debut.size(), nom.size()));
    EXPECT_EQ(empreinte.size(), 8u) << r;
    EXPECT_EQ(empreinte.find_first_not_of("0123456789abcdef"), std::string::npos) << r;
  }
}

TEST(CacheSecours, UnDossierUnCache) {
  EXPECT_EQ(cache_secours("/d", "/a/Photos/"), cache_secours("/d", "/a/./b/../Photos"));
  EXPECT_NE(cache_secours("/d", "/a/Photos"), cache_secours("/d", "/b/Photos"));
  const fs::path ici = fs::current_path();
  // A relative path is resolved against the current folder before the fingerprint is taken.
  EXPECT_EQ(cache_secours("/d", "Photos"), cache_secours("/d", ici / "Photos"));
}

TEST(Ascii, NomsReduits) {
  const std::string mot39(39, 'm');
  struct Cas {
    std::string texte, attendu;
  };
  // "½" decomposes to 1, a fraction slash and 2, and the slash is dropped. With 39 letters, the
  // "_" before "suite" is the fortieth character and the last one kept.
  const Cas cas[] = {
      {"Œuvre ½ finale", "uvre_12_finale"},
      {"  __ x _  ", "x"},
      {mot39 + " suite", mot39 + "_"},
      {"a-b", "a-b"},
      {"", "album"},
      {"日本", "album"},
  };
  for (const auto& c : cas) EXPECT_EQ(_ascii(c.texte), c.attendu) << c.texte;
}

}  // namespace
}  // namespace qw
