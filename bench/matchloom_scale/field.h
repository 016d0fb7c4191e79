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

// Folded: the plain fold above. Generated: the engine's own generator pairs the played rounds with the
// plan's system and draws their results (30% draws, a forfeit in twenty games; it reads the retirement and
// half-point-bye rates but applies neither), as a real event's first rounds are; slower to build, harder
// to pair.
enum class FieldKind { Folded, Generated };

struct FieldPlan {
  int Players = 1000;
  int PlayedRounds = 2;
  std::uint64_t Seed = 1;
  FieldKind Kind = FieldKind::Folded;
  PairingSystem Maker = PairingDutch;  // the system that pairs a generated field's rounds
  int TotalRounds = 9;                 // the generated event's, known to every round's pairer
};

// The folded field after the played rounds, ready for the Dutch pairer to pair the next one (of nine).
TournamentState GenerateField(const FieldPlan& plan);

// A generated plan's field as TRF text: built once and kept, since its rounds take as long as the one
// timed.
std::string GeneratedFieldText(const FieldPlan& plan);
// The field of that text, ready for `system` to pair the next round.
TournamentState GeneratedFieldState(std::string_view text, const PairingSystem& system);

}  // namespace matchloom::bench
