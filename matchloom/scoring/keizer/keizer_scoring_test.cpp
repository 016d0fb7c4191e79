/*
 * Checks Keizer option parsing and scoring with small tournaments whose points can be worked out
 * by hand. Option maps go through the strict parser into New, and the helpers reduce the scorer's
 * output to a map of scores or a list of ids in rank order. Many cases use the frozen method
 * without self-victory, so that the expected numbers come from the rounds alone. The last tests
 * compare the three methods on one tournament and pin down the final tie-break.
 */
#include <gtest/gtest.h>

#include "scoring/keizer/keizer.h"
#include "tiebreaker/test_state.h"

namespace matchloom::keizer {
namespace {

using matchloom::testing::game;
using matchloom::testing::players;
using matchloom::testing::state;

// With a single round, this makes the value numbers depend on the starting order alone and keeps
// the own value number out of the scores.
OptionMap frozenNoSelf() { return {{"method", "frozen"}, {"selfVictory", false}}; }

std::map<std::string, double> scoreOf(const TournamentState& s, const OptionMap& m = {}) {
  // The strict parser makes a misspelt key in a test throw instead of being ignored.
  std::map<std::string, double> out;
  for (const auto& ps : New(ParseOptionsStrict(m))->Score(Context(), s)) out[ps.PlayerID] = ps.Score;
  return out;
}

// Keeps the rank order, which the map from scoreOf loses.
std::vector<std::string> orderOf(const TournamentState& s, const OptionMap& m = {}) {
  std::vector<std::string> out;
  for (const auto& ps : New(ParseOptionsStrict(m))->Score(Context(), s)) out.push_back(ps.PlayerID);
  return out;
}

TEST(KeizerOptions, StrictParserNamesFirstUnknownKeyInByteOrder) {
  // Capitals sort before small letters in byte order, so "Alpha" is reported although "zeta" is
  // unknown too.
  const OptionMap m = {{"zeta", 1}, {"Alpha", 1}, {"winFraction", 1.0}};
  try {
    ParseOptionsStrict(m);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "unknown Keizer scoring option \"Alpha\"");
  }
  // The lenient parser skips both unknown keys and still reads the known one.
  EXPECT_EQ(ParseOptions(m).WinFraction, 1.0);
}

TEST(KeizerOptions, ValuesReadByKind) {
  // A double with a whole value is accepted as an integer; 12.5 is not and leaves the option
  // unset.
  EXPECT_EQ(ParseOptions(OptionMap{{"valueNumberBase", 12.0}}).ValueNumberBase, 12);
  EXPECT_FALSE(ParseOptions(OptionMap{{"valueNumberBase", 12.5}}).ValueNumberBase);
  EXPECT_FALSE(ParseOptions(OptionMap{{"method", 3}}).Method);
  EXPECT_FALSE(ParseOptions(OptionMap{{"selfVictory", "true"}}).SelfVictory);
  // The rejected 12.5 counts as missing, so the base falls back to the player count of 7.
  const auto d = ParseOptions(OptionMap{{"valueNumberBase", 12.5}}).WithDefaults(7);
  EXPECT_EQ(*d.ValueNumberBase, 7);
  // A named method wins over the older-style flag; the flag decides only when no method is given.
  EXPECT_EQ(*ParseOptions(OptionMap{{"frozen", true}, {"method", "iterative"}}).WithDefaults(3).Method,
            "iterative");
  EXPECT_EQ(*ParseOptions(OptionMap{{"frozen", true}}).WithDefaults(3).Method, "frozen");
}

TEST(KeizerScore, EmptyStateAndRoundNumbering) {
  EXPECT_TRUE(New({})->Score(Context(), TournamentState{}).empty());

  struct tc {
    std::vector<std::int64_t> numbers;
    bool ok;
  };
  // A gap, a duplicate and a wrong start must fail, while 2, 1 passes because rounds are sorted
  // before the check.
  for (const auto& c :
       std::vector<tc>{{{1, 2, 4}, false}, {{1, 1, 2}, false}, {{2, 3}, false}, {{2, 1}, true}}) {
    auto s = state(players(2), {});
    for (auto n : c.numbers) s.Rounds.push_back(matchloom::testing::round(n, {}));
    if (c.ok) {
      EXPECT_NO_THROW(New({})->Score(Context(), s));
    } else {
      EXPECT_THROW(
          {
            try {
              New({})->Score(Context(), s);
            } catch (const Error& e) {
              EXPECT_EQ(e.Message(), "round numbers must be unique and contiguous from 1");
              // Rethrown so that EXPECT_THROW still sees the exception after its message has been
              // compared.
              throw;
            }
          },
          Error);
    }
  }
}

TEST(KeizerScore, NoRoundsGivesSelfVictoryByRating) {
  const auto s = state(players(4), {});
  const auto got = scoreOf(s);
  // The base defaults to the four players and the step to 1, so the places are worth 4, 3, 2 and
  // 1.
  EXPECT_EQ(got, (std::map<std::string, double>{{"1", 4}, {"2", 3}, {"3", 2}, {"4", 1}}));
  for (const auto& [id, v] : scoreOf(s, {{"selfVictory", false}})) EXPECT_EQ(v, 0) << id;
}

TEST(KeizerScore, ResultsEarnShareOfOpponentValue) {
  // Ten players: the last one beats (or draws with) the first, whose value number is 10.
  auto s = state(players(10), {{game("1", "10", "0-1")}});
  auto got = scoreOf(s, frozenNoSelf());
  EXPECT_EQ(got["10"], 10);
  EXPECT_EQ(got["1"], 0);
  EXPECT_EQ(got["2"], 3);  // absent: 0.35 x 9 = 3.15, doubled 6.3 -> 6
  // The draw pays half of the opponent's value to each side: 0.5 x 10 for player 10 and 0.5 x 1
  // for player 1.
  s.Rounds[0].Games[0].Result = "0.5-0.5";
  got = scoreOf(s, frozenNoSelf());
  EXPECT_EQ(got["10"], 5);
  EXPECT_EQ(got["1"], 0.5);
}

TEST(KeizerScore, ByesAndAbsences) {
  struct tc {
    const char* name;
    int rounds;
    OptionMap opts;
    double want;  // score of player 1, the only player, absent in every round unless stated
  };
  const std::vector<tc> cases = {
      // value 1: 0.35 doubled is 0.7 -> 1, so 0.5 per absence; the sixth is beyond the limit
      {"limit", 6, {}, 2.5},
      {"no limit", 6, {{"absenceLimit", 0}}, 3},
      // value 10: doubled 7, then 7 >> 1 = 3, 7 >> 2 = 1
      {"decay", 3, {{"valueNumberBase", 10}, {"absenceDecay", true}}, 5.5},
      {"fixed", 2, {{"absentFixedValue", 2}}, 4},
  };
  for (const auto& c : cases) {
    auto opts = c.opts;
    // Written over the case's own options, so a case cannot choose another method or turn
    // self-victory on.
    for (const auto& [k, v] : frozenNoSelf()) opts[k] = v;
    // The rounds hold neither games nor byes, which makes the player absent in each of them.
    auto s = state({matchloom::testing::player("1", 1500)}, std::vector<std::vector<GameData>>(c.rounds));
    EXPECT_EQ(scoreOf(s, opts)["1"], c.want) << c.name;
  }

  // A pairing-allocated bye earns half the own value number: 7 gives 3.5.
  auto s = state(players(2), {{}});
  s.Rounds[0].Byes = {{"1", ByePAB}};
  auto got = scoreOf(s, {{"valueNumberBase", 7}, {"method", "frozen"}, {"selfVictory", false}});
  EXPECT_EQ(got["1"], 3.5);
  EXPECT_EQ(got["2"], 2);  // absent, value 6: 2.1 doubled 4.2 -> 4
}

TEST(KeizerScore, LateJoinerAndForfeits) {
  auto late = state(players(2), {{}, {}});
  late.Players[1].JoinedRound = 3;
  late.CurrentRound = 3;
  // Two rounds before joining give 1 point each. The limit of 1 would have stopped the second if
  // they counted as absences.
  EXPECT_EQ(scoreOf(late, {{"lateJoinHandicap", 1.0}, {"selfVictory", false}, {"absenceLimit", 1}})["2"], 2);

  auto df = state(players(2), {{game("1", "2", "0-0f")}});
  // By default the double forfeit counts as taking part and its fraction is 0, so no absence
  // points appear either.
  EXPECT_EQ(scoreOf(df, frozenNoSelf()), (std::map<std::string, double>{{"1", 0}, {"2", 0}}));
  auto opts = frozenNoSelf();
  opts["forfeitCountsAsMet"] = false;
  // Both absent: 0.35 x 2 = 0.7 doubled 1.4 -> 1; 0.35 x 1 doubled 0.7 -> 1.
  EXPECT_EQ(scoreOf(df, opts), (std::map<std::string, double>{{"1", 0.5}, {"2", 0.5}}));

  // No forfeit row matches a draw, yet the game counts as taking part, so both stay at 0 rather
  // than the 0.5 of an absence.
  auto forfeitDraw = state(players(2), {{game("1", "2", "0.5-0.5", true)}});
  EXPECT_EQ(scoreOf(forfeitDraw, frozenNoSelf()), (std::map<std::string, double>{{"1", 0}, {"2", 0}}));
}

TEST(KeizerScore, WithdrawnPlayers) {
  auto s = state(players(3), {{game("1", "3", "1-0")}, {}});
  s.Players[2].WithdrawnAfterRound = 1;
  auto got = scoreOf(s, frozenNoSelf());
  // Only two players are ranked, so the value numbers are 2 and 1.
  EXPECT_EQ(got.count("3"), 0u);
  // The win gives nothing, but counts as taking part; absent in round 2 behind player 2: 0.35 x 1 -> 0.5.
  EXPECT_EQ(got["1"], 0.5);
  auto opts = frozenNoSelf();
  // Keeps player 3 in the list, which raises the default base from 2 to 3 and gives the win an
  // opponent with a value.
  opts["withdrawnAsAbsent"] = true;
  got = scoreOf(s, opts);
  EXPECT_EQ(got.count("3"), 1u);
  EXPECT_EQ(got["1"], 2);  // the win over the third place (value 1), then absent: 0.35 x 3 doubled 2.1 -> 2
}

TEST(KeizerScore, MethodsSettleDifferently) {
  // Player 3 beats the top seed in round 1; player 2 is absent.
  const auto s = state(players(3), {{game("1", "3", "0-1")}});
  struct tc {
    const char* method;
    std::map<std::string, double> want;
    std::vector<std::string> order;
  };
  // All start from values 3, 2, 1. Keizer1956 makes one pass: player 3 gets 3 + 1, player 1 gets
  // 3, player 2 gets 0.5 + 2. Iterative repeats it with values 3, 2, 1 for players 3, 1, 2, giving
  // 2 + 3, 2 and 0.5 + 1. Frozen adds the own value only after ranking the round's points 3, 0.5,
  // 0, hence 6, 2.5 and 1.
  for (const auto& c : std::vector<tc>{
           {"iterative", {{"3", 5}, {"1", 2}, {"2", 1.5}}, {"3", "1", "2"}},
           {"frozen", {{"3", 6}, {"2", 2.5}, {"1", 1}}, {"3", "2", "1"}},
           {"keizer1956", {{"3", 4}, {"1", 3}, {"2", 2.5}}, {"3", "1", "2"}},
       }) {
    EXPECT_EQ(scoreOf(s, {{"method", c.method}}), c.want) << c.method;
    EXPECT_EQ(orderOf(s, {{"method", c.method}}), c.order) << c.method;
  }
}

TEST(KeizerScore, EqualPlayersKeepTournamentOrder) {
  // The ids are in descending order, so a tie-break by id would turn the result round.
  auto s = state(
      {matchloom::testing::player("7", 1500, "Same"), matchloom::testing::player("3", 1500, "Same")}, {});
  EXPECT_EQ(orderOf(s), (std::vector<std::string>{"7", "3"}));
}

}  // namespace
}  // namespace matchloom::keizer
