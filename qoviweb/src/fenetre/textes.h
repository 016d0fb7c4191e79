// Joining texts for the window's lines.
#pragma once

#include <string>
#include <vector>

namespace qw::fenetre {

inline std::string joindre(const std::vector<std::string>& morceaux, const std::string& separateur) {
  std::string texte;
  for (const auto& m : morceaux) texte += (texte.empty() && &m == &morceaux.front() ? "" : separateur) + m;
  return texte;
}

}  // namespace qw::fenetre
