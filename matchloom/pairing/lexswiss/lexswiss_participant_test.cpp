/*
 * Checks how stored rounds become the participant states that pairing works on: scores, colours,
 * opponents, floats and bye eligibility. The tests build a tournament with field, append rounds
 * with addRound and look participants up by ID in the result. CurrentRound decides how much of the
 * stored history counts and who is still in the field, so several tests set it by hand. Score
 * grouping and the check of pre-assigned byes are covered at the end.
 */
#include "pairing/lexswiss/participant.h"

#include <gtest/gtest.h>

#include "test_records.h"

#include "pairing/lexswiss/bye.h"

namespace matchloom::lexswiss {
namespace {

using testing::addRound;

TournamentState field(int count) {
  TournamentState s;
  s.PairingConfig.System = PairingDoubleSwiss;
  for (int i = 1; i <= count; ++i) {
    PlayerEntry p;
    p.ID = std::to_string(i);
    p.DisplayName = "P" + p.ID;
    p.PairingNumber = i;
    p.Rating = 2000 - i;
    s.Players.push_back(p);
  }
  s.CurrentRound = 1;
  return s;
}

// Returns a reference into ps, so the vector must outlive it; an unknown ID throws.
const ParticipantState& find(const std::vector<ParticipantState>& ps, const std::string& id) {
  for (const auto& p : ps)
    if (p.ID == id) return p;
  throw std::runtime_error("no participant " + id);
}

TEST(LexSwissParticipants, FirstRoundHasNoHistory) {
  auto s = field(3);
  // Numbers 1 and 3 are swapped, so ID "3" must come first: the order follows the pairing number,
  // not the order of entry.
  s.Players[0].PairingNumber = 3;
  s.Players[2].PairingNumber = 1;
  const auto ps = BuildParticipantStates(s);
  ASSERT_EQ(ps.size(), 3u);
  EXPECT_EQ(ps[0].ID, "3");
  for (const auto& p : ps) {
    EXPECT_EQ(p.Score, 0);
    EXPECT_TRUE(p.ColorHistory.empty() && p.Opponents.empty());
    EXPECT_FALSE(p.WasFloater || p.PABIneligible.Any());
    EXPECT_EQ(p.TPN, p.PairingNumber);
  }
}

TEST(LexSwissParticipants, TwoGameMatchesColoursAndForfeits) {
  auto s = field(6);
  // Each two rows are the two games of one match. A match adds one colour and one opponent per
  // participant, taken from the first row, while both games add to the score.
  addRound(s, {
                  {"1", "2", "1-0"},
                  {"2", "1", "0-1f", true},  // first game played: a played match, 1 White
                  {"3", "4", "0-1f", true},
                  {"4", "3", "1-0f", true},  // 3 forfeited both: 4 wins the match unplayed
                  {"5", "6", "0-0f", true},
                  {"6", "5", "0-0f", true},  // double forfeits: no winner
              });
  const auto ps = BuildParticipantStates(s);
  const auto& p1 = find(ps, "1");
  EXPECT_EQ(p1.ColorHistory, (std::vector<Color>{ColorWhite}));
  EXPECT_EQ(p1.Opponents, (std::vector<std::string>{"2"}));
  EXPECT_EQ(p1.MatchesPlayed, 1);
  EXPECT_EQ(find(ps, "2").ColorHistory, (std::vector<Color>{ColorBlack}));
  EXPECT_EQ(find(ps, "2").MatchesPlayed, 1);
  const auto& p4 = find(ps, "4");
  EXPECT_TRUE(p4.PABIneligible.FullPointUnplayed);
  // A match won wholly by forfeit leaves no opponent, no colour and no played match, but it does
  // bar 4 from the bye.
  EXPECT_EQ(p4.MatchesPlayed, 0);
  EXPECT_TRUE(p4.Opponents.empty());
  EXPECT_EQ(p4.ColorHistory, (std::vector<Color>{ColorNone}));
  EXPECT_FALSE(find(ps, "3").PABIneligible.Any());
  EXPECT_FALSE(find(ps, "5").PABIneligible.Any());
  EXPECT_FALSE(find(ps, "6").PABIneligible.Any());
  EXPECT_EQ(p1.Score, 2);  // win plus forfeit win
}

TEST(LexSwissParticipants, ByesLateEntrantsAndAbsence) {
  auto s = field(5);
  s.ScoringConfig.Options = OptionMap{{"pointAbsent", 0.25}};
  s.Players[4].JoinedRound = 3;                             // 5 joins in round 3
  addRound(s, {{"1", "2", "1-0"}}, {{"3", ByeFullPoint}});  // 4 absent
  // The bye type 9 scores 0 for 4 and does not count as an absence, which would have given 0.25.
  addRound(s, {{"1", "3", "0.5-0.5"}}, {{"2", ByePAB}, {"4", static_cast<ByeType>(9)}});
  addRound(s, {{"1", "5", "1-0"}, {"2", "3", "0-1"}}, {{"4", ByeHalf}});
  addRound(s, {{"4", "5", "1-0"}}, {});
  s.CurrentRound = 5;
  // The second argument is the value of a PAB: 2 gets 1.5 for round 2 and 0.25 for missing round
  // 4, in all 1.75.
  const auto ps = BuildParticipantStatesWithPAB(s, 1.5);
  const auto& p4 = find(ps, "4");
  EXPECT_EQ(p4.Score, 0.25 + 0 + 0.5 + 1);
  EXPECT_EQ(p4.ColorHistory, (std::vector<Color>{ColorNone, ColorNone, ColorNone, ColorWhite}));
  const auto& p5 = find(ps, "5");
  // Rounds 1 and 2, before 5 joined, show as no colour and earn no absence points, so the score
  // stays 0.
  EXPECT_EQ(p5.ColorHistory, (std::vector<Color>{ColorNone, ColorNone, ColorBlack, ColorBlack}));
  EXPECT_EQ(p5.Score, 0);
  const auto& p2 = find(ps, "2");
  EXPECT_TRUE(p2.PABIneligible.PriorPAB);
  EXPECT_EQ(p2.Score, 1.5 + 0.25);  // absent in round 4
  const auto& p3 = find(ps, "3");
  EXPECT_TRUE(p3.PABIneligible.FullPointUnplayed);
  EXPECT_EQ(p3.Score, 1 + 0.5 + 1 + 0.25);
  // 1 (score 2.5 then) absent in round 4: absence points once, None once.
  const auto& p1 = find(ps, "1");
  EXPECT_EQ(p1.ColorHistory.back(), ColorNone);
  EXPECT_EQ(p1.Score, 2.5 + 0.25);
  // Last round 4 vs 5: 4 had 0.75 before it, 5 had 0: both floated.
  EXPECT_TRUE(p4.WasFloater);
  EXPECT_TRUE(p5.WasFloater);
  // In round 3, 1 met 5 with 1.5 points against 0, yet it is no floater now: only the last round
  // counts.
  EXPECT_FALSE(p1.WasFloater);
}

TEST(LexSwissParticipants, WithdrawalsAndRoundZero) {
  auto s = field(4);
  s.Players[3].WithdrawnAfterRound = 3;
  for (int r = 0; r < 3; ++r) addRound(s, {{"1", "2", "1-0"}, {"3", "4", "1-0"}});
  EXPECT_EQ(BuildParticipantStates(s).size(), 3u);  // round 4
  // Looking at round 3 again brings 4 back, since the withdrawal takes effect after that round.
  s.CurrentRound = 3;
  EXPECT_EQ(BuildParticipantStates(s).size(), 4u);
  // Round 0 is treated as the round after the stored ones, so 4 is out again.
  s.CurrentRound = 0;
  const auto all = BuildParticipantStates(s);
  EXPECT_EQ(all.size(), 3u);
  EXPECT_EQ(find(all, "1").Score, 3);  // every stored round is history

  auto withdrawn = field(2);
  withdrawn.ScoringConfig.Options = OptionMap{{"pointAbsent", 1.0}};
  withdrawn.Players[1].WithdrawnAfterRound = 1;
  addRound(withdrawn, {{"1", "2", "0-1"}});
  addRound(withdrawn, {}, {{"1", ByePAB}});
  withdrawn.CurrentRound = 0;
  // 2 played every round it was in and withdrew: no absence points for round 2.
  EXPECT_TRUE(BuildParticipantStates(withdrawn).size() == 1);
}

TEST(LexSwissParticipants, BadNumbersFail) {
  auto s = field(2);
  // A duplicate number and, below, a negative one are both rejected with Error.
  s.Players[1].PairingNumber = 1;
  EXPECT_THROW(BuildParticipantStates(s), Error);
  s.Players[1].PairingNumber = -2;
  EXPECT_THROW(BuildParticipantStates(s), Error);
}

TEST(LexSwissParticipants, ScoreGroupsAndIneligibility) {
  std::vector<ParticipantState> ps(4);
  // The first and third scores differ by 0.0000000001 and must share a group. TPNs run against the
  // index, so "4", with TPN 1, leads the group of score 2.
  const double scores[] = {1, 2, 1.0000000001, 2};
  for (int i = 0; i < 4; ++i) {
    ps[i].ID = std::to_string(i + 1);
    ps[i].TPN = 4 - i;
    ps[i].Score = scores[i];
  }
  const auto groups = BuildScoreGroups(ps);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].Score, 2);
  EXPECT_EQ(groups[0].Participants[0]->ID, "4");
  EXPECT_EQ(groups[1].Participants.size(), 2u);
  EXPECT_TRUE(BuildScoreGroups({}).empty());

  auto s = field(4);
  addRound(s, {{"1", "2", "1-0f", true}, {"2", "1", "1-0f", true}}, {{"3", ByePAB}});
  const auto flags = ComputePABIneligibility(s);
  EXPECT_TRUE(flags.at("3").PriorPAB);
  EXPECT_FALSE(flags.contains("1"));  // each won one game by forfeit: no match forfeited whole
  s.PreAssignedByes = {{"3", ByeHalf}};
  // 3 already had a PAB, but a half-point bye is not subject to that check.
  EXPECT_NO_THROW(ValidatePreAssignedPAB(s));
  // 4 is eligible and passes, so the error must name 3 although it stands second.
  s.PreAssignedByes = {{"4", ByePAB}, {"3", ByePAB}};
  try {
    ValidatePreAssignedPAB(s);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "participant 3 is ineligible for pairing-allocated bye under C2 (C.04.5 2.1.2)");
  }
}

}  // namespace
}  // namespace matchloom::lexswiss
