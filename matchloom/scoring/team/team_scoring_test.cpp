/*
 * Checks team scoring from the single board up to the ranked table, mainly on one field of two
 * four-player teams. The helper match builds a match with alternating colours, and pointsOf scores
 * a whole state and maps team IDs to their match and game points. The earlier tests call the
 * option, board and match functions directly; the later ones run Scorer::Score over byes, ties,
 * empty boards and a withdrawn team.
 */
#include <gtest/gtest.h>

#include "scoring/team/team.h"
#include "tiebreaker/test_state.h"

namespace matchloom::team {
namespace {

using matchloom::testing::game;
using matchloom::testing::player;

// Completed, since BoardPoints dereferences the values it uses.
const standard::Options defaults = standard::Options{}.WithDefaults();

// Teams "10" (players 1-4) and "20" (players 5-8), four boards, rounds without games.
TournamentState twoTeams(int rounds) {
  // Ratings fall from 1999 to 1992, so team "10" has the best player until a test changes it. The
  // current round is one past the last, which puts all rounds behind it.
  TournamentState s;
  for (int i = 1; i <= 8; ++i)
    s.Players.push_back(player(std::to_string(i), 2000 - i, "", i <= 4 ? "10" : "20"));
  for (int r = 1; r <= rounds; ++r) s.Rounds.push_back(matchloom::testing::round(r, {}));
  s.CurrentRound = rounds + 1;
  s.PairingConfig.System = "team";
  return s;
}

// The results are read for White, not for home: on boards 2 and 4 the away player has White, so
// "1-0" there is a win for away. Only the IDs "10" and "20" map to the right players.
MatchData match(std::string home, std::string away, std::vector<std::string> results) {
  MatchData m{std::move(home), std::move(away), {}, std::nullopt, ""};
  const int homeBase = m.HomeID == "10" ? 1 : 5, awayBase = m.HomeID == "10" ? 5 : 1;
  for (int b = 0; b < static_cast<int>(results.size()); ++b) {
    // Home has White on boards 1 and 3.
    const auto h = std::to_string(homeBase + b), a = std::to_string(awayBase + b);
    m.Boards.push_back(b % 2 == 0 ? game(h, a, results[b]) : game(a, h, results[b]));
  }
  return m;
}

// Team can be dereferenced because team scoring fills it in for each row it returns.
std::map<std::string, TeamPoints> pointsOf(const TournamentState& s, const OptionMap& m = {}) {
  std::map<std::string, TeamPoints> out;
  for (const auto& ps : NewFromMap(m)->Score(Context(), s)) out[ps.PlayerID] = *ps.Team;
  return out;
}

TEST(TeamOptions, ParseAndDefaults) {
  // "Game" is not an exact match and falls back to "match".
  EXPECT_EQ(ParseOptions(OptionMap{{"primaryScore", "Game"}}).WithDefaults().PrimaryScore, "match");
  EXPECT_EQ(ParseOptions(OptionMap{{"primaryScore", "game"}}).WithDefaults().PrimaryScore, "game");
  // Fractions are cut off, not rounded: 3.9 gives 3. The string "4" is ill-typed and leaves the
  // count unset.
  EXPECT_EQ(ParseOptions(OptionMap{{"boardCount", 3.9}}).BoardCount, 3);
  EXPECT_FALSE(ParseOptions(OptionMap{{"boardCount", "4"}}).BoardCount);
  const auto o = ParseOptions(OptionMap{{"pointMatchWin", 3}, {"pointWin", 2}}).WithDefaults();
  EXPECT_EQ(*o.PointMatchWin, 3);
  EXPECT_EQ(*o.PointMatchDraw, 1);
  EXPECT_EQ(*o.Standard.PointWin, 2);
  EXPECT_EQ(*o.Standard.PointDraw, 0.5);
  EXPECT_EQ(BoardCount(twoTeams(0), ParseOptions(OptionMap{{"boardCount", 3.9}})), 3);
  EXPECT_EQ(BoardCount(twoTeams(0), ParseOptions(OptionMap{{"boardCount", "4"}})), 4);  // the largest team
}

TEST(TeamBoards, BoardPoints) {
  struct tc {
    GameData board;
    std::pair<double, double> want;
  };
  auto o = defaults;
  // Set apart from the win value of 1, so the table shows which cases take the forfeit points.
  o.PointForfeitWin = 1.5;
  for (const auto& c : std::vector<tc>{
           {game("1", "2", "1-0"), {1, 0}},
           {game("1", "2", "0.5-0.5"), {0.5, 0.5}},
           {game("1", "2", "1-0f"), {1.5, 0}},
           {game("1", "2", "0-1f"), {0, 1.5}},
           {game("1", "2", "1-0", true), {1.5, 0}},
           {game("1", "2", "0.5-0.5", true), {0, 0}},
           {game("1", "2", "0-0f"), {0, 0}},
           {game("1", "2", "*"), {0, 0}},
           {game("1", "2", "1:0"), {0, 0}},
       }) {
    EXPECT_EQ(BoardPoints(c.board, o), c.want) << c.board.Result;
  }
}

TEST(TeamMatches, GamePointsAndMatchPoints) {
  const auto teams = PlayerTeams(twoTeams(0));
  const auto opts = ParseOptions({}).WithDefaults();

  auto m = match("10", "20", {"1-0", "*", "0-1", "1-0"});
  // The boards alone would give 1-2 so far, so 2.5-1.5 can only come from the stored result.
  m.Result = TeamMatchResult{2.5, 1.5};
  EXPECT_EQ(MatchGamePoints(m, {}, teams), std::make_pair(2.5, 1.5));
  // Once every board has a result, the boards decide: board 2 has the away player as White.
  m.Boards[1].Result = "0-1";
  EXPECT_EQ(MatchGamePoints(m, {}, teams), std::make_pair(2.0, 2.0));
  EXPECT_EQ(MatchPoints(m, 2, 2, opts), std::make_pair(1.0, 1.0));

  const auto pending = match("10", "20", {"*", "*", "*", "*"});
  EXPECT_TRUE(MatchIsUndecided(pending));
  EXPECT_EQ(MatchGamePoints(pending, {}, teams), std::make_pair(0.0, 0.0));
  EXPECT_EQ(MatchPoints(pending, 0, 0, opts), std::make_pair(0.0, 0.0));
  // Four double forfeits count as no result, so the match gives nothing rather than a drawn 1-1.
  const auto doubleForfeits = match("10", "20", {"0-0f", "0-0f", "0-0f", "0-0f"});
  EXPECT_EQ(MatchPoints(doubleForfeits, 0, 0, opts), std::make_pair(0.0, 0.0));

  const auto won = match("20", "10", {"1-0", "0.5-0.5", "1-0", "0-1"});
  // Home ("20") wins boards 1 and 3 as White and board 4 as Black, and draws board 2.
  EXPECT_EQ(MatchGamePoints(won, {}, teams), std::make_pair(3.5, 0.5));
  EXPECT_EQ(MatchPoints(won, 3.5, 0.5, opts), std::make_pair(2.0, 0.0));
}

TEST(TeamScore, TeamByes) {
  // No match is recorded, so the four boards come from the team size. A half-point bye is worth 1
  // match point and 4 * 0.5 = 2 game points, a full-point bye 2 and 4.
  auto s = twoTeams(1);
  struct tc {
    ByeType type;
    TeamPoints want;
  };
  for (const auto& c : std::vector<tc>{{ByeHalf, {1, 2}},
                                       {ByeFullPoint, {2, 4}},
                                       {ByePAB, {1, 2}},
                                       {ByeZero, {0, 0}},
                                       {static_cast<ByeType>(9), {0, 0}}}) {
    s.Rounds[0].TeamByes = {{"10", c.type}};
    const auto got = pointsOf(s)["10"];
    EXPECT_EQ(got.Match, c.want.Match) << String(c.type);
    EXPECT_EQ(got.Game, c.want.Game) << String(c.type);
  }

  // Without TeamIDs or matches there is nothing to count boards from, so the bye cannot be valued.
  TournamentState noBoards;
  noBoards.Players = {player("1"), player("2")};
  noBoards.Rounds = {matchloom::testing::round(1, {})};
  noBoards.Rounds[0].TeamByes = {{"1", ByePAB}};
  noBoards.CurrentRound = 2;
  try {
    NewFromMap({})->Score(Context(), noBoards);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "cannot infer board count for team byes");
  }
  // With no rounds, no bye asks for a board count and the table is simply empty.
  EXPECT_TRUE(NewFromMap({})->Score(Context(), TournamentState{}).empty());
}

TEST(TeamScore, RankingByPrimaryScoreThenBestRatingThenID) {
  auto s = twoTeams(1);
  // Each team wins one board as White and one as Black: a drawn match.
  s.Rounds[0].Matches = {match("10", "20", {"1-0", "0-1", "0-1", "1-0"})};
  // Player "5" lifts team "20" above the 1999 of team "10", which breaks the 1-1 tie in match
  // points.
  s.Players[4].Rating = 2500;
  auto got = NewFromMap({})->Score(Context(), s);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].PlayerID, "20");  // the best-rated player
  EXPECT_EQ(got[0].Score, 1);
  EXPECT_EQ(got[1].Score, 1);
  EXPECT_EQ(got[1].Rank, 2);

  for (auto& p : s.Players) p.Rating = 1500;  // equal best ratings: the lower ID first, ranks still differ
  got = NewFromMap({})->Score(Context(), s);
  EXPECT_EQ(got[0].PlayerID, "10");
  EXPECT_EQ(got[1].Rank, 2);

  s.Rounds[0].Matches = {match("10", "20", {"1-0", "1-0", "1-0", "0.5-0.5"})};
  // Board 2: White is from "20" and wins. Home gets 1 + 0 + 1 + 0.5 = 2.5.
  got = NewFromMap(OptionMap{{"primaryScore", "game"}})->Score(Context(), s);
  EXPECT_EQ(got[0].PlayerID, "10");
  EXPECT_EQ(got[0].Score, 2.5);
  EXPECT_EQ(got[1].Score, 1.5);
  // Ranking by game points leaves the match points in the row: the loss by 1.5 to 2.5 is worth 0.
  EXPECT_EQ(got[1].Team->Match, 0);
}

TEST(TeamScore, PlayersAreTeamsOfOneWithoutTeamIDs) {
  auto s = matchloom::testing::state(matchloom::testing::players(2), {});
  s.Rounds.push_back(matchloom::testing::round(1, {}));
  s.CurrentRound = 2;
  // The IDs in the match are player IDs, which PlayerTeams maps to themselves.
  s.Rounds[0].Matches = {MatchData{"1", "2", {game("1", "2", "1-0")}, std::nullopt, ""}};
  const auto got = pointsOf(s);
  EXPECT_EQ(got.at("1").Match, 2);
  EXPECT_EQ(got.at("2").Game, 0);
}

// A round recorded as games only, "20" leaving board 4 empty ("0000 - +" on player 4): the board is won
// by "10" inside the match, which ends 2-2; no match against "0" is formed.
TEST(TeamScore, AnEmptyBoardJoinsItsTeamsMatch) {
  auto s = twoTeams(1);
  s.Rounds[0].Games = {game("1", "5", "0-1"), game("6", "2", "0.5-0.5"), game("3", "7", "0.5-0.5"),
                       game(std::string(EmptyBoard), "4", "0-1f", true)};
  const auto matches = RoundMatches(s.Rounds[0], PlayerTeams(s));
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_EQ(matches[0].Boards.size(), 4u);
  const auto got = pointsOf(s);
  // Only the two teams appear: 0 + 0.5 + 0.5 + 1 = 2 for "10" and 1 + 0.5 + 0.5 = 2 for "20".
  ASSERT_EQ(got.size(), 2u);
  for (const char* team : {"10", "20"}) {
    EXPECT_EQ(got.at(team).Match, 1) << team;
    EXPECT_EQ(got.at(team).Game, 2) << team;
  }
  // A team whose opponents all stayed away still wins its boards, in a match that is no meeting.
  s.Rounds[0].Games = {game(std::string(EmptyBoard), "1", "0-1f", true),
                       game(std::string(EmptyBoard), "2", "0-1f", true)};
  const auto alone = RoundMatches(s.Rounds[0], PlayerTeams(s));
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(alone[0].Boards.size(), 2u);
  EXPECT_TRUE(MatchIsForfeit(alone[0]));
  // The two forfeit wins make 2-0 against the empty side, a won match worth 2.
  EXPECT_EQ(pointsOf(s).at("10").Match, 2);
}

TEST(TeamScore, WinAgainstTeamThatLeftStillCounts) {
  auto s = twoTeams(2);
  s.Rounds[0].Matches = {match("10", "20", {"1-0", "0-1", "1-0", "0-1"})};  // "10" wins 4-0
  // Players 5 to 8, the whole of team "20", leave after round 1, so by current round 3 that team
  // has no active player and gets no row.
  for (int i = 4; i < 8; ++i) s.Players[i].WithdrawnAfterRound = 1;
  const auto got = pointsOf(s);
  EXPECT_EQ(got.count("20"), 0u);
  EXPECT_EQ(got.at("10").Match, 2);
  EXPECT_EQ(got.at("10").Game, 4);
}

}  // namespace
}  // namespace matchloom::team
