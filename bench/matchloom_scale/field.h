#pragma once
// Large Swiss fields for the pairing benchmark: players, then a few rounds paired by a plain fold within
// score groups (not by the engine, which would make a 5,000-player field as slow to build as to pair),
// with results drawn from the rating gap, some draws, forfeits and half-point byes. The same seed gives
// the same field on any machine.
#include <cstdint>

#include "tournament.h"

namespace matchloom::bench {

struct FieldPlan {
  int Players = 1000;
  int PlayedRounds = 2;
  std::uint64_t Seed = 1;
};

// The field after the played rounds, ready for the Dutch pairer to pair the next one (of nine).
TournamentState GenerateField(const FieldPlan& plan);

}  // namespace matchloom::bench
