#include <gtest/gtest.h>

#include "test_records.h"

#include "pairing/swisslib/acceleration.h"
#include "pairing/swisslib/bracket.h"

namespace matchloom::swisslib {
namespace {

using testing::entry;
using testing::roundOf;
using testing::scoring;

TEST(ScoreGroupKey, Normalises) {
  EXPECT_EQ(ScoreGroupKey(0.1 + 0.2), ScoreGroupKey(0.3));
  EXPECT_EQ(ScoreGroupKey(2.0000000005), 2.000000001);
  EXPECT_EQ(ScoreGroupKey(-2.0000000005), -2.000000001);
  EXPECT_EQ(ScoreGroupKey(1e300), 1e300);
}

TEST(ScoreGroups, HighestFirstMembersByTPN) {
  std::vector<PlayerState> players(4);
  const double scores[] = {1, 2, 1, 0.5};
  const std::int64_t tpn[] = {4, 1, 2, 3};
  for (int i = 0; i < 4; ++i) {
    players[i].ID = std::to_string(i);
    players[i].PairingScore = scores[i];
    players[i].TPN = tpn[i];
  }
  const auto groups = BuildScoreGroups(players);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].Score, 2);
  EXPECT_EQ(groups[1].Players[0]->ID, "2");
  EXPECT_EQ(groups[1].Players[1]->ID, "0");
  EXPECT_TRUE(BuildScoreGroups(players = {}).empty());
}

TEST(Baku, GroupSizesRoundsAndPoints) {
  EXPECT_EQ(BakuGASize(10), 6);
  EXPECT_EQ(BakuGASize(3), 2);
  EXPECT_EQ(BakuGASize(1), 1);
  EXPECT_EQ(BakuAccelerationRounds(9), std::make_tuple(5, 3, 2));
  EXPECT_EQ(BakuAccelerationRounds(5), std::make_tuple(3, 2, 1));
  EXPECT_EQ(BakuVirtualPoints(1, 9, 3, true), 1);
  EXPECT_EQ(BakuVirtualPoints(1, 9, 4, true), 0.5);
  EXPECT_EQ(BakuVirtualPoints(1, 9, 6, true), 0);
  EXPECT_EQ(BakuVirtualPoints(1, 9, 1, false), 0);
}

TEST(Baku, GroupAIncludesLateEntrantsAboveTheLine) {
  std::vector<PlayerEntry> players;
  for (int i = 1; i <= 10; ++i) players.push_back(entry(std::to_string(i), i, ""));
  players[2].JoinedRound = 3;  // number 3 joined late: still in group A by number
  const GroupA a = BakuGroupA(players);
  // 9 initial players: 2 x ceil(9/4) = 6; the sixth initial player has number 7.
  EXPECT_EQ(a.size(), 7u);
  EXPECT_TRUE(a.contains("3"));
  EXPECT_TRUE(a.contains("7"));
  EXPECT_FALSE(a.contains("8"));
}

TEST(Baku, Premise) {
  EXPECT_NO_THROW(BakuPremise({}));
  EXPECT_THROW(BakuPremise(scoring("football")), Error);
  EXPECT_THROW(BakuPremise(scoring("keizer")), Error);
}

TEST(Baku, VirtualPointsRerankPlayers) {
  std::vector<PlayerState> players(3);
  const double scores[] = {2, 2, 1};
  for (int i = 0; i < 3; ++i) {
    players[i].ID = std::to_string(i + 1);
    players[i].Score = players[i].PairingScore = scores[i];
    players[i].InitialRank = i + 1;
  }
  AddVirtualPoints(players, [](const std::string& id) { return id == "3" ? 1.0 : 0.0; });
  EXPECT_EQ(players[2].ID, "3");  // 2 points now, ranked after the lower initial ranks
  EXPECT_EQ(players[2].Score, 2);
  EXPECT_EQ(players[2].TPN, 3);
  std::vector<PlayerState> applied = players;
  ApplyBakuAcceleration(1, applied, 1, 9, GroupA{"1"});
  EXPECT_EQ(applied[0].PairingScore, 3);
  EXPECT_EQ(applied[0].Score, 2);
}

}  // namespace
}  // namespace matchloom::swisslib
