/*
 * Reads digits of any script one code point at a time and rebuilds the number in ASCII, giving up
 * at the first other character.
 */
#include "federation_import/numero.h"

#include "xni/unicode.h"

namespace qovi::forms::federation_import {

std::optional<std::string> numero_ascii(std::string_view texte) {
  if (texte.empty()) return std::nullopt;
  std::string ascii;
  for (std::size_t i = 0; i < texte.size();) {
    // `suivant` advances `i` itself, so the loop has no increment.
    const int chiffre = common3::xni::valeur_chiffre(common3::xni::suivant(texte, i));
    if (chiffre < 0) return std::nullopt;
    ascii += static_cast<char>('0' + chiffre);
  }
  return ascii;
}

}  // namespace qovi::forms::federation_import
