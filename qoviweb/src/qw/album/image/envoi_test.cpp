/*
 * Tests the choice between photo and preview on real files in a temporary album. The fixture
 * creates the album and its cache, makes JPEGs of an exact byte size, and chains source_photo and
 * fichier_a_envoyer under one mutex. The cases cover refused names, both sides of the size limits,
 * reuse by date, an unreadable photo and two simultaneous requests.
 */
#include "album/image/envoi.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "album/image/codecs/codecs.h"
#include "album/image/images_essai.h"
#include "fichier/test_outils.h"

namespace qw {
namespace {

using namespace essai;
namespace fs = std::filesystem;

class Envoi : public ::testing::Test {
 protected:
  Envoi() {
    fs::create_directories(album_);
    fs::create_directories(cache_);
  }

  // An upright JPEG padded after its end marker to exactly `taille` bytes.
  fs::path photo(const std::string& nom, int l, int h, std::size_t taille, unsigned o = 1) {
    const fs::path chemin = album_ / nom;
    jpeg_oriente(motif(l, h, 3, [l](int x, int, std::uint8_t* p) { rouge_bleu(l, x, p); }), o, chemin);
    std::string octets = lire_fichier(chemin);
    // The photo must already fit in taille, or the resize below would cut off image data instead
    // of adding padding.
    EXPECT_LE(octets.size(), taille);
    octets.resize(taille, '\0');
    ecrire_fichier(chemin, octets);
    return chemin;
  }

  std::optional<fs::path> envoyer(const std::string& nom) {
    const auto source = source_photo(album_, nom);
    if (!source) return std::nullopt;
    return fichier_a_envoyer(*source, cache_ / (nom + ".apercu"), verrou_);
  }

  qovi::db::test::DossierTemporaire dossier_;
  // cache_ is built from album_ and album_ from dossier_, so the declaration order matters.
  fs::path album_ = dossier_ / "Mariage", cache_ = album_ / ".qoviweb_album";
  std::mutex verrou_;
};

TEST_F(Envoi, NomsRefuses) {
  photo("a.jpg", 8, 8, 1000);
  fs::create_directories(album_ / "sub");
  // This file exists, so "sub/b.jpg" below is refused for its slash and not for being absent.
  photo("sub/b.jpg", 8, 8, 1000);
  fs::create_directory(album_ / "old.jpg");
  std::ofstream(dossier_ / "dehors.jpg") << "secret";
  fs::create_symlink(dossier_ / "dehors.jpg", album_ / "lien.jpg");
  fs::create_symlink("/etc/passwd", album_ / "passwd.jpg");
  // A relative link target is resolved from the link's own folder, so this one stays inside the
  // album.
  fs::create_symlink("sub/b.jpg", album_ / "dedans.jpg");
  // The last name is built with an explicit length to keep its zero byte; as a plain C string it
  // would read "a.jpg", which is accepted.
  const std::string refuses[] = {"../a.jpg",
                                 "sub\\a.jpg",
                                 "sub/b.jpg",
                                 "C:a.jpg",
                                 ".a.jpg",
                                 "absent.jpg",
                                 "old.jpg",
                                 "lien.jpg",
                                 "passwd.jpg",
                                 "a\x01.jpg",
                                 "",
                                 "..",
                                 std::string("a.jpg\0x", 7)};
  for (const auto& nom : refuses) EXPECT_FALSE(source_photo(album_, nom)) << nom;
  // The path returned for a link is the link itself, not its target.
  EXPECT_EQ(source_photo(album_, "a.jpg"), album_ / "a.jpg");
  EXPECT_EQ(source_photo(album_, "dedans.jpg"), album_ / "dedans.jpg");
}

TEST_F(Envoi, PetitePhotoDeboutEnvoyeeTelleQuelle) {
  // Exactly at both limits, 600000 bytes and 1920 pixels wide, which still count as small.
  photo("juste.jpg", 1920, 1000, 600000);
  EXPECT_EQ(envoyer("juste.jpg"), album_ / "juste.jpg");
  EXPECT_TRUE(fs::is_empty(cache_));
}

TEST_F(Envoi, SinonUnApercu) {
  // The first two photos pass one limit by a single byte or pixel; the third is within both but
  // needs turning.
  photo("octet.jpg", 1920, 1000, 600001);
  photo("pixel.jpg", 1921, 1000, 600000);
  photo("tournee.jpg", 1000, 1920, 600000, 6);
  for (const std::string nom : {"octet.jpg", "pixel.jpg", "tournee.jpg"}) {
    const auto envoi = envoyer(nom);
    EXPECT_EQ(envoi, cache_ / (nom + ".apercu")) << nom;
    EXPECT_TRUE(envoi && fs::exists(*envoi)) << nom;
  }
  // Stored as 1000 x 1920 with orientation 6, so the upright preview swaps the sides.
  EXPECT_EQ(sonder(cache_ / "tournee.jpg.apercu"), (Dimensions{1920, 1000}));
  // 1000 x 1920 / 1921 is 999.48, rounded to 999.
  EXPECT_EQ(sonder(cache_ / "pixel.jpg.apercu"), (Dimensions{1920, 999}));
}

TEST_F(Envoi, ApercuReutiliseTantQuIlEstFrais) {
  const fs::path source = photo("p.jpg", 2400, 100, 700000), apercu = cache_ / "p.jpg.apercu";
  const auto date = fs::last_write_time(source);
  // Not an image on purpose: reading the same text back proves that the preview was not rebuilt.
  ecrire_fichier(apercu, "ancien");
  // Equal dates count as fresh.
  fs::last_write_time(apercu, date);
  EXPECT_EQ(envoyer("p.jpg"), apercu);
  EXPECT_EQ(lire_fichier(apercu), "ancien");

  // Replaced by an older file: the preview stays.
  fs::last_write_time(source, date - std::chrono::hours(1));
  EXPECT_EQ(envoyer("p.jpg"), apercu);
  EXPECT_EQ(lire_fichier(apercu), "ancien");

  // Rewritten after the preview: a new one is made.
  fs::last_write_time(source, date + std::chrono::seconds(1));
  EXPECT_EQ(envoyer("p.jpg"), apercu);
  // 2400 x 100 scaled by 0.8 gives 1920 x 80.
  EXPECT_EQ(sonder(apercu), (Dimensions{1920, 80}));
}

TEST_F(Envoi, PhotoIlisibleNiEnvoyeeNiApercu) {
  // Starts like a JPEG but holds no picture, so it can be neither sent nor reduced.
  ecrire_fichier(album_ / "casse.jpg", "\xFF\xD8\xFF pas plus");
  EXPECT_FALSE(envoyer("casse.jpg"));
  EXPECT_TRUE(fs::is_empty(cache_));
}

// Two requests at once for one photo: one preview, and both get it.
TEST_F(Envoi, DemandesSimultanees) {
  // 700000 bytes is over ORIGINAL_MAX, which forces both requests to the preview.
  photo("p.jpg", 2400, 200, 700000);
  std::optional<fs::path> a, b;
  std::thread t([&] { a = envoyer("p.jpg"); });
  b = envoyer("p.jpg");
  t.join();
  EXPECT_EQ(a, cache_ / "p.jpg.apercu");
  EXPECT_EQ(a, b);
  // A single entry also shows that no working file is left in the cache.
  EXPECT_EQ(std::distance(fs::directory_iterator(cache_), {}), 1);
}

}  // namespace
}  // namespace qw
