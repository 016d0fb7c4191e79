/*
 * Makes a preview by reading the orientation and stored size, decoding, turning upright, resizing
 * if needed, then saving to a temporary file that is renamed over the target. A semaphore shared
 * by the whole process limits how many threads decode at once.
 */
#include "album/image/reduire.h"

#include <algorithm>
#include <atomic>
#include <semaphore>
#include <system_error>

#include <fmt/format.h>
#include <unistd.h>

#include "album/image/codecs/codecs.h"
#include "album/image/exif.h"

namespace qw {
namespace fs = std::filesystem;

namespace {

std::counting_semaphore<DECODAGES_MAX> decodages(DECODAGES_MAX);
std::atomic<int> en_cours{0};

class Decodage {
 public:
  // Counted after the slot is taken and uncounted before it is given back, so en_cours never
  // exceeds DECODAGES_MAX.
  Decodage() {
    decodages.acquire();
    ++en_cours;
  }
  ~Decodage() {
    --en_cours;
    decodages.release();
  }
  Decodage(const Decodage&) = delete;
  Decodage& operator=(const Decodage&) = delete;
};

// Orientations 5 to 8 swap the sides: a stored 4000x3000 with orientation 6 stands as 3000x4000.
Dimensions redressees(Dimensions d, int o) { return o >= 5 && o <= 8 ? Dimensions{d.hauteur, d.largeur} : d; }

// Upright picture of the wanted size, its target computed from the full stored size.
Image preparer(const fs::path& source, int cote) {
  const int o = orientation(source);
  const Dimensions voulues = dimensions_reduites(redressees(sonder(source), o), cote);
  Image img = _redresser(charger(source, std::max(voulues.largeur, voulues.hauteur)), o);
  if (img.largeur == voulues.largeur && img.hauteur == voulues.hauteur) return img;
  return redimensionner(img, voulues);
}

// Removed on every way out unless it became the preview.
struct Temporaire {
  fs::path chemin;
  bool garde = false;
  explicit Temporaire(fs::path c) : chemin(std::move(c)) {}
  ~Temporaire() {
    std::error_code ec;
    if (!garde) fs::remove(chemin, ec);
  }
  Temporaire(const Temporaire&) = delete;
  Temporaire& operator=(const Temporaire&) = delete;
  void garder() { garde = true; }
};

bool enregistrer(const Image& img, const fs::path& chemin) {
  Fichier f = ouvrir(chemin, "wb");
  if (!f) return false;
  if (img.transparence())
    enregistrer_png(img, f.get());
  else
    enregistrer_jpeg(img, f.get(), QUALITE);
  // Closed by hand because buffered bytes may fail to reach the disk only here, and the Fichier's
  // own closing would not report it.
  return std::fclose(f.release()) == 0;
}

}  // namespace

int decodages_en_cours() { return en_cours.load(); }

fs::path chemin_temporaire(const fs::path& cible) {
  return fs::path(fmt::format("{}.{}.{}.tmp", cible.string(), ::getpid(), ::gettid()));
}

bool reduire(const fs::path& source, const fs::path& cible, int cote) {
  Temporaire temporaire(chemin_temporaire(cible));
  try {
    // The slot covers decoding, resizing and encoding, and is released at the end of the try
    // block, before the rename.
    Decodage decodage;
    if (!enregistrer(preparer(source, cote), temporaire.chemin)) return false;
  } catch (const ErreurImage&) {
    return false;
  }
  std::error_code ec;
  fs::rename(temporaire.chemin, cible, ec);
  if (ec)
    throw std::runtime_error(
        fmt::format("Aperçu impossible à mettre en place ({}) : {}", cible.string(), ec.message()));
  temporaire.garder();
  return true;
}

bool _petite(const fs::path& source) {
  try {
    // An image that is too large is refused before waiting for a slot.
    if (const Dimensions d = sonder(source); std::max(d.largeur, d.hauteur) > COTE_MAX) return false;
    Decodage decodage;
    charger(source);
    return true;
  } catch (const ErreurImage&) {
    return false;
  }
}

}  // namespace qw
