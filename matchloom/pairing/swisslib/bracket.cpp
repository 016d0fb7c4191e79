/*
 * Rounds scores to a common key and gathers pointers to the players sharing a key into groups,
 * highest key first.
 */
#include "pairing/swisslib/bracket.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace matchloom::swisslib {

double ScoreGroupKey(double score) {
  constexpr double limit = std::numeric_limits<double>::max() / 1e9;
  // From this limit on, multiplying by 1e9 could overflow to infinity, so the score is returned
  // unrounded.
  if (std::fabs(score) >= limit) return score;
  return std::round(score * 1e9) / 1e9;
}

std::vector<ScoreGroup> BuildScoreGroups(std::vector<PlayerState>& players) {
  std::map<double, ScoreGroup, std::greater<>> byKey;
  for (auto& p : players) {
    const double key = ScoreGroupKey(p.PairingScore);
    auto& g = byKey[key];
    g.Score = key;
    // The pointers stay valid only while the caller's vector is not reallocated.
    g.Players.push_back(&p);
  }
  std::vector<ScoreGroup> groups;
  for (auto& [key, g] : byKey) {
    std::stable_sort(g.Players.begin(), g.Players.end(),
                     [](const PlayerState* a, const PlayerState* b) { return a->TPN < b->TPN; });
    groups.push_back(std::move(g));
  }
  return groups;
}

}  // namespace matchloom::swisslib
