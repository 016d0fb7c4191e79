#pragma once
// Pairs a Swiss round bracket by bracket, highest score group first, deciding every bracket with
// maximum-weight matchings over the whole remaining field so that no choice leaves the rest unpairable.
#include <map>
#include <string>
#include <vector>

#include "pairing/swisslib/bracket.h"
#include "pairing/swisslib/criteria.h"

namespace matchloom::swisslib {

struct MatchingCriteria {
  bool ApplyC9 = false;
  bool LegacyByeGames = false;
};

struct GlobalPairing {
  std::vector<ProposedPairing> Pairs;  // in commit order
  const PlayerState* Unmatched = nullptr;
  std::vector<std::string> Notes;
};

// Throws Error "swisslib: %w" around Canceled when the context is cancelled. Appends the float of the
// round being paired to the states of `states` whose players it pairs.
GlobalPairing PairBracketsGlobal(const Context& ctx, const std::vector<ScoreGroup>& groups,
                                 const CriteriaContext& cc, const MatchingCriteria& mc,
                                 std::map<std::string, PlayerState*, std::less<>>& states);

}  // namespace matchloom::swisslib
