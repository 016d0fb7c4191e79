#include "standings/standings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "scoring/keizer/keizer.h"
#include "scoring/team/team.h"
#include "standings/format.h"
#include "tiebreaker/test_state.h"
#include "tiebreaker/tiebreaker.h"

namespace matchloom::standings {
namespace {

using matchloom::testing::game;
using matchloom::testing::players;
using matchloom::testing::state;

// Gives fixed scores, in the given order, and keeps the state it was asked to score.
class fixedScorer : public Scorer {
 public:
  explicit fixedScorer(std::vector<std::pair<std::string, double>> scores) : scores_(std::move(scores)) {}
  double PointsForResult(const GameResult&, const ResultContext&) const override { return 0; }
  std::vector<PlayerScore> Score(const Context&, const TournamentState& state) override {
    seen = state;
    ++calls;
    if (fail) throw Error("no scores today");
    std::vector<PlayerScore> out;
    for (std::size_t i = 0; i < scores_.size(); ++i) {
      out.push_back({scores_[i].first, scores_[i].second, static_cast<std::int64_t>(i) + 1, std::nullopt});
    }
    return out;
  }
  TournamentState seen;
  int calls = 0;
  bool fail = false;

 private:
  std::vector<std::pair<std::string, double>> scores_;
};

struct row {
  std::int64_t rank;
  std::string id;
  bool operator==(const row&) const = default;
};

void PrintTo(const row& r, std::ostream* os) { *os << r.rank << ":" << r.id; }

std::vector<row> ranks(const std::vector<Standing>& rows) {
  std::vector<row> out;
  for (const auto& r : rows) out.push_back({r.Rank, r.PlayerID});
  return out;
}

std::vector<Standing> build(const TournamentState& s, Scorer& scorer, const std::vector<std::string>& ids) {
  return BuildByID(Context(), &s, &scorer, ids);
}

std::string errorOf(const TournamentState* s, Scorer* scorer, const std::vector<std::string>& ids) {
  try {
    BuildByID(Context(), s, scorer, ids);
  } catch (const Error& e) {
    return e.Message();
  }
  return "";
}

TEST(Standings, SharedRanksAndTieBreakers) {
  const auto s = state(players(4), {{game("1", "2", "1-0"), game("3", "4", "0-1")}});
  fixedScorer scorer({{"3", 3}, {"1", 3}, {"2", 2}, {"4", 1}});
  auto rows = build(s, scorer, {});
  EXPECT_EQ(ranks(rows), (std::vector<row>{{1, "3"}, {1, "1"}, {3, "2"}, {4, "4"}}));
  EXPECT_TRUE(rows[0].TieBreakers.empty());
  EXPECT_EQ(rows[1].DisplayName, "P1");
  EXPECT_EQ(rows[1].GamesPlayed, 1);
  EXPECT_EQ(rows[1].Wins, 1);
  EXPECT_EQ(rows[0].Losses, 1);

  // "wins" splits the tied pair; "pairing-number" comes after it and is still listed everywhere.
  rows = build(s, scorer, {"wins", "pairing-number"});
  EXPECT_EQ(ranks(rows), (std::vector<row>{{1, "1"}, {2, "3"}, {3, "2"}, {4, "4"}}));
  ASSERT_EQ(rows[0].TieBreakers.size(), 2u);
  EXPECT_EQ(rows[0].TieBreakers[1].ID, "pairing-number");
  EXPECT_EQ(rows[0].TieBreakers[1].Name, "Pairing Number");
  EXPECT_EQ(rows[0].TieBreakers[1].Value, -1);
  EXPECT_EQ(rows[3].TieBreakers[0].Value, 1);
}

TEST(Standings, DirectEncounterInSwissEvents) {
  // Players 1 and 2 tied on 2 without having met: no leader, they stay tied; "pairing-number" splits them.
  const auto s = state(players(4), {{game("1", "3", "1-0"), game("2", "4", "1-0")},
                                    {game("1", "4", "1-0"), game("2", "3", "1-0")}});
  fixedScorer scorer({{"2", 2}, {"1", 2}, {"3", 0}, {"4", 0}});
  auto rows = build(s, scorer, {"direct-encounter"});
  EXPECT_EQ(ranks(rows), (std::vector<row>{{1, "2"}, {1, "1"}, {3, "3"}, {3, "4"}}));
  rows = build(s, scorer, {"direct-encounter", "pairing-number"});
  EXPECT_EQ(ranks(rows), (std::vector<row>{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}}));

  // Players 3 and 4 met: 4 won the only game between them, so 4 ranks before 3; a lone player gets 0.
  auto met = s;
  met.Rounds.push_back(matchloom::testing::round(3, {game("3", "4", "0-1")}));
  fixedScorer three({{"1", 2}, {"3", 1}, {"4", 1}, {"2", 0}});
  rows = build(met, three, {"direct-encounter"});
  EXPECT_EQ(ranks(rows), (std::vector<row>{{1, "1"}, {2, "4"}, {3, "3"}, {4, "2"}}));
  EXPECT_EQ(rows[0].TieBreakers[0].Value, 0);
  EXPECT_EQ(rows[1].TieBreakers[0].Value, 1);
}

TEST(Standings, DirectEncounterLeaderOfIncompleteGroup) {
  // Players 1, 2, 3 tied: 1 beat 2 and 3, who never met. 1 leads; 2 and 3 stay tied.
  const auto s = state(players(3), {{game("1", "2", "1-0")}, {game("1", "3", "1-0")}});
  fixedScorer scorer({{"3", 5}, {"2", 5}, {"1", 5}});
  const auto rows = build(s, scorer, {"direct-encounter"});
  EXPECT_EQ(ranks(rows), (std::vector<row>{{1, "1"}, {2, "3"}, {2, "2"}}));
}

TEST(Standings, DirectEncounterInRoundRobin) {
  // 1 beat 2 and 3, who drew: 1 first, then 2 and 3 compared among themselves only, still tied.
  const auto s =
      state(players(3), {{game("1", "2", "1-0")}, {game("1", "3", "1-0")}, {game("2", "3", "0.5-0.5")}},
            "roundrobin");
  fixedScorer scorer({{"2", 2}, {"3", 2}, {"1", 2}});
  const auto rows = build(s, scorer, {"direct-encounter", "pairing-number"});
  EXPECT_EQ(ranks(rows), (std::vector<row>{{1, "1"}, {2, "2"}, {3, "3"}}));
  const auto tied = build(s, scorer, {"direct-encounter"});
  EXPECT_EQ(ranks(tied), (std::vector<row>{{1, "1"}, {2, "2"}, {2, "3"}}));
  EXPECT_EQ(tied[1].TieBreakers[0].Value, 0.5);  // the value among 2 and 3 only
}

// Round robin of eight: player 8 withdrew after round 3, having lost to 1, 2 and 3.
TournamentState roundRobinWithdrawal(int played) {
  std::vector<std::vector<GameData>> rounds;
  for (int r = 1; r <= 7; ++r) {
    std::vector<GameData> games;
    if (r <= played) games.push_back(game(std::to_string(r), "8", "1-0"));
    rounds.push_back(games);
  }
  auto s = state(players(8), rounds, "roundrobin");
  s.Players[7].WithdrawnAfterRound = 3;
  return s;
}

TEST(Standings, RoundRobinExclusion) {
  fixedScorer scorer({{"8", 5}, {"1", 1}, {"2", 1}, {"3", 1}, {"4", 0}, {"5", 0}, {"6", 0}, {"7", 0}});
  auto rows = build(roundRobinWithdrawal(3), scorer, {"wins"});
  ASSERT_EQ(rows.size(), 8u);
  const auto& last = rows.back();
  EXPECT_EQ(last.PlayerID, "8");
  EXPECT_EQ(last.Rank, 0);
  EXPECT_EQ(last.Score, 0);
  EXPECT_TRUE(last.TieBreakers.empty());
  EXPECT_EQ(rows[0].Rank, 1);
  EXPECT_EQ(rows[0].TieBreakers[0].Value, 0);  // the win over 8 no longer counts
  EXPECT_EQ(rows[0].GamesPlayed, 0);
  EXPECT_EQ(scorer.seen.Rounds[0].Games.size(), 0u);

  // Four games played (8 >= 7): the player stays, scored to the end of the round robin.
  auto kept = roundRobinWithdrawal(4);
  rows = build(kept, scorer, {"wins"});
  EXPECT_EQ(rows[0].PlayerID, "8");
  EXPECT_EQ(rows[0].Rank, 1);
  EXPECT_EQ(ranks(rows)[4], (row{5, "4"}));  // on 0 like 5, 6 and 7, but with the win over 8
  EXPECT_EQ(ranks(rows).back().rank, 6);
  EXPECT_FALSE(scorer.seen.Players[7].WithdrawnAfterRound);
  EXPECT_EQ(rows[1].TieBreakers[0].Value, 1);

  // A forfeit is not a played game for the test, but counts in the row's statistics.
  kept.Rounds[3].Games[0].Result = "1-0f";
  rows = build(kept, scorer, {});
  EXPECT_EQ(rows.back().PlayerID, "8");
  EXPECT_EQ(rows.back().Rank, 0);
  EXPECT_EQ(rows.back().GamesPlayed, 0);  // his games are gone from the working state
  EXPECT_EQ(rows[3].PlayerID, "4");
  EXPECT_EQ(rows[3].GamesPlayed, 0);

  // Two cycles double the threshold: four games of fourteen are not enough.
  auto twice = roundRobinWithdrawal(4);
  twice.PairingConfig.Options = OptionMap{{"cycles", 2}};
  EXPECT_EQ(build(twice, scorer, {}).back().Rank, 0);
}

TEST(Standings, Failures) {
  const auto s = state(players(2), {});
  fixedScorer scorer({{"1", 0}, {"2", 0}});
  EXPECT_EQ(errorOf(&s, &scorer, {"buchholz", ""}), "standings: unknown tiebreaker: \"\"");
  EXPECT_EQ(scorer.calls, 0);
  EXPECT_EQ(errorOf(nullptr, &scorer, {}), "standings: nil state");
  EXPECT_EQ(errorOf(&s, nullptr, {}), "standings: nil scorer");

  auto koya = s;
  koya.ScoringConfig.Options = OptionMap{{"koyaLimit", "half"}};
  EXPECT_EQ(errorOf(&koya, &scorer, {"koya"}),
            "standings: tiebreaker \"koya\" failed: koyaLimit must be a percentage (float64)");

  scorer.fail = true;
  EXPECT_EQ(errorOf(&s, &scorer, {}), "standings: scorer failed: no scores today");
  try {
    BuildByID(Context(), &s, &scorer, {});
  } catch (const Error& e) {
    ASSERT_NE(e.Unwrap(), nullptr);
    EXPECT_EQ(e.Unwrap()->Message(), "no scores today");
  }
}

TEST(Standings, KeizerScoresWithSharedRanks) {
  // Without rounds every player scores his own value number, so nobody is tied.
  auto s = state(players(3), {});
  auto scorer = keizer::New({});
  const auto rows = build(s, *scorer, {"games-played", "direct-encounter", "wins"});
  EXPECT_EQ(ranks(rows), (std::vector<row>{{1, "1"}, {2, "2"}, {3, "3"}}));
  EXPECT_EQ(rows[0].Score, 3);
}

// Builds and prints the standings with every tie-breaker of a registry; checks the table header and the JSON.
void renderWithAll(const TournamentState& s, Scorer& scorer, const std::vector<std::string>& ids) {
  const auto rows = build(s, scorer, ids);
  std::ostringstream text;
  FormatStandingsText(text, rows);
  const std::string header = text.str().substr(0, text.str().find('\n'));
  for (const auto& id : ids) EXPECT_NE(header.find(tiebreaker::Get(id)->Name()), std::string::npos) << id;

  std::ostringstream out;
  FormatStandingsJSON(out, rows, "x", ids);
  const auto json = nlohmann::json::parse(out.str());
  ASSERT_EQ(json["standings"].size(), rows.size());
  for (const auto& row : json["standings"]) EXPECT_EQ(row["tieBreakers"].size(), ids.size());
  EXPECT_EQ(json["tiebreakers"].size(), ids.size());
}

TEST(Standings, EveryIndividualTieBreaker) {
  const auto s = state(players(4), {{game("1", "2", "1-0"), game("3", "4", "0.5-0.5")},
                                    {game("1", "3", "0.5-0.5"), game("2", "4", "1-0")},
                                    {game("4", "1", "0-1")}});
  fixedScorer scorer({{"1", 2.5}, {"2", 1}, {"3", 1}, {"4", 0.5}});
  renderWithAll(s, scorer, tiebreaker::All());
}

TEST(Standings, EveryTeamTieBreaker) {
  using matchloom::testing::teamMatch;
  auto s = matchloom::testing::teams(2);
  s.Rounds[0].Matches = {teamMatch("10", "20", {"1-0", "1-0", "1-0", "0-1"}),
                         teamMatch("30", "40", {"1-0", "0-1", "1-0", "1-0"})};
  s.Rounds[1].Matches = {teamMatch("10", "30", {"1-0", "0-1", "0.5-0.5", "0.5-0.5"}),
                         teamMatch("20", "40", {"0-1", "1-0", "0.5-0.5", "0.5-0.5"})};
  s.Info.TeamNames = {{"10", "Alpha"}};
  auto scorer = team::NewFromMap({});
  renderWithAll(s, *scorer, tiebreaker::TeamAll());

  // "10" and "30" on 3 MP and 5 GP, "20" and "40" on 1 MP: each pair drew its match, equal on both kinds.
  auto rows = build(s, *scorer, {"ede"});
  EXPECT_EQ(ranks(rows), (std::vector<row>{{1, "10"}, {1, "30"}, {3, "20"}, {3, "40"}}));
  EXPECT_EQ(rows[0].Team->Game, 5);
  EXPECT_EQ(rows[0].DisplayName, "Alpha");  // the team's name, not that of player 10
  EXPECT_EQ(rows[1].DisplayName, "");
  EXPECT_EQ(rows[0].GamesPlayed, 2);  // matches
  EXPECT_EQ(rows[0].Wins, 1);
  EXPECT_EQ(rows[0].Draws, 1);
  // Board 1 totals: "10" 2 against "30" 1; "40" 1 against "20" 0.
  rows = build(s, *scorer, {"ede", "top-board-results"});
  EXPECT_EQ(ranks(rows), (std::vector<row>{{1, "10"}, {2, "30"}, {3, "40"}, {4, "20"}}));
  std::ostringstream text;
  FormatStandingsText(text, rows);
  EXPECT_EQ(text.str().substr(0, text.str().find('\n')),
            "Rank  ID  Name   MP  GP  Extended Direct Encounter  Top Board Results");
}

}  // namespace
}  // namespace matchloom::standings
