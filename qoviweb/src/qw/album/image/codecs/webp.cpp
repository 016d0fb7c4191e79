/*
 * Reads the size or the pixels of a WebP file, with failures reported as ErreurImage. Probing
 * parses just the first 4096 bytes, while loading takes the whole file into a string, checks the
 * declared size, and then decodes into an Image. Both go through the same header parser, so they
 * agree on what a readable header is.
 */
#include <string>

#include <webp/decode.h>

#include "album/image/codecs/codecs.h"

namespace qw {
namespace {

// WebP decodes from memory: the file is read whole, within FICHIER_MAX.
std::string lire(std::FILE* f, std::size_t maximum) {
  std::string donnees;
  char tampon[65536];
  std::size_t lus;
  while ((lus = std::fread(tampon, 1, sizeof tampon, f)) > 0) {
    // Tested before appending, so the string never grows past maximum; a file of exactly that size
    // passes.
    if (donnees.size() + lus > maximum) throw ErreurImage("Fichier d'image trop gros");
    donnees.append(tampon, lus);
  }
  return donnees;
}

WebPBitstreamFeatures caracteristiques(const std::string& donnees) {
  WebPBitstreamFeatures c{};
  if (WebPGetFeatures(reinterpret_cast<const std::uint8_t*>(donnees.data()), donnees.size(), &c) !=
      VP8_STATUS_OK)
    throw ErreurImage("En-tête WebP illisible");
  return c;
}

}  // namespace

Dimensions sonder_webp(std::FILE* f) {
  // The header lies in the first chunks; the rest of the file is not needed.
  std::string debut(4096, '\0');
  // Shrunk to the bytes really read, so that a short file is not parsed with trailing zeros as if
  // they were data.
  debut.resize(std::fread(debut.data(), 1, debut.size(), f));
  const auto c = caracteristiques(debut);
  return {c.width, c.height};
}

Image charger_webp(std::FILE* f) {
  const std::string donnees = lire(f, FICHIER_MAX);
  const auto c = caracteristiques(donnees);
  // Must come before the Image below, whose allocation follows the declared size.
  verifier_dimensions(static_cast<std::uint64_t>(c.width), static_cast<std::uint64_t>(c.height));
  Image img(c.width, c.height, c.has_alpha ? 4 : 3);
  const auto* source = reinterpret_cast<const std::uint8_t*>(donnees.data());
  // Bytes from one row to the next: 100 RGBA pixels give 400.
  const int pas = c.width * img.canaux;
  const auto* fait = c.has_alpha
                         ? WebPDecodeRGBAInto(source, donnees.size(), img.pixels.get(), img.taille(), pas)
                         : WebPDecodeRGBInto(source, donnees.size(), img.pixels.get(), img.taille(), pas);
  // The decoder returns null on damaged or incomplete data.
  if (!fait) throw ErreurImage("Image WebP illisible");
  return img;
}

}  // namespace qw
