// Test and benchmark helpers: real JPEG/PNG files made on the spot, Exif blocks spliced in by hand.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "album/image/codecs/codecs.h"
#include "album/image/image.h"

namespace qw::essai {

using Couleur = std::function<void(int x, int y, std::uint8_t* p)>;

inline Image motif(int l, int h, int canaux, const Couleur& couleur) {
  Image img(l, h, canaux);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < l; ++x) couleur(x, y, img.pixel(x, y));
  return img;
}

// Left half red, right half blue: which side ends up where shows how the picture was turned.
inline void rouge_bleu(int l, int x, std::uint8_t* p) {
  const bool gauche = x < l / 2;
  p[0] = gauche ? 255 : 0;
  p[1] = 0;
  p[2] = gauche ? 0 : 255;
}

inline std::string lire_fichier(const std::filesystem::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

inline void ecrire_fichier(const std::filesystem::path& chemin, const std::string& octets) {
  std::ofstream(chemin, std::ios::binary) << octets;
}

inline void enregistrer(const Image& img, const std::filesystem::path& chemin, bool png = false) {
  Fichier f = ouvrir(chemin, "wb");
  if (png)
    enregistrer_png(img, f.get());
  else
    enregistrer_jpeg(img, f.get(), 90);
}

// Bytes of a literal, zeros included.
template <std::size_t N>
std::string octets(const char (&s)[N]) {
  return std::string(s, N - 1);
}

inline std::string gros_bout16(unsigned n) { return {char(n >> 8), char(n & 0xFF)}; }

// TIFF data holding one directory whose only entry is Orientation = o.
inline std::string tiff_orientation(unsigned o, bool gros_bout) {
  auto n16 = [&](unsigned n) {
    return gros_bout ? gros_bout16(n) : std::string{char(n & 0xFF), char(n >> 8)};
  };
  auto n32 = [&](unsigned n) {
    return gros_bout ? n16(n >> 16) + n16(n & 0xFFFF) : n16(n & 0xFFFF) + n16(n >> 16);
  };
  return std::string(gros_bout ? "MM" : "II") + n16(42) + n32(8) + n16(1) + n16(274) + n16(3) + n32(1) +
         n16(o) + n16(0) + n32(0);
}

// APP1 segment carrying the TIFF data t.
inline std::string segment_exif(const std::string& t) {
  return "\xFF\xE1" + gros_bout16(static_cast<unsigned>(t.size() + 8)) + std::string("Exif\0\0", 6) + t;
}

// A JPEG file's bytes with an Exif block placed right after its start marker.
inline std::string avec_exif(const std::string& jpeg, const std::string& segment) {
  return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

inline void jpeg_oriente(const Image& img, unsigned o, const std::filesystem::path& chemin) {
  enregistrer(img, chemin);
  ecrire_fichier(chemin, avec_exif(lire_fichier(chemin), segment_exif(tiff_orientation(o, false))));
}

}  // namespace qw::essai
