/*
 * Checks the double-Swiss pairer from two sides: whole rounds paired from a small tournament
 * state, and the colour rules and C8 cost called directly on hand-made participants. The
 * whole-round cases build a state with field, append past rounds with addMatchRound, and run pair,
 * which takes its options from a map. The games helper turns the pairings into short strings, so
 * that boards and colours are compared together. Error cases compare the exact message text, so
 * rewording a message breaks them.
 */
#include "pairing/doubleswiss/doubleswiss.h"

#include <gtest/gtest.h>

#include "pairing/lexswiss/topdown.h"

namespace matchloom::doubleswiss {
namespace {

using lexswiss::ColorBlack;
using lexswiss::ColorNone;
using lexswiss::ColorWhite;
using lexswiss::ParticipantState;

// IDs equal pairing numbers and ratings fall from 1999, so player 1 is the top seed and expected
// pairings can be read off the IDs.
TournamentState field(int count) {
  TournamentState s;
  s.PairingConfig.System = PairingDoubleSwiss;
  for (int i = 1; i <= count; ++i) {
    PlayerEntry p;
    p.ID = std::to_string(i);
    p.PairingNumber = i;
    p.Rating = 2000 - i;
    s.Players.push_back(p);
  }
  s.CurrentRound = 1;
  return s;
}

// Each entry holds White, Black and the result of the first game. Both games are recorded with the
// same winner: 1-0 for player 1 against 3 becomes 0-1 when 3 has White, while a result other than
// these two is copied as it stands.
void addMatchRound(TournamentState& s, const std::vector<std::array<std::string, 3>>& matches,
                   std::vector<ByeEntry> byes = {}) {
  RoundData r;
  r.Number = static_cast<std::int64_t>(s.Rounds.size()) + 1;
  for (const auto& [w, b, result] : matches) {
    r.Games.push_back({w, b, result});
    r.Games.push_back({b, w, result == "1-0" ? "0-1" : result == "0-1" ? "1-0" : result});
  }
  r.Byes = std::move(byes);
  s.Rounds.push_back(std::move(r));
  s.CurrentRound = static_cast<std::int64_t>(s.Rounds.size()) + 1;
}

PairingResult pair(const TournamentState& s, const OptionMap& m = {}) {
  return NewFromMap(m)->Pair(Context(), s);
}

std::vector<std::string> games(const PairingResult& r) {
  std::vector<std::string> out;
  for (const auto& g : r.Pairings) out.push_back(std::to_string(g.Board) + ":" + g.WhiteID + "-" + g.BlackID);
  return out;
}

ParticipantState participant(std::string id, std::int64_t tpn, std::vector<lexswiss::Color> colors,
                             double score = 0) {
  ParticipantState p;
  p.ID = std::move(id);
  p.TPN = tpn;
  p.ColorHistory = std::move(colors);
  p.Score = score;
  return p;
}

TEST(DoubleSwiss, FirstRoundTopSeedColour) {
  const auto s = field(2);
  EXPECT_EQ(games(pair(s)), (std::vector<std::string>{"1:1-2"}));
  EXPECT_EQ(games(pair(s, {{"topSeedColor", "black"}})), (std::vector<std::string>{"1:2-1"}));
  EXPECT_EQ(games(pair(s, {{"topSeedColor", "Black"}})), (std::vector<std::string>{"1:1-2"}));
  // An even TPN for the higher-ranked participant takes the other colour.
  const auto even = participant("x", 2, {}), odd = participant("y", 3, {});
  EXPECT_EQ(AllocateColor(even, odd, "auto"), (std::pair<std::string, std::string>{"y", "x"}));
}

TEST(DoubleSwiss, ColourRules) {
  // 4.3.2: fewer whites gets White.
  auto a = participant("a", 1, {ColorWhite, ColorWhite}), b = participant("b", 2, {ColorWhite, ColorBlack});
  EXPECT_EQ(AllocateColor(a, b, "auto"), (std::pair<std::string, std::string>{"b", "a"}));
  // 4.3.3: equal whites, last difference decides: the one who last had Black gets White.
  a = participant("a", 1, {ColorWhite, ColorBlack});
  b = participant("b", 2, {ColorBlack, ColorWhite});
  EXPECT_EQ(AllocateColor(a, b, "auto"), (std::pair<std::string, std::string>{"a", "b"}));
  // 4.3.4: identical histories: the higher-ranked alternates from its last colour.
  a = participant("a", 1, {ColorWhite, ColorNone});
  b = participant("b", 2, {ColorNone, ColorWhite});
  // Unplayed rounds drop out, which leaves one White each; a ranks higher by number and last had
  // White, so it takes Black.
  EXPECT_EQ(AllocateColor(a, b, "auto"), (std::pair<std::string, std::string>{"b", "a"}));
  // 4.3.5: only the opponent has played.
  a = participant("a", 1, {ColorNone}, 1);
  b = participant("b", 2, {ColorBlack});
  auto [white, black, decided] = colorRule43_5(a, b, "auto");
  EXPECT_TRUE(decided);
  EXPECT_EQ(white, "b");
}

TEST(DoubleSwiss, C8Cost) {
  auto up = participant("u", 5, {}), floater = participant("f", 2, {}), plain = participant("p", 3, {});
  floater.WasFloater = true;
  up.WasFloater = true;
  const auto cost = c8CostForBracket({&up});
  EXPECT_EQ(cost(up, floater), 1);  // an upfloater meeting last round's floater
  EXPECT_EQ(cost(floater, up), 1);
  EXPECT_EQ(cost(plain, up), 0);
  // Both are upfloaters and both floated last round, so each side adds 1.
  EXPECT_EQ(c8CostForBracket({&up, &floater})(up, floater), 2);
}

TEST(DoubleSwiss, OddFieldByeAndBoardOrder) {
  auto s = field(5);
  addMatchRound(s, {{"1", "3", "1-0"}, {"2", "4", "1-0"}}, {{"5", ByePAB}});
  const auto r = pair(s);
  ASSERT_EQ(r.Byes.size(), 1u);
  EXPECT_NE(r.Byes[0].PlayerID, "5");  // 5 had the PAB already
  EXPECT_EQ(r.Pairings.size(), 2u);
  EXPECT_EQ(r.Pairings[0].Board, 1);
  // The two winners meet on board 1.
  EXPECT_TRUE((r.Pairings[0].WhiteID == "1" || r.Pairings[0].BlackID == "1") &&
              (r.Pairings[0].WhiteID == "2" || r.Pairings[0].BlackID == "2"));
}

TEST(DoubleSwiss, SingleParticipantsAndPreAssigned) {
  auto s = field(3);
  s.PreAssignedByes = {{"2", ByeHalf}, {"3", ByeZero}};
  const auto r = pair(s);
  ASSERT_EQ(r.Byes.size(), 3u);
  // Players 2 and 3 sit out on their own byes, so 1 is left without an opponent and its bye comes
  // after the pre-assigned ones.
  EXPECT_EQ(r.Byes[2].PlayerID, "1");
  EXPECT_EQ(r.Byes[2].Type, ByePAB);
  // Withdrawn before round 1, player 1 no longer gets a bye and only the two pre-assigned ones
  // remain.
  s.Players[0].WithdrawnAfterRound = 0;
  EXPECT_EQ(pair(s).Byes.size(), 2u);

  auto ineligible = field(1);
  addMatchRound(ineligible, {}, {{"1", ByePAB}});
  try {
    pair(ineligible);
    ADD_FAILURE();
  } catch (const PairingError& e) {
    EXPECT_EQ(e.Message(),
              "doubleswiss: no player is eligible for the pairing-allocated bye: no player eligible for the "
              "pairing-allocated bye (C2)");
  }
  auto pre = field(3);
  addMatchRound(pre, {{"1", "2", "1-0"}}, {{"3", ByePAB}});
  pre.PreAssignedByes = {{"3", ByePAB}};
  try {
    pair(pre);
    // Handlers are tried in order, so this one must stay first to report a PairingError as a
    // failure instead of letting a broader handler accept it.
    ADD_FAILURE();
  } catch (const PairingError&) {
    ADD_FAILURE() << "plain error expected";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(),
              "doubleswiss: participant 3 is ineligible for pairing-allocated bye under C2 (C.04.5 2.1.2)");
  }
}

TEST(DoubleSwiss, ImpossibleRoundCarriesPartial) {
  // The only two players have already met, so the single possible match would be a repeat.
  auto s = field(2);
  addMatchRound(s, {{"1", "2", "1-0"}});
  try {
    pair(s);
    ADD_FAILURE();
  } catch (const PairingError& e) {
    EXPECT_EQ(e.Kind, PairingImpossible);
    EXPECT_EQ(e.System, "doubleswiss");
    EXPECT_TRUE(e.Partial);
    EXPECT_TRUE(Is<lexswiss::NoCompletePairing>(e));
    EXPECT_EQ(
        e.Message(),
        "doubleswiss: no pairing satisfies the absolute criteria: no complete pairing exists for bracket");
  }
}

TEST(DoubleSwiss, Options) {
  const auto o = ParseOptions(OptionMap{{"totalRounds", 9.0},
                                        {"pabPoints", std::int64_t{1}},
                                        {"forbiddenPairs", OptionList{OptionList{"1", "2"}, OptionList{"3"},
                                                                      OptionList{"4", std::int64_t{5}}}}});
  EXPECT_EQ(o.TotalRounds, 9);
  EXPECT_EQ(o.PABPoints, 1.0);
  // The one-element list and the one holding an integer are dropped, and only the pair of strings
  // is kept.
  EXPECT_EQ(o.ForbiddenPairs, (std::vector<std::vector<std::string>>{{"1", "2"}}));
  // A fraction is not rounded and a numeric string is not parsed: both leave the option unset.
  EXPECT_FALSE(ParseOptions(OptionMap{{"totalRounds", 8.5}}).TotalRounds);
  EXPECT_FALSE(ParseOptions(OptionMap{{"totalRounds", "9"}}).TotalRounds);
  EXPECT_EQ(*Options{}.WithDefaults().TopSeedColor, "auto");
  // A forbidden pair is respected.
  const auto s = field(4);
  const auto r = pair(s, {{"forbiddenPairs", OptionList{OptionList{"1", "3"}}}});
  // With 1-3 barred, 1 meets 4 and 2 meets 3. Player 2 ranks higher but has an even number, so it
  // takes Black and 3 is White.
  EXPECT_EQ(games(r), (std::vector<std::string>{"1:1-4", "2:3-2"}));
}

}  // namespace
}  // namespace matchloom::doubleswiss
