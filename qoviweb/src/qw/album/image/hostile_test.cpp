// Hostile files: each must be refused as unreadable, quickly and without a large allocation.
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include "album/image/codecs/codecs.h"
#include "album/image/images_essai.h"
#include "album/image/reduire.h"
#include "fichier/test_outils.h"

namespace qw {
namespace {

using namespace essai;
namespace fs = std::filesystem;

long memoire_max_kio() {
  rusage r{};
  ::getrusage(RUSAGE_SELF, &r);
  // This is the peak of the process, in KiB on Linux, and it never goes down: a difference of two
  // readings shows growth beyond the earlier peak only.
  return r.ru_maxrss;
}

// A well-formed 64 x 64 image, the base the hostile files are cut or patched from.
std::string petite(bool png) {
  // The process id keeps test processes running at the same time from sharing the file.
  const fs::path chemin =
      fs::temp_directory_path() / ("qw-petite-" + std::to_string(::getpid()) + (png ? ".png" : ".jpg"));
  enregistrer(motif(64, 64, 3, [](int x, int y, std::uint8_t* p) { p[0] = p[1] = p[2] = x ^ y; }), chemin,
              png);
  std::string octets = lire_fichier(chemin);
  fs::remove(chemin);
  return octets;
}

void ecrire32(std::string& s, std::size_t pos, std::uint32_t n) {
  // Big-endian, as PNG stores its numbers: k = 0 writes the top byte, with a shift of 24. The four
  // bytes must already exist in s.
  for (int k = 0; k < 4; ++k) s[pos + k] = static_cast<char>(n >> (24 - 8 * k));
}

// Width and height of the JPEG start-of-frame, and optionally its kind (C2: progressive).
std::string jpeg_declare(int l, int h, char sorte = '\xC0') {
  std::string s = petite(false);
  // Relies on the encoder writing a baseline frame, whose marker is FF C0.
  const auto sof = s.find("\xFF\xC0");
  s[sof + 1] = sorte;
  // Marker, length and precision take 5 bytes; the height comes next, before the width.
  s.replace(sof + 5, 2, gros_bout16(h));
  s.replace(sof + 7, 2, gros_bout16(l));
  return s;
}

// Width and height of the PNG header, its checksum made right so that only the size is at fault.
std::string png_declare(std::uint32_t l, std::uint32_t h) {
  std::string s = petite(true);
  // The 8-byte signature, then the chunk's length and type, put the width at 16 and the height at
  // 20.
  ecrire32(s, 16, l);
  ecrire32(s, 20, h);
  // The checksum at 29 covers the 4-byte type and 13 bytes of header data, hence 17 bytes from
  // offset 12.
  ecrire32(s, 29, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(s.data() + 12), 17)));
  return s;
}

std::string webp_sans_perte(int l, int h) {
  // Lossless WebP stores each side minus one in 14 bits: 16000 becomes 15999. Both sides must
  // therefore be 1 to 16384.
  const std::uint32_t bits = static_cast<std::uint32_t>(l - 1) | static_cast<std::uint32_t>(h - 1) << 14;
  // The chunk size of 5 counts the signature byte and the four size bytes. Being odd, it needs the
  // zero byte of padding added at the end.
  std::string corps = octets("VP8L\x05\0\0\0\x2F") +
                      std::string{char(bits), char(bits >> 8), char(bits >> 16), char(bits >> 24)} +
                      std::string(1, '\0');
  // The RIFF size also counts "WEBP": 14 bytes of chunk plus 4 make 18, which fits in the first
  // byte.
  return "RIFF" + std::string{char(corps.size() + 4), 0, 0, 0} + "WEBP" + corps;
}

TEST(ImagesHostiles, RefuseesSansPlanterNiAllouerGros) {
  const std::string jpeg = petite(false), png = petite(true);
  struct Cas {
    const char* titre;
    std::string octets;
  };
  const Cas cas[] = {
      {"vide", ""},
      {"texte", "ceci n'est pas une photo"},
      {"JPEG coupé en deux", jpeg.substr(0, jpeg.size() / 2)},
      {"JPEG coupé dans son en-tête", jpeg.substr(0, 40)},
      {"JPEG de 65000 x 65000", jpeg_declare(65000, 65000)},
      {"JPEG de 9000 x 9000 sans données", jpeg_declare(9000, 9000)},
      {"JPEG progressif de 9000 x 9000", jpeg_declare(9000, 9000, '\xC2')},
      {"JPEG de largeur nulle", jpeg_declare(0, 64)},
      {"JPEG à boucle de segments vides", "\xFF\xD8" + std::string(4000, '\xFF')},
      {"PNG coupé", png.substr(0, png.size() - 20)},
      {"PNG de 2^31 x 2^31", png_declare(0x7FFFFFFF, 0x7FFFFFFF)},
      {"PNG de 100000 x 100000", png_declare(100000, 100000)},
      {"PNG de 9000 x 9000 sans données", png_declare(9000, 9000)},
      {"WebP de 16000 x 16000", webp_sans_perte(16000, 16000)},
      {"WebP sans données", octets("RIFF\x0C\0\0\0WEBPVP8 ")},
      {"GIF", "GIF89a\x01\x00\x01\x00"},
      {"BMP", "BM" + std::string(60, '\0')},
  };
  qovi::db::test::DossierTemporaire dossier;
  const long avant = memoire_max_kio();
  for (const auto& c : cas) {
    // The name ends in .jpg whatever the content, so the extension tells nothing about the real
    // format.
    const fs::path source = dossier / "photo.jpg", cible = dossier / "photo.jpg.apercu";
    ecrire_fichier(source, c.octets);
    EXPECT_FALSE(_petite(source)) << c.titre;
    EXPECT_FALSE(reduire(source, cible)) << c.titre;
    // Only the source may remain: neither a preview nor a partial file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier.chemin()), {}), 1) << c.titre;
  }
  // A 9000 x 9000 RGB picture fills about 232 MiB, so actually writing to such a buffer would
  // break this 64 MiB bound.
  EXPECT_LT(memoire_max_kio() - avant, 64 * 1024);
}

// Guards the test above: if the patched headers were themselves malformed, the files would be
// refused for the wrong reason.
TEST(ImagesHostiles, LesModelesSontLisibles) {
  qovi::db::test::DossierTemporaire dossier;
  for (const bool png : {false, true}) {
    ecrire_fichier(dossier / "p", petite(png));
    EXPECT_EQ(sonder(dossier / "p"), (Dimensions{64, 64}));
  }
  // Probing reports the declared size even though the pixel data cannot fill it.
  ecrire_fichier(dossier / "p", png_declare(9000, 9000));
  EXPECT_EQ(sonder(dossier / "p"), (Dimensions{9000, 9000}));
  ecrire_fichier(dossier / "p", webp_sans_perte(16000, 16000));
  EXPECT_EQ(sonder(dossier / "p"), (Dimensions{16000, 16000}));
}

}  // namespace
}  // namespace qw
