/*
 * Chooses who gets the bye: players with either PABIneligible flag are dropped, the rest are
 * sorted by lowest Score and then highest TPN, and SelectBye takes the first, or returns null when
 * nobody is left.
 */
#include <algorithm>

#include "pairing/lim/internal.h"
#include "pairing/lim/lim.h"

namespace matchloom::lim {

Players byeCandidates(const Players& players) {
  Players eligible;
  for (const auto* p : players)
    if (!p->PABIneligible.PriorPAB && !p->PABIneligible.FullPointUnplayed) eligible.push_back(p);
  std::stable_sort(eligible.begin(), eligible.end(), [](const auto* a, const auto* b) {
    if (a->Score != b->Score) return a->Score < b->Score;
    return a->TPN > b->TPN;
  });
  return eligible;
}

const swisslib::PlayerState* LimByeSelector::SelectBye(
    const std::vector<const swisslib::PlayerState*>& players) const {
  const Players eligible = byeCandidates(players);
  return eligible.empty() ? nullptr : eligible.front();
}

}  // namespace matchloom::lim
