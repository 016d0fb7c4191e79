#include <gtest/gtest.h>

#include "tiebreaker/test_state.h"

namespace matchloom::tiebreaker {
namespace {

using matchloom::testing::compute;
using matchloom::testing::game;
using matchloom::testing::players;
using matchloom::testing::scores;
using matchloom::testing::state;

using matchloom::testing::errorOf;

TEST(SonnebornBerger, PlayedAndUnplayedRounds) {
  // Two rounds: a bye is worth at most a draw per round (1) times its point.
  auto s = state(players(3), {{game("2", "3", "1-0")}, {game("1", "2", "1-0")}});
  s.Rounds[0].Byes = {{"1", ByePAB}};
  const auto sc = scores({{"1", 2}, {"2", 1}, {"3", 0}});
  EXPECT_EQ(compute("sonneborn-berger", s, sc).at("1"), 2);  // bye 1 x 1 + player 2's 1 x 1
  // A win over player 3, whose unpaired last round counts as a draw (adjusted 0.5), and a loss.
  EXPECT_EQ(compute("sonneborn-berger", s, sc).at("2"), 0.5);

  // A forfeit win: the own score limits the substitute in a Swiss event; a round robin counts the opponent.
  for (const auto& [system, want] :
       std::vector<std::pair<std::string, double>>{{"dutch", 0.5}, {"roundrobin", 1}}) {
    const auto f = state(players(3), {{game("1", "2", "1-0f")}, {game("2", "3", "1-0")}}, system);
    EXPECT_EQ(compute("sonneborn-berger", f, scores({{"1", 0.5}, {"2", 1}, {"3", 0}})).at("1"), want)
        << system;
  }
}

TEST(SonnebornBerger, CutDropsLeastSignificantRound) {
  // Player 1 beats 2 (score 2) and 3 (score 1), and is absent in round 3 (VUR, value 0).
  auto s = state(players(4), {{game("1", "2", "1-0"), game("3", "4", "1-0")},
                              {game("1", "3", "1-0"), game("2", "4", "1-0")},
                              {game("2", "3", "1-0")}});
  const auto sc = scores({{"1", 2}, {"2", 2}, {"3", 1}, {"4", 0}});
  EXPECT_EQ(compute("sonneborn-berger", s, sc).at("1"), 3);
  // The win over 3 (significance 1) is less significant than the absence (min(2, 1.5)), and the absence
  // is worth less (0) than that win (1): the win goes.
  EXPECT_EQ(compute("sonneborn-berger-cut1", s, sc).at("1"), 2);
}

TEST(Progressive, RunningTotals) {
  auto s = state(players(2), {{game("1", "2", "1-0")}, {game("1", "2", "0-1")}, {game("1", "2", "1-0")}});
  const auto sc = scores({{"1", 2}, {"2", 1}});
  EXPECT_EQ(compute("progressive", s, sc).at("1"), 4);
  EXPECT_EQ(compute("progressive-cut1", s, sc).at("1"), 3);
  EXPECT_EQ(compute("progressive", s, sc).at("2"), 0 + 1 + 1);
  EXPECT_EQ(compute("progressive", s, scores({{"9", 0}})).at("9"), 0);

  auto f = state(players(2), {{game("1", "2", "0-0f")}});
  f.ScoringConfig.Options = OptionMap{{"pointForfeitLoss", 0.5}};
  EXPECT_EQ(compute("progressive", f, sc).at("1"), 0);
  f.Rounds[0].Games = {game("1", "2", "0-1")};
  f.Rounds[0].Byes = {{"1", ByeFullPoint}};
  EXPECT_EQ(compute("progressive", f, sc).at("1"), 1);
}

TEST(Koya, ThresholdAndLimit) {
  // Four rounds of standard scoring: the threshold is 2 points at the default limit.
  const auto s = state(players(3), {{game("1", "2", "1-0")}, {game("1", "3", "0.5-0.5")}, {}, {}});
  const auto sc = scores({{"1", 1.5}, {"2", 2}, {"3", 1.9}});
  EXPECT_EQ(compute("koya", s, sc).at("1"), 1);
  struct tc {
    OptionValue limit;
    double want;
    std::string error;
  };
  for (const auto& c : std::vector<tc>{{50.0, 1, ""},
                                       {50, 1, ""},
                                       {40, 1.5, ""},
                                       {"50", 0, "koyaLimit must be a percentage (float64)"},
                                       {150, 0, "koya limit must be between 0 and 100 percent"},
                                       {-1.0, 0, "koya limit must be between 0 and 100 percent"}}) {
    auto o = s;
    o.ScoringConfig.Options = OptionMap{{"koyaLimit", c.limit}};
    if (c.error.empty()) {
      EXPECT_EQ(compute("koya", o, sc).at("1"), c.want);
    } else {
      EXPECT_EQ(errorOf("koya", o, sc), c.error);
    }
  }

  // Double Swiss, five rounds, win 1: the threshold is 5.
  auto ds =
      state(players(3), {{game("1", "2", "1-0"), game("1", "3", "1-0")}, {}, {}, {}, {}}, "doubleswiss");
  EXPECT_EQ(compute("koya", ds, scores({{"1", 2}, {"2", 5}, {"3", 4.9}})).at("1"), 1);
}

}  // namespace
}  // namespace matchloom::tiebreaker
