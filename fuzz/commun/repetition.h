// Inputs that reach the readers' size caps (lines, columns, cells) from a few bytes: a head, a unit
// repeated and a tail, the unit's count taken from the input.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Enough to pass the readers' line and cell caps (100,000 lines, 1,000,000 cells), small enough that an
// input stays within a few seconds under the sanitizers.
inline constexpr std::size_t REPETITIONS_MAX = 150000;
inline constexpr std::size_t TAILLE_REPETEE_MAX = 4u << 20;
inline constexpr char SEPARATEUR_REPETITION = '\x1e';

// `texte`: three bytes of count (big-endian, bounded by REPETITIONS_MAX), then head, unit and tail
// separated by SEPARATEUR_REPETITION; the units repeated take at most `taille_max` bytes.
inline std::string repeter(std::string_view texte, std::size_t taille_max = TAILLE_REPETEE_MAX) {
  if (texte.size() < 3) return std::string(texte);
  const auto octet = [&](std::size_t i) {
    return static_cast<std::size_t>(static_cast<std::uint8_t>(texte[i]));
  };
  const std::size_t n = ((octet(0) << 16) | (octet(1) << 8) | octet(2)) % (REPETITIONS_MAX + 1);
  texte.remove_prefix(3);
  const std::size_t a = std::min(texte.find(SEPARATEUR_REPETITION), texte.size());
  const std::string_view tete = texte.substr(0, a);
  const std::string_view suite = a < texte.size() ? texte.substr(a + 1) : std::string_view();
  const std::size_t b = std::min(suite.find(SEPARATEUR_REPETITION), suite.size());
  const std::string_view unite = suite.substr(0, b);
  const std::string_view queue = b < suite.size() ? suite.substr(b + 1) : std::string_view();
  const std::size_t bornee = unite.empty() ? 0 : std::min(n, taille_max / unite.size());
  std::string r(tete);
  r.reserve(tete.size() + bornee * unite.size() + queue.size());
  for (std::size_t i = 0; i < bornee; ++i) r += unite;
  r += queue;
  return r;
}

}  // namespace fuzz
