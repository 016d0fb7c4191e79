#include <gtest/gtest.h>

#include "pairing/swisslib/matching/criteria_pairs.h"

namespace matchloom::swisslib {
namespace {

std::vector<ScoreGroup> groupsOfSizes(std::vector<PlayerState>& storage, const std::vector<int>& sizes) {
  storage.clear();
  int total = 0;
  for (int s : sizes) total += s;
  storage.resize(total);
  std::vector<ScoreGroup> groups;
  int k = 0;
  for (std::size_t g = 0; g < sizes.size(); ++g) {
    ScoreGroup sg;
    sg.Score = static_cast<double>(sizes.size() - g);
    for (int i = 0; i < sizes[g]; ++i, ++k) {
      storage[k].ID = std::to_string(k + 1);
      storage[k].Score = storage[k].PairingScore = sg.Score;
      sg.Players.push_back(&storage[k]);
    }
    groups.push_back(sg);
  }
  return groups;
}

TEST(EdgeWeightParams, Layout) {
  std::vector<PlayerState> storage;
  const auto groups = groupsOfSizes(storage, {3, 5, 1});
  const EdgeWeightParams p = ComputeEdgeWeightParams(groups, 0);
  EXPECT_EQ(p.ScoreGroupShifts.at(1), 0);
  EXPECT_EQ(p.ScoreGroupShifts.at(2), 1);
  EXPECT_EQ(p.ScoreGroupShifts.at(3), 4);
  EXPECT_EQ(p.ScoreGroupsShift, 6);
  EXPECT_EQ(p.ScoreGroupSizeBits, 3);
  EXPECT_EQ(p.ReserveBits, 10);
  EXPECT_EQ(p.C9Bits, 1);
  const int S = 3, G = 6;
  EXPECT_EQ(p.TotalBits, 9 * S + 2 * G + 5);
  EXPECT_EQ(ComputeEdgeWeightParams(groups, 1).TotalBits, 11 * S + 4 * G + 7);
  const EdgeWeightParams empty = ComputeEdgeWeightParams({}, 3);
  EXPECT_EQ(empty.ReserveBits, 4);
  EXPECT_EQ(empty.TotalBits, 20);
  EXPECT_EQ(bitsToRepresent(0), 0);
  EXPECT_EQ(bitsToRepresent(4), 3);
}

TEST(BaseEdgeWeight, ByeValueOnTopAndBracketBits) {
  std::vector<PlayerState> storage;
  const auto groups = groupsOfSizes(storage, {4});
  EdgeWeightParams p = ComputeEdgeWeightParams(groups, 0);
  const int S = p.ScoreGroupSizeBits;
  const int byeOffset = p.TotalBits - 2;  // the bye value sits in the top two bits
  // Nobody eligible for the PAB: bye value 3, and nothing else without flags.
  EXPECT_EQ(ComputeBaseEdgeWeight(storage[0], storage[1], false, false, false, p), BigInt(3) << byeOffset);
  p.PABEligible = {"1", "2"};
  EXPECT_EQ(ComputeBaseEdgeWeight(storage[0], storage[1], false, false, false, p), BigInt(1) << byeOffset);
  storage[1].PABIneligible.PriorPAB = true;
  EXPECT_EQ(ComputeBaseEdgeWeight(storage[0], storage[1], false, false, false, p), BigInt(2) << byeOffset);
  // In the current bracket: the pair bit just below the bye value, and all four colour bits for two
  // players without history.
  const BigInt w = ComputeBaseEdgeWeight(storage[2], storage[3], true, false, false, p);
  EXPECT_TRUE(bit_test(w, static_cast<unsigned>(byeOffset - S)));
  const int colours = p.ReserveBits;
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(bit_test(w, static_cast<unsigned>(colours + k * S))) << k;
}

TEST(BaseEdgeWeight, SameAbsolutePreferenceLosesColourBits) {
  std::vector<PlayerState> storage;
  const auto groups = groupsOfSizes(storage, {2});
  const EdgeWeightParams p = ComputeEdgeWeightParams(groups, 2);
  storage[0].ColorHistory = {ColorBlack, ColorBlack};
  storage[1].ColorHistory = {ColorWhite, ColorBlack, ColorBlack};
  const BigInt w = ComputeBaseEdgeWeight(storage[0], storage[1], true, false, false, p);
  const int S = p.ScoreGroupSizeBits, G = p.ScoreGroupsShift;
  const int colours = p.ReserveBits + 2 * G + 2 * G + 2 * S + 2 * S;
  EXPECT_TRUE(bit_test(w, static_cast<unsigned>(colours)));       // both absolute: not a strong denial
  EXPECT_FALSE(bit_test(w, static_cast<unsigned>(colours + S)));  // the same preference
  EXPECT_FALSE(bit_test(
      w, static_cast<unsigned>(colours + 2 * S)));  // the yielder would get its repeated colour a third time
  EXPECT_TRUE(bit_test(w, static_cast<unsigned>(colours + 3 * S)));  // an imbalance below 2
}

}  // namespace
}  // namespace matchloom::swisslib
