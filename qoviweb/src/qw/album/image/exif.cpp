/*
 * Finds the Exif orientation of a JPEG by walking its segments in the first bytes of the file.
 * orientation loads those bytes, orientation_jpeg looks for the Exif segment, and
 * _orientation_tiff searches the directory inside it. Damaged, absent or out-of-range data ends as
 * 1, meaning upright, so callers have no error to handle.
 */
#include "album/image/exif.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

namespace qw {
namespace {

// Reads stop at the end of the buffer: missing bytes count as absent, never as an error.
std::uint64_t nombre(std::string_view t, std::uint64_t debut, int octets, bool gros_bout) {
  // Bytes 01 12 read big-endian, or 12 01 little-endian, both give 274. Positions are 64-bit, so a
  // 32-bit offset from the file plus a few bytes cannot wrap.
  std::uint64_t n = 0;
  for (int k = 0; k < octets; ++k) {
    const std::uint64_t pos = debut + static_cast<std::uint64_t>(k);
    if (pos >= t.size()) break;
    const std::uint64_t octet = static_cast<unsigned char>(t[pos]);
    n = gros_bout ? (n << 8) | octet : n | (octet << (8 * k));
  }
  return n;
}

// Both ends are bounded here, since substr throws when the start lies past the end. A reversed
// range gives an empty view.
std::string_view tranche(std::string_view t, std::uint64_t debut, std::uint64_t fin) {
  fin = std::min<std::uint64_t>(fin, t.size());
  if (fin <= debut) return {};
  return t.substr(debut, fin - debut);
}

}  // namespace

int _orientation_tiff(std::string_view t) {
  if (t.size() < 2) return 1;
  bool gros_bout = false;
  if (t.substr(0, 2) == "MM") {
    gros_bout = true;
  } else if (t.substr(0, 2) != "II") {
    return 1;
  }
  const std::uint64_t ifd = nombre(t, 4, 4, gros_bout);
  const std::uint64_t n = nombre(t, ifd, 2, gros_bout);
  for (std::uint64_t k = 0; k < n && k < EXIF_ENTREES_MAX; ++k) {
    // A directory is a 2-byte count followed by 12-byte entries: with ifd at 8, entry 1 starts at
    // 22.
    const std::uint64_t e = ifd + 2 + 12 * k;
    // Past the buffer every entry reads as tag 0.
    if (e >= t.size()) break;
    if (nombre(t, e, 2, gros_bout) == 274) {
      // A 16-bit value sits in the first two bytes of the 4-byte value field in either byte order.
      const std::uint64_t o = nombre(t, e + 8, 2, gros_bout);
      return o >= 1 && o <= 8 ? static_cast<int>(o) : 1;
    }
  }
  return 1;
}

int orientation_jpeg(std::string_view d) {
  d = d.substr(0, std::min(d.size(), EXIF_OCTETS_MAX));
  if (d.size() < 2 || static_cast<unsigned char>(d[0]) != 0xFF || static_cast<unsigned char>(d[1]) != 0xD8)
    return 1;
  static constexpr std::string_view EXIF("Exif\0\0", 6);
  std::uint64_t i = 2;
  while (i + 4 <= d.size()) {
    if (static_cast<unsigned char>(d[i]) != 0xFF) return 1;
    const auto marqueur = static_cast<unsigned char>(d[i + 1]);
    // The length counts its own two bytes but not the marker: a 3-byte comment at 2 has length 5,
    // and the next segment starts at 9.
    const std::uint64_t longueur = nombre(d, i + 2, 2, true);
    // TIFF offsets count from just after the signature, so the slice must start at i + 10.
    if (marqueur == 0xE1 && tranche(d, i + 4, i + 10) == EXIF)
      return _orientation_tiff(tranche(d, i + 10, i + 2 + longueur));
    // Compressed data follows a start of scan, so there are no more segments to walk.
    if (marqueur == 0xDA || marqueur == 0xD9) return 1;
    // A zero length still moves past the marker itself.
    i += 2 + longueur;
  }
  return 1;
}

int orientation(const std::filesystem::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  if (!f) return 1;
  std::string donnees(EXIF_OCTETS_MAX, '\0');
  f.read(donnees.data(), static_cast<std::streamsize>(donnees.size()));
  // A file shorter than the buffer sets the stream's fail state, but gcount still tells how much
  // arrived.
  donnees.resize(static_cast<std::size_t>(f.gcount()));
  return orientation_jpeg(donnees);
}

}  // namespace qw
