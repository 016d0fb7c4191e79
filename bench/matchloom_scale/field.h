#pragma once
// Large Swiss fields for the pairing benchmark: players, then a few rounds paired by a plain fold within
// score groups (not by the engine, which would make a 5,000-player field as slow to build as to pair),
// with results drawn from the rating gap, some draws, forfeits and half-point byes. The same seed gives
// the same field on any machine.
#include <cstdint>
#include <string>
#include <string_view>

#include "tournament.h"

namespace matchloom::bench {

// Folded: the plain fold above. Dutch: the engine's own generator pairs the played rounds with the Dutch
// pairer and draws their results (30% draws, a forfeit in twenty games, a half-point bye or a retirement
// in a hundred), as a real event's first rounds are; slower to build, harder to pair.
enum class FieldKind { Folded, Dutch };

struct FieldPlan {
  int Players = 1000;
  int PlayedRounds = 2;
  std::uint64_t Seed = 1;
  FieldKind Kind = FieldKind::Folded;
};

// The folded field after the played rounds, ready for the Dutch pairer to pair the next one (of nine).
TournamentState GenerateField(const FieldPlan& plan);

// A Dutch plan's field as TRF text: built once and kept, since its rounds take as long as the one timed.
std::string DutchFieldText(const FieldPlan& plan);
// The field of that text, ready for the Dutch pairer to pair the next round.
TournamentState DutchFieldState(std::string_view text);

}  // namespace matchloom::bench
