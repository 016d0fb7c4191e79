#include <algorithm>

#include "pairing/lim/lim.h"

namespace matchloom::lim {

const swisslib::PlayerState* LimByeSelector::SelectBye(const std::vector<const swisslib::PlayerState*>& players) const {
  std::vector<const swisslib::PlayerState*> eligible;
  for (const auto* p : players)
    if (!p->PABIneligible.PriorPAB && !p->PABIneligible.FullPointUnplayed) eligible.push_back(p);
  if (eligible.empty()) return nullptr;
  std::stable_sort(eligible.begin(), eligible.end(), [](const auto* a, const auto* b) {
    if (a->Score != b->Score) return a->Score < b->Score;
    return a->TPN > b->TPN;
  });
  return eligible.front();
}

}  // namespace matchloom::lim
