// Rating bands and the counting of a distribution, for the statistics page.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "reference/referentiel.h"

namespace qovi::db {

// The rating-type letter's label.
inline const Table& TYPES_ELO = ELO_TYPES;
// Band n holds the ratings above bound n-1 up to bound n; band 0 the unrated (no type, or "E"), band 11
// above 10000.
inline constexpr std::array<int, 11> TRANCHES_ELO = {0,    1000, 1200, 1400, 1600, 1800,
                                                     2000, 2200, 2400, 2600, 10000};
// Pixels of the bar that stands for all the players counted in a distribution.
inline constexpr int LARGEUR_BARRE = 400;

int _tranche_elo(std::string_view type_elo, long long valeur);
std::string _libelle_tranche(int n);

// (key, count) pairs, one per distinct non-empty key.
using Repartition = std::vector<std::pair<std::string, int>>;
// "compteur": by decreasing count; "nom": by decreasing key; a list: its keys first, in its order.
using TriRepartition = std::variant<std::string, std::vector<std::string>>;
Repartition _repartition(const std::vector<std::string>& cles, const TriRepartition& tri);

// Halves go to the even integer, as the statistics round.
long long arrondi_pair(double x);

}  // namespace qovi::db
