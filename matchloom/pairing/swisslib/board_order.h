#pragma once
// The order of boards: higher score groups first.
#include <cstdint>

#include "pairing/swisslib/player.h"

namespace matchloom::swisslib {

struct BoardParticipant {
  double Score = 0;
  std::int64_t TPN = 0;
};

// Score = PairingScore, TPN = the effective pairing number.
BoardParticipant BoardPlayer(const PlayerState& p);

// Whether the board of pair (a, b) comes before the board of pair (c, d).
bool BoardBefore(const BoardParticipant& a, const BoardParticipant& b, const BoardParticipant& c,
                 const BoardParticipant& d);

}  // namespace matchloom::swisslib
