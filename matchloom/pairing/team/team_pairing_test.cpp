/*
 * Tests the team Swiss from the bottom up: states built from rounds, colour preferences and
 * allocation, bracket costs, and whole rounds through the pairer. Most cases build a field with
 * teams(), record results with match() and addRound(), then read the states back or call pair().
 * The colour and cost cases skip the rounds and set up bare states with team(). Scores rest on the
 * default scoring, where a match win gives 2 points and a draw 1.
 */
#include "pairing/team/team.h"

#include <gtest/gtest.h>

namespace matchloom::pairing::team {
namespace {

// Teams "T1".."Tn" of `boards` players each; player IDs "T<k>.<b>".
TournamentState teams(int count, int boards = 2) {
  TournamentState s;
  s.PairingConfig.System = PairingTeam;
  s.ScoringConfig.System = ScoringTeam;
  int number = 1;
  for (int t = 1; t <= count; ++t) {
    for (int b = 1; b <= boards; ++b) {
      PlayerEntry p;
      p.ID = "T" + std::to_string(t) + "." + std::to_string(b);
      p.TeamID = "T" + std::to_string(t);
      p.DisplayName = p.ID;
      p.PairingNumber = number++;
      // `number` has already moved on, so T1.1 gets 2480 and T1.2 2470. Ratings fall by 10 a
      // player, which makes board 1 the representative of its team.
      p.Rating = 2500 - 10 * number;
      s.Players.push_back(p);
    }
  }
  s.CurrentRound = 1;
  return s;
}

// Board games of a match between teams home and away, home White on odd boards.
std::vector<GameData> match(int home, int away, const std::vector<std::string>& results, int boards = 2) {
  std::vector<GameData> out;
  for (int b = 1; b <= boards; ++b) {
    const std::string h = "T" + std::to_string(home) + "." + std::to_string(b);
    const std::string a = "T" + std::to_string(away) + "." + std::to_string(b);
    const std::string& r = results[static_cast<std::size_t>(b - 1)];
    // Results read White-Black, so on board 2 a "1-0" is a win for the away team, and {"1-0",
    // "1-0"} is a 1-1 match.
    if (b % 2 == 1)
      out.push_back({h, a, r, IsForfeit(r)});
    else
      out.push_back({a, h, r, IsForfeit(r)});
  }
  return out;
}

void addRound(TournamentState& s, std::vector<std::vector<GameData>> matches,
              std::vector<ByeEntry> teamByes = {}) {
  RoundData r;
  r.Number = static_cast<std::int64_t>(s.Rounds.size()) + 1;
  for (auto& m : matches) r.Games.insert(r.Games.end(), m.begin(), m.end());
  r.TeamByes = std::move(teamByes);
  s.Rounds.push_back(std::move(r));
  // Moves the tournament to the next round, so the round just added counts as history when states
  // are built.
  s.CurrentRound = r.Number + 1;
}

const ParticipantState& find(const std::vector<ParticipantState>& ps, const std::string& id) {
  for (const auto& p : ps)
    if (p.ID == id) return p;
  throw std::runtime_error("no team " + id);
}

// Builds a state directly, without rounds or scoring, so that a colour history can be given as is.
ParticipantState team(std::string id, std::int64_t tpn, std::vector<Color> colors, double score = 0) {
  ParticipantState p;
  p.ID = std::move(id);
  p.TPN = tpn;
  p.ColorHistory = std::move(colors);
  p.Score = score;
  return p;
}

PairingResult pair(const TournamentState& s, const OptionMap& m = {}) {
  return NewFromMap(m)->Pair(Context(), s);
}

TEST(TeamSwissState, PointsColoursAndTPNs) {
  auto s = teams(4);
  s.Players[0].PairingNumber = 8;  // T1's smallest number is now its second player's 2
  s.Players[7].PairingNumber = 1;  // T4 holds number 1
  addRound(s, {match(1, 2, {"1-0", "0.5-0.5"}), match(3, 4, {"0-1", "1-0"})});
  const auto ps = buildParticipantStates(s, "match");
  EXPECT_EQ(find(ps, "T4").TPN, 1);
  EXPECT_EQ(find(ps, "T1").TPN, 2);
  const auto& t1 = find(ps, "T1");
  // Board 2: T2 White drew; T1 wins 1.5-0.5 and takes 2 match points.
  EXPECT_EQ(t1.Score, 2);
  EXPECT_EQ(t1.ColorHistory, (std::vector<Color>{ColorWhite}));
  EXPECT_EQ(find(ps, "T2").ColorHistory, (std::vector<Color>{ColorBlack}));
  EXPECT_EQ(find(ps, "T3").Score, 0);  // 0-1 then T4 White on board 2 won: T4 2-0
  EXPECT_EQ(find(ps, "T4").Score, 2);
  // T4 made 2 game points and T1 1.5, so T4 leads here on score, not on TPN as in `ps`.
  EXPECT_EQ(buildParticipantStates(s, "game")[0].Score, 2);
  EXPECT_EQ(ps[0].ID, "T4");  // equal scores, smaller TPN first
}

TEST(TeamSwissState, ForfeitsPendingBoardsAndByes) {
  auto s = teams(4);
  addRound(s, {match(1, 2, {"1-0f", "1-0f"}), match(3, 4, {"*", "1-0"})}, {});
  // Every board forfeited, 1-1: no colour, no opponent, no team flag, even though T1's representative
  // won his own game unplayed: one board is not the team's full point.
  auto ps = buildParticipantStates(s, "match");
  EXPECT_EQ(find(ps, "T1").ColorHistory, (std::vector<Color>{ColorNone}));
  EXPECT_TRUE(find(ps, "T1").Opponents.empty());
  EXPECT_FALSE(find(ps, "T1").PABIneligible.Any());
  EXPECT_FALSE(find(ps, "T2").PABIneligible.Any());
  EXPECT_EQ(find(ps, "T3").Score, 1);  // an unfinished board: both teams take the match draw
  EXPECT_EQ(find(ps, "T4").Score, 1);

  auto f = teams(3);
  addRound(f, {match(1, 2, {"1-0f", "1-0f"})}, {{"T3", ByePAB}});
  // match() made this a win for T2.2 with White; the replacement gives it to T1.2 with Black, so
  // T1 wins 2-0 by forfeit alone and gets the flag.
  f.Rounds[0].Games[1] = {"T2.2", "T1.2", "0-1f", true};
  ps = buildParticipantStates(f, "match");
  EXPECT_TRUE(find(ps, "T1").PABIneligible.FullPointUnplayed);
  EXPECT_TRUE(find(ps, "T3").PABIneligible.PriorPAB);
  EXPECT_EQ(find(ps, "T3").Score, 1);  // a team PAB counts the match draw
  EXPECT_EQ(buildParticipantStates(f, "game")[0].Score, 2);

  auto full = teams(3);
  addRound(full, {match(1, 2, {"1-0", "1-0"})}, {{"T3", ByeFullPoint}});
  ps = buildParticipantStates(full, "match");
  EXPECT_EQ(find(ps, "T3").Score, 2);
  EXPECT_TRUE(find(ps, "T3").PABIneligible.FullPointUnplayed);
}

// T1 lost 1-2 although its top board won by forfeit: the bye of round 2 is T1's, the lowest team that
// has had none.
TEST(TeamSwissPairer, BoardWonByForfeitKeepsTheTeamEligibleForTheBye) {
  auto s = teams(3, 3);
  addRound(s, {match(1, 2, {"1-0f", "1-0", "0-1"}, 3)}, {{"T3", ByePAB}});  // T2 White on board 2
  // Match points before this round are T2 2, T3 1 and T1 0. T3 is barred by its earlier PAB, and
  // T1 stands below T2.
  const auto r = pair(s);
  ASSERT_EQ(r.TeamByes.size(), 1u);
  EXPECT_EQ(r.TeamByes[0].PlayerID, "T1");
}

TEST(TeamSwissState, WithdrawnPlayersGamesStayWithTheTeam) {
  auto s = teams(2);
  addRound(s, {match(1, 2, {"1-0", "1-0"})});
  // Losing board 2 from the count would cost T2 its only game point and turn the 1-1 into a win
  // for T1.
  s.Players[1].WithdrawnAfterRound = 1;  // T1.2 played board 2 and left
  const auto ps = buildParticipantStates(s, "game");
  ASSERT_EQ(ps.size(), 2u);
  EXPECT_EQ(find(ps, "T1").Score, 1);  // 1 from board 1 + 0 from board 2 (Black T1.2 lost)
  EXPECT_EQ(find(ps, "T2").Score, 1);
  EXPECT_EQ(find(ps, "T1").Opponents, (std::vector<std::string>{"T2"}));
  EXPECT_EQ(find(ps, "T2").MatchesPlayed, 1);
}

TEST(TeamSwissState, RepresentativeAndTPNSource) {
  auto s = teams(2);
  s.Players[2].Rating = s.Players[3].Rating = 2700;  // T2's players tie: the first state represents
  s.Players[2].PairingNumber = 4;
  s.Players[3].PairingNumber = 3;
  s.Players[0].PairingNumber = 5;
  s.Players[1].PairingNumber = 6;
  s.Players[3].WithdrawnAfterRound = 0;  // an inactive player's number still gives its team the TPN
  auto ps = buildParticipantStates(s, "match");
  EXPECT_EQ(find(ps, "T2").TPN, 1);
  // T2.2 is inactive and has no state of its own, so T2.1 stands for the team although the ratings
  // tie.
  EXPECT_EQ(find(ps, "T2").DisplayName, "T2.1");
  s.Players[3].WithdrawnAfterRound.reset();
  ps = buildParticipantStates(s, "match");
  EXPECT_EQ(find(ps, "T2").DisplayName, "T2.2");  // lower pairing number, first among the tied
}

TEST(TeamSwissState, OneTeamPerPlayerWithoutTeamIDs) {
  TournamentState s;
  for (const char* id : {"a", "b", "c"}) {
    PlayerEntry p;
    p.ID = id;
    s.Players.push_back(p);
  }
  // With no TeamID each player is a one-board team: a's win is a match win worth 2, and c's bye
  // counts as a match draw worth 1.
  s.Rounds.push_back({1, {{"a", "b", "1-0"}}, {}, {{"c", ByePAB}}, {}});
  s.CurrentRound = 2;
  const auto ps = buildParticipantStates(s, "match");
  EXPECT_EQ(find(ps, "a").Score, 2);
  EXPECT_EQ(find(ps, "c").Score, 1);
  EXPECT_TRUE(find(ps, "c").PABIneligible.PriorPAB);
}

TEST(TeamSwissState, AwayTeamWhiteOnBoardOneIsRefused) {
  auto s = teams(2);
  RoundData r;
  r.Number = 1;
  // T1 is recorded as the home team, yet T2.1 has White on the first board, which contradicts home
  // being White.
  r.Matches.push_back({"T1", "T2", {{"T2.1", "T1.1", "1-0"}}, std::nullopt, ""});
  s.Rounds.push_back(r);
  s.CurrentRound = 2;
  try {
    buildParticipantStates(s, "match");
    ADD_FAILURE();
  } catch (const PairingError& e) {
    EXPECT_EQ(e.Message(),
              "team: invalid pairing input: round 1: match T1-T2 has the away team White on board 1");
  }
}

TEST(TeamSwissColours, Preferences) {
  EXPECT_EQ(resolveColorPrefType("B"), ColorPrefTypeB);
  EXPECT_EQ(resolveColorPrefType("b"), ColorPrefTypeB);
  EXPECT_EQ(resolveColorPrefType("None"), ColorPrefTypeNone);
  EXPECT_EQ(resolveColorPrefType("c"), ColorPrefTypeA);
  EXPECT_EQ(resolveColorPrefType(""), ColorPrefTypeA);
  // One White too many: type A sees no preference yet, type B a mild one for Black.
  const auto wbw = team("x", 1, {ColorWhite, ColorBlack, ColorWhite});
  EXPECT_EQ(ComputeColorPreference(wbw, ColorPrefTypeA, false), ColorPrefNone);
  EXPECT_EQ(ComputeColorPreference(wbw, ColorPrefTypeB, false), ColorPrefMildBlack);
  // Three Blacks to one White, a difference of 2: White is now wanted under both types, strongly
  // under type B.
  const auto bwbb = team("x", 1, {ColorBlack, ColorWhite, ColorBlack, ColorBlack});
  EXPECT_EQ(ComputeColorPreference(bwbb, ColorPrefTypeA, false), ColorPrefWhite);
  EXPECT_EQ(ComputeColorPreference(bwbb, ColorPrefTypeB, false), ColorPrefStrongWhite);
  // Level colours: type B still prefers a change after the last Black, but mildly, and drops the
  // wish when the last argument is true.
  const auto wb = team("x", 1, {ColorWhite, ColorBlack});
  EXPECT_EQ(ComputeColorPreference(wb, ColorPrefTypeB, true), ColorPrefNone);
  EXPECT_EQ(ComputeColorPreference(wb, ColorPrefTypeB, false), ColorPrefMildWhite);
  EXPECT_EQ(ComputeColorPreference(wb, ColorPrefTypeNone, false), ColorPrefNone);
}

TEST(TeamSwissColours, Allocation) {
  using ids = std::pair<std::string, std::string>;
  // Type B: strong beats mild for the same colour.
  const auto strong = team("s", 2, {ColorBlack, ColorBlack}),
             mild = team("m", 1, {ColorBlack, ColorWhite, ColorBlack});
  // Both want White. The strong wish wins although m has the smaller TPN.
  EXPECT_EQ(AllocateColor(strong, mild, ColorPrefTypeB, false, "white", nullptr), (ids{"s", "m"}));
  // First round: TPN 1 White, or Black with the top seed black.
  const auto t1 = team("a", 1, {}), t2 = team("b", 2, {});
  EXPECT_EQ(AllocateColor(t2, t1, ColorPrefTypeA, false, "white", nullptr), (ids{"a", "b"}));
  EXPECT_EQ(AllocateColor(t2, t1, ColorPrefTypeA, false, "black", nullptr), (ids{"b", "a"}));
  // Equal scores: the secondary score ranks first, else TPN.
  auto x = team("x", 1, {ColorWhite}, 2), y = team("y", 2, {ColorWhite}, 2);
  const SecondaryScores secondary = {{"x", 1}, {"y", 3}};
  // Both had White last and tie on 2 points. Here x ranks first by TPN and gets Black; with
  // secondary scores 1 and 3, y ranks first and takes Black instead.
  EXPECT_EQ(AllocateColor(x, y, ColorPrefTypeA, false, "white", nullptr), (ids{"y", "x"}));
  EXPECT_EQ(AllocateColor(x, y, ColorPrefTypeA, false, "white", &secondary), (ids{"x", "y"}));
}

TEST(TeamSwissColours, Costs) {
  const auto w1 = team("a", 1, {ColorBlack, ColorBlack}), w2 = team("b", 2, {ColorBlack, ColorBlack});
  EXPECT_EQ(C8Cost(w1, w2, ColorPrefTypeA, false), 1);
  EXPECT_EQ(C8Cost(w1, w2, ColorPrefTypeNone, false), 0);
  EXPECT_EQ(C9Cost(w1, w2, ColorPrefTypeB, false), 1);
  EXPECT_EQ(C9Cost(w1, w2, ColorPrefTypeA, false), 0);
  auto up = team("u", 3, {}), fl = team("f", 4, {});
  fl.WasFloater = true;
  // u is the upfloater of the bracket and f floated the round before, which C10 charges 1; the
  // last argument switches the charge off.
  EXPECT_EQ(C10Cost(up, fl, {"u"}, false), 1);
  EXPECT_EQ(C10Cost(up, fl, {"u"}, true), 0);
  const auto cost = BracketPairCost(10, {}, ColorPrefTypeB, false, false);
  // Ten teams give base 11, one more than their number. C8 weighs 11 * 11 and C9 11, and each
  // costs 1 here, so the sum is 121 + 11 = 132.
  EXPECT_EQ(cost(w1, w2), 11 * 11 + 11);
  try {
    // The base squared, about 2^62, still fits in a signed 64-bit integer, but the total for a
    // bracket does not; at 2^32 teams the squared weight itself, about 2^64, is already too large.
    BracketPairCost(std::int64_t{1} << 31, {}, ColorPrefTypeA, false, false);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "total bracket cost overflows integer");
  }
  try {
    BracketPairCost(std::int64_t{1} << 32, {}, ColorPrefTypeA, false, false);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "cost weight overflows integer");
  }
}

TEST(TeamSwissPairer, FirstRoundAndByes) {
  auto s = teams(3);
  const auto r = pair(s);
  ASSERT_EQ(r.TeamByes.size(), 1u);
  EXPECT_EQ(r.TeamByes[0].PlayerID, "T3");
  EXPECT_TRUE(r.Byes.empty());
  ASSERT_EQ(r.Pairings.size(), 1u);
  EXPECT_EQ(r.Pairings[0].WhiteID, "T1");
  EXPECT_EQ(pair(s, {{"topSeedColor", "black"}}).Pairings[0].WhiteID, "T2");

  auto pre = teams(4);
  // T4 rests, so three teams are left and one of them needs the PAB; the pre-assigned bye is
  // listed first.
  pre.PreAssignedByes = {{"T4", ByeHalf}};
  const auto p = pair(pre);
  ASSERT_EQ(p.TeamByes.size(), 2u);
  EXPECT_EQ(p.TeamByes[0].PlayerID, "T4");
  EXPECT_EQ(p.TeamByes[1].Type, ByePAB);

  auto oddPAB = teams(4);
  // This also leaves three teams, but the round's PAB is already taken by T4, so the round is
  // refused.
  oddPAB.PreAssignedByes = {{"T4", ByePAB}};
  try {
    pair(oddPAB);
    ADD_FAILURE();
  } catch (const PairingError& e) {
    EXPECT_EQ(
        e.Message(),
        "team: invalid pairing input: pre-assigned pairing-allocated bye leaves an odd number of teams");
  }
}

TEST(TeamSwissPairer, RoundTwoAvoidsRematchesAndOrdersBoards) {
  auto s = teams(4);
  addRound(s, {match(1, 3, {"1-0", "1-0"}), match(2, 4, {"0.5-0.5", "0.5-0.5"})});
  // "Game" with a capital does not match "game", so the primary score stays match points. Both
  // earlier matches ended 1-1, so the four teams are level.
  const auto r = pair(s, {{"colorPreferenceType", "B"}, {"primaryScore", "Game"}});
  ASSERT_EQ(r.Pairings.size(), 2u);
  const auto& board1 = r.Pairings[0];
  EXPECT_TRUE(board1.WhiteID == "T1" || board1.BlackID == "T1");
  for (const auto& g : r.Pairings) {
    // minmax puts each pair in a fixed order, so a rematch is caught whichever team has White.
    EXPECT_NE(std::minmax(g.WhiteID, g.BlackID), std::minmax(std::string("T1"), std::string("T3")));
    EXPECT_NE(std::minmax(g.WhiteID, g.BlackID), std::minmax(std::string("T2"), std::string("T4")));
  }
}

TEST(TeamSwissPairer, ImpossibleAndOptions) {
  auto s = teams(2);
  addRound(s, {match(1, 2, {"1-0", "1-0"})});
  try {
    // The only possible pair has already met, so the search fails; the exception still carries the
    // partial result.
    pair(s);
    ADD_FAILURE();
  } catch (const PairingError& e) {
    EXPECT_EQ(e.Kind, PairingImpossible);
    EXPECT_TRUE(e.Partial);
  }
  const auto o =
      ParseOptions(OptionMap{{"secondaryScoreForColour", false}, {"primaryScore", 3}, {"totalRounds", 7.0}});
  // The number 3 is no string, so primaryScore stays unset, while 7.0 is taken as the integer 7.
  EXPECT_EQ(o.SecondaryScoreForColour, false);
  EXPECT_FALSE(o.PrimaryScore);
  EXPECT_EQ(o.TotalRounds, 7);
  const auto d = Options{}.WithDefaults();
  EXPECT_EQ(*d.ColorPreferenceType, "A");
  EXPECT_EQ(*d.PrimaryScore, "match");
  EXPECT_EQ(*d.TopSeedColor, "white");
}

}  // namespace
}  // namespace matchloom::pairing::team
