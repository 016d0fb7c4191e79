#pragma once
// Byes the arbiter fixed before pairing.
#include <utility>
#include <vector>

#include "tournament.h"

namespace matchloom::swisslib {

// The state to pair (without the players holding a pre-assigned bye) and the pre-assigned byes.
std::pair<TournamentState, std::vector<ByeEntry>> FilterPreAssignedByes(const TournamentState& state);

// Throws Error "player %s is ineligible for pairing-allocated bye under C2 (C.04.3 2.1.2)" for the first
// pre-assigned PAB whose player may not receive one.
void ValidatePreAssignedPAB(const TournamentState& state);

}  // namespace matchloom::swisslib
