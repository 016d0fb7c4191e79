/*
 * Checks the order of whole folder listings, then the shape of the keys behind it. Each listing
 * gives the names as found and the order expected after sorting, including ties that must stay as
 * they were.
 */
#include "album/image/ordre_naturel.h"

#include <gtest/gtest.h>

namespace qw {
namespace {

TEST(OrdreNaturel, ExemplesDeListes) {
  struct Cas {
    std::vector<std::string> dossier, attendu;
  };
  const Cas cas[] = {
      {{"10.jpg", "2.jpg", "1.JPG"}, {"1.JPG", "2.jpg", "10.jpg"}},
      {{"img_10.jpg", "IMG_2.JPG"}, {"IMG_2.JPG", "img_10.jpg"}},
      {{"photo1.jpg", "photo01.jpg"}, {"photo1.jpg", "photo01.jpg"}},
      {{"photo01.jpg", "photo1.jpg"}, {"photo01.jpg", "photo1.jpg"}},
      {{"a.jpg", "_x.jpg", "!.jpg", "1.jpg"}, {"1.jpg", "!.jpg", "_x.jpg", "a.jpg"}},
      {{"a10b10.png", "a10b2.png", "a9.png"}, {"a9.png", "a10b2.png", "a10b10.png"}},
      {{"b.jpg", "A.jpg", "Été.jpg", "ete.jpg"}, {"A.jpg", "b.jpg", "ete.jpg", "Été.jpg"}},
      // Arabic-Indic and full-width digits count by their value; a number of any length.
      {{"p١٠.jpg", "p٢.jpg"}, {"p٢.jpg", "p١٠.jpg"}},
      {{"x１０.jpg", "x9.jpg"}, {"x9.jpg", "x１０.jpg"}},
      {{"n100000000000000000000001.jpg", "n99999999999999999999999.jpg"},
       {"n99999999999999999999999.jpg", "n100000000000000000000001.jpg"}},
      {{"ab.jpg", "a.jpg"}, {"a.jpg", "ab.jpg"}},
  };
  for (const auto& c : cas) {
    // Sorts a copy, so that the case itself still names the failure.
    auto noms = c.dossier;
    trier_naturel(noms);
    EXPECT_EQ(noms, c.attendu) << c.dossier.front();
  }
}

TEST(OrdreNaturel, CleAlterneTexteEtNombre) {
  // The pieces are "a", "7" and "b": case and leading zeros are gone.
  EXPECT_EQ(cle_naturelle("A007b").size(), 3u);
  EXPECT_EQ(cle_naturelle("A007b")[1].nombre, "7");
  EXPECT_EQ(cle_naturelle("12")[0].texte, U"");
  // Zero loses its only digit too, so "x0" and "x00" have equal keys.
  EXPECT_EQ(cle_naturelle("x0")[1].nombre, "");
}

}  // namespace
}  // namespace qw
