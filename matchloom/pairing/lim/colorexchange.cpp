// Partners swapped between two pairs of a group when that leaves fewer pairs wanting the same colour.
#include <cstdlib>

#include "pairing/lim/internal.h"
#include "pairing/swisslib/color.h"

namespace matchloom::lim {

// A player without a preference never conflicts, so only two equal wishes count.
bool hasColourConflict(const PlayerState& a, const PlayerState& b) {
  const auto ca = swisslib::ComputeColorPreference(a.ColorHistory).Color;
  const auto cb = swisslib::ComputeColorPreference(b.ColorHistory).Color;
  return ca && cb && *ca == *cb;
}

int conflictCount2(const PlayerState& a, const PlayerState& b, const PlayerState& c, const PlayerState& d) {
  return (hasColourConflict(a, b) ? 1 : 0) + (hasColourConflict(c, d) ? 1 : 0);
}

namespace {

// Tests the two pairs the swap would create. In a maxi tournament the two players trading places
// must also be within 100 rating points, 100 itself included.
bool canSwap(const PlayerState& a1, const PlayerState& b1, const PlayerState& a2, const PlayerState& b2,
             const PlayerState& moving1, const PlayerState& moving2, const ForbiddenSet& forbidden,
             bool isMaxi) {
  if (!IsCompatible(a1, b1, forbidden) || !IsCompatible(a2, b2, forbidden)) return false;
  return !isMaxi || std::llabs(moving1.Rating - moving2.Rating) <= 100;
}

}  // namespace

bool trySwap(Pairs& pairs, std::size_t i, std::size_t j, const ForbiddenSet& forbidden, bool isMaxi) {
  // These references bind to the players, not to the pair slots, so overwriting pairs[i] leaves b
  // intact for pairs[j].
  const PlayerState &a = *pairs[i].first, &b = *pairs[i].second, &c = *pairs[j].first, &d = *pairs[j].second;
  const int old = conflictCount2(a, b, c, d);
  if (canSwap(a, c, b, d, b, c, forbidden, isMaxi) && conflictCount2(a, c, b, d) < old) {
    pairs[i] = {&a, &c};
    pairs[j] = {&b, &d};
    return true;
  }
  if (canSwap(a, d, b, c, b, d, forbidden, isMaxi) && conflictCount2(a, d, b, c) < old) {
    pairs[i] = {&a, &d};
    pairs[j] = {&b, &c};
    return true;
  }
  return false;
}

// Each accepted swap strictly lowers the conflicts of its two pairs and touches no other pair, so
// the total falls every time and the loop must end. After a swap the scan restarts at the first
// pair.
void ColourExchange(Pairs& pairs, const ForbiddenSet& forbidden, bool isMaxi) {
  bool changed = true;
  while (changed) {
    changed = false;
    for (std::size_t i = 0; i < pairs.size() && !changed; ++i) {
      if (!hasColourConflict(*pairs[i].first, *pairs[i].second)) continue;
      // Starts at the next pair and wraps round, never reaching i itself: with four pairs, i = 2
      // tries 3, 0, 1.
      for (std::size_t step = 1; step < pairs.size() && !changed; ++step)
        changed = trySwap(pairs, i, (i + step) % pairs.size(), forbidden, isMaxi);
    }
  }
}

}  // namespace matchloom::lim
