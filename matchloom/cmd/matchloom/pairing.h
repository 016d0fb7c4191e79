#pragma once
// The pairing step shared by pair and check: build the pairer of the state's system and pair the state.
#include <optional>
#include <ostream>

#include "tournament.h"

namespace matchloom::cmd {

// The result, or nothing after writing the error (code 3 for a pairer that cannot be built, 1 for a
// pairing that fails).
std::optional<PairingResult> pairState(const TournamentState& state, std::ostream& err, int& code);

// When the last round holds byes only (no PAB) and nothing is pre-assigned, that round is paired again.
void stageUnpairedRound(TournamentState& state);

// Whether a generated pairing equals a stored round (colours count, board order does not).
bool pairingsMatch(const PairingResult& generated, const RoundData& stored);

}  // namespace matchloom::cmd
