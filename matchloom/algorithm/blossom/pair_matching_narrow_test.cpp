#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "algorithm/blossom/blossom_big.h"
#include "algorithm/blossom/fixed_int.h"
#include "algorithm/blossom/pair_matching_test_support.h"

// The matching the Swiss pairing keeps from one change to the next, with two-limb weights, as most
// brackets have.
namespace matchloom::blossom {
namespace {

TEST(PairMatchingNarrow, RepairsMatchFreshMatchings) {
  checkRepairsAgainstFreshMatchings<FixedInt<2>>(
      6, 4, [](std::uint64_t r) { return FixedInt<2>(static_cast<std::int64_t>(r % 9)); });
}

TEST(PairMatchingNarrow, LargeGraphsSolvedOnPartOfTheirEdgesFirst) {
  checkRepairsAgainstFreshMatchings<FixedInt<2>>(
      9, 8, [](std::uint64_t r) { return FixedInt<2>(static_cast<std::int64_t>(1 + r % 200)); }, 160, 12);
}

TEST(PairMatchingNarrow, BracketsRewrittenAtOnce) {
  checkRepairsAgainstFreshMatchings<FixedInt<2>>(
      11, 8, [](std::uint64_t r) { return FixedInt<2>(static_cast<std::int64_t>(1 + r % 200)); }, 160, 12,
      true);
}

// A block of vertices that cannot meet one another, side by side as players alike stand in a field,
// even and odd fields.
TEST(PairMatchingNarrow, BlockThatCannotMeetItself) {
  for (const int n : {120, 121, 151}) {
    const int block = n / 2 - 3;  // vertices [0, block) only meet the others
    std::vector<WeightedEdge<FixedInt<2>>> edges;
    std::vector<std::vector<FixedInt<2>>> weight(n, std::vector<FixedInt<2>>(n, FixedInt<2>(0)));
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j) {
        if (j < block) continue;
        weight[i][j] = FixedInt<2>(1 + (i * 7 + j * 3) % 5);
        edges.push_back({i, j, weight[i][j]});
      }
    const std::function<FixedInt<2>(int, int)> at = [&](int i, int j) { return weight[i][j]; };
    const auto got = MaxCardinalityMatchingDense<FixedInt<2>>(n, 4, at);
    const auto want = maxWeightMatchingOf<FixedInt<2>>(edges, true);
    auto score = [&](const std::vector<std::int64_t>& mates) {
      int pairs = 0;
      std::int64_t total = 0;
      for (int v = 0; v < static_cast<int>(mates.size()); ++v)
        if (mates[v] > v) {
          ++pairs;
          total += static_cast<std::int64_t>(weight[v][mates[v]].limb(0));
        }
      return std::make_pair(pairs, total);
    };
    EXPECT_EQ(score(got), score(want)) << n << " vertices";
  }
}

}  // namespace
}  // namespace matchloom::blossom
