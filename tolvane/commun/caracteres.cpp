#include "commun/caracteres.h"

#include <cstdint>

namespace tolvane {

namespace {

// Length and code point of the UTF-8 character at `i`, or 0 when the bytes there are not one.
std::size_t caractere(std::string_view s, std::size_t i, std::uint32_t& code) {
  const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = octet(i);
  std::size_t n = 0;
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
    code = (code << 6) | (octet(i + k) & 0x3F);
  }
  const std::uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < minimum[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

template <typename F>
void convertir(nlohmann::ordered_json& j, F&& f) {
  if (j.is_string()) {
    j = f(j.get_ref<const std::string&>());
  } else if (j.is_structured()) {
    for (auto& v : j) convertir(v, f);
  }
}

}  // namespace

std::string un_octet_par_caractere(std::string_view texte) {
  std::string out;
  out.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size();) {
    std::uint32_t code = 0;
    const std::size_t n = static_cast<unsigned char>(texte[i]) < 0x80 ? 0 : caractere(texte, i, code);
    if (n == 0) {
      out += texte[i++];
      continue;
    }
    out += code < 0x100 ? static_cast<char>(code) : '?';
    i += n;
  }
  return out;
}

std::string latin1_vers_utf8(std::string_view octets) {
  std::string out;
  out.reserve(octets.size());
  for (char c : octets) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

void textes_vers_utf8(nlohmann::ordered_json& j) { convertir(j, latin1_vers_utf8); }
void textes_vers_un_octet(nlohmann::ordered_json& j) { convertir(j, un_octet_par_caractere); }

}  // namespace tolvane
