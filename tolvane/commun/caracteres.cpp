/*
 * Converts text between UTF-8 and one byte per character, for a single string or through a whole
 * JSON tree. parcourir walks the bytes and has caractere decode what is not ASCII;
 * un_octet_par_caractere narrows what it reports, while latin1_vers_utf8 widens each byte through
 * utf8. Undecodable bytes raise no error and pass through one at a time. Narrowing loses
 * information, as different characters above U+00FF all become "?".
 */
#include "commun/caracteres.h"

#include <cstdint>

namespace tolvane {

namespace {

// Length and code point of the UTF-8 character at `i`, or 0 when the bytes there are not one.
std::size_t caractere(std::string_view s, std::size_t i, std::uint32_t& code) {
  const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = octet(i);
  std::size_t n = 0;
  // C0 and C1 could only start overlong forms, and F5 upwards would exceed U+10FFFF, so neither
  // counts as a lead byte.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2, code = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3, code = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4, code = c & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((octet(i + k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, which is
    // U+00E9.
    code = (code << 6) | (octet(i + k) & 0x3F);
  }
  const std::uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
  // The table is indexed by length, so E0 80 AF, which decodes to 0x2F, is refused as below 0x800.
  if (code < minimum[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

void utf8(std::uint32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Each character of `texte` in turn: its code point, or the byte itself (code < 0) when the bytes
// there are not UTF-8.
template <typename F>
void parcourir(std::string_view texte, F&& f) {
  for (std::size_t i = 0; i < texte.size();) {
    std::uint32_t code = 0;
    // ASCII skips the decoder and shares the n == 0 path, so it too reaches `f` as a raw byte with
    // code -1.
    const std::size_t n = static_cast<unsigned char>(texte[i]) < 0x80 ? 0 : caractere(texte, i, code);
    if (n == 0) {
      f(-1, static_cast<unsigned char>(texte[i++]));
      continue;
    }
    f(static_cast<long>(code), 0u);
    i += n;
  }
}

template <typename F>
void convertir(nlohmann::ordered_json& j, F&& f) {
  if (j.is_string()) {
    // `f` builds a new string before the assignment replaces the one it was reading.
    j = f(j.get_ref<const std::string&>());
  } else if (j.is_structured()) {
    // Only values are visited; the keys of an object keep their bytes.
    for (auto& v : j) convertir(v, f);
  }
}

}  // namespace

std::string un_octet_par_caractere(std::string_view texte) {
  std::string out;
  out.reserve(texte.size());
  parcourir(texte, [&out](long code, unsigned octet) {
    out += code < 0 ? static_cast<char>(octet) : code < 0x100 ? static_cast<char>(code) : '?';
  });
  return out;
}

std::string latin1_vers_utf8(std::string_view octets) {
  std::string out;
  out.reserve(octets.size());
  // Without the unsigned cast, a byte from 0x80 up would turn into a huge code wherever char is
  // signed.
  for (char c : octets) utf8(static_cast<unsigned char>(c), out);
  return out;
}

void textes_vers_utf8(nlohmann::ordered_json& j) { convertir(j, latin1_vers_utf8); }
void textes_vers_un_octet(nlohmann::ordered_json& j) { convertir(j, un_octet_par_caractere); }

}  // namespace tolvane
