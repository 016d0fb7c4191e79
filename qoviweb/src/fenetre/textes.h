// Joining texts for the window's lines.
#pragma once

#include <string>
#include <vector>

namespace qw::fenetre {

inline std::string joindre(const std::vector<std::string>& morceaux, const std::string& separateur) {
  std::string texte;
  for (std::size_t i = 0; i < morceaux.size(); ++i) texte += (i == 0 ? "" : separateur) + morceaux[i];
  return texte;
}

}  // namespace qw::fenetre
