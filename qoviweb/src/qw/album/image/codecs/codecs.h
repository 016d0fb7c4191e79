// Reading and writing photos as JPEG, PNG and WebP, with the size read from the header before decoding.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "album/image/image.h"

namespace qw {

// Declared pixels above which an image is refused before any decoding (a 100-megapixel camera fits).
inline constexpr std::uint64_t PIXELS_MAX = 100'000'000;
// A file read whole (WebP) is refused beyond this size.
inline constexpr std::uintmax_t FICHIER_MAX = 128u << 20;
// Working memory the JPEG decoder may take besides the picture (progressive coefficients).
inline constexpr long JPEG_MEMOIRE_MAX = 128L << 20;

// A photo that cannot be decoded or a preview that cannot be written.
class ErreurImage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Format { inconnu, jpeg, png, webp };

struct FermeFichier {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using Fichier = std::unique_ptr<std::FILE, FermeFichier>;
Fichier ouvrir(const std::filesystem::path& chemin, const char* mode);

// Format told by the first bytes; the name of the file is not trusted.
Format format_image(std::FILE* f);

// Header only: width and height as stored. Throws ErreurImage.
Dimensions sonder(const std::filesystem::path& chemin);

// Whole picture as stored (not turned). A JPEG may come decoded at 1/2, 1/4 or 1/8 of its size when its
// larger side stays at least cote_min; 0 keeps the full size. Throws ErreurImage.
Image charger(const std::filesystem::path& chemin, int cote_min = 0);

void enregistrer_jpeg(const Image& img, std::FILE* f, int qualite);
void enregistrer_png(const Image& img, std::FILE* f);

// Per format, the file positioned at its start.
Dimensions sonder_jpeg(std::FILE* f);
Image charger_jpeg(std::FILE* f, int cote_min);
Dimensions sonder_png(std::FILE* f);
Image charger_png(std::FILE* f);
Dimensions sonder_webp(std::FILE* f);
Image charger_webp(std::FILE* f);

// Refuses a declared size before the decoder allocates for it.
void verifier_dimensions(std::uint64_t largeur, std::uint64_t hauteur);

}  // namespace qw
