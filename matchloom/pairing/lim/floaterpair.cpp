// Floaters meet the group they reach before its own players are matched.
#include <algorithm>
#include <cstdlib>

#include "pairing/lim/internal.h"
#include "pairing/swisslib/color.h"

namespace matchloom::lim {

// The upper half serves downfloaters first, the lower half upfloaters. Downfloaters go from the
// highest source score and lowest TPN, upfloaters the reverse. In the upper half, floaters down
// from 4 and 3.5 come before those up from 1.5 and 2.
std::vector<FloaterEntry> sortFloaters(const std::vector<FloaterEntry>& floaters, bool isUpperHalf) {
  std::vector<FloaterEntry> out = floaters;
  const FloatDirection first = isUpperHalf ? FloatDown : FloatUp;
  std::stable_sort(out.begin(), out.end(), [&](const FloaterEntry& a, const FloaterEntry& b) {
    if (a.Direction != b.Direction) return a.Direction == first;
    if (a.Direction == FloatDown) {
      if (a.SourceScore != b.SourceScore) return a.SourceScore > b.SourceScore;
      return a.Player->TPN < b.Player->TPN;
    }
    if (a.SourceScore != b.SourceScore) return a.SourceScore < b.SourceScore;
    return a.Player->TPN > b.Player->TPN;
  });
  return out;
}

namespace {

// Whether the two players want different colours, or the floater wants none.
bool isDueAlternateColour(const PlayerState& floater, const PlayerState& target) {
  const auto pf = swisslib::ComputeColorPreference(floater.ColorHistory).Color;
  if (!pf) return true;
  const auto pt = swisslib::ComputeColorPreference(target.ColorHistory).Color;
  // Once the floater has a preference, a target without one does not count as a match.
  return pt && *pt != *pf;
}

}  // namespace

// Proposes the first compatible target, highest-ranked for a downfloater and lowest-ranked for an
// upfloater. If the colours clash, the first target with a fitting colour replaces it, in a maxi
// tournament only within 100 points of the proposed player's rating. Failing that, the proposal
// stands despite the clash.
const PlayerState* selectFloaterOpponent(const PlayerState& floater, FloatDirection dir,
                                         const Players& targets, bool isMaxi, const ForbiddenSet& forbidden) {
  if (targets.empty()) return nullptr;
  Players ordered = targets;
  std::stable_sort(ordered.begin(), ordered.end(), [&](const PlayerState* a, const PlayerState* b) {
    return dir == FloatDown ? a->TPN < b->TPN : a->TPN > b->TPN;
  });
  const PlayerState* proposed = nullptr;
  for (const auto* t : ordered) {
    if (IsCompatible(floater, *t, forbidden)) {
      proposed = t;
      break;
    }
  }
  // Also returns null here when no target is compatible.
  if (!proposed || isDueAlternateColour(floater, *proposed)) return proposed;
  for (const auto* t : ordered) {
    if (!IsCompatible(floater, *t, forbidden) || !isDueAlternateColour(floater, *t)) continue;
    if (!isMaxi || std::llabs(t->Rating - proposed->Rating) <= 100) return t;
  }
  return proposed;
}

// Each floater chooses from the targets its predecessors left, so the sorted order decides who
// gets first pick. Those without an opponent come back in floaters, and the untouched players in
// targets.
floaterPairing PairFloaters(const std::vector<FloaterEntry>& floaters, const Players& targets,
                            bool isUpperHalf, bool isMaxi, const ForbiddenSet& forbidden) {
  floaterPairing out;
  out.targets = targets;
  if (floaters.empty()) return out;
  for (const auto& f : sortFloaters(floaters, isUpperHalf)) {
    const PlayerState* opp = selectFloaterOpponent(*f.Player, f.Direction, out.targets, isMaxi, forbidden);
    if (!opp) {
      out.floaters.push_back(f);
      continue;
    }
    out.pairs.emplace_back(f.Player, opp);
    const std::string id = opp->ID;
    // Removing the opponent at once keeps a later floater from being paired with the same player.
    out.targets.erase(std::find_if(out.targets.begin(), out.targets.end(),
                                   [&](const PlayerState* p) { return p->ID == id; }));
  }
  return out;
}

}  // namespace matchloom::lim
