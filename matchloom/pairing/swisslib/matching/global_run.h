#pragma once
// The global bracket pairing on one weight width, compiled once per entry of blossom::MatchingWidths
// (matchloom/CMakeLists.txt makes the files from global_run_width.cpp.in) so that the widths build in
// parallel.
#include <map>
#include <string>
#include <vector>

#include "pairing/swisslib/matching/criteria_pairs.h"
#include "pairing/swisslib/matching/global_matching.h"
#include "pairing/swisslib/matching/pair_tables.h"

namespace matchloom::swisslib {

struct globalInput {
  const Context& ctx;
  const std::vector<ScoreGroup>& groups;
  const CriteriaContext& cc;
  const MatchingCriteria& mc;
  std::map<std::string, PlayerState*, std::less<>>& states;
  EdgeWeightParams params;
  int weightBits = 0;
};

template <class W>
GlobalPairing pairGlobalOn(const globalInput& in);

// Throws Error "swisslib: %w" around Canceled when the context is cancelled.
void checkContext(const Context& ctx);

// A matching that decides the bracket the PAB comes from (odd fields): entry i is the mate of player i,
// or -1. topScore is the score of the highest group. The bracket, and the top group's C9 rule when the
// bracket is the top group, are those of pabMatching; the matching itself may be another one.
std::vector<std::int64_t> pabPrematching(const std::vector<const PlayerState*>& players,
                                         const detail::pairFlags& admissible, const EdgeWeightParams& params,
                                         const MatchingCriteria& mc, double topScore);

// The matching of greatest weight among those of the largest size on the PAB's weights.
std::vector<std::int64_t> pabMatching(const std::vector<const PlayerState*>& players,
                                      const detail::pairFlags& admissible, const EdgeWeightParams& params,
                                      const MatchingCriteria& mc, double topScore);

}  // namespace matchloom::swisslib
