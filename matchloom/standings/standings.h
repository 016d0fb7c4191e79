#pragma once

// The standings builder: scores, tie-break values, shared ranks and game counts of every player.

#include <memory>
#include <string>
#include <vector>

#include "tournament.h"

namespace matchloom::standings {

// Resolves the tie-breaker IDs (Error "standings: unknown tiebreaker: %q" for the first unknown one), then
// builds the standings.
std::vector<Standing> BuildByID(const Context& ctx, const TournamentState* state, Scorer* scorer,
                                const std::vector<std::string>& tiebreakerIDs);

// Rows in standings order; tied players share a rank (1, 1, 3). Throws Error "standings: ..." on failure.
std::vector<Standing> Build(const Context& ctx, const TournamentState* state, Scorer* scorer,
                            const std::vector<std::unique_ptr<TieBreaker>>& tiebreakers);

}  // namespace matchloom::standings
