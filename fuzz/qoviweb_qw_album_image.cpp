// A photo of an album folder as the companion reads it for a device: its Exif orientation, its size
// from the header, then its preview made as the album makes it. First byte even: the rest is the file;
// odd: a small JPEG made by the album's own encoder (sides from the next two bytes) with the rest as
// the TIFF data of its Exif block.
// The orientation is 1 to 8; the size is read or refused with an image error; a preview made fits the
// side asked for and decodes again, and a refused photo leaves no preview behind.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "album/image/codecs/codecs.h"
#include "album/image/exif.h"
#include "album/image/images_essai.h"
#include "album/image/reduire.h"

namespace fs = std::filesystem;
using namespace qw;

namespace {

constexpr int COTE = 64;

const fs::path& dossier() {
  static const fs::path d = [] {
    std::string modele = (fs::temp_directory_path() / "fuzz-album-XXXXXX").string();
    if (!::mkdtemp(modele.data())) std::abort();
    return fs::path(modele);
  }();
  return d;
}

std::string jpeg_exif(const std::uint8_t* data, std::size_t size) {
  const int largeur = 1 + (size > 0 ? data[0] % 48 : 0);
  const int hauteur = 1 + (size > 1 ? data[1] % 48 : 0);
  const auto chemin = dossier() / "modele.jpg";
  essai::enregistrer(
      essai::motif(largeur, hauteur, 3,
                   [largeur](int x, int, std::uint8_t* p) { essai::rouge_bleu(largeur, x, p); }),
      chemin);
  const std::size_t debut = std::min<std::size_t>(size, 2);
  const std::string tiff(reinterpret_cast<const char*>(data) + debut, size - debut);
  return essai::avec_exif(essai::lire_fichier(chemin), essai::segment_exif(tiff));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > (1u << 20)) return 0;
  const auto photo = dossier() / "photo";
  const auto apercu = dossier() / "apercu.jpg";
  essai::ecrire_fichier(photo, data[0] % 2 ? jpeg_exif(data + 1, size - 1)
                                           : std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  fs::remove(apercu);
  const int o = orientation(photo);
  if (o < 1 || o > 8) std::abort();
  try {
    sonder(photo);
  } catch (const ErreurImage&) {
  }
  if (reduire(photo, apercu, COTE)) {
    const auto d = sonder(apercu);
    if (std::max(d.largeur, d.hauteur) > COTE || std::min(d.largeur, d.hauteur) < 1) std::abort();
    charger(apercu);
  } else if (fs::exists(apercu)) {
    std::abort();
  }
  return 0;
}
