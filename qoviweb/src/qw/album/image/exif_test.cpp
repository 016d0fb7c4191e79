/*
 * Checks the orientation reader on JPEGs assembled from byte strings, then on files. Small segment
 * constants are joined with generated Exif blocks, and tables pair each input with the orientation
 * expected. The cases cover both byte orders, damaged lengths and offsets, the limit on bytes
 * searched, a missing file and a JPEG from an encoder.
 */
#include "album/image/exif.h"

#include <gtest/gtest.h>

#include "album/image/images_essai.h"
#include "fichier/test_outils.h"

namespace qw {
namespace {

using namespace essai;

const std::string SOI = "\xFF\xD8";
// Length 2 covers only the length field itself, so the segment has no content.
const std::string SOS = "\xFF\xDA" + gros_bout16(2);
// Length 5 is the field's two bytes plus "abc".
const std::string COM = "\xFF\xFE" + gros_bout16(5) + "abc";

struct Cas {
  const char* titre;
  std::string donnees;
  int attendu;
};

TEST(Orientation, LitLeBlocExifDesDeuxBoutismes) {
  // A block placed after the start of scan must be ignored, and the values 0 and 9, just outside 1
  // to 8, must fall back to 1.
  const Cas cas[] = {
      {"petit-boutiste", SOI + segment_exif(tiff_orientation(6, false)) + SOS, 6},
      {"gros-boutiste", SOI + segment_exif(tiff_orientation(6, true)) + SOS, 6},
      {"après un commentaire", SOI + COM + segment_exif(tiff_orientation(8, true)), 8},
      {"valeur 0", SOI + segment_exif(tiff_orientation(0, false)), 1},
      {"valeur 9", SOI + segment_exif(tiff_orientation(9, false)), 1},
      {"sans Exif", SOI + COM + SOS, 1},
      {"début de l'image avant l'Exif", SOI + SOS + segment_exif(tiff_orientation(6, false)), 1},
      {"PNG", "\x89PNG\r\n\x1A\n" + segment_exif(tiff_orientation(6, false)), 1},
      {"vide", "", 1},
  };
  for (const auto& c : cas) EXPECT_EQ(orientation_jpeg(c.donnees), c.attendu) << c.titre;
}

// Damaged or hostile blocks: each must give 1 quickly, never read outside the buffer.
TEST(Orientation, BlocsHostiles) {
  // The explicit length keeps the two zero bytes that a C string would drop.
  const std::string exif = std::string("Exif\0\0", 6);
  std::string boucle = SOI;
  // With a zero length the walk moves from 2 to 4, lands on the length bytes rather than a marker,
  // and stops.
  for (int i = 0; i < 1000; ++i) boucle += "\xFF\xFE" + gros_bout16(0);
  // Announces 65535 entries and holds none, so the walk must end at the buffer and not at the
  // count.
  const std::string entrees_sans_fin = octets("II*\0\x08\0\0\0\xFF\xFF");
  std::string orientation_tardive = tiff_orientation(6, false);
  // Overwrites the entry count of a directory at offset 8, leaving its real entry in place.
  orientation_tardive[8] = '\xFF', orientation_tardive[9] = '\xFF';
  // In the case of length 2, the segment ends before its own signature does, so the TIFF slice is
  // empty although valid data follows.
  const Cas cas[] = {
      {"segment de longueur nulle répété", boucle, 1},
      {"longueur au-delà du fichier", SOI + "\xFF\xE1\xFF\xFF" + exif + "II", 1},
      {"Exif coupé dans sa signature", SOI + octets("\xFF\xE1\x00\x08") + "Exi", 1},
      {"TIFF coupé après l'ordre des octets", SOI + segment_exif("MM"), 1},
      {"répertoire à 4 Go", SOI + segment_exif(octets("II*\0\xFF\xFF\xFF\xFF")), 1},
      {"65535 entrées annoncées", SOI + segment_exif(entrees_sans_fin), 1},
      {"entrée coupée avant sa valeur", SOI + segment_exif(tiff_orientation(6, false).substr(0, 16)), 1},
      {"longueur plus courte que l'en-tête",
       SOI + octets("\xFF\xE1\x00\x02") + exif + tiff_orientation(6, false), 1},
      {"octet hors marqueur", SOI + octets("\x00\x00\x00\x00"), 1},
  };
  for (const auto& c : cas) EXPECT_EQ(orientation_jpeg(c.donnees), c.attendu) << c.titre;
  // A count too large for the data still finds an Orientation entry that is there.
  EXPECT_EQ(_orientation_tiff(orientation_tardive), 6);
}

TEST(Orientation, NeCherchePasAuDelaDes128PremiersKio) {
  std::string remplissage;
  // Each comment segment takes 60004 bytes, so three are added, 180012 bytes in all, and the Exif
  // block starts beyond the 131072 bytes searched.
  while (remplissage.size() < EXIF_OCTETS_MAX)
    remplissage += "\xFF\xFE" + gros_bout16(60002) + std::string(60000, 'x');
  EXPECT_EQ(orientation_jpeg(SOI + remplissage + segment_exif(tiff_orientation(6, false))), 1);
  // The same block after a short comment is found, so the distance alone explains the 1 above.
  EXPECT_EQ(orientation_jpeg(SOI + COM + segment_exif(tiff_orientation(6, false))), 6);
}

TEST(Orientation, FichierManquantOuPhotoReelle) {
  qovi::db::test::DossierTemporaire dossier;
  EXPECT_EQ(orientation(dossier / "absent.jpg"), 1);
  jpeg_oriente(motif(16, 8, 3, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 9; }), 3,
               dossier / "a.jpg");
  // Goes through the file-reading path, with a value other than the fallback 1.
  EXPECT_EQ(orientation(dossier / "a.jpg"), 3);
}

}  // namespace
}  // namespace qw
