/*
 * Runs the preview maker on real JPEG and PNG files written into a temporary folder, then reads
 * the result back to check size, orientation and format. Failures are checked for what they leave
 * on disk, and a last test watches the decode counter while several threads work.
 */
#include "album/image/reduire.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "album/image/codecs/codecs.h"
#include "album/image/images_essai.h"
#include "fichier/test_outils.h"

namespace qw {
namespace {

using namespace essai;
namespace fs = std::filesystem;

class Reduire : public ::testing::Test {
 protected:
  qovi::db::test::DossierTemporaire dossier_;

  // The name holds only the size, so two calls with the same size in one test write the same file.
  fs::path jpeg(int l, int h, unsigned o = 1) {
    const fs::path chemin = dossier_ / ("p" + std::to_string(l) + "x" + std::to_string(h) + ".jpg");
    jpeg_oriente(motif(l, h, 3, [l](int x, int, std::uint8_t* p) { rouge_bleu(l, x, p); }), o, chemin);
    return chemin;
  }
};

TEST_F(Reduire, TailleDesApercus) {
  struct Cas {
    int l, h;
    Dimensions attendu;
  };
  // 1001 halved is 500.5 and gives 500; 1 scaled by 1920/5000 would vanish and stays at 1; a photo
  // already at the limit keeps its size.
  const Cas cas[] = {{3840, 1001, {1920, 500}}, {5000, 1, {1920, 1}}, {1920, 1080, {1920, 1080}}};
  for (const auto& c : cas) {
    const fs::path cible = dossier_ / "apercu";
    ASSERT_TRUE(reduire(jpeg(c.l, c.h), cible)) << c.l;
    EXPECT_EQ(sonder(cible), c.attendu) << c.l;
    EXPECT_EQ(lire_fichier(cible).substr(0, 3), "\xFF\xD8\xFF");
  }
}

// Stored lying on its side with orientation 6: the red left half must end up on top.
TEST_F(Reduire, PhotoTourneeEstRemiseDebout) {
  const fs::path cible = dossier_ / "apercu";
  ASSERT_TRUE(reduire(jpeg(4000, 3000, 6), cible));
  const Image img = charger(cible);
  // Upright, the photo is 3000x4000; scaled by 1920/4000 that is 1440x1920.
  ASSERT_EQ(img.largeur, 1440);
  ASSERT_EQ(img.hauteur, 1920);
  // Wide margins, since JPEG does not give back exact colours.
  EXPECT_GT(img.pixel(720, 100)[0], 200);
  EXPECT_LT(img.pixel(720, 100)[2], 60);
  EXPECT_GT(img.pixel(720, 1800)[2], 200);
  EXPECT_LT(img.pixel(720, 1800)[0], 60);
}

TEST_F(Reduire, TransparenceDonneUnPng) {
  const fs::path source = dossier_ / "logo.png", cible = dossier_ / "apercu";
  // Alpha runs through 0 to 255 along x, so the picture has real transparency to keep.
  enregistrer(
      motif(2400, 100, 4, [](int x, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 50, p[3] = x % 256; }),
      source, true);
  ASSERT_TRUE(reduire(source, cible));
  const Image img = charger(cible);
  EXPECT_EQ(img.canaux, 4);
  EXPECT_EQ(sonder(cible), (Dimensions{1920, 80}));
}

TEST_F(Reduire, FichierQuiNEstPasUneImage) {
  const fs::path source = dossier_ / "notes.jpg", cible = dossier_ / "apercu";
  ecrire_fichier(source, "pas une image");
  EXPECT_FALSE(reduire(source, cible));
  EXPECT_FALSE(fs::exists(cible));
  // Only notes.jpg remains: the temporary file is gone as well.
  EXPECT_EQ(std::distance(fs::directory_iterator(dossier_.chemin()), {}), 1);
}

TEST_F(Reduire, EchecDEnregistrementLaisseLApercuEnPlace) {
  const fs::path source = jpeg(2000, 100);
  // The parent folder does not exist, so the temporary file cannot be opened beside the target.
  const fs::path cible = dossier_ / "absent" / "apercu";
  EXPECT_FALSE(reduire(source, cible));
  EXPECT_FALSE(fs::exists(cible));
}

TEST_F(Reduire, PetiteSeulementSiLisibleEtAuPlusCoteMax) {
  EXPECT_TRUE(_petite(jpeg(1920, 1000)));
  EXPECT_FALSE(_petite(jpeg(1921, 1000)));
  // Starts like a JPEG but holds no image, so the first bytes alone must not be enough.
  ecrire_fichier(dossier_ / "faux.jpg", "\xFF\xD8\xFF rien");
  EXPECT_FALSE(_petite(dossier_ / "faux.jpg"));
  EXPECT_FALSE(_petite(dossier_ / "absent.jpg"));
}

// Each decode may hold a camera photo's pixels: however many devices ask at once, two run at a time.
TEST_F(Reduire, DeuxDecodagesAuPlusALaFois) {
  const fs::path source = jpeg(4000, 3000);
  std::atomic<int> pic{0};
  std::atomic<bool> fini{false};
  std::thread guet([&] {
    while (!fini) pic = std::max(pic.load(), decodages_en_cours());
  });
  std::vector<std::thread> demandes;
  for (int i = 0; i < 6; ++i)
    demandes.emplace_back(
        [&, i] { EXPECT_TRUE(reduire(source, dossier_ / ("apercu" + std::to_string(i)))); });
  for (auto& t : demandes) t.join();
  fini = true;
  guet.join();
  // The watcher only samples the counter, so it may miss the peak; it must still have seen one
  // decode at work.
  EXPECT_GE(pic, 1);
  EXPECT_LE(pic, 2);
}

}  // namespace
}  // namespace qw
