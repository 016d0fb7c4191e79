// Bracket geometry of a cup, from the number of players and the legs setting alone; never stored.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "coupe/coupe.h"

namespace qovi::db::coupe {

inline constexpr int NB_RONDES_COUPE_MAX = 24;

// Smallest power of two at least n (at least 1).
long long places(long long n);
// log2 of places(n), at least 1.
int nb_tours(long long n);
// Rounds of the cup for every player of the file.
int nb_rondes(const Tournoi& t);
// (stage, leg) of a round; leg 1 is the return leg.
std::pair<int, int> tour_de(CheminTournoi t, int ronde);
std::vector<int> rondes_du_tour(CheminTournoi t, int tour);
// Draw numbers from the top place down: the favourite always meets the weakest remaining player.
std::vector<int> ordre_tableau(long long p);
// Why the cup cannot be paired at all, or none.
std::optional<std::string> probleme(const Tournoi& t);
// The third-place match is asked for and the bracket has a semi-final stage; n defaults to the
// number of draw numbers.
bool petite_finale(const Tournoi& t, std::optional<long long> n = std::nullopt);
// Until the rounds of the final are paired.
bool petite_finale_modifiable(const Tournoi& t);

}  // namespace qovi::db::coupe
