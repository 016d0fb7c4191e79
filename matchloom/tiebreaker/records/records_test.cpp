#include <gtest/gtest.h>

#include "tiebreaker/records/points.h"
#include "tiebreaker/test_state.h"
#include "tiebreaker/tiebreaker.h"

namespace matchloom::tiebreaker {
namespace {

using matchloom::testing::game;
using matchloom::testing::players;
using matchloom::testing::state;

std::vector<UnplayedCategory> categories(const recordList& list) {
  std::vector<UnplayedCategory> out;
  for (const auto& r : list) out.push_back(r.Category);
  return out;
}

TEST(Registry, IdentifiersAndNames) {
  EXPECT_EQ(All().size(), 30u);
  EXPECT_EQ(TeamAll().size(), 16u);
  for (const auto& id : All()) {
    EXPECT_EQ(Get(id)->ID(), id);
    for (const auto& team : TeamAll()) EXPECT_NE(team, id);
  }
  for (const auto& id : TeamAll()) EXPECT_EQ(Get(id)->ID(), id);

  struct tc {
    const char* id;
    const char* name;
  };
  for (const auto& c : std::vector<tc>{
           {"aro-cut1", "Avg Rating of Opponents Cut-1"},
           {"buchholz-median2", "Buchholz Median-2"},
           {"ge", "Games Elected to Play"},
           {"win", "Rounds Won"},
           {"wins", "Games Won"},
           {"koya", "Koya System"},
           {"progressive-cut1", "Progressive Score Cut-1"},
           {"sonneborn-berger-cut1", "Sonneborn-Berger Cut-1"},
           {"buchholz-mp-cut1", "Buchholz MP Cut-1"},
           {"egmsb-cut1", "Extended Sonneborn-Berger (Game/Match) Cut 1"},
           {"emgsb", "Extended Sonneborn-Berger (Match/Game)"},
           {"sssc", "Scores and Schedule Strength Combination"},
           {"ede", "Extended Direct Encounter"},
           {"bottom-board-elimination", "Bottom Board Elimination"},
       }) {
    EXPECT_EQ(Get(c.id)->Name(), c.name) << c.id;
  }

  try {
    Get("Buchholz");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "unknown tiebreaker: \"Buchholz\"");
  }
}

TEST(TournamentPoints, ScoringSystemsAndByeValue) {
  auto s = state(players(2), {});
  s.ScoringConfig.System = "football";
  auto p = tournamentPoints(s);
  EXPECT_EQ(p.win, 3);
  EXPECT_EQ(p.draw, 1);
  EXPECT_EQ(p.forfeitWin, 3);
  EXPECT_EQ(p.bye, 3);

  s.ScoringConfig.System = "standard";
  s.PairingConfig.System = "doubleswiss";
  EXPECT_EQ(tournamentPoints(s).bye, 1);
  s.ScoringConfig.Options = OptionMap{{"pointWin", 1}};
  EXPECT_EQ(tournamentPoints(s).bye, 1.5);

  s.ScoringConfig.System = "keizer";
  s.ScoringConfig.Options = OptionMap{{"pointWin", 5}};
  EXPECT_EQ(tournamentPoints(s).win, 1);
}

TEST(OpponentRecords, GamesAndPairings) {
  auto s = state(players(4), {{game("1", "2", "0-0f"), game("3", "4", "*")}});
  s.ScoringConfig.Options = OptionMap{{"pointForfeitLoss", 0.25}};
  const auto t = buildOpponentRecords(s, {});
  for (const char* id : {"1", "2"}) {
    const auto& r = t.recordsOf(id).at(0);
    EXPECT_EQ(r.Category, ForfeitLoss) << id;
    EXPECT_TRUE(r.IsVUR);
    EXPECT_FALSE(r.Played);
    EXPECT_EQ(r.Points, 0.25);
  }
  for (const char* id : {"3", "4"}) {
    const auto& r = t.recordsOf(id).at(0);
    EXPECT_EQ(r.Category, None) << id;
    EXPECT_FALSE(r.Played);
    EXPECT_EQ(r.Points, 0);
    EXPECT_EQ(r.OppRating, id == std::string("3") ? 1970 : 1980);
  }

  // Double Swiss: two games between the same players make one record.
  auto ds = state(players(2), {{game("1", "2", "1-0"), game("2", "1", "0.5-0.5")}}, "doubleswiss");
  auto r = buildOpponentRecords(ds, {}).recordsOf("1").at(0);
  EXPECT_EQ(r.Games, 2);
  EXPECT_EQ(r.Points, 1.5);
  EXPECT_TRUE(r.Played);
  ds.Rounds[0].Games = {game("1", "2", "1-0f"), game("2", "1", "1-0f")};
  r = buildOpponentRecords(ds, {}).recordsOf("1").at(0);
  EXPECT_TRUE(r.Played);  // each side forfeited one game
  EXPECT_EQ(r.Category, None);
}

TEST(OpponentRecords, UnplayedRoundsAndAdjustedScores) {
  // Player 1: played, absent, absent, played. Player 2: played, then absent in the last three rounds.
  auto s = state(players(4), {{game("1", "2", "1-0")}, {}, {}, {game("1", "3", "0.5-0.5")}});
  s.Rounds[1].Byes = {{"1", ByeAbsent}};
  auto t = buildOpponentRecords(s, matchloom::testing::scores({{"1", 1.5}, {"2", 0}}));
  EXPECT_EQ(categories(t.recordsOf("1")), (std::vector<UnplayedCategory>{None, RequestedByeFollowedByPlay,
                                                                         RequestedByeFollowedByPlay, None}));
  EXPECT_TRUE(t.recordsOf("1")[1].IsVUR);
  EXPECT_EQ(t.adjustedScoreOf("1"), 1.5);
  EXPECT_EQ(categories(t.recordsOf("2")),
            (std::vector<UnplayedCategory>{None, RequestedByeFinal, RequestedByeFinal, RequestedByeFinal}));
  EXPECT_EQ(t.adjustedScoreOf("2"), 1.5);
  EXPECT_EQ(t.scoreOf("3"), 0.5);  // not in the score list: the sum of its points

  // A pending game does not count as play; a later forfeit win or bye does.
  auto p = state(players(2), {{}, {game("1", "2", "*")}});
  EXPECT_EQ(categories(buildOpponentRecords(p, {}).recordsOf("1")),
            (std::vector<UnplayedCategory>{RequestedByeFinal, None}));
  p.Rounds[1].Games[0].Result = "1-0f";
  EXPECT_EQ(categories(buildOpponentRecords(p, {}).recordsOf("1")),
            (std::vector<UnplayedCategory>{RequestedByeFollowedByPlay, ForfeitWin}));
  p.Rounds[1].Games.clear();
  p.Rounds[1].Byes = {{"1", ByePAB}};
  EXPECT_EQ(categories(buildOpponentRecords(p, {}).recordsOf("1")),
            (std::vector<UnplayedCategory>{RequestedByeFollowedByPlay, PABOrFullPoint}));
}

TEST(OpponentRecords, WithdrawalAndByeOverGame) {
  auto s = state(players(2), {{game("1", "2", "1-0")}, {}, {}, {}, {}});
  s.Rounds[3].Byes = {{"1", ByeFullPoint}};
  s.Rounds[2].Byes = {{"2", ByeHalf}};
  s.Rounds[2].Games = {game("1", "2", "0-1")};  // player 2's bye wins over the game; player 1 keeps it
  s.Players[0].WithdrawnAfterRound = 3;
  const auto t = buildOpponentRecords(s, {});
  const auto& one = t.recordsOf("1");
  EXPECT_EQ(categories(one), (std::vector<UnplayedCategory>{None, RequestedByeFollowedByPlay, None,
                                                            RequestedByeFinal, RequestedByeFinal}));
  EXPECT_TRUE(one[2].Played);
  EXPECT_EQ(one[3].Points, 0);
  const auto& two = t.recordsOf("2").at(2);
  EXPECT_EQ(two.Category, RequestedByeFinal);
  EXPECT_EQ(two.Points, 0.5);
  EXPECT_TRUE(two.OpponentID.empty());
}

}  // namespace
}  // namespace matchloom::tiebreaker
