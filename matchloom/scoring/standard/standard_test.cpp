/*
 * Checks standard scoring and the football defaults against small hand-made tournaments. The
 * helper field makes the players, and scores turns the ranked rows into a map from player ID to
 * points, so a test can read values without regard to order. The ranking tests call Score directly
 * and look at the row positions. The cases cover option parsing, byes, forfeits, absences and
 * players who join late or withdraw.
 */
#include <gtest/gtest.h>

#include "test_records.h"

#include "scoring/football/football.h"
#include "scoring/standard/standard.h"

namespace matchloom::standard {
namespace {

using testing::entry;
using testing::roundOf;
using testing::scoring;

// The IDs run from "1" and the names are "P1", "P2" and so on; `current` is the round from which
// players are judged active.
TournamentState field(int players, std::int64_t current) {
  TournamentState s;
  for (int i = 1; i <= players; ++i)
    s.Players.push_back(entry(std::to_string(i), 0, "P" + std::to_string(i)));
  s.CurrentRound = current;
  return s;
}

std::map<std::string, double> scores(matchloom::Scorer& sc, const TournamentState& s) {
  std::map<std::string, double> out;
  for (const auto& p : sc.Score(Context(), s)) out[p.PlayerID] = p.Score;
  return out;
}

TEST(StandardOptions, ParseAndDefaults) {
  // A string and a bool are ill-typed for a number and stay unset, while the integer 2 is read as
  // 2.0; "other" is no known key.
  const Options o =
      ParseOptions(OptionMap{{"pointWin", 2}, {"pointDraw", "1"}, {"pointLoss", true}, {"other", 1.0}});
  EXPECT_EQ(o.PointWin, 2.0);
  EXPECT_FALSE(o.PointDraw);
  EXPECT_FALSE(o.PointLoss);
  const Options d = o.WithDefaults();
  EXPECT_EQ(*d.PointDraw, 0.5);
  EXPECT_EQ(*d.PointBye, 1);
  EXPECT_FALSE(ParseOptions(matchloom::Options{}).PointWin);
}

TEST(StandardScore, EmptyAndNoRounds) {
  EXPECT_TRUE(New({})->Score(Context(), TournamentState{}).empty());
  TournamentState s = field(3, 1);
  // No round is scored, so rating puts "2" first and the names settle the rest.
  s.Players[1].Rating = 2000;
  s.Players[0].DisplayName = "b";
  s.Players[2].DisplayName = "B";
  const auto r = New({})->Score(Context(), s);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].PlayerID, "2");
  EXPECT_EQ(r[1].PlayerID, "3");  // capital first in byte order
  EXPECT_EQ(r[2].Rank, 3);
}

TEST(StandardScore, TablesByesAndAbsence) {
  TournamentState s = field(6, 3);
  s.Rounds = {
      roundOf(1, {{"1", "2", "1-0", false}, {"3", "4", "0-0f", true}, {"5", "6", "1-0f", false}}),
      roundOf(2, {{"2", "1", "*", false}, {"4", "3", "1-0f", true}}, {{"5", ByeHalf}, {"6", ByeAbsent}})};
  auto sc = New({});
  const auto got = scores(*sc, s);
  EXPECT_EQ(got.at("1"), 1);
  EXPECT_EQ(got.at("2"), 0);
  EXPECT_EQ(got.at("3"), 0);  // double forfeit and a forfeit loss: nothing, and no absence charge
  EXPECT_EQ(got.at("4"), 1);
  EXPECT_EQ(got.at("5"), 0.5);  // "1-0f" without the flag gives nothing
  EXPECT_EQ(got.at("6"), 0);
}

TEST(StandardScore, ByeValues) {
  TournamentState s = field(2, 2);
  s.Rounds = {roundOf(1, {}, {{"1", ByePAB}, {"2", ByeFullPoint}})};
  // An unset bye follows the win value, here 2; the next case sets it to 1, which then overrides
  // pointWin.
  EXPECT_EQ(scores(*NewFromMap(OptionMap{{"pointWin", 2}}), s).at("1"), 2);
  EXPECT_EQ(scores(*NewFromMap(OptionMap{{"pointWin", 2}, {"pointBye", 1}}), s).at("1"), 1);
  s.PairingConfig.System = "doubleswiss";
  // Double Swiss adds a draw to the PAB alone: 1 + 0.5 = 1.5, while the full-point bye stays at 1.
  // Football gives 3 + 1 = 4.
  EXPECT_EQ(scores(*New({}), s).at("1"), 1.5);
  EXPECT_EQ(scores(*New({}), s).at("2"), 1);
  EXPECT_EQ(scores(*football::NewFromMap({}), s).at("1"), 4);
  s.PairingConfig.System = "dutch";
  EXPECT_EQ(scores(*football::NewFromMap({}), s).at("1"), 3);
}

TEST(StandardScore, WithdrawnAndLatePlayers) {
  TournamentState s = field(3, 6);
  s.Players[1].WithdrawnAfterRound = 3;
  s.Players[2].JoinedRound = 4;
  s.ScoringConfig.Options = OptionMap{{"pointAbsent", 0.25}};
  for (int r = 1; r <= 5; ++r) {
    RoundData rd = roundOf(r);
    // Rounds 4 and 5 have no games, so the listed players are charged as absent there.
    if (r <= 3) rd.Games.push_back({"1", "2", "1-0", false});
    s.Rounds.push_back(rd);
  }
  auto sc = NewFromMap(s.ScoringConfig.Options);
  const auto got = scores(*sc, s);
  EXPECT_FALSE(got.contains("2"));  // the withdrawn player's own row is left out
  // Wins against the player who withdrew later still count: 3 wins and 2 absences.
  EXPECT_EQ(got.at("1"), 3 + 2 * 0.25);
  EXPECT_EQ(got.at("3"), 5 * 0.25);  // the late entrant is charged the earlier rounds too
  // Seen from round 3, the player who joins in round 4 is not yet listed.
  s.CurrentRound = 3;
  EXPECT_FALSE(scores(*sc, s).contains("3"));
}

TEST(StandardScore, RankingIsStableOnTournamentOrder) {
  TournamentState s = field(4, 1);
  // With equal names and no results, only the stable sort keeps the order.
  for (auto& p : s.Players) p.DisplayName = "Same";
  const auto r = New({})->Score(Context(), s);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].PlayerID, std::to_string(i + 1));
}

TEST(FootballScore, Defaults) {
  TournamentState s = field(2, 2);
  s.Rounds = {roundOf(1, {{"1", "2", "0.5-0.5", false}})};
  EXPECT_EQ(scores(*football::NewFromMap({}), s).at("1"), 1);
  s.Rounds[0].Games[0].Result = "1-0";
  EXPECT_EQ(scores(*football::NewFromMap({}), s).at("1"), 3);
  EXPECT_EQ(scores(*football::NewFromMap(OptionMap{{"pointWin", 5}}), s).at("1"), 5);
}

}  // namespace
}  // namespace matchloom::standard
