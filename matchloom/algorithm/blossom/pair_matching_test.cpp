#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "algorithm/blossom/blossom_big.h"
#include "algorithm/blossom/fixed_int.h"
#include "algorithm/blossom/pair_matching_test_support.h"

// The matching the Swiss pairing keeps from one change to the next, with wide weights (four limbs and
// the unbounded integer); two-limb weights are checked in pair_matching_narrow_test.cpp, each width's
// matcher compiled apart.
namespace matchloom::blossom {
namespace {

TEST(PairMatching, RepairsMatchFreshMatchings) {
  // Few distinct values, so that ties and blossoms are common.
  checkRepairsAgainstFreshMatchings<FixedInt<4>>(5, 122, [](std::uint64_t r) {
    return (FixedInt<4>(static_cast<std::int64_t>(r % 3)) << 120) + FixedInt<4>(1 + r % 5);
  });
  checkRepairsAgainstFreshMatchings<BigInt>(
      7, 303, [](std::uint64_t r) { return (BigInt(r % 4) << 300) + BigInt(r % 7); });
}

TEST(PairMatching, LargeGraphsSolvedOnPartOfTheirEdgesFirst) {
  // Mostly equal weights with a few heavier classes, as the pairers' first weights are.
  checkRepairsAgainstFreshMatchings<FixedInt<4>>(
      8, 122,
      [](std::uint64_t r) {
        return (FixedInt<4>(r % 17 == 0 ? 2 : 1) << 120) + FixedInt<4>(r % 11 == 0 ? 1 + r % 3 : 1);
      },
      160, 12);
}

// The Swiss pairing rewrites a bracket's weights at once (at a step's start, for the remainder's bonuses):
// the matching is then solved afresh instead of repaired, and must stay as good.
TEST(PairMatching, BracketsRewrittenAtOnce) {
  checkRepairsAgainstFreshMatchings<FixedInt<4>>(
      10, 122,
      [](std::uint64_t r) {
        return (FixedInt<4>(static_cast<std::int64_t>(r % 3)) << 120) + FixedInt<4>(1 + r % 5);
      },
      41, 60, true);
}

// The remainder's bonuses raise the duals of the members paired forward before their weights, so that
// the matching is kept where it stays the best; the repairs must stay as good as fresh matchings.
TEST(PairMatching, DualsRaisedAheadOfTheirEdges) {
  checkRepairsAgainstFreshMatchings<FixedInt<4>>(
      12, 122,
      [](std::uint64_t r) {
        return (FixedInt<4>(static_cast<std::int64_t>(r % 3)) << 120) + FixedInt<4>(1 + r % 5);
      },
      41, 60, false, true);
  checkRepairsAgainstFreshMatchings<FixedInt<4>>(
      13, 122,
      [](std::uint64_t r) {
        return (FixedInt<4>(r % 17 == 0 ? 2 : 1) << 120) + FixedInt<4>(r % 11 == 0 ? 1 + r % 3 : 1);
      },
      160, 12, true, true);
}

// A fixed pair leaves the matching in place where a matching of greatest weight allows it, by trading
// mates or as the two outer members of a blossom of three: the blossoms around it must stay well formed.
// Equal weights over nearly the whole field nest its blossom deepest, as an odd score group does.
TEST(PairMatching, PairsFixedInTurn) {
  auto equal = [](std::uint64_t) { return (FixedInt<4>(1) << 120) + FixedInt<4>(1); };
  auto fewHeavier = [](std::uint64_t r) { return (FixedInt<4>(1) << 120) + FixedInt<4>(r % 7 == 0 ? 2 : 1); };
  const FixedInt<4> groupBonus = FixedInt<4>(1) << 119;
  EXPECT_GT(checkPairsFixedInTurn<FixedInt<4>>(63, 122, +equal, 48, 47, groupBonus, 10), 0);
  EXPECT_GT(checkPairsFixedInTurn<FixedInt<4>>(47, 122, +fewHeavier, 101, 31, groupBonus, 10), 0);
}

}  // namespace
}  // namespace matchloom::blossom
