/*
 * Runs whole rounds through Pair and also checks canPair, buildHistory, the numbering of late
 * entrants and the strict option parser directly. field builds players A, B, C and so on with
 * falling ratings, addRound adds rounds already played, and pair parses the options strictly
 * before pairing. pairsOf puts the two IDs of a game in alphabetical order, so colours have to be
 * checked separately through WhiteID.
 */
#include "pairing/keizer/keizer.h"

#include <gtest/gtest.h>

#include "test_records.h"

namespace matchloom::pairing::keizer {
namespace {

using testing::addRound;

// Joins ID and type, as in "A:PAB", so one comparison covers the order and the kind of byes.
std::vector<std::string> byes(const PairingResult& r) {
  std::vector<std::string> out;
  for (const auto& b : r.Byes) out.push_back(b.PlayerID + ":" + std::string(String(b.Type)));
  return out;
}

TournamentState field(int count) {
  TournamentState s;
  s.PairingConfig.System = PairingKeizer;
  s.ScoringConfig.System = ScoringKeizer;
  for (int i = 1; i <= count; ++i) {
    PlayerEntry p;
    // IDs are single characters counted up from 'A', so they stay letters only up to a count of
    // 26.
    p.ID = std::string(1, static_cast<char>('A' + i - 1));
    p.DisplayName = "Player " + p.ID;
    // A gets 2390, B 2380 and so on, so ranking by rating is alphabetical.
    p.Rating = 2400 - 10 * i;
    s.Players.push_back(p);
  }
  s.CurrentRound = 1;
  return s;
}

std::vector<std::pair<std::string, std::string>> pairsOf(const PairingResult& r) {
  std::vector<std::pair<std::string, std::string>> out;
  // std::minmax returns references into r; push_back turns them into strings that out owns.
  for (const auto& g : r.Pairings) out.push_back(std::minmax(g.WhiteID, g.BlackID));
  return out;
}

PairingResult pair(const TournamentState& s, const OptionMap& m = {}) {
  return New(ParseOptionsStrict(matchloom::Options(m)))->Pair(Context(), s);
}

TEST(KeizerPairing, FirstRoundByRatingThenName) {
  auto s = field(4);
  s.Players[1].Rating = s.Players[0].Rating;
  s.Players[1].DisplayName = "Aardvark";  // B ties A on rating and sorts first by name
  const auto r = pair(s);
  EXPECT_EQ(pairsOf(r), (std::vector<std::pair<std::string, std::string>>{{"A", "B"}, {"C", "D"}}));
  EXPECT_EQ(r.Pairings[0].WhiteID, "B");  // the higher-ranked player is White on board 1
  EXPECT_EQ(r.Pairings[1].WhiteID, "D");  // and Black on board 2
  // Under "rating-entry" the name is ignored, and A, entered before B, takes the top rank and
  // White.
  const auto entry = pair(s, {{"initialOrder", "rating-entry"}});
  EXPECT_EQ(entry.Pairings[0].WhiteID, "A");
}

TEST(KeizerPairing, SwapAvoidsTheRepeat) {
  auto s = field(4);
  addRound(s, {{"A", "B", "0.5-0.5"}, {"C", "D", "0.5-0.5"}});
  // Scores tie, so the ranking stays A, B, C, D.
  const auto r = pair(s);
  // The default gap of three rounds bars A-B, so C moves up to A and B drops down to meet D.
  EXPECT_EQ(pairsOf(r), (std::vector<std::pair<std::string, std::string>>{{"A", "C"}, {"B", "D"}}));
  EXPECT_EQ(r.Notes, (std::vector<std::string>{"Swapped C for B to avoid repeat pairing with A"}));
}

TEST(KeizerPairing, FullSearchAndFailure) {
  auto s = field(4);
  // A-B, C-D, A-C met: greedy takes A-D then B-C... allowed; force a greedy dead end instead.
  addRound(s, {{"A", "B", "0.5-0.5"}, {"C", "D", "0.5-0.5"}});
  addRound(s, {{"A", "C", "0.5-0.5"}, {"B", "D", "0.5-0.5"}});
  // With repeats off, A has already met B and C, so only D is left for him, and B-C makes up the
  // rest.
  const auto r = pair(s, {{"allowRepeatPairings", false}});
  for (auto& n : r.Notes) printf("NOTE %s\n", n.c_str());
  for (auto& g : r.Pairings) printf("PAIR %s %s\n", g.WhiteID.c_str(), g.BlackID.c_str());
  EXPECT_EQ(pairsOf(r), (std::vector<std::pair<std::string, std::string>>{{"A", "D"}, {"B", "C"}}));
  // Four players have six possible pairings, and three rounds of two games use them all, so both
  // the greedy pass and the full search fail.
  addRound(s, {{"A", "D", "0.5-0.5"}, {"B", "C", "0.5-0.5"}});
  try {
    pair(s, {{"allowRepeatPairings", false}});
    ADD_FAILURE();
  } catch (const PairingError& e) {
    EXPECT_EQ(
        e.Message(),
        "keizer: no pairing satisfies the absolute criteria: no pairing satisfies the repeat restrictions");
    // Partial is filled in only when ValidatePairing rejects a finished result, not when no
    // pairing was found.
    EXPECT_FALSE(e.Partial);
  }
}

TEST(KeizerPairing, FullSearchIgnoresAGameAgainstHimself) {
  auto s = field(6);
  addRound(s, {{"A", "B", "0.5-0.5"}, {"C", "D", "0.5-0.5"}, {"E", "F", "0.5-0.5"}});
  // Puts A into the history as his own opponent, an entry keptApart has to skip.
  addRound(s, {{"A", "A", "0.5-0.5"}});
  // Rounds 1 and 3: the scorer refuses them, so the ranking is by rating, A to F. The greedy pass is left
  // with E-F; the full search pairs at the least rank distance without any of the three games again.
  s.Rounds[1].Number = 3;
  s.CurrentRound = 4;
  // Greedy pairs A with C and then B with D, which leaves only the barred E-F. The pairs found by
  // the search lie 4, 1 and 2 ranks apart.
  const auto r = pair(s, {{"allowRepeatPairings", false}});
  EXPECT_EQ(pairsOf(r),
            (std::vector<std::pair<std::string, std::string>>{{"A", "E"}, {"B", "C"}, {"D", "F"}}));
  EXPECT_TRUE(r.Notes.empty());  // the greedy pass's notes are dropped with its pairs
}

TEST(KeizerPairing, RepeatRules) {
  Options o = Options{}.WithDefaults();
  pairingHistory h;
  h["A"]["B"] = {5};
  h["B"]["A"] = {5};
  // The gap is 7 - 5 = 2, below the default of 3; round 8 reaches it exactly.
  EXPECT_FALSE(canPair("A", "B", o, h, 7));
  EXPECT_TRUE(canPair("A", "B", o, h, 8));
  EXPECT_TRUE(canPair("A", "C", o, h, 6));
  o.periodLength = 4;
  o.noRepeatWithinPeriod = true;
  // Round 8 now satisfies the gap but shares the period of rounds 5 to 8 with the earlier meeting;
  // round 9 opens the next one.
  EXPECT_FALSE(canPair("A", "B", o, h, 8));
  EXPECT_TRUE(canPair("A", "B", o, h, 9));
  // Without repeats a single meeting bars the pair for good, however many rounds have passed.
  o.allowRepeatPairings = false;
  EXPECT_FALSE(canPair("A", "B", o, h, 20));
}

TEST(KeizerPairing, ForfeitsAndMeetings) {
  std::vector<RoundData> rounds(1);
  rounds[0].Number = 6;
  // A-B is a double forfeit and C-D a one-sided one; only the first can ever count as a meeting.
  rounds[0].Games = {{"A", "B", "0-0f", true}, {"C", "D", "1-0f", true}};
  EXPECT_TRUE(buildHistory(rounds, false).empty());
  const auto met = buildHistory(rounds, true);
  EXPECT_EQ(met.at("A").at("B"), (std::set<std::int64_t>{6}));
  EXPECT_FALSE(met.contains("C"));
}

TEST(KeizerPairing, ByePolicies) {
  auto s = field(5);
  addRound(s, {{"A", "B", "0.5-0.5"}, {"C", "D", "0.5-0.5"}}, {{"E", ByePAB}});
  // E scores less than the drawers under default Keizer values? Rank by score; check who is last first.
  const auto lowest = pair(s);
  ASSERT_EQ(lowest.Byes.size(), 1u);
  const std::string last = lowest.Byes[0].PlayerID;
  // The bye is chosen before any pairing, so its note comes ahead of possible swap notes.
  EXPECT_EQ(lowest.Notes.front(), last + " receives a bye (lowest ranked)");
  // E already has one bye and the others none, so the policy must pass E over wherever E is
  // ranked.
  const auto fewest = pair(s, {{"byePolicy", "lowest-without-bye"}});
  ASSERT_EQ(fewest.Byes.size(), 1u);
  EXPECT_NE(fewest.Byes[0].PlayerID, "E");
  EXPECT_EQ(fewest.Notes.front(),
            fewest.Byes[0].PlayerID + " receives a bye (lowest ranked with the fewest byes)");
}

TEST(KeizerPairing, FewCandidatesAndPreAssigned) {
  auto s = field(3);
  s.PreAssignedByes = {{"B", ByeHalf}, {"C", ByeAbsent}};
  const auto one = pair(s);
  // Pre-assigned byes come first in their given order, then the bye for A, the only candidate
  // left.
  EXPECT_EQ(byes(one), (std::vector<std::string>{"B:Half", "C:Absent", "A:PAB"}));
  EXPECT_EQ(one.Notes, (std::vector<std::string>{"A receives a bye (only player)"}));
  // With A withdrawn no candidate is left, and only the two pre-assigned byes remain.
  s.Players[0].WithdrawnAfterRound = 0;
  const auto none = pair(s);
  EXPECT_EQ(none.Byes.size(), 2u);
  EXPECT_TRUE(none.Pairings.empty());

  auto late = field(4);
  late.Players[3].JoinedRound = 5;
  late.CurrentRound = 2;
  addRound(late, {{"A", "B", "1-0"}}, {{"C", ByePAB}});
  // D is not in yet; A and B met last round, so the bye must fall on one of them for a pairing to exist.
  const auto r = pair(late, {{"byePolicy", "lowest-without-bye"}});
  ASSERT_EQ(r.Pairings.size(), 1u);
  ASSERT_EQ(r.Byes.size(), 1u);
  EXPECT_NE(r.Byes[0].PlayerID, "C");
  for (const auto& g : r.Pairings) EXPECT_TRUE(g.WhiteID != "D" && g.BlackID != "D");
}

TEST(KeizerPairing, BrokenRoundNumbersRankLikeAFirstRound) {
  auto s = field(4);
  addRound(s, {{"D", "C", "1-0"}, {"B", "A", "1-0"}});
  s.Rounds[0].Number = 2;  // the scorer refuses numbering that does not start at 1
  // The scores are dropped, so the wins of D and B do not lift them and the ranking is A to D. The
  // history still holds both games, which is why A meets C instead of B.
  const auto r = pair(s);
  EXPECT_EQ(pairsOf(r), (std::vector<std::pair<std::string, std::string>>{{"A", "C"}, {"B", "D"}}));
}

TEST(KeizerPairing, LateEntrantsNumberedAfterTheOthers) {
  std::vector<PlayerEntry> players(3);
  players[0].ID = "a", players[0].PairingNumber = 1;
  players[1].ID = "b", players[1].PairingNumber = 2;
  players[2].ID = "c", players[2].JoinedRound = 3, players[2].Rating = 2800;
  // The highest existing number is 2, so c becomes 3 despite the best rating.
  const auto numbered = assignKeizerPairingNumbers(players);
  EXPECT_EQ(numbered[0].PairingNumber, 1);
  EXPECT_EQ(numbered[1].PairingNumber, 2);
  EXPECT_EQ(numbered[2].PairingNumber, 3);
}

TEST(KeizerPairerOptions, StrictReading) {
  auto error = [](const OptionMap& m) {
    try {
      ParseOptionsStrict(matchloom::Options(m));
    } catch (const Error& e) {
      return e.Message();
    }
    return std::string("no error");
  };
  // "method" is refused at the top level but accepted inside "scoringOptions", whose keys are left
  // to the scoring parser.
  EXPECT_EQ(error({{"method", "x"}}), "unknown Keizer pairing option \"method\"");
  EXPECT_EQ(error({{"scoringOptions", OptionMap{{"method", "classic"}}}}), "no error");
  EXPECT_EQ(error({{"scoringOptions", OptionMap{{"bogus", 1}}}}), "unknown Keizer scoring option \"bogus\"");
  EXPECT_EQ(error({{"initialOrder", "name"}}), "invalid Keizer initialOrder \"name\"");
  EXPECT_EQ(error({{"byePolicy", "random"}}), "invalid Keizer byePolicy \"random\"");
  // "cycles" sorts before "forbiddenPairs", so it is the key reported.
  EXPECT_EQ(error({{"forbiddenPairs", OptionList{}}, {"cycles", 2}}),
            "unknown Keizer pairing option \"cycles\"");
  // "winFraction" is a scoring key and passes at the top level too.
  EXPECT_EQ(error({{"topSeedColor", "white"}, {"totalRounds", 7}, {"winFraction", 1.0}}), "no error");

  const auto o = ParseOptionsStrict(
      matchloom::Options(OptionMap{{"minRoundsBetweenRepeats", 2.0}, {"allowRepeatPairings", "no"}}));
  EXPECT_EQ(o.minRoundsBetweenRepeats, 2);
  // Tests that the optional is empty, not that its value is false: the text "no" is not read as a
  // boolean, so WithDefaults would make it true. Likewise 2.0 is taken as 2 while 2.5 below leaves
  // the option unset.
  EXPECT_FALSE(o.allowRepeatPairings);
  EXPECT_FALSE(o.scoringOptions);
  EXPECT_FALSE(ParseOptionsStrict(matchloom::Options(OptionMap{{"minRoundsBetweenRepeats", 2.5}}))
                   .minRoundsBetweenRepeats);
  // A scoring key given at the top level is enough to set scoringOptions.
  EXPECT_TRUE(ParseOptionsStrict(matchloom::Options(OptionMap{{"frozen", true}})).scoringOptions);
  const auto d = Options{}.WithDefaults();
  EXPECT_TRUE(*d.allowRepeatPairings);
  EXPECT_EQ(*d.minRoundsBetweenRepeats, 3);
  EXPECT_EQ(*d.initialOrder, "rating-name");
  EXPECT_EQ(*d.byePolicy, "lowest");
}

}  // namespace
}  // namespace matchloom::pairing::keizer
