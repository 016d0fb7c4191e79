/*
 * Checks the album code on real files under the system's temporary folder: filtering and order of
 * names, versions, previews, the registry's limit, types told by content and the removal of old
 * fallback caches. Each test puts the process number in its paths, so that runs side by side do
 * not share files, and removes what it made at the end.
 */
#include "album/album.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace qw {
namespace fs = std::filesystem;
namespace {

// Gives each test a fresh "Vacances" folder, one level below the folder that is wiped before and
// after. Every file written starts with the JPEG signature whatever its extension, so only names
// decide which of them are kept.
class Photos : public ::testing::Test {
 protected:
  void SetUp() override {
    dossier = fs::temp_directory_path() / ("qw_album_" + std::to_string(::getpid())) / "Vacances";
    fs::remove_all(dossier.parent_path());
    fs::create_directories(dossier);
    for (const char* nom : {"10.jpg", "2.JPG", "a.png", ".cache.jpg", "notes.txt", "z.webp"})
      std::ofstream(dossier / nom) << "\xFF\xD8\xFF" << nom;
    // A folder with a photo's name: the extension passes, the regular file test does not.
    fs::create_directory(dossier / "d.jpg");
  }
  void TearDown() override { fs::remove_all(dossier.parent_path()); }
  fs::path dossier;
};

TEST_F(Photos, OrdreNaturelEtFiltres) {
  EXPECT_EQ(photos(dossier), (std::vector<std::string>{"2.JPG", "10.jpg", "a.png", "z.webp"}));
  EXPECT_TRUE(photos(dossier / "absent").empty());
}

TEST_F(Photos, ListeVersionsEtApercus) {
  Album album(dossier, dossier / ".apercus");
  EXPECT_EQ(album.nom, "Vacances");
  // One preview without a photo and one with: the listing must delete the first and leave the
  // second.
  std::ofstream(dossier / ".apercus" / "parti.jpg.apercu") << "x";
  std::ofstream(dossier / ".apercus" / "a.png.apercu") << "x";
  const auto liste = album.lister();
  ASSERT_EQ(liste.size(), 4u);
  EXPECT_EQ(liste[0].first, "2.JPG");
  EXPECT_NE(liste[0].second.find('-'), std::string::npos);
  EXPECT_FALSE(fs::exists(dossier / ".apercus" / "parti.jpg.apercu"));
  EXPECT_TRUE(fs::exists(dossier / ".apercus" / "a.png.apercu"));

  // A preview no older than its photo is sent as it is.
  EXPECT_EQ(album.apercu("a.png"), dossier / ".apercus" / "a.png.apercu");
  // The first three fail on their name alone; the last two have a photo's name, so their refusal
  // depends on what the disk holds.
  for (const std::string refuse : {"../Vacances/a.png", ".cache.jpg", "notes.txt", "absent.jpg", "d.jpg"})
    EXPECT_FALSE(album.apercu(refuse)) << refuse;
  // Content wins over the extension: this .png holds JPEG bytes.
  EXPECT_EQ(type_image(dossier / "a.png"), "image/jpeg");

  // A page named like a photo is neither listed nor served.
  std::ofstream(dossier / "page.jpg") << "<html><script>alert(1)</script></html>";
  const auto noms = album.lister();
  EXPECT_EQ(noms.size(), 4u);
  EXPECT_TRUE(std::none_of(noms.begin(), noms.end(), [](const auto& p) { return p.first == "page.jpg"; }));
  EXPECT_FALSE(album.apercu("page.jpg"));
  EXPECT_EQ(type_image(dossier / "notes.txt"), "image/jpeg");
}

TEST(Albums, VingtDerniersGardes) {
  Albums albums;
  const auto dossier = fs::temp_directory_path() / ("qw_albums_" + std::to_string(::getpid()));
  auto album = std::make_shared<Album>(dossier, dossier / "cache");
  // The twenty-first album exceeds ALBUMS_MAX by one, which pushes out number 1 only.
  for (long i = 1; i <= 21; ++i) EXPECT_EQ(albums.ajouter(album), i);
  EXPECT_EQ(albums.lire(1), nullptr);
  EXPECT_EQ(albums.lire(21), album);
  fs::remove_all(dossier);
}

TEST(TypeImage, Signatures) {
  const auto f = fs::temp_directory_path() / ("qw_image_" + std::to_string(::getpid()));
  // The short entries also cover files under 12 bytes. "RIFF1234WAVE" has the right container but
  // fails on bytes 8 to 11, where "WEBP" is expected.
  const std::vector<std::pair<std::string, std::string>> cas = {{"\x89PNG\r\n\x1A\nxxxx", "image/png"},
                                                                {"GIF89a", "image/gif"},
                                                                {"RIFF1234WEBPVP8", "image/webp"},
                                                                {"BMxx", "image/bmp"},
                                                                {"RIFF1234WAVE", "application/octet-stream"},
                                                                {"", "application/octet-stream"}};
  for (const auto& [debut, type] : cas) {
    std::ofstream(f, std::ios::binary) << debut;
    EXPECT_EQ(type_image(f), type) << debut;
  }
  fs::remove(f);
}

TEST(NettoyerSecours, AnciensDossiersSeulement) {
  const auto data = fs::temp_directory_path() / ("qw_secours_" + std::to_string(::getpid()));
  const auto racine = data / SOUS_DOSSIER;
  fs::create_directories(racine / "vieux" / "x");
  fs::create_directories(racine / "recent");
  std::ofstream(racine / "vieux_fichier") << "x";
  // One day past the default of SECOURS_JOURS, 30.
  const auto ancien = fs::file_time_type::clock::now() - std::chrono::hours(24 * 31);
  // Dated after "x" was created inside, since adding an entry would renew the folder's date.
  fs::last_write_time(racine / "vieux", ancien);
  fs::last_write_time(racine / "vieux_fichier", ancien);
  EXPECT_EQ(nettoyer_secours(data), 1);
  EXPECT_FALSE(fs::exists(racine / "vieux"));
  EXPECT_TRUE(fs::exists(racine / "recent"));
  // As old as the deleted folder, but a plain file is not touched.
  EXPECT_TRUE(fs::exists(racine / "vieux_fichier"));
  EXPECT_EQ(nettoyer_secours(data / "absent"), 0);
  fs::remove_all(data);
}

}  // namespace
}  // namespace qw
