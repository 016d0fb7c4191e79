/*
 * Exercises numbering from scratch, late entrants and the numbering errors, then runs pairings
 * through the validator. The validator fixture holds a tournament standing at round 2, with one
 * played and one forfeited game behind it, and its helper turns the outcome into a string so that
 * exact messages can be compared. Team events are not covered here.
 */
#include "pairing_numbers.h"

#include <gtest/gtest.h>

namespace matchloom {
namespace {

std::vector<std::int64_t> numbers(const std::vector<PlayerEntry>& ps) {
  std::vector<std::int64_t> out;
  for (const auto& p : ps) out.push_back(p.PairingNumber);
  return out;
}

using N = std::vector<std::int64_t>;

// Filled by position, so a test can stop after the fields it needs; a number left at 0 means the
// player is still to be numbered.
struct P {
  std::string id;
  std::int64_t rating = 0;
  std::int64_t number = 0;
  std::int64_t joined = 0;
  std::string title = "";
  std::string name = "";
};

std::vector<PlayerEntry> players(const std::vector<P>& ps) {
  std::vector<PlayerEntry> out;
  for (const auto& p : ps) {
    PlayerEntry e;
    e.ID = p.id;
    e.Rating = p.rating;
    e.PairingNumber = p.number;
    e.JoinedRound = p.joined;
    e.Title = p.title;
    e.DisplayName = p.name;
    out.push_back(e);
  }
  return out;
}

TEST(PairingNumbersAssignPairingNumbers, FromScratchByRatingTitleName) {
  // At equal ratings " fm" ranks 4 against 9 for no title, so b goes ahead of a.
  auto ps = players({{"a", 2400}, {"b", 2400, 0, 0, " fm"}, {"c", 2500}});
  EXPECT_EQ(numbers(AssignPairingNumbers(ps)), (N{3, 2, 1}));
  EXPECT_EQ(ps[0].PairingNumber, 0);  // the input is not changed

  // Everything but the list position is equal here, so that decides.
  auto same = players({{"a", 0, 0, 0, "", "X"}, {"b", 0, 0, 0, "", "X"}});
  EXPECT_EQ(numbers(AssignPairingNumbers(same)), (N{1, 2}));
  // Byte order puts capitals before small letters: "Zoe" precedes "alice".
  auto names = players({{"a", 0, 0, 0, "", "alice"}, {"b", 0, 0, 0, "", "Zoe"}});
  EXPECT_EQ(numbers(AssignPairingNumbers(names)), (N{2, 1}));
  EXPECT_TRUE(AssignPairingNumbers({}).empty());
}

TEST(PairingNumbersAssignPairingNumbers, LateEntrantsAreSlottedIn) {
  struct Case {
    std::vector<P> players;
    N want;
  };
  // The entrant takes 2 in the first case and pushes 2 and 3 up. In the second he outranks the
  // holder of 1, so he takes 1 although number 2 is rated higher. In the third he ranks last and
  // gets 3.
  std::vector<Case> cases = {
      {{{"1", 2500, 1}, {"2", 2300, 2}, {"3", 2200, 3}, {"4", 2400, 0, 3}}, {1, 3, 4, 2}},
      {{{"1", 2200, 1}, {"2", 2500, 2}, {"3", 2400, 0, 2}}, {2, 3, 1}},
      {{{"1", 2200, 1}, {"2", 2100, 2}, {"3", 1000, 0, 4}}, {1, 2, 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(numbers(AssignPairingNumbers(players(c.players))), c.want);
}

TEST(PairingNumbersAssignPairingNumbers, Errors) {
  auto message = [](const std::vector<P>& ps) {
    try {
      AssignPairingNumbers(players(ps));
    } catch (const Error& e) {
      return e.Message();
    }
    return std::string("<no error>");
  };
  // Having joined in round 1 does not make a player late, so his missing number is an error.
  EXPECT_EQ(message({{"1", 0, 1}, {"2", 0, 0, 1}}), "pairing numbers partially set");
  EXPECT_EQ(message({{"1", 0, 1}, {"2", 0, 1}}), "duplicate pairing number 1");
  EXPECT_EQ(message({{"1", 0, -2}}), "pairing number must be positive: -2");
}

class PairingNumbersValidateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.Players = players({{"1"}, {"2"}, {"3"}, {"4"}, {"12"}});
    // Takes player 12 out of round 2, so he is known but may not be paired.
    state.Players[4].WithdrawnAfterRound = 1;
    RoundData r1;
    r1.Number = 1;
    // The 1-2 game counts as a meeting, while the forfeited 3-4 game leaves those two free to be
    // paired.
    r1.Games = {{"1", "2", "1-0", false}, {"3", "4", "1-0f", true}};
    r1.Byes = {{"12", ByeHalf}};
    state.Rounds = {r1};
    state.CurrentRound = 2;
    state.PairingConfig.System = "dutch";
  }
  static PairingResult result(std::vector<GamePairing> pairings, std::vector<ByeEntry> byes = {}) {
    PairingResult r;
    r.Pairings = std::move(pairings);
    r.Byes = std::move(byes);
    return r;
  }
  std::string check(const PairingResult& r) {
    try {
      ValidatePairing(state, r);
    } catch (const PairingError& e) {
      return e.Message();
    }
    return "ok";
  }
  TournamentState state;
};

TEST_F(PairingNumbersValidateTest, AcceptsAndRefuses) {
  EXPECT_EQ(check(result({{1, "1", "3"}, {2, "2", "4"}})), "ok");
  EXPECT_EQ(check(result({{1, "3", "4"}, {2, "1", "12"}})),
            "invalid pairing input: unknown or inactive player 12");
  EXPECT_EQ(check(result({{1, "1", "2"}, {2, "3", "4"}})),
            "invalid pairing input: players 1 and 2 already met");
  EXPECT_EQ(check(result({{1, "1", "3"}, {2, "3", "4"}})),
            "invalid pairing input: player 3 appears more than once");
  // Each bye would pass on its own; the two together break the limit.
  EXPECT_EQ(check(result({{1, "1", "3"}}, {{"2", ByePAB}, {"4", ByePAB}})),
            "invalid pairing input: more than one pairing-allocated bye");
  EXPECT_EQ(check(result({{1, "1", "3"}})), "pairing is incomplete: missing 2, 4");
  EXPECT_EQ(PairingNumbersValidateTest::check({}), "pairing is incomplete: missing 1, 2, 3, 4");
}

TEST_F(PairingNumbersValidateTest, PreAssignedByes) {
  // Player 4 now needs no game: his bye may be repeated in the result, but pairing him is refused.
  state.PreAssignedByes = {{"4", ByeHalf}};
  EXPECT_EQ(check(result({{1, "1", "3"}}, {{"2", ByePAB}, {"4", ByeHalf}})), "ok");
  EXPECT_EQ(check(result({{1, "1", "3"}, {2, "2", "4"}})),
            "invalid pairing input: unknown or inactive player 4");
}

TEST_F(PairingNumbersValidateTest, RepeatsBySystem) {
  // Colours are reversed from round 1, which must not hide the rematch.
  PairingResult repeat = result({{1, "2", "1"}, {2, "3", "4"}});
  state.PairingConfig.System = "keizer";
  EXPECT_EQ(check(repeat), "ok");
  state.PairingConfig.Options = OptionMap{{"allowRepeatPairings", false}};
  EXPECT_EQ(check(repeat), "invalid pairing input: players 2 and 1 already met");
  state.PairingConfig.System = "roundrobin";
  EXPECT_EQ(check(repeat), "ok");
}

TEST(PairingNumbersValidatePairing, MissingSortedByBytesAndNull) {
  TournamentState s;
  s.Players = players({{"10"}, {"9"}, {"2"}});
  s.CurrentRound = 1;
  try {
    ValidatePairing(s, PairingResult{});
    // Reached if nothing was thrown, so a silent pass fails the test.
    FAIL();
  } catch (const PairingError& e) {
    EXPECT_EQ(e.Kind, PairingIncomplete);
    // Identifiers compare as text, hence "10" before "2".
    EXPECT_EQ(e.Missing, (std::vector<std::string>{"10", "2", "9"}));
  }
  try {
    ValidatePairing(nullptr, nullptr);
    FAIL();
  } catch (const PairingError& e) {
    EXPECT_EQ(e.Message(), "invalid pairing input: state and result must not be nil");
  }
}

}  // namespace
}  // namespace matchloom
