// Decoded picture in memory and the operations a preview needs: turning upright and reducing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace qw {

// 8-bit RGB or RGBA rows, top to bottom, without padding.
struct Image {
  int largeur = 0;
  int hauteur = 0;
  int canaux = 3;
  // Left uninitialised until decoded: a truncated file then costs address space, not memory.
  std::unique_ptr<std::uint8_t[]> pixels;

  Image() = default;
  Image(int largeur, int hauteur, int canaux);
  std::size_t taille() const {
    return static_cast<std::size_t>(largeur) * static_cast<std::size_t>(hauteur) * canaux;
  }
  std::uint8_t* pixel(int x, int y) const {
    return pixels.get() + (static_cast<std::size_t>(y) * largeur + x) * canaux;
  }
  bool transparence() const { return canaux == 4; }
};

// The picture as seen upright, for an Exif orientation 1 to 8; other values leave it as it is.
Image _redresser(Image img, int o);

struct Dimensions {
  int largeur = 0;
  int hauteur = 0;
  bool operator==(const Dimensions&) const = default;
};

// Size of the image reduced so that its larger side is at most cote; unchanged when it already fits.
Dimensions dimensions_reduites(Dimensions d, int cote);

// Area-averaging resampling: every source pixel counts for the share of it each target pixel covers.
Image redimensionner(const Image& source, Dimensions cible);

}  // namespace qw
