#pragma once
// The Dutch oracle corpus of the engine, as the tests of this package read it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace tolvane::test {

namespace fs = std::filesystem;

inline const fs::path corpus = fs::path(REPO_ROOT) / "matchloom/testdata/oracle/dutch";

struct CasOracle {
  std::string nom;
  int rondes_totales = 0;
  int rondes_jouees = 0;
  fs::path trf() const { return corpus / (nom + ".trf"); }
  fs::path paires() const { return corpus / (nom + ".pairs"); }
};

inline std::string lire(const fs::path& chemin) {
  std::ifstream in(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every case of index.tsv, in its order.
inline std::vector<CasOracle> cas_oracle() {
  std::vector<CasOracle> out;
  std::istringstream index(lire(corpus / "index.tsv"));
  std::string ligne;
  std::getline(index, ligne);
  while (std::getline(index, ligne)) {
    std::istringstream champs(ligne);
    CasOracle c;
    int joueurs = 0;
    champs >> c.nom >> joueurs >> c.rondes_totales >> c.rondes_jouees;
    if (!c.nom.empty()) out.push_back(c);
  }
  return out;
}

// Slices of the corpus, so that the slow corpus tests run side by side as separate tests.
inline constexpr int nombre_tranches = 12;

inline std::vector<CasOracle> tranche(int i) {
  const auto tous = cas_oracle();
  const std::size_t taille = (tous.size() + nombre_tranches - 1) / nombre_tranches;
  const std::size_t debut = std::min(tous.size(), taille * static_cast<std::size_t>(i));
  const std::size_t fin = std::min(tous.size(), debut + taille);
  return {tous.begin() + static_cast<std::ptrdiff_t>(debut), tous.begin() + static_cast<std::ptrdiff_t>(fin)};
}

}  // namespace tolvane::test
