#pragma once
// Score groups: the players of equal pairing score, highest score first.
#include <vector>

#include "pairing/swisslib/player.h"

namespace matchloom::swisslib {

// The score rounded to 10^-9 (halves away from zero), so that floating-point noise cannot split a group.
double ScoreGroupKey(double score);

struct ScoreGroup {
  double Score = 0;
  std::vector<PlayerState*> Players;  // ascending TPN; owned by the caller's list
};

std::vector<ScoreGroup> BuildScoreGroups(std::vector<PlayerState>& players);

}  // namespace matchloom::swisslib
