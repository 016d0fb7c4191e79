/*
 * Checks the counting tie-breakers, and the standard-points one, against small hand-built
 * tournaments. The tests build a state, adjust byes, options or a withdrawal on it where needed,
 * and pass it with a tie-breaker ID to the compute helper, which gives a map from player ID to
 * value. The expectations pin down where forfeits, byes and the pairing system change a count.
 */
#include <gtest/gtest.h>

#include "tiebreaker/test_state.h"

namespace matchloom::tiebreaker {
namespace {

using matchloom::testing::compute;
using matchloom::testing::game;
using matchloom::testing::players;
using matchloom::testing::scores;
using matchloom::testing::state;

// The scores can all be zero because the tie-breakers run with this list take from it just which
// players to report.
const auto fourPlayers = scores({{"1", 0}, {"2", 0}, {"3", 0}, {"4", 0}});

TEST(Counting, RoundsWonFollowsPointValues) {
  auto s = state(players(4), {{game("1", "2", "1-0f"), game("3", "4", "1-0")}, {}});
  s.Rounds[1].Byes = {{"1", ByePAB}};
  struct tc {
    const char* scoring;
    OptionMap opts;
    double want;  // rounds won by player 1: a forfeit win and a bye
  };
  // With the defaults both rounds of player 1 pay as much as a win, giving 2. Lowering either the
  // forfeit win or the bye to 0.5 makes that round differ from a win and leaves 1.
  for (const auto& c : std::vector<tc>{{"football", {}, 2},
                                       {"standard", {}, 2},
                                       {"standard", {{"pointForfeitWin", 0.5}}, 1},
                                       {"standard", {{"pointBye", 0.5}}, 1}}) {
    auto o = s;
    o.ScoringConfig.System = c.scoring;
    o.ScoringConfig.Options = c.opts;
    EXPECT_EQ(compute("win", o, fourPlayers).at("1"), c.want) << c.scoring;
  }
  EXPECT_EQ(compute("wins", s, fourPlayers).at("1"), 0);  // neither a forfeit nor a bye is a game won
  EXPECT_EQ(compute("wins", s, fourPlayers).at("3"), 1);
}

TEST(Counting, GamesWonAndBlackGames) {
  // Round 1 has two forfeits: player 2 wins with Black, player 3 with White. In round 2 player 1
  // wins with Black and player 3 draws with Black. A round robin therefore adds a win for 2 and 3,
  // but a game with Black only for 2; player 4 had Black in a forfeit loss and stays at 0.
  const std::vector<std::vector<GameData>> rounds = {{game("1", "2", "0-1f"), game("3", "4", "1-0f")},
                                                     {game("2", "1", "0-1"), game("4", "3", "0.5-0.5")}};
  struct tc {
    const char* system;
    const char* id;
    std::map<std::string, double> want;
  };
  for (const auto& c : std::vector<tc>{
           {"dutch", "wins", {{"1", 1}, {"2", 0}, {"3", 0}, {"4", 0}}},
           {"roundrobin", "wins", {{"1", 1}, {"2", 1}, {"3", 1}, {"4", 0}}},
           {"dutch", "black-games", {{"1", 1}, {"2", 0}, {"3", 1}, {"4", 0}}},
           {"roundrobin", "black-games", {{"1", 1}, {"2", 1}, {"3", 1}, {"4", 0}}},
           {"dutch", "black-wins", {{"1", 1}, {"2", 0}, {"3", 0}, {"4", 0}}},
           {"roundrobin", "black-wins", {{"1", 1}, {"2", 1}, {"3", 0}, {"4", 0}}},
           {"dutch", "games-played", {{"1", 2}, {"2", 2}, {"3", 2}, {"4", 2}}},
       }) {
    EXPECT_EQ(compute(c.id, state(players(4), rounds, c.system), fourPlayers), c.want)
        << c.system << " " << c.id;
  }
  // The flag removes the first game although its result is a plain win; the undecided second one
  // still counts, giving 1.
  auto flagged = state(players(2), {{game("1", "2", "1-0", true), game("1", "2", "*")}});
  EXPECT_EQ(compute("games-played", flagged, fourPlayers).at("1"), 1);
}

TEST(Counting, WithdrawnWinnerKeepsEarlierWins) {
  auto s = state(players(4), {{game("1", "2", "1-0")}, {game("1", "3", "1-0")}, {game("1", "4", "1-0")}});
  s.Players[0].WithdrawnAfterRound = 2;
  // The win in round 3 falls after the withdrawal, so two are left; "win" has no such check and
  // keeps three.
  EXPECT_EQ(compute("wins", s, fourPlayers).at("1"), 2);
  EXPECT_EQ(compute("win", s, fourPlayers).at("1"), 3);
}

TEST(Counting, GamesElectedAndPairingNumber) {
  // Seven rounds: a forfeit loss and an absence do not count; a bye and a forfeit win do.
  auto s = state(players(2), {{game("1", "2", "0-1f")},
                              {},
                              {game("1", "2", "1-0f")},
                              {game("1", "2", "1-0")},
                              {game("1", "2", "1-0")},
                              {game("1", "2", "1-0")},
                              {}});
  s.Rounds[6].Byes = {{"1", ByePAB}};
  const auto sc = scores({{"1", 5}, {"2", 1}, {"9", 0}});
  EXPECT_EQ(compute("ge", s, sc).at("1"), 5);
  EXPECT_EQ(compute("rounds-played", s, sc).at("1"), 5);
  // Player 9 is not in the tournament and has no round marked as voluntarily unplayed, so nothing
  // is taken off the seven.
  EXPECT_EQ(compute("rounds-played", s, sc).at("9"), 7);
  EXPECT_EQ(compute("pairing-number", s, sc),
            (std::map<std::string, double>{{"1", -1}, {"2", -2}, {"9", 0}}));
}

TEST(Counting, StandardPoints) {
  auto s = state(players(4), {{game("1", "2", "1-0"), game("3", "4", "0.5-0.5")}, {}, {}});
  s.ScoringConfig.System = "football";
  // Player 1 adds 1 for the win and 1 for the bye; player 3 adds 0.5 twice. Rounds with neither
  // game nor bye add nothing.
  s.Rounds[1].Byes = {{"1", ByeFullPoint}, {"3", ByeHalf}};
  // Football: a win 3-0 gives 1, a draw 0.5, a bye worth 3 gives 1, a bye worth 1 (the draw value) 0.5,
  // nothing 0.
  EXPECT_EQ(compute("standard-points", s, fourPlayers),
            (std::map<std::string, double>{{"1", 2}, {"2", 0}, {"3", 1}, {"4", 0.5}}));

  // Both games sit in one round, so their points are summed before the comparison and player 1
  // gets a single round won, not a win and a draw.
  const auto ds = state(players(2), {{game("1", "2", "1-0"), game("2", "1", "0.5-0.5")}}, "doubleswiss");
  EXPECT_EQ(compute("standard-points", ds, fourPlayers).at("1"), 1);  // 1.5 against 0.5
  EXPECT_EQ(compute("standard-points", ds, fourPlayers).at("2"), 0);
}

}  // namespace
}  // namespace matchloom::tiebreaker
