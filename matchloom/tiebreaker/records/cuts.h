#pragma once

#include <vector>

// One round's share of a tie-break value, and the cuts that drop the least significant round.

namespace matchloom::tiebreaker {

struct tieBreakContribution {
  double value = 0;         // amount added to the tie-break
  double significance = 0;  // strength of that round's opponent (real or substitute score)
  double result = 0;        // the player's own points in that round
  bool vur = false;         // voluntarily unplayed round
};

using contributionList = std::vector<tieBreakContribution>;

// Drops the lowest voluntarily unplayed contribution if any, else the lowest one.
contributionList cutLeast(contributionList list);
// Drops the (first) highest contribution.
contributionList cutGreatest(contributionList list);
// Drops the least significant contribution, or the lowest unplayed one when it is worth at least as much.
contributionList cutLeastSonnebornBerger(contributionList list);

double sumValues(const contributionList& list);

}  // namespace matchloom::tiebreaker
