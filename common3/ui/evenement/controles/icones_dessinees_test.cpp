// The drawn icons: square, transparent where nothing is drawn, the eye's bar only along its diagonal.
#include "evenement/controles/icones_dessinees.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <functional>

#include "essai/essai_ui.h"

namespace common3::ui {
namespace {

// Starts the toolkit before each test, since bitmaps and the stock colours need it.
struct IconesDessinees : ::testing::Test {
  void SetUp() override { essai::demarrer(); }
};

TEST_F(IconesDessinees, CarreesEtTransparentesAuCoin) {
  // The lambdas give the four drawings one signature taking only the size, with black wherever a
  // colour is needed.
  const std::vector<std::pair<const char*, std::function<wxBitmap(int)>>> fabriques{
      {"eclair", [](int t) { return icone_eclair(t); }},
      {"oeil", [](int t) { return icone_oeil(t, false, *wxBLACK); }},
      {"oeil barre", [](int t) { return icone_oeil(t, true, *wxBLACK); }},
      {"reprise", [](int t) { return icone_reprise(t, *wxBLACK); }}};
  for (const auto& [nom, fabrique] : fabriques) {
    for (const int taille : {16, 24, 32}) {
      SCOPED_TRACE(std::string(nom) + " " + std::to_string(taille));
      const wxBitmap b = fabrique(taille);
      // Fatal, as is the alpha check below: the reads that follow need a valid image with an alpha
      // channel.
      ASSERT_TRUE(b.IsOk());
      EXPECT_EQ(b.GetSize(), wxSize(taille, taille));
      const wxImage image = b.ConvertToImage();
      ASSERT_TRUE(image.HasAlpha());
      EXPECT_EQ(image.GetAlpha(0, 0), 0);
      int couverts = 0;
      for (int y = 0; y < taille; ++y)
        for (int x = 0; x < taille; ++x) couverts += image.GetAlpha(x, y) > 0;
      // More covered pixels than one row holds, so a blank or nearly blank icon fails: at size 16
      // at least 17 are needed.
      EXPECT_GT(couverts, taille);
    }
  }
}

TEST_F(IconesDessinees, EclairJauneEtOrange) {
  const wxImage image = icone_eclair(32).ConvertToImage();
  // Inside the bolt, on the 16-unit grid at (8, 7.5): the yellow fill.
  EXPECT_EQ(image.GetRed(16, 15), 255);
  EXPECT_EQ(image.GetGreen(16, 15), 210);
  EXPECT_EQ(image.GetBlue(16, 15), 0);
}

TEST_F(IconesDessinees, LaBarreNeChangeQueSaDiagonale) {
  const int t = 32;
  const wxImage ouvert = icone_oeil(t, false, *wxBLACK).ConvertToImage();
  const wxImage barre = icone_oeil(t, true, *wxBLACK).ConvertToImage();
  int differents = 0;
  for (int y = 0; y < t; ++y) {
    for (int x = 0; x < t; ++x) {
      // Both eyes are black, so comparing alpha is enough to find what the bar added.
      if (ouvert.GetAlpha(x, y) == barre.GetAlpha(x, y)) continue;
      ++differents;
      // Distance to the line from (0.15 t, 0.88 t) to (0.85 t, 0.12 t).
      const double dx = 0.7 * t, dy = -0.76 * t;
      // Adding 0.5 measures from the pixel's centre. The cross product divided by the line's
      // length is the distance to the line.
      const double px = x + 0.5 - 0.15 * t, py = y + 0.5 - 0.88 * t;
      // At 32 pixels the bar is 32 / 9, about 3.6 wide, so 1.8 on either side; 3.0 leaves room for
      // smoothed edges.
      EXPECT_LT(std::abs(px * dy - py * dx) / std::hypot(dx, dy), 3.0) << x << "," << y;
    }
  }
  // Without this, a bar that was not drawn at all would pass the loop.
  EXPECT_GT(differents, 0);
}

}  // namespace
}  // namespace common3::ui
