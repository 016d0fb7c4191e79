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
  TournamentState state;
  state.Players = players;
  const GroupA a = BakuGroupA(state);
  // 9 initial players: 2 x ceil(9/4) = 6; the sixth initial player has number 7.
  EXPECT_EQ(a.size(), 7u);
  EXPECT_TRUE(a.contains("3"));
  EXPECT_TRUE(a.contains("7"));
  EXPECT_FALSE(a.contains("8"));
}

// Group A is sized on the players to be paired in round 1 (C.04.5.1): of 39 registered, 3 withdrawn or
// absent leave 36 and 2 x ceil(36 / 4) = 18; every player numbered up to the last of them is in it.
TEST(Baku, GroupASizedOnThePlayersOfRoundOne) {
  auto field = [](std::vector<ByeEntry> byes) {
    TournamentState s;
    for (int i = 1; i <= 39; ++i) s.Players.push_back(entry(std::to_string(i), i, ""));
    s.CurrentRound = 1;
    s.PreAssignedByes = std::move(byes);
    return s;
  };
  auto upTo = [](int last) {
    GroupA a;
    for (int i = 1; i <= last; ++i) a.insert(std::to_string(i));
    return a;
  };
  TournamentState withdrawn = field({{"25", ByeZero}, {"31", ByeHalf}});
  withdrawn.Players[37].WithdrawnAfterRound = 0;
  // Round 1 played by the 36 others: each game of the list of those present, top half against bottom.
  TournamentState played = field({});
  std::vector<std::string> present;
  for (int i = 1; i <= 39; ++i)
    if (i != 25 && i != 31 && i != 38) present.push_back(std::to_string(i));
  std::vector<GameData> games;
  for (std::size_t k = 0; k < 18; ++k)
    games.push_back({present[k], present[k + 18], std::string(ResultDraw), false});
  played.Rounds.push_back(roundOf(1, games, {{"25", ByeZero}, {"31", ByeAbsent}, {"38", ByeZero}}));
  played.CurrentRound = 2;
  struct Case {
    std::string what;
    TournamentState state;
    GroupA want;
  };
  const Case cases[] = {
      {"round 1 to pair", field({{"25", ByeZero}, {"31", ByeAbsent}, {"38", ByeHalf}}), upTo(18)},
      {"a player withdrawn", withdrawn, upTo(18)},
      {"round 1 played", played, upTo(18)},
      {"an absent player numbered in the group", field({{"5", ByeZero}, {"31", ByeZero}, {"38", ByeZero}}),
       upTo(19)},
      {"a pre-assigned pairing-allocated bye is paired", field({{"31", ByeZero}, {"38", ByePAB}}), upTo(20)},
  };
  for (const auto& c : cases) EXPECT_EQ(BakuGroupA(c.state), c.want) << c.what;
  EXPECT_EQ(BakuGroupA(field({})), upTo(20));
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

// A 250 record's points go to its players in its rounds; an open bound is no bound; overlapping records add.
TEST(Baku, VirtualPointsOfRecords) {
  auto span = [](double points, std::int64_t r1, std::int64_t r2, std::int64_t p1, std::int64_t p2) {
    return OptionValue(OptionMap{
        {"points", points}, {"firstRound", r1}, {"lastRound", r2}, {"firstPlayer", p1}, {"lastPlayer", p2}});
  };
  EXPECT_FALSE(ParseVirtualPoints(OptionMap{}));
  EXPECT_FALSE(ParseVirtualPoints(OptionMap{{"virtualPoints", OptionList{}}}));
  const auto vp = ParseVirtualPoints(OptionMap{
      {"virtualPoints", OptionList{span(1, 1, 2, 1, 10), span(0.5, 3, 0, 5, 5), span(1.5, 2, 2, 10, 12)}}});
  ASSERT_TRUE(vp);
  struct Case {
    const char* player;
    std::int64_t round;
    double points;
  };
  // Player 10 in round 2 is in the first and the last span: the last one's points are taken.
  const Case cases[] = {{"1", 1, 1}, {"10", 1, 1},  {"11", 1, 0},  {"10", 2, 1.5}, {"12", 2, 1.5},
                        {"1", 3, 0}, {"5", 3, 0.5}, {"5", 9, 0.5}, {"4", 9, 0},    {"x", 1, 0}};
  for (const auto& c : cases) EXPECT_EQ(vp(c.player, c.round), c.points) << c.player << " " << c.round;
}

}  // namespace
}  // namespace matchloom::swisslib
