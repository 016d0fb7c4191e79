/*
 * Opens a photo, tells its format from its first bytes and hands the open file to the matching
 * reader, either for its dimensions or for the whole picture. Failures are thrown as ErreurImage,
 * and the file closes itself on every way out.
 */
#include "album/image/codecs/codecs.h"

#include <cstring>

namespace qw {

Fichier ouvrir(const std::filesystem::path& chemin, const char* mode) {
  return Fichier(std::fopen(chemin.c_str(), mode));
}

Format format_image(std::FILE* f) {
  unsigned char t[12] = {};
  const std::size_t lus = std::fread(t, 1, sizeof t, f);
  // The readers expect the file at its start, so the bytes read here are given back.
  std::rewind(f);
  if (lus >= 3 && t[0] == 0xFF && t[1] == 0xD8 && t[2] == 0xFF) return Format::jpeg;
  if (lus >= 8 && std::memcmp(t, "\x89PNG\r\n\x1A\n", 8) == 0) return Format::png;
  if (lus >= 12 && std::memcmp(t, "RIFF", 4) == 0 && std::memcmp(t + 8, "WEBP", 4) == 0) return Format::webp;
  return Format::inconnu;
}

void verifier_dimensions(std::uint64_t largeur, std::uint64_t hauteur) {
  if (largeur == 0 || hauteur == 0) throw ErreurImage("Image vide");
  // Each side is tested before the product, which then stays within 10^16 and cannot overflow.
  // 10000 x 10000 is just accepted, 10001 x 10000 is refused.
  if (largeur > PIXELS_MAX || hauteur > PIXELS_MAX || largeur * hauteur > PIXELS_MAX)
    throw ErreurImage("Image trop grande");
}

namespace {

Fichier ouvrir_image(const std::filesystem::path& chemin, Format& format) {
  Fichier f = ouvrir(chemin, "rb");
  if (!f) throw ErreurImage("Photo illisible");
  format = format_image(f.get());
  if (format == Format::inconnu) throw ErreurImage("Format d'image non pris en charge");
  return f;
}

}  // namespace

Dimensions sonder(const std::filesystem::path& chemin) {
  Format format;
  Fichier f = ouvrir_image(chemin, format);
  switch (format) {
    case Format::jpeg:
      return sonder_jpeg(f.get());
    case Format::png:
      return sonder_png(f.get());
    // Only WebP is left here, as ouvrir_image throws on an unknown format.
    default:
      return sonder_webp(f.get());
  }
}

Image charger(const std::filesystem::path& chemin, int cote_min) {
  Format format;
  Fichier f = ouvrir_image(chemin, format);
  switch (format) {
    case Format::jpeg:
      return charger_jpeg(f.get(), cote_min);
    case Format::png:
      return charger_png(f.get());
    default:
      return charger_webp(f.get());
  }
}

}  // namespace qw
