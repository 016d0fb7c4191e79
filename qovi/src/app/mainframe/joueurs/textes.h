// The texts the player operations share: lists shown in a question or a refusal box, and counts.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace qovi::app::mainframe::joueurs {

// Lines of a question before the rest is only counted.
inline constexpr std::size_t LIGNES_QUESTION = 15;

inline std::string joindre(const std::vector<std::string>& lignes) {
  std::string texte;
  for (std::size_t i = 0; i < lignes.size(); ++i) texte += (i ? "\n" : "") + lignes[i];
  return texte;
}

// The first LIGNES_QUESTION lines, then "... et N autres" for those left out.
inline std::string liste_limitee(const std::vector<std::string>& lignes) {
  const std::size_t n = std::min(lignes.size(), LIGNES_QUESTION);
  std::string texte = joindre(std::vector<std::string>(lignes.begin(), lignes.begin() + n));
  if (lignes.size() > LIGNES_QUESTION) texte += fmt::format("\n... et {} autres", lignes.size() - n);
  return texte;
}

// "s" past one.
inline const char* pluriel(int n) { return n > 1 ? "s" : ""; }

}  // namespace qovi::app::mainframe::joueurs
