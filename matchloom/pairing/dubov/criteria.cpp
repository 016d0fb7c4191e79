// The absolute criteria of a Dubov pair and the order of the bye candidates.
#include <algorithm>

#include "pairing/dubov/internal.h"

namespace matchloom::dubov {

using namespace swisslib;

// Both orders of a pair end up under one canonical key, so listing the same pair twice, or
// reversed, leaves a single entry.
ForbiddenSet buildForbiddenPairSet(const std::vector<std::pair<std::string, std::string>>& pairs) {
  ForbiddenSet set;
  for (const auto& [a, b] : pairs) set[CanonicalPairKey(a, b)] = true;
  return set;
}

bool C1NoRematches(const PlayerState& a, const PlayerState& b) { return !HasPlayed(a, b); }

// Two preferences clash only when both are absolute, both name a colour and the colours are equal;
// a weaker preference on either side lets the pair through.
bool C3NoAbsoluteColorConflict(const PlayerState& a, const PlayerState& b) {
  const ColorPreference pa = preference(a), pb = preference(b);
  if (pa.AbsolutePreference && pb.AbsolutePreference && pa.Color && pb.Color) return *pa.Color != *pb.Color;
  return true;
}

bool SatisfiesAbsoluteCriteria(const PlayerState& a, const PlayerState& b, const ForbiddenSet& forbidden) {
  if (!C1NoRematches(a, b)) return false;
  if (!C3NoAbsoluteColorConflict(a, b)) return false;
  // An entry whose value is false allows the pair, just as a missing entry does.
  auto it = forbidden.find(CanonicalPairKey(a.ID, b.ID));
  return it == forbidden.end() || !it->second;
}

Players orderedByeCandidates(const Players& players) {
  Players out;
  for (const auto* p : players)
    if (!p->PABIneligible.Any()) out.push_back(p);
  // Lowest score comes first, then more games played, then the larger pairing number: at equal
  // scores, a player with 3 games precedes one with 2.
  std::stable_sort(out.begin(), out.end(), [](const PlayerState* a, const PlayerState* b) {
    if (a->Score != b->Score) return a->Score < b->Score;
    const auto ga = GamesPlayed(*a), gb = GamesPlayed(*b);
    if (ga != gb) return ga > gb;
    return EffectivePairingNumber(*a) > EffectivePairingNumber(*b);
  });
  return out;
}

}  // namespace matchloom::dubov
