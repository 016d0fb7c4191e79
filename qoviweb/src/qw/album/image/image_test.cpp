/*
 * Checks reduced sizes, the eight orientations and area averaging on pictures small enough to
 * verify by hand. Inputs are generated pixel by pixel, and the expected results are written out in
 * tables. The orientation table also includes a value outside 1 to 8.
 */
#include "album/image/image.h"

#include <gtest/gtest.h>

#include "album/image/images_essai.h"

namespace qw {
namespace {

TEST(DimensionsReduites, CoteLePlusLongRameneAuMaximum) {
  struct Cas {
    Dimensions avant, apres;
  };
  // Exact halves go to the even neighbour: 1001 / 2 = 500.5 gives 500, while 1003 / 2 = 501.5
  // gives 502.
  const Cas cas[] = {
      {{4000, 3000}, {1920, 1440}}, {{3000, 4000}, {1440, 1920}}, {{3840, 1001}, {1920, 500}},
      {{3840, 1003}, {1920, 502}},  {{5000, 1}, {1920, 1}},       {{1920, 1080}, {1920, 1080}},
      {{10, 10}, {10, 10}},
  };
  for (const auto& c : cas) EXPECT_EQ(dimensions_reduites(c.avant, 1920), c.apres) << c.avant.largeur;
}

// A 3 x 2 picture whose pixels are numbered 0..5 row by row; each orientation tells where they must go.
TEST(Redresser, ChaqueOrientationMetLaPhotoDebout) {
  struct Cas {
    int o;
    int largeur;
    std::vector<int> attendu;
  };
  // Orientation 6 reads as rows 3 0, 4 1, 5 2: the left column, taken upwards, becomes the top
  // row.
  const Cas cas[] = {
      {1, 3, {0, 1, 2, 3, 4, 5}}, {2, 3, {2, 1, 0, 5, 4, 3}}, {3, 3, {5, 4, 3, 2, 1, 0}},
      {4, 3, {3, 4, 5, 0, 1, 2}}, {5, 2, {0, 3, 1, 4, 2, 5}}, {6, 2, {3, 0, 4, 1, 5, 2}},
      {7, 2, {5, 2, 4, 1, 3, 0}}, {8, 2, {2, 5, 1, 4, 0, 3}}, {9, 3, {0, 1, 2, 3, 4, 5}},
  };
  for (const auto& c : cas) {
    // Rebuilt for each case because _redresser takes the image over.
    Image img = essai::motif(3, 2, 3, [](int x, int y, std::uint8_t* p) { p[0] = p[1] = p[2] = y * 3 + x; });
    const Image r = _redresser(std::move(img), c.o);
    ASSERT_EQ(r.largeur, c.largeur) << c.o;
    std::vector<int> vu;
    for (int y = 0; y < r.hauteur; ++y)
      for (int x = 0; x < r.largeur; ++x) vu.push_back(r.pixel(x, y)[0]);
    EXPECT_EQ(vu, c.attendu) << "orientation " << c.o;
  }
}

TEST(Redimensionner, MoyenneLesSurfacesCouvertes) {
  // Columns alternate 100 and 200, so each target pixel averages a 2 x 2 block to 150, while the
  // constant alpha must stay exactly 255.
  const Image source = essai::motif(4, 2, 4, [](int x, int, std::uint8_t* p) {
    p[0] = x % 2 ? 200 : 100;
    p[1] = p[2] = 0;
    p[3] = 255;
  });
  const Image r = redimensionner(source, {2, 1});
  ASSERT_EQ(r.largeur, 2);
  ASSERT_EQ(r.hauteur, 1);
  EXPECT_EQ(r.pixel(0, 0)[0], 150);
  EXPECT_EQ(r.pixel(1, 0)[0], 150);
  EXPECT_EQ(r.pixel(1, 0)[3], 255);
}

}  // namespace
}  // namespace qw
