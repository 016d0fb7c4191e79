/*
 * Checks pairing points, player states and pre-assigned byes on tournaments small enough to work
 * out by hand. The helpers build a state whose players have the IDs "1", "2" and so on, plus
 * rounds of literal games and byes. The tests feed these to the code and compare scores,
 * histories, bye eligibility and ranking with the expected values. No state is shared between
 * tests, so each one sets its own options and rounds.
 */
#include <gtest/gtest.h>

#include "test_records.h"

#include "pairing/swisslib/player.h"
#include "pairing/swisslib/points.h"
#include "pairing/swisslib/preassigned.h"

namespace matchloom::swisslib {
namespace {

using testing::entry;
using testing::roundOf;
using testing::scoring;

TournamentState field(int players, std::int64_t current) {
  TournamentState s;
  for (int i = 1; i <= players; ++i) s.Players.push_back(entry(std::to_string(i), i, ""));
  s.CurrentRound = current;
  return s;
}

RoundData round(std::int64_t number, std::vector<GameData> games, std::vector<ByeEntry> byes = {}) {
  return roundOf(number, std::move(games), std::move(byes));
}

// Looks up by ID because the states come back in ranked order. The reference points into the given
// vector, so that vector must outlive its use; an unknown ID throws and so fails the test.
const PlayerState& find(const std::vector<PlayerState>& states, const std::string& id) {
  for (const auto& s : states)
    if (s.ID == id) return s;
  throw std::runtime_error("no state " + id);
}

TEST(PairingPoints, Policies) {
  EXPECT_EQ(pointsFor(scoring("football")).bye, 3);
  EXPECT_EQ(pointsFor(scoring("football")).draw, 1);
  // Only the win is configured, yet the bye is expected to follow it to 2.
  EXPECT_EQ(pointsFor(scoring("standard", OptionMap{{"pointWin", 2}})).bye, 2);
  // Another system reads no options at all.
  EXPECT_EQ(pointsFor(scoring("keizer", OptionMap{{"pointWin", 2}})).win, 1);
  const pairingPoints p = pointsFor({});
  // A pending game counts as a draw, 0.5 each, unless the forfeit flag is set; then neither side
  // scores.
  EXPECT_EQ(p.Game({"1", "2", "*", false}), std::make_pair(0.5, 0.5));
  EXPECT_EQ(p.Game({"1", "2", "*", true}), std::make_pair(0.0, 0.0));
  EXPECT_EQ(p.Game({"1", "2", "1-0", true}), std::make_pair(1.0, 0.0));
  EXPECT_EQ(p.Game({"1", "2", "bogus", false}), std::make_pair(0.0, 0.0));
  EXPECT_EQ(p.ForBye(ByeFullPoint), 1);
  // A value outside the enum scores 0 instead of failing.
  EXPECT_EQ(p.ForBye(static_cast<ByeType>(42)), 0);
}

TEST(PlayerStates, HistoriesScoresAndRanking) {
  TournamentState s = field(4, 3);
  s.Players[3].JoinedRound = 2;
  // Round 1 gives players 1 and 2 half a point each for the pending game and player 3 a point for
  // the bye. Round 2 adds a forfeit win for 2 and a played win for 4. The totals are 1.5 for
  // player 2, 1 each for 3 and 4, and 0.5 for 1.
  s.Rounds = {round(1, {{"1", "2", "*", false}}, {{"3", ByePAB}}),
              round(2, {{"2", "1", "1-0f", false}, {"3", "4", "0-1", false}})};
  const auto states = BuildPlayerStates(s);
  ASSERT_EQ(states.size(), 4u);
  const auto& p1 = find(states, "1");
  EXPECT_EQ(p1.Score, 0.5);
  EXPECT_EQ(p1.ColorHistory, (std::vector<Color>{ColorWhite}));  // the forfeit adds no colour
  // The two were paired in both rounds, but the opponent is listed once.
  EXPECT_EQ(p1.Opponents, (std::vector<std::string>{"2"}));
  const auto& p2 = find(states, "2");
  EXPECT_EQ(p2.Score, 1.5);
  EXPECT_TRUE(p2.PABIneligible.FullPointUnplayed);
  EXPECT_FALSE(p2.PABIneligible.PriorPAB);
  const auto& p3 = find(states, "3");
  EXPECT_TRUE(p3.PABIneligible.PriorPAB);
  // Unlike a forfeit, the bye does leave an entry, ColorNone, in the colour history.
  EXPECT_EQ(p3.ColorHistory, (std::vector<Color>{ColorNone, ColorWhite}));
  // The bye counts as a downfloat; in round 2 player 3 had 1 point against 0 for player 4, so that
  // is a downfloat too.
  EXPECT_EQ(p3.FloatHistory, (std::vector<Float>{FloatDown, FloatDown}));
  // Late entrant: nothing for round 1 in either history, absent points none.
  const auto& p4 = find(states, "4");
  EXPECT_EQ(p4.ColorHistory, (std::vector<Color>{ColorBlack}));
  EXPECT_EQ(p4.FloatHistory, (std::vector<Float>{FloatUp}));
  // Ranking: score, then assigned number; TPN without gaps.
  std::vector<std::string> order;
  for (const auto& st : states) order.push_back(st.ID);
  EXPECT_EQ(order, (std::vector<std::string>{"2", "3", "4", "1"}));
  for (std::size_t i = 0; i < states.size(); ++i) EXPECT_EQ(states[i].TPN, static_cast<std::int64_t>(i) + 1);
}

TEST(PlayerStates, AbsenceAndDoubleForfeit) {
  TournamentState s = field(3, 2);
  s.ScoringConfig.Options = OptionMap{{"pointForfeitLoss", 1.0}};
  // Game scores this 0 for both, but unplayedGame gives each side forfeitLoss, here 1, which
  // equals the default win.
  s.Rounds = {round(1, {{"1", "2", "0-0f", true}})};
  const auto states = BuildPlayerStates(s);
  // "0-0f" gives no colour; forfeitLoss >= win makes both ineligible.
  EXPECT_TRUE(find(states, "1").ColorHistory.empty());
  EXPECT_TRUE(find(states, "1").PABIneligible.FullPointUnplayed);
  EXPECT_TRUE(find(states, "2").PABIneligible.FullPointUnplayed);
  // Player 3 was absent: a float entry, no colour entry.
  EXPECT_TRUE(find(states, "3").ColorHistory.empty());
  EXPECT_EQ(find(states, "3").FloatHistory, (std::vector<Float>{FloatNone}));
}

TEST(PlayerStates, WindowReadsAllRecordedRoundsWhenCurrentIsBeyond) {
  TournamentState s = field(2, 9);
  s.Rounds = {round(1, {{"1", "2", "1-0", false}})};
  EXPECT_EQ(find(BuildPlayerStates(s), "1").Score, 1);
}

TEST(PreAssigned, FilterAndValidate) {
  TournamentState s = field(3, 2);
  s.Rounds = {round(1, {{"1", "2", "1-0", false}}, {{"3", ByePAB}})};
  s.PreAssignedByes = {{"2", ByeHalf}};
  auto [filtered, byes] = FilterPreAssignedByes(s);
  ASSERT_EQ(filtered.Players.size(), 2u);
  EXPECT_EQ(filtered.Players[1].ID, "3");
  EXPECT_TRUE(filtered.PreAssignedByes.empty());
  EXPECT_EQ(byes.size(), 1u);
  EXPECT_NO_THROW(ValidatePreAssignedPAB(s));
  // Player 1 won over the board and stays eligible, so the check must pass over the first bye and
  // name player 3, who had the bye in round 1.
  s.PreAssignedByes = {{"1", ByePAB}, {"3", ByePAB}};
  try {
    ValidatePreAssignedPAB(s);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "player 3 is ineligible for pairing-allocated bye under C2 (C.04.3 2.1.2)");
  }
}

}  // namespace
}  // namespace matchloom::swisslib
