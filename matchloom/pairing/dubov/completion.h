#pragma once
// Whether the players below a bracket can all still be paired once some of them have floated up.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "algorithm/augmenting/augmenting.h"
#include "pairing/dubov/internal.h"

namespace matchloom::dubov {

// One maximum matching of all the players (edges as `completable` has them: the players at list
// positions i < j may meet when mayMeet(i, j) holds), repaired for each set of floaters by augmenting
// paths from the players it leaves alone, instead of a matching solved afresh for every set.
class CompletionMatcher {
 public:
  CompletionMatcher(const Context& ctx, const Players& players, const PairTable& table);
  // True when the players other than `gone` can all be paired with each other.
  bool completableWithout(const Players& gone);

 private:
  struct Graph;
  bool adjacent(int u, int v) const;
  // Augments from an unmatched root; false when no augmenting path leaves it.
  bool augmentFrom(int root);

  const Context& ctx_;
  const PairTable& table_;
  std::vector<std::uint32_t> index_;  // in the table, by list position
  std::unordered_map<const PlayerState*, int> position_;
  std::vector<int> fullMate_;  // the maximum matching of all the players
  std::vector<int> mate_, unmatched_;
  std::vector<char> gone_;
  augmenting::PathSearch path_;
};

}  // namespace matchloom::dubov
