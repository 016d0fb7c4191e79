/*
 * Sorts ratings into bands and counts keys into ordered distributions. A caller turns a rating
 * into a band number, the number into its label, and hands the labels to `_repartition` as keys.
 */
#include "statistiques/repartition.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "reference/referentiel_texte.h"

namespace qovi::db {

// As the prize bands count: a rating without a type is no more counted than an estimated one.
int _tranche_elo(std::string_view type_elo, long long valeur) {
  const std::string type = sans_espaces(type_elo);
  if (type.empty() || type == "E") return 0;
  // The band is the number of bounds strictly below the rating: 1000 exceeds only 0 and falls in
  // band 1, 1001 exceeds 0 and 1000 and falls in band 2. A typed rating of 0 or less gets band 0.
  return static_cast<int>(
      std::count_if(TRANCHES_ELO.begin(), TRANCHES_ELO.end(), [&](int b) { return b < valeur; }));
}

std::string _libelle_tranche(int n) {
  if (n == 0) return "Non Classés";
  if (n >= static_cast<int>(TRANCHES_ELO.size()))
    return "Classement supérieur à " + std::to_string(TRANCHES_ELO.back());
  return "Classement entre " + std::to_string(TRANCHES_ELO[static_cast<std::size_t>(n - 1)]) + " et " +
         std::to_string(TRANCHES_ELO[static_cast<std::size_t>(n)]);
}

Repartition _repartition(const std::vector<std::string>& cles, const TriRepartition& tri) {
  Repartition r;
  std::map<std::string, std::size_t> position;
  for (const auto& c : cles) {
    if (c.empty()) continue;
    // `position` gives the key's index in `r`, so rows stay in order of first appearance until the
    // sort.
    const auto [it, nouveau] = position.try_emplace(c, r.size());
    if (nouveau) r.emplace_back(c, 0);
    ++r[it->second].second;
  }
  const auto par_compte = [](const auto& a, const auto& b) { return a.second > b.second; };
  if (const auto* liste = std::get_if<std::vector<std::string>>(&tri)) {
    const auto rang = [&](const std::string& cle) {
      const auto it = std::find(liste->begin(), liste->end(), cle);
      return static_cast<std::size_t>(it - liste->begin());  // outside the list: its length
    };
    // Stability keeps equal counts in order of first appearance.
    std::stable_sort(r.begin(), r.end(), [&](const auto& a, const auto& b) {
      const std::size_t ra = rang(a.first), rb = rang(b.first);
      if (ra != rb) return ra < rb;
      return ra == liste->size() && par_compte(a, b);
    });
  } else if (std::get<std::string>(tri) == "nom") {
    // For the band labels, decreasing text puts "Non Classés" first, then the highest band down to
    // the lowest.
    std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  } else {
    std::stable_sort(r.begin(), r.end(), par_compte);
  }
  return r;
}

long long arrondi_pair(double x) { return static_cast<long long>(std::nearbyint(x)); }

}  // namespace qovi::db
