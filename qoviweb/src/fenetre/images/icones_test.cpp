// The drawn icons, the light and the QR emblem, pixel by pixel where the drawing matters.
#include "images/icones.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <cstring>
#include <stdexcept>

#include "essai/essai_ui.h"
#include "images/qr.h"

namespace qw::fenetre {
namespace {

struct Pixel {
  unsigned char r, g, b, a;
};

// A bitmap without an alpha channel counts as opaque, 255. Each call converts the whole bitmap,
// which is acceptable for a few probes of small icons.
Pixel pixel(const wxBitmap& bmp, int x, int y) {
  const wxImage image = bmp.ConvertToImage();
  return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y),
          image.HasAlpha() ? image.GetAlpha(x, y) : static_cast<unsigned char>(255)};
}

// The sizes are compared first because memcmp reads the same number of bytes from both buffers.
// wxImage keeps colours, three bytes a pixel, apart from alpha, hence the two comparisons.
bool memes_pixels(const wxBitmap& a, const wxBitmap& b) {
  const wxImage ia = a.ConvertToImage(), ib = b.ConvertToImage();
  if (ia.GetSize() != ib.GetSize()) return false;
  const auto n = static_cast<std::size_t>(ia.GetWidth() * ia.GetHeight());
  if (std::memcmp(ia.GetData(), ib.GetData(), n * 3) != 0) return false;
  return !ia.HasAlpha() || std::memcmp(ia.GetAlpha(), ib.GetAlpha(), n) == 0;
}

class Icones : public ::testing::Test {
 protected:
  void SetUp() override { common3::ui::essai::demarrer(); }
};

TEST_F(Icones, DemarrerEnSeizeEstUnTriangleVertSurFondTransparent) {
  // At 16 pixels the triangle's left edge is at x = 4 and its tip near x = 13.3, y = 8, which puts
  // both corners outside and (7, 8) well inside, away from the darker outline.
  const wxBitmap bmp = icone("demarrer", wxSize(16, 16));
  ASSERT_EQ(bmp.GetSize(), wxSize(16, 16));
  EXPECT_EQ(pixel(bmp, 0, 0).a, 0);
  EXPECT_EQ(pixel(bmp, 15, 15).a, 0);
  EXPECT_EQ(pixel(bmp, 14, 2).a, 0);  // right of the triangle's top
  const Pixel centre = pixel(bmp, 7, 8);
  EXPECT_EQ(centre.a, 255);
  // The tolerance of 2 leaves room for rounding in the rendering.
  EXPECT_NEAR(centre.r, 40, 2);
  EXPECT_NEAR(centre.g, 160, 2);
  EXPECT_NEAR(centre.b, 60, 2);
}

TEST_F(Icones, ArretEtPauseAuxCouleursDeLeurForme) {
  // The square covers 4 to 20 at this size, so (12, 12) is plain fill.
  const Pixel stop = pixel(icone("arreter", wxSize(24, 24)), 12, 12);
  EXPECT_NEAR(stop.r, 200, 2);
  EXPECT_NEAR(stop.g, 40, 2);
  const wxBitmap pause = icone("pause", wxSize(24, 24));
  EXPECT_TRUE(memes_pixels(pause, icone("pause_tournois", wxSize(24, 24))));
  EXPECT_EQ(pixel(pause, 12, 12).a, 0);  // between the bars
  // x = 7 falls in the left bar, which runs from 5.2 to 10.4.
  EXPECT_NEAR(pixel(pause, 7, 12).r, 240, 2);
  // A form name that is neither "play" nor "stop" takes the last branch and must give the same
  // picture as the pause icon.
  EXPECT_TRUE(memes_pixels(_dessin("autre", wxColour(240, 130, 0), wxSize(24, 24)), pause));
}

TEST_F(Icones, VoyantCercleDansSonCadre) {
  const wxBitmap v = voyant(wxColour(30, 180, 60));
  ASSERT_EQ(v.GetSize(), wxSize(14, 14));
  EXPECT_EQ(pixel(v, 0, 0).a, 0);
  EXPECT_EQ(pixel(v, 7, 7).g, 180);
  EXPECT_EQ(pixel(v, 7, 0).a, 0);  // the circle starts at y = 1
  // The size argument sets both sides of the light.
  EXPECT_EQ(voyant(wxColour(1, 2, 3), 10).GetSize(), wxSize(10, 10));
}

TEST_F(Icones, CocheeFondBleuClairSousLesPixelsTransparents) {
  const wxBitmap c = cochee(icone("pause", wxSize(16, 16)));
  ASSERT_EQ(c.GetSize(), wxSize(16, 16));
  // At 16 pixels the bars stop near 6.9 and resume near 9.1, so x = 8 shows the background alone;
  // the exact values hold because that area is a flat opaque fill.
  const Pixel fond = pixel(c, 8, 8);  // between the bars
  EXPECT_EQ(fond.r, 204);
  EXPECT_EQ(fond.g, 228);
  EXPECT_EQ(fond.b, 247);
}

TEST_F(Icones, QrCodeCadreSansMiseALEchelleOuReduit) {
  // "qoviweb": 21 modules, one module of margin on each side, one pixel a module.
  ASSERT_EQ(bitmap_qr("qoviweb", 24, 1).GetSize(), wxSize(23, 23));
  const wxBitmap grand = icone("qrcode", wxSize(24, 24));
  ASSERT_EQ(grand.GetSize(), wxSize(24, 24));
  for (int i = 0; i < 24; ++i) {
    EXPECT_EQ(pixel(grand, 23, i).r, 255) << i;  // the white column added at the right
    EXPECT_EQ(pixel(grand, i, 23).r, 255) << i;
  }
  EXPECT_EQ(pixel(grand, 1, 1).r, 0);  // the finder pattern's corner, right after the margin
  // 23 pixels do not fit in 16: this takes the scaling path instead of the padding one.
  EXPECT_EQ(icone("qrcode", wxSize(16, 16)).GetSize(), wxSize(16, 16));
}

TEST_F(Icones, ParNomStockEtRepli) {
  EXPECT_TRUE(memes_pixels(icone("nouvel_evenement", wxSize(16, 16)), icone("nouveau", wxSize(16, 16))));
  // The size must hold whichever source answers, resource file or stock image; the same goes for
  // the program icon below and its fallback.
  EXPECT_EQ(icone("ouvrir", wxSize(16, 16)).GetSize(), wxSize(16, 16));
  EXPECT_EQ(icone("evenement", wxSize(24, 24)).GetSize(), wxSize(24, 24));
  EXPECT_EQ(icone("qovi", wxSize(24, 24)).GetSize(), wxSize(24, 24));
  // An unknown name passes every special case and fails in the stock table.
  EXPECT_THROW(icone("inconnue"), std::out_of_range);
  const wxBitmap panne = icone_alerte(true), alerte = icone_alerte(false);
  EXPECT_EQ(panne.GetSize(), wxSize(16, 16));
  EXPECT_EQ(alerte.GetSize(), wxSize(16, 16));
  EXPECT_FALSE(memes_pixels(panne, alerte));
}

}  // namespace
}  // namespace qw::fenetre
