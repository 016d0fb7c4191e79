#include "tiebreaker/team/team.h"

#include <gtest/gtest.h>

#include "tiebreaker/test_state.h"

namespace matchloom::tiebreaker {
namespace {

using matchloom::testing::byPlayer;
using matchloom::testing::game;
using matchloom::testing::player;
using matchloom::testing::teamMatch;
using matchloom::testing::teams;

// The team scorer's list for the state.
std::vector<PlayerScore> teamScores(const TournamentState& s) {
  return team::NewFromMap(s.ScoringConfig.Options)->Score(Context(), s);
}

std::map<std::string, double> computeTeam(std::string_view id, const TournamentState& s) {
  return byPlayer(Get(id)->Compute(Context(), s, teamScores(s)));
}

std::string errorOf(std::string_view id, const TournamentState& s) {
  try {
    computeTeam(id, s);
  } catch (const Error& e) {
    return e.Message();
  }
  return "";
}

const std::vector<std::string> win4 = {"1-0", "1-0", "1-0", "1-0"};
const std::vector<std::string> draw4 = {"1-0", "0-1", "0.5-0.5", "0.5-0.5"};

TEST(TeamRecords, Categories) {
  auto s = teams(3);
  s.Rounds[0].Matches = {teamMatch("10", "20", win4), teamMatch("30", "40", {"*", "*", "*", "*"})};
  s.Rounds[2].Matches = {teamMatch("10", "30", {"1-0", "1-0", "1-0", "0-1"}, true)};
  s.Rounds[1].TeamByes = {{"20", ByeHalf}, {"40", ByePAB}};
  const auto t = buildTeamOpponentRecords(s, teamScores(s));

  const auto& ten = t.recordsOf("10");
  EXPECT_EQ(ten[1].Category, RequestedByeFollowedByPlay);
  EXPECT_TRUE(ten[1].IsVUR);
  EXPECT_EQ(ten[2].Category, ForfeitWin);  // every board forfeited, 3-1
  EXPECT_FALSE(ten[2].Played);
  EXPECT_EQ(t.recordsOf("30")[2].Category, ForfeitLoss);
  EXPECT_TRUE(t.recordsOf("30")[2].IsVUR);
  EXPECT_EQ(t.recordsOf("30")[0].Category, None);  // undecided match
  EXPECT_FALSE(t.recordsOf("30")[0].Played);
  EXPECT_EQ(t.recordsOf("30")[1].Category, RequestedByeFinal);  // a forfeit loss is no play

  const auto& half = t.recordsOf("20")[1];
  EXPECT_EQ(half.Category, RequestedByeFinal);
  EXPECT_EQ(half.Match, 1);
  EXPECT_EQ(half.Game, 2);
  const auto& pab = t.recordsOf("40")[1];
  EXPECT_EQ(pab.Category, PABOrFullPoint);
  EXPECT_FALSE(pab.IsVUR);
  EXPECT_EQ(pab.Game, 2);
  // "20": lost 0-4, half-point bye (final), nothing in round 3 (final): 1 MP, 2 GP, plus a drawn match.
  EXPECT_EQ(t.matchPoints.at("20"), 1);
  EXPECT_EQ(t.adjustedMatch.at("20"), 1 + 0 + 1);
  EXPECT_EQ(t.adjustedGame.at("20"), 2 + 0 + 2);
}

TEST(TeamRecords, DoubleForfeitsScoreNothingButCountAsPlayed) {
  auto s = teams(1);
  s.Rounds[0].Matches = {teamMatch("10", "20", {"0-0f", "0-0f", "0-0f", "0-0f"})};
  const auto t = buildTeamOpponentRecords(s, teamScores(s));
  EXPECT_TRUE(t.recordsOf("10")[0].Played);
  EXPECT_EQ(t.recordsOf("10")[0].Match, 0);

  // A score without team points counts as both; without boards, bye game points are 0.
  TournamentState noTeams;
  noTeams.Players = {player("1"), player("2")};
  noTeams.Rounds = {matchloom::testing::round(1, {})};
  noTeams.Rounds[0].TeamByes = {{"1", ByeHalf}};
  const auto u = buildTeamOpponentRecords(noTeams, matchloom::testing::scores({{"1", 3}}));
  EXPECT_EQ(u.matchPoints.at("1"), 3);
  EXPECT_EQ(u.gamePoints.at("1"), 3);
  EXPECT_EQ(u.gameDraw, 0);
  EXPECT_EQ(u.recordsOf("1")[0].Game, 0);
}

TEST(TeamStrength, ScoresAndScheduleStrength) {
  auto s = teams(9);
  for (int r = 0; r < 9; ++r)
    s.Rounds[r].Matches = {teamMatch("10", "20", draw4), teamMatch("30", "40", win4)};
  // Match points primary: divisor trunc(2 x 9 / 4) = 4. Each team met one opponent nine times.
  auto v = computeTeam("sssc", s);
  EXPECT_EQ(v.at("10"), 18 + 9.0 * 9 / 4);  // game points 18, opponent "20" adjusted 9 MP per meeting
  EXPECT_EQ(v.at("30"), 36 + 0.0);
  EXPECT_EQ(v.at("40"), 0 + 9.0 * 18 / 4);
  // Game points primary: divisor 4 x 9 / 2 = 18.
  s.ScoringConfig.Options = OptionMap{{"primaryScore", "game"}};
  v = computeTeam("sssc", s);
  EXPECT_EQ(v.at("40"), 0 + 9.0 * 36 / 18);
  EXPECT_EQ(computeTeam("mpvgp", s).at("30"), 18);  // match points when game points rank

  s.ScoringConfig.Options.reset();
  s.Rounds.resize(1);
  EXPECT_EQ(errorOf("sssc", s), "sssc requires a positive normalising factor");
  s.Rounds.clear();
  EXPECT_EQ(errorOf("sssc", s), "sssc requires a positive normalising factor");
  s.ScoringConfig.Options = OptionMap{{"boardCount", 0}};
  EXPECT_EQ(errorOf("sssc", s), "sssc requires a positive maximum secondary score per match");
}

TEST(TeamStrength, BuchholzAndSonnebornBerger) {
  auto s = teams(5, "team");
  s.Rounds[0].Matches = {teamMatch("10", "20", win4), teamMatch("30", "40", draw4)};
  s.Rounds[1].Matches = {teamMatch("10", "30", win4)};
  s.Rounds[1].TeamByes = {{"20", ByePAB}};
  s.Rounds[2].Matches = {teamMatch("10", "40", {"1-0", "1-0", "0-1", "0-1"}, true)};  // all boards forfeited
  // "10": 2 + 2 + 1 (forfeited 2-2 counts as played) = 5 MP; rounds 4 and 5 unplayed (final).
  const auto sc = teamScores(s);
  const auto t = buildTeamOpponentRecords(s, sc);
  EXPECT_EQ(t.matchPoints.at("10"), 5);
  EXPECT_TRUE(t.recordsOf("10")[2].Played);
  // The bye of "20" stands for min(own 1 MP, 5 rounds x 1).
  auto bh = computeTeam("buchholz-mp", s);
  const double adj20 = 1 + 3 * 1, adj30 = 1 + 3 * 1, adj40 = 2 + 2 * 1;  // final unplayed rounds as draws
  EXPECT_EQ(bh.at("20"),
            (5 + 2) + 1 + 3 * 1);  // "10" (5 + 2 final rounds), bye 1, three final rounds min(1, 5)
  EXPECT_EQ(bh.at("10"), adj20 + adj30 + adj40 + 2 * 5);  // two final rounds: min(5, 5) each

  // A whole match lost by forfeit in a Swiss event: limited by the opponent, voluntarily unplayed.
  auto f = teams(2, "team");
  f.Rounds[0].Matches = {teamMatch("10", "20", {"0-1f", "0-1f", "0-1f", "0-1f"})};
  f.Rounds[1].Matches = {teamMatch("10", "30", {"0.5-0.5", "0.5-0.5", "1-0", "1-0"})};
  // "10": lost by forfeit (VUR, min(own 2, adjusted of "20" 2 + 1) = 2), beat "30" (adjusted 0 + 0) -> 2.
  EXPECT_EQ(computeTeam("buchholz-mp", f).at("10"), 2 + 0);
  EXPECT_EQ(computeTeam("buchholz-mp-cut1", f).at("10"), 0);
  f.PairingConfig.System = "roundrobin";
  EXPECT_EQ(computeTeam("buchholz-mp", f).at("10"), 3 + 0);
  EXPECT_EQ(computeTeam("buchholz-mp-cut1", f).at("10"), 3);

  // A 2-2 draw against an opponent with 10 adjusted match points.
  auto d = teams(6, "team");
  for (int r = 0; r < 5; ++r) d.Rounds[r].Matches = {teamMatch("20", "30", win4)};
  d.Rounds[5].Matches = {teamMatch("10", "20", draw4), teamMatch("30", "40", win4)};
  // "20": five wins (10 MP) and a draw (1) = 11; "10" met it once (round 6).
  EXPECT_EQ(computeTeam("emgsb", d).at("10"), 11 * 2 + 5 * 0);
  EXPECT_EQ(computeTeam("emmsb", d).at("10"), 11 * 1);
}

TEST(TeamEDE, RanksWithinScoreGroups) {
  // A (10) beat B (20) and C (30), B beat C; D (40) is alone on its score (scores given directly).
  auto s = teams(3);
  s.Rounds[0].Matches = {teamMatch("10", "20", win4)};
  s.Rounds[1].Matches = {teamMatch("10", "30", win4)};
  s.Rounds[2].Matches = {teamMatch("20", "30", win4)};
  auto tied = [](std::vector<std::pair<std::string, double>> list) {
    auto sc = matchloom::testing::scores(std::move(list));
    for (auto& x : sc) x.Team = TeamPoints{x.Score, x.Score};
    return sc;
  };
  const auto ede = [&](const TournamentState& st, const std::vector<PlayerScore>& sc) {
    return byPlayer(Get("ede")->Compute(Context(), st, sc));
  };
  auto sc = tied({{"10", 4}, {"20", 4}, {"30", 4}, {"40", 1}});
  EXPECT_EQ(ede(s, sc), (std::map<std::string, double>{{"10", 3}, {"20", 2}, {"30", 1}, {"40", 1}}));

  auto drawn = s;
  drawn.Rounds[2].Matches = {teamMatch("20", "30", draw4)};
  EXPECT_EQ(ede(drawn, sc), (std::map<std::string, double>{{"10", 3}, {"20", 2}, {"30", 2}, {"40", 1}}));

  auto unmet = s;
  unmet.Rounds[1].Matches.clear();
  EXPECT_EQ(ede(unmet, sc), (std::map<std::string, double>{{"10", 3}, {"20", 3}, {"30", 3}, {"40", 1}}));

  // Met twice: equal match-point averages, game points decide (2.25 against 1.75).
  auto twice = teams(2);
  twice.Rounds[0].Matches = {teamMatch("10", "20", {"1-0", "1-0", "1-0", "0-1"})};
  twice.Rounds[1].Matches = {teamMatch("10", "20", {"0-1", "0-1", "0.5-0.5", "1-0"})};
  EXPECT_EQ(ede(twice, tied({{"10", 2}, {"20", 2}})), (std::map<std::string, double>{{"10", 2}, {"20", 1}}));

  // A match forfeited on every board counts only in a round robin.
  auto forfeit = teams(1);
  forfeit.Rounds[0].Matches = {teamMatch("10", "20", {"1-0f", "1-0f", "1-0f", "1-0f"})};
  EXPECT_EQ(ede(forfeit, tied({{"10", 2}, {"20", 2}})),
            (std::map<std::string, double>{{"10", 2}, {"20", 2}}));
  forfeit.PairingConfig.System = "roundrobin";
  EXPECT_EQ(ede(forfeit, tied({{"10", 2}, {"20", 2}})),
            (std::map<std::string, double>{{"10", 2}, {"20", 1}}));
}

TEST(TeamBoards, BoardCountTopBoardsAndBottomBoards) {
  auto s = teams(1);
  s.Rounds[0].Matches = {teamMatch("10", "20", {"1-0", "1-0", "0-1", "0-1"})};
  s.Rounds[0].TeamByes = {{"30", ByePAB}, {"40", ByeHalf}};
  const auto sc = teamScores(s);  // every team on 1 match point and 2 game points
  const auto v = byPlayer(Get("board-count")->Compute(Context(), s, sc));
  EXPECT_EQ(v.at("10"), -3);
  EXPECT_EQ(v.at("20"), -7);
  EXPECT_EQ(v.at("30"), -10);
  EXPECT_EQ(v.at("40"), 0);

  auto unequal = sc;
  unequal[0].Team->Game = 10.5;
  try {
    Get("board-count")->Compute(Context(), s, unequal);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "board count requires equal game points for teams tied at 1 primary points");
  }

  // Board totals (3, 2, 1.5, 1) against (2.5, 2.5, 2, 0.5) over three matches against "30".
  auto t = teams(3);
  const std::vector<std::vector<std::string>> first = {
      {"1-0", "1-0", "1-0", "1-0"}, {"1-0", "0.5-0.5", "0-1", "0-1"}, {"1-0", "0.5-0.5", "0.5-0.5", "0-1"}};
  const std::vector<std::vector<std::string>> second = {{"1-0", "1-0", "1-0", "0-1"},
                                                        {"1-0", "1-0", "0.5-0.5", "0-1"},
                                                        {"0.5-0.5", "0.5-0.5", "0.5-0.5", "0.5-0.5"}};
  for (int r = 0; r < 3; ++r)
    t.Rounds[r].Matches = {teamMatch("10", "30", first[r]), teamMatch("20", "40", second[r])};
  const auto scoresT = teamScores(t);
  const auto top = byPlayer(Get("top-board-results")->Compute(Context(), t, scoresT));
  EXPECT_GT(top.at("10"), top.at("20"));
  const auto bottom = byPlayer(Get("bottom-board-elimination")->Compute(Context(), t, scoresT));
  EXPECT_LT(bottom.at("10"), bottom.at("20"));  // 6.5 against 7 without the last board
  // Digits doubled, base 15 (largest doubled digit 14 from "20" and "40"): (13, 10, 6) for "10".
  EXPECT_EQ(bottom.at("10"), (13.0 * 15 + 10) * 15 + 6);

  // A shorter match adds nothing to the later boards: totals (2, 2, 1, 1) over a four-board and a
  // two-board match, so digits (5, 4, 2) doubled, in base 11.
  auto shorter = teams(2);
  shorter.Rounds[0].Matches = {teamMatch("10", "20", {"1-0", "1-0", "1-0", "1-0"})};
  auto two = teamMatch("10", "30", {"1-0", "1-0", "*", "*"});
  two.Boards.resize(2);
  shorter.Rounds[1].Matches = {two};
  const auto only10 = byPlayer(
      Get("bottom-board-elimination")->Compute(Context(), shorter, matchloom::testing::scores({{"10", 4}})));
  EXPECT_EQ(only10.at("10"), (10.0 * 11 + 8) * 11 + 4);
}

// A four-board match, the home team White on boards 1 and 3; results from the home side: "1", "0", "=",
// "+" (won by forfeit), "-" (lost by forfeit).
MatchData homeResults(const std::string& home, const std::string& away, std::string_view results) {
  MatchData m{home, away, {}, std::nullopt, ""};
  const int h = std::stoi(home) / 10 * 4 - 3, a = std::stoi(away) / 10 * 4 - 3;
  for (int b = 0; b < 4; ++b) {
    const bool homeWhite = b % 2 == 0;
    std::string result = "0.5-0.5";
    if (results[b] != '=') {
      const bool homeWins = results[b] == '1' || results[b] == '+';
      const bool forfeit = results[b] == '+' || results[b] == '-';
      result = homeWins == homeWhite ? "1-0" : "0-1";
      if (forfeit) result += "f";
    }
    const auto hp = std::to_string(h + b), ap = std::to_string(a + b);
    m.Boards.push_back(homeWhite ? game(hp, ap, result) : game(ap, hp, result));
  }
  return m;
}

// One small Swiss event written two ways: with its team matches recorded beside the players' games, as a
// TRF file with team results gives it, and with the players' games only.
// Round 1: 10-20 2.5-1.5, 30-40 3.5-0.5. Round 2: 10-30 1-3, 20-40 3-1 forfeited on every board.
// Round 3: 10-40 3-1 with the reserve 17 on board 4 of "10"; "20" takes a half-point bye, "30" sits out.
std::pair<TournamentState, TournamentState> writtenBothWays() {
  auto recorded = teams(3);
  recorded.Players.push_back(player("17", 1500, "", "10"));
  recorded.Rounds[0].Matches = {homeResults("10", "20", "1=01"), homeResults("30", "40", "111=")};
  recorded.Rounds[1].Matches = {homeResults("10", "30", "00=="), homeResults("20", "40", "+++-")};
  auto reserve = homeResults("10", "40", "1==1");
  reserve.Boards[3].BlackID = "17";
  recorded.Rounds[2].Matches = {reserve};
  recorded.Rounds[2].TeamByes = {{"20", ByeHalf}};
  for (auto& r : recorded.Rounds) {
    for (const auto& m : r.Matches) r.Games.insert(r.Games.end(), m.Boards.begin(), m.Boards.end());
  }
  auto gamesOnly = recorded;
  for (auto& r : gamesOnly.Rounds) r.Matches.clear();
  return {recorded, gamesOnly};
}

TEST(TeamTieBreakers, SameFromRecordedMatchesAndFromBoardGames) {
  const auto [recorded, gamesOnly] = writtenBothWays();
  using values = std::map<std::string, double>;
  const auto teamPoints = [](const TournamentState& s) {
    std::map<std::string, std::pair<double, double>> out;
    for (const auto& sc : teamScores(s)) out[sc.PlayerID] = {sc.Team->Match, sc.Team->Game};
    return out;
  };
  // "20": 0 + 2 (forfeit win) + 1 (half-point bye, 4 boards x 0.5).
  const std::map<std::string, std::pair<double, double>> points = {
      {"10", {4, 6.5}}, {"20", {3, 6.5}}, {"30", {4, 6.5}}, {"40", {0, 2.5}}};
  EXPECT_EQ(teamPoints(recorded), points);
  EXPECT_EQ(teamPoints(gamesOnly), points);

  // Adjusted opponents: "10" 4 MP 6.5 GP, "20" 3 and 6.5 (its bye is final, already a draw), "30" 5 and
  // 8.5 (its final unplayed round as a drawn match), "40" 0 and 2.5. The forfeit win of "20" stands for
  // min(own, adjusted "40"), the final rounds of "20" and "30" for min(own, 3 rounds x draw), both VUR.
  struct Case {
    std::string_view id;
    values expected;
  };
  const Case cases[] = {
      {"buchholz-mp", {{"10", 3 + 5 + 0}, {"20", 4 + 0 + 3}, {"30", 0 + 4 + 3}, {"40", 5 + 0 + 4}}},
      {"buchholz-mp-cut1", {{"10", 8}, {"20", 4}, {"30", 4}, {"40", 9}}},
      {"emmsb", {{"10", 3 * 2 + 0 + 0}, {"20", 0 + 0 + 3 * 1}, {"30", 0 + 4 * 2 + 0}, {"40", 0}}},
      {"emmsb-cut1", {{"10", 6}, {"20", 0}, {"30", 8}, {"40", 0}}},
      {"emgsb",
       {{"10", 3 * 2.5 + 5 * 1 + 0},
        {"20", 4 * 1.5 + 0 + 3 * 2},
        {"30", 0 + 4 * 3 + 0},
        {"40", 5 * 0.5 + 0 + 4}}},
      {"emgsb-cut1", {{"10", 12.5}, {"20", 6}, {"30", 12}, {"40", 6.5}}},
      {"egmsb",
       {{"10", 6.5 * 2 + 0 + 2.5 * 2}, {"20", 0 + 2.5 * 2 + 6 * 1}, {"30", 2.5 * 2 + 6.5 * 2}, {"40", 0}}},
      {"egmsb-cut1", {{"10", 13}, {"20", 5}, {"30", 13}, {"40", 0}}},
      {"eggsb",
       {{"10", 6.5 * 2.5 + 8.5 * 1 + 2.5 * 3},
        {"20", 6.5 * 1.5 + 2.5 * 3 + 6 * 2},
        {"30", 2.5 * 3.5 + 6.5 * 3 + 0},
        {"40", 8.5 * 0.5 + 2.5 * 1 + 6.5 * 1}}},
      {"eggsb-cut1", {{"10", 24.75}, {"20", 17.25}, {"30", 19.5}, {"40", 10.75}}},
      // Divisor trunc(2 x 3 / 4) = 1: game points + match-point Buchholz.
      {"sssc", {{"10", 6.5 + 8}, {"20", 6.5 + 7}, {"30", 6.5 + 7}, {"40", 2.5 + 9}}},
      {"mpvgp", {{"10", 6.5}, {"20", 6.5}, {"30", 6.5}, {"40", 2.5}}},
      // "10" and "30" tied on 4: "30" won their match.
      {"ede", {{"10", 1}, {"20", 1}, {"30", 2}, {"40", 1}}},
      {"board-count",
       {{"10", -(6 + 3.5 + 7.5)}, {"20", -(4 + 6)}, {"30", -(8 + 6.5)}, {"40", -(2 + 4 + 2.5)}}},
      // Board totals (2, 1, 1, 2.5), (1, 1.5, 2, 0), (2, 2, 1.5, 1), (0, 0.5, 0.5, 1.5), doubled, base 6.
      {"top-board-results",
       {{"10", ((4 * 6 + 2) * 6 + 2) * 6 + 5},
        {"20", ((2 * 6 + 3) * 6 + 4) * 6 + 0},
        {"30", ((4 * 6 + 4) * 6 + 3) * 6 + 2},
        {"40", ((0 * 6 + 1) * 6 + 1) * 6 + 3}}},
      // Without the last boards: (4, 3, 2), (4.5, 2.5, 1), (5.5, 4, 2), (1, 0.5, 0), doubled, base 12.
      {"bottom-board-elimination",
       {{"10", (8 * 12 + 6) * 12 + 4},
        {"20", (9 * 12 + 5) * 12 + 2},
        {"30", (11 * 12 + 8) * 12 + 4},
        {"40", (2 * 12 + 1) * 12 + 0}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(computeTeam(c.id, recorded), c.expected) << c.id;
    EXPECT_EQ(computeTeam(c.id, gamesOnly), c.expected) << c.id << " from the board games";
  }
}

}  // namespace
}  // namespace matchloom::tiebreaker
