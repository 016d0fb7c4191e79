// Code points of UTF-8 text, for the few places of the module that count or cut characters.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace qovi::db::affectation {

inline bool suite_utf8(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

inline std::size_t caracteres(std::string_view texte) {
  return static_cast<std::size_t>(
      std::count_if(texte.begin(), texte.end(), [](char c) { return !suite_utf8(c); }));
}

// The first character, empty for an empty text.
inline std::string premier_caractere(std::string_view texte) {
  std::size_t n = texte.empty() ? 0 : 1;
  while (n < texte.size() && suite_utf8(texte[n])) ++n;
  return std::string(texte.substr(0, n));
}

}  // namespace qovi::db::affectation
