/*
 * Checks the round-robin pairer against written-out Berger tables, against an independent
 * arithmetic form of them, and for the effects of cycles, rests, withdrawals and bad input. The
 * helpers build a numbered field, pair one round through the option map and flatten the games to
 * "white-black" strings. Rounds are paired independently from the same starting state, so no
 * results are carried from one to the next.
 */
#include "pairing/roundrobin/roundrobin.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include <fmt/format.h>

namespace matchloom::roundrobin {
namespace {

// The ID is the pairing number as text, so expected games can be written as plain numbers. Ratings
// fall as numbers rise.
TournamentState players(int count) {
  TournamentState s;
  s.PairingConfig.System = PairingRoundRobin;
  for (int i = 1; i <= count; ++i) {
    PlayerEntry p;
    p.ID = std::to_string(i);
    p.PairingNumber = i;
    p.Rating = 2000 - i;
    s.Players.push_back(p);
  }
  return s;
}

// The state is taken by value, so setting the round leaves the caller's copy alone. Going through
// NewFromMap puts option parsing and defaults under test too.
PairingResult pairRound(TournamentState s, std::int64_t round, const OptionMap& options = {}) {
  s.CurrentRound = round;
  return NewFromMap(options)->Pair(Context(), s);
}

// Keeps board order, so comparing the vectors checks the boards as well as the colours.
std::vector<std::string> games(const PairingResult& r) {
  std::vector<std::string> out;
  for (const auto& g : r.Pairings) out.push_back(g.WhiteID + "-" + g.BlackID);
  return out;
}

using Table = std::vector<std::vector<std::string>>;

TEST(RoundRobinBerger, PublishedTables) {
  // Rows are rounds, and games stand in board order with White first. With the default single
  // cycle neither the swap of rounds nor the colour reversal applies.
  const std::map<int, Table> tables = {
      {4, {{"1-4", "2-3"}, {"4-3", "1-2"}, {"2-4", "3-1"}}},
      {6,
       {{"1-6", "2-5", "3-4"},
        {"6-4", "5-3", "1-2"},
        {"2-6", "3-1", "4-5"},
        {"6-5", "1-4", "2-3"},
        {"3-6", "4-2", "5-1"}}},
      {8,
       {{"1-8", "2-7", "3-6", "4-5"},
        {"8-5", "6-4", "7-3", "1-2"},
        {"2-8", "3-1", "4-7", "5-6"},
        {"8-6", "7-5", "1-4", "2-3"},
        {"3-8", "4-2", "5-1", "6-7"},
        {"8-7", "1-6", "2-5", "3-4"},
        {"4-8", "5-3", "6-2", "7-1"}}},
      {10,
       {{"1-10", "2-9", "3-8", "4-7", "5-6"},
        {"10-6", "7-5", "8-4", "9-3", "1-2"},
        {"2-10", "3-1", "4-9", "5-8", "6-7"},
        {"10-7", "8-6", "9-5", "1-4", "2-3"},
        {"3-10", "4-2", "5-1", "6-9", "7-8"},
        {"10-8", "9-7", "1-6", "2-5", "3-4"},
        {"4-10", "5-3", "6-2", "7-1", "8-9"},
        {"10-9", "1-8", "2-7", "3-6", "4-5"},
        {"5-10", "6-4", "7-3", "8-2", "9-1"}}},
  };
  for (const auto& [count, rounds] : tables) {
    for (std::size_t r = 0; r < rounds.size(); ++r)
      EXPECT_EQ(games(pairRound(players(count), static_cast<std::int64_t>(r) + 1)), rounds[r])
          << count << " players, round " << r + 1;
  }
}

// The Berger table by its arithmetic: in round r of an even table of n, players i and j below n meet when
// i + j = r + 1 (mod n - 1), the lower number White when j - i is odd; n meets the i with 2i = r + 1 and is
// White in even rounds.
std::set<std::string> bergerRound(int n, int r) {
  // A set, since the arithmetic says who meets whom but nothing about boards.
  std::set<std::string> out;
  const int m = n - 1;
  // Maps onto 1 to n - 1 instead of 0 to n - 2, so for n = 4 a sum of 3 stays 3 and 4 becomes 1.
  auto mod = [&](int v) { return ((v - 1) % m + m) % m + 1; };
  for (int i = 1; i < n; ++i) {
    // For n = 4, r = 2 the target is 3: i = 3 gives 6, which maps to 3, so the game is 4-3.
    // Players 1 and 2 add up to 3 and give 1-2.
    if (mod(2 * i) == mod(r + 1)) {
      out.insert(r % 2 == 0 ? fmt::format("{}-{}", n, i) : fmt::format("{}-{}", i, n));
      continue;
    }
    for (int j = i + 1; j < n; ++j)
      if (mod(i + j) == mod(r + 1))
        out.insert((j - i) % 2 == 1 ? fmt::format("{}-{}", i, j) : fmt::format("{}-{}", j, i));
  }
  return out;
}

TEST(RoundRobinBerger, EveryRoundOfThreeToTwentyFourPlayers) {
  for (int count = 3; count <= 24; ++count) {
    const int n = count + count % 2;
    // Collects the pairs met over all rounds of one field size, whatever the colours.
    std::set<std::pair<std::string, std::string>> met;
    for (int r = 1; r <= n - 1; ++r) {
      const PairingResult result = pairRound(players(count), r);
      std::set<std::string> expected = bergerRound(n, r);
      std::string rest;
      if (count % 2 == 1) {
        // The arithmetic knows only even tables, so the game against number n is taken out and its
        // other player becomes the expected rest.
        for (auto it = expected.begin(); it != expected.end(); ++it) {
          const auto dash = it->find('-');
          const std::string a = it->substr(0, dash), b = it->substr(dash + 1);
          if (a == std::to_string(n) || b == std::to_string(n)) {
            rest = a == std::to_string(n) ? b : a;
            // Erasing invalidates the iterator, so the loop has to stop here.
            expected.erase(it);
            break;
          }
        }
        ASSERT_EQ(result.Byes.size(), 1u);
        EXPECT_EQ(result.Byes[0].PlayerID, rest);
        EXPECT_EQ(result.Byes[0].Type, ByeZero);
      } else {
        EXPECT_TRUE(result.Byes.empty());
        // The highest number stays in the fixed slot, which is paired first and so plays on board
        // 1.
        const auto& board1 = result.Pairings.front();
        EXPECT_TRUE(board1.WhiteID == std::to_string(n) || board1.BlackID == std::to_string(n));
      }
      const auto got = games(result);
      EXPECT_EQ(std::set<std::string>(got.begin(), got.end()), expected) << count << " players, round " << r;
      for (std::size_t b = 0; b < result.Pairings.size(); ++b) {
        const auto& g = result.Pairings[b];
        EXPECT_EQ(g.Board, static_cast<std::int64_t>(b) + 1);
        // minmax puts the two IDs in one order whatever the colours, so a return game would count
        // as a repeat. The order is that of text, "10" before "9", which is enough for comparing.
        EXPECT_TRUE(met.insert(std::minmax(g.WhiteID, g.BlackID)).second)
            << "repeat " << g.WhiteID << "-" << g.BlackID;
      }
    }
    // No repeats and the full number of pairs, 10 for five players, together prove that everyone
    // met everyone once.
    EXPECT_EQ(met.size(), static_cast<std::size_t>(count * (count - 1) / 2)) << count;
  }
}

TEST(RoundRobinBerger, TwoCyclesSwapAndBalance) {
  const auto s = players(4);
  const OptionMap two = {{"cycles", std::int64_t{2}}};
  // The first cycle plays table rounds 1, 3, 2. The second is the last, so it keeps the order 1,
  // 2, 3 with colours reversed.
  const Table expected = {{"1-4", "2-3"}, {"2-4", "3-1"}, {"4-3", "1-2"},
                          {"4-1", "3-2"}, {"3-4", "2-1"}, {"4-2", "1-3"}};
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(games(pairRound(s, r, two)), expected[r - 1]) << "round " << r;
  // The note counts by the table: the second round played is the table's third.
  EXPECT_EQ(pairRound(s, 2, two).Notes.back(), "Round-robin round 2 (cycle 1, round 3 of 3)");

  const OptionMap noSwap = {{"cycles", std::int64_t{2}}, {"swapLastTwoRounds", false}};
  EXPECT_EQ(games(pairRound(s, 2, noSwap)), (std::vector<std::string>{"4-3", "1-2"}));
  // Three cycles: the second cycle ends swapped as the first does.
  const OptionMap three = {{"cycles", 3.0}};
  // The count is given as 3.0 here: a floating value that is whole is accepted as an integer.
  EXPECT_EQ(games(pairRound(s, 2, three)), (std::vector<std::string>{"2-4", "3-1"}));
  // Round 5 has cycle index 1 and index 1 within it, which the swap turns into 2: table round 3,
  // colours reversed.
  EXPECT_EQ(games(pairRound(s, 5, three)), (std::vector<std::string>{"4-2", "1-3"}));
  // Round 7 opens the third cycle, whose index 2 is even, so the colours are those of round 1
  // again.
  EXPECT_EQ(games(pairRound(s, 7, three)), (std::vector<std::string>{"1-4", "2-3"}));
  const OptionMap noBalance = {{"cycles", std::int64_t{2}}, {"colorBalance", false}};
  EXPECT_EQ(games(pairRound(s, 4, noBalance)), (std::vector<std::string>{"1-4", "2-3"}));

  // Two players have one round per cycle, so there is nothing to swap, but the colours still
  // reverse.
  const auto pair = players(2);
  EXPECT_EQ(games(pairRound(pair, 1, two)), (std::vector<std::string>{"1-2"}));
  EXPECT_EQ(games(pairRound(pair, 2, two)), (std::vector<std::string>{"2-1"}));
}

// However many cycles, nobody has the same colour in three games running, at a cycle's junction or inside;
// but for four players in three cycles or more, whose cycles of three rounds swap their second round too.
TEST(RoundRobinBerger, NoThreeOfAColourRunning) {
  for (int count = 3; count <= 14; ++count) {
    for (std::int64_t cycles = 1; cycles <= (count == 4 ? 2 : 4); ++cycles) {
      const auto s = players(count);
      const OptionMap options = {{"cycles", cycles}};
      std::map<std::string, std::string> colours;
      // An odd field plays the rounds of the next even table: 5 players in 2 cycles need 10.
      const int rounds = static_cast<int>(cycles) * (count + count % 2 - 1);
      for (int r = 1; r <= rounds; ++r) {
        for (const auto& g : pairRound(s, r, options).Pairings) {
          // A new key starts as an empty string. Rest rounds add no letter, so the runs are
          // counted over games played, across any rest between them.
          colours[g.WhiteID] += 'W';
          colours[g.BlackID] += 'B';
        }
      }
      for (const auto& [id, seq] : colours) {
        EXPECT_EQ(seq.find("WWW"), std::string::npos)
            << count << " players, " << cycles << " cycles, " << id << " " << seq;
        EXPECT_EQ(seq.find("BBB"), std::string::npos)
            << count << " players, " << cycles << " cycles, " << id << " " << seq;
      }
    }
  }
}

TEST(RoundRobinBerger, OddCountsRestAgainstTheDummy) {
  const auto five = players(5);
  // The opponents of number 6 in the first three rounds of the six-player table: 1-6, 6-4 and 2-6.
  const std::vector<std::string> rests = {"1", "4", "2"};
  for (int r = 1; r <= 3; ++r) {
    const auto result = pairRound(five, r);
    ASSERT_EQ(result.Byes.size(), 1u);
    EXPECT_EQ(result.Byes[0].PlayerID, rests[r - 1]);
    EXPECT_EQ(result.Notes.front(),
              fmt::format("{} receives a zero-point rest round (round {})", rests[r - 1], r));
  }
  // The rest already recorded is the schedule's: kept with its value; anyone else's bye is refused.
  for (int r = 1; r <= 3; ++r) {
    auto recorded = five;
    recorded.PreAssignedByes = {{rests[r - 1], ByeHalf}};
    const auto result = pairRound(recorded, r);
    ASSERT_EQ(result.Byes.size(), 1u);
    EXPECT_EQ(result.Byes[0].PlayerID, rests[r - 1]);
    // The recorded half point survives instead of being replaced by the zero-point rest.
    EXPECT_EQ(result.Byes[0].Type, ByeHalf);
    EXPECT_EQ(games(result), games(pairRound(five, r)));
    // rests[r % 3] is a player who rests in another of these rounds: "4" for r = 1, and back to
    // "1" for r = 3.
    recorded.PreAssignedByes = {{rests[r % 3], ByeZero}};
    EXPECT_THROW(pairRound(recorded, r), Error) << r;
    // The right rest does not excuse a second entry.
    recorded.PreAssignedByes = {{rests[r - 1], ByeZero}, {rests[r % 3], ByeZero}};
    EXPECT_THROW(pairRound(recorded, r), Error) << r;
  }
  // One player is rounded up to a table of two and meets only the dummy.
  const auto one = pairRound(players(1), 1);
  EXPECT_TRUE(one.Pairings.empty());
  EXPECT_EQ(one.Notes, (std::vector<std::string>{"1 receives a zero-point rest round (round 1)",
                                                 "Round-robin round 1 (cycle 1, round 1 of 1)"}));
  // An empty field returns before the closing note is added, so even the notes are empty.
  const auto none = pairRound(players(0), 1);
  EXPECT_TRUE(none.Pairings.empty() && none.Notes.empty() && none.Byes.empty());
}

TEST(RoundRobinBerger, WithdrawnPlayers) {
  auto s = players(4);
  // Withdrawn after round 2 means still active in round 2 and out from round 3.
  s.Players[2].WithdrawnAfterRound = 2;  // player 3
  // Player 1 is left without game or bye, yet the round must come back without an error.
  const auto r3 = pairRound(s, 3);       // table: 2-4, 3-1
  EXPECT_EQ(games(r3), (std::vector<std::string>{"2-4"}));
  EXPECT_EQ(r3.Notes,
            (std::vector<std::string>{"round robin: 1 wins by forfeit against withdrawn 3 (C.05 6.6)",
                                      "Round-robin round 3 (cycle 1, round 3 of 3)"}));
  // Now both players of 3-1 are out, and the note names them in table order, White first.
  s.Players[0].WithdrawnAfterRound = 1;
  const auto both = pairRound(s, 3);
  EXPECT_EQ(both.Notes.front(),
            "round robin: 3 and 1 are withdrawn; record the game as a double forfeit (C.05 6.6)");
  // The remaining game 2-4 still has board 1.
  EXPECT_EQ(both.Pairings.front().Board, 1);

  auto odd = players(5);
  // Withdrawn after round 0 means out from the start, in the very round where the schedule rests
  // player 1.
  odd.Players[0].WithdrawnAfterRound = 0;
  const auto rest = pairRound(odd, 1);
  EXPECT_TRUE(rest.Byes.empty());
  EXPECT_EQ(rest.Notes.front(),
            "round robin: 1 is withdrawn; the dummy slot is not recorded as a rest round (round 1)");
}

TEST(RoundRobinBerger, Refusals) {
  auto expectError = [](TournamentState s, std::int64_t round, const std::string& message,
                        const OptionMap& o = {}) {
    try {
      // If no error comes, the next line records a failure and the test goes on. Messages are
      // compared whole, prefix included.
      pairRound(std::move(s), round, o);
      ADD_FAILURE() << message;
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), message);
    }
  };
  expectError(players(4), 0, "round 0 is out of range for 4-player 1-cycle round-robin (1-3)");
  expectError(players(4), 4, "round 4 is out of range for 4-player 1-cycle round-robin (1-3)");
  // A zero cycle count is read as given, not replaced by the default, so the last round is 0 and
  // no round is in range.
  expectError(players(4), 1, "round 1 is out of range for 4-player 0-cycle round-robin (1-0)",
              {{"cycles", 0}});
  auto gap = players(3);
  // The numbers are now 1, 2 and 4. The excess over the count is reported before the missing 3.
  gap.Players[2].PairingNumber = 4;
  expectError(gap, 1, "roundrobin: pairing number 4 is out of range for 3 players");
  auto late = players(4);
  late.Players[3].JoinedRound = 2;
  expectError(late, 1,
              "roundrobin: late entries are not possible in a round robin (the Berger table is fixed)");
  auto bye = players(4);
  // An even field has no rest, so even one recorded bye is refused.
  bye.PreAssignedByes = {{"1", ByeHalf}};
  expectError(bye, 1,
              "roundrobin pairer does not support PreAssignedByes (Berger schedule is fixed); got 1 entries");
  auto dup = players(3);
  // The duplicate is caught while numbers are assigned, before the roster is built; Pair adds the
  // prefix.
  dup.Players[1].PairingNumber = 1;
  expectError(dup, 1, "roundrobin: duplicate pairing number 1");
  auto cancelled = Context::WithCancel();
  cancelled.Cancel();
  auto s = players(4);
  // The round is valid, so only the cancelled context can stop the call. Pair is called directly
  // because pairRound makes its own context.
  s.CurrentRound = 1;
  EXPECT_THROW(NewFromMap({})->Pair(cancelled, s), Canceled);
}

TEST(RoundRobinOptions, TolerantReading) {
  const auto o =
      ParseOptions(OptionMap{{"cycles", 2.5}, {"colorBalance", "yes"}, {"swapLastTwoRounds", false}});
  // 2.5 is not whole and "yes" is not a boolean, so both stay unset, while an explicit false is
  // kept apart from unset.
  EXPECT_FALSE(o.cycles);
  EXPECT_FALSE(o.colorBalance);
  EXPECT_EQ(o.swapLastTwoRounds, false);
  // The unset values now take the defaults, as if the ill-typed entries had not been given.
  const auto d = o.WithDefaults();
  EXPECT_EQ(*d.cycles, 1);
  EXPECT_TRUE(*d.colorBalance);
}

}  // namespace
}  // namespace matchloom::roundrobin
