/*
 * Decodes one byte at a time into a code point, through a table for 0x80-0x9F and by plain value
 * elsewhere, and appends each as UTF-8.
 */
#include "cp1252.h"

#include <array>

#include "xni/unicode.h"

namespace qw {

namespace {

// Bytes 0x80-0x9F.
constexpr std::array<char32_t, 32> HAUT = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                           0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

}  // namespace

std::string depuis_cp1252(std::string_view octets) {
  std::string r;
  r.reserve(octets.size() + octets.size() / 4);
  for (const char o : octets) {
    // Where char is signed, bytes from 0x80 up would be negative and miss the table test.
    const auto b = static_cast<unsigned char>(o);
    // 0x80 reads HAUT[0], U+20AC; 0xE9 lies past the table and is already its own code point,
    // U+00E9.
    common3::xni::ajouter_utf8(r, b >= 0x80 && b < 0xA0 ? HAUT[b - 0x80] : b);
  }
  return r;
}

}  // namespace qw
