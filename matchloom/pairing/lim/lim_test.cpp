#include "pairing/lim/lim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "pairing/swisslib/simulation_test_support.h"
#include "pairing/lim/internal.h"
#include "pairing/swisslib/preassigned.h"
#include "test_files.h"
#include "trf/text/reader.h"

namespace matchloom::lim {
namespace {

using swisslib::ColorBlack;
using swisslib::ColorWhite;
using testing::addRound;
using testing::smallTournament;
using Ids = std::pair<std::string, std::string>;
constexpr Color W = ColorWhite, B = ColorBlack;

using testing::idsOf;
using testing::ps;
using testing::refs;

std::vector<Ids> pairIDs(const Pairs& pairs) {
  std::vector<Ids> out;
  for (const auto& [a, b] : pairs) out.emplace_back(a->ID, b->ID);
  return out;
}

// A test that allows exactly the listed meetings (in either order).
CompatTest only(std::set<Ids> allowed) {
  return [allowed](const PlayerState& a, const PlayerState& b) {
    return allowed.contains({a.ID, b.ID}) || allowed.contains({b.ID, a.ID});
  };
}

CompatTest everyone() {
  return [](const PlayerState& a, const PlayerState& b) { return a.ID != b.ID; };
}

TEST(LimOptions, KeysAreReadByKind) {
  auto o = ParseOptions(OptionMap{{"totalRounds", 7.0}, {"maxiTournament", true}, {"topSeedColor", "Black"}});
  EXPECT_EQ(o.TotalRounds, 7);
  EXPECT_EQ(o.MaxiTournament, true);
  EXPECT_EQ(o.TopSeedColor, "Black");
  EXPECT_EQ(ParseOptions(OptionMap{{"totalRounds", -2}}).TotalRounds, 0);
  EXPECT_FALSE(ParseOptions(OptionMap{{"maxiTournament", "yes"}}).MaxiTournament);
  const auto d = NewFromMap(OptionMap{})->options();
  EXPECT_EQ(d.TopSeedColor, "auto");
  EXPECT_EQ(d.MaxiTournament, false);
}

TEST(LimPair, FirstRoundHalvesAndAlternatesColours) {
  auto t = smallTournament(8, "lim");
  const std::vector<Ids> want{{"1", "5"}, {"6", "2"}, {"3", "7"}, {"8", "4"}};
  for (const char* option : {"auto", "Black"}) {  // "Black" is not "black": the default White
    auto r = NewFromMap(OptionMap{{"topSeedColor", option}})->Pair(Context(), t);
    ASSERT_EQ(r.Pairings.size(), 4u);
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(r.Pairings[i].Board, static_cast<std::int64_t>(i) + 1);
      EXPECT_EQ((Ids{r.Pairings[i].WhiteID, r.Pairings[i].BlackID}), want[i]) << option << " " << i;
    }
  }
  auto black = NewFromMap(OptionMap{{"topSeedColor", "black"}})->Pair(Context(), t);
  EXPECT_EQ(black.Pairings[0].WhiteID, "5");
}

TEST(LimPair, ForbiddenPairIsNeverMade) {
  auto t = smallTournament(8, "lim");
  auto r = NewFromMap(OptionMap{{"forbiddenPairs", OptionList{OptionList{"5", "1"}}}})->Pair(Context(), t);
  for (const auto& g : r.Pairings)
    EXPECT_FALSE((g.WhiteID == "1" && g.BlackID == "5") || (g.WhiteID == "5" && g.BlackID == "1"));
}

// Forbids every meeting of players 1..n except the allowed ones.
OptionList forbidAllBut(int n, const std::set<Ids>& allowed) {
  OptionList forbidden;
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j)
      if (!allowed.contains({std::to_string(i), std::to_string(j)}))
        forbidden.push_back(OptionList{std::to_string(i), std::to_string(j)});
  return forbidden;
}

std::set<Ids> gamesOf(const PairingResult& r) {
  std::set<Ids> out;
  for (const auto& g : r.Pairings) out.insert(std::minmax(g.WhiteID, g.BlackID));
  return out;
}

// Fields with a legal pairing that the score groups alone leave short: the round is paired all the same.
TEST(LimPair, PlayersLeftOverArePairedAllTheSame) {
  // Round 1, all in the median group: the exchange pairs 1-5 and 3-4 and leaves 2 and 6; nothing to crack.
  auto t = smallTournament(6, "lim");
  auto r = NewFromMap(OptionMap{{"forbiddenPairs",
                                 forbidAllBut(6, {{"1", "5"}, {"1", "6"}, {"2", "5"}, {"3", "4"}})}})
               ->Pair(Context(), t);
  EXPECT_EQ(gamesOf(r), (std::set<Ids>{{"1", "6"}, {"2", "5"}, {"3", "4"}}));
  // The arbiter is told which pairs the matching made: 3-4 is the exchange's own.
  EXPECT_EQ(r.Notes,
            (std::vector<std::string>{"Pairs made by maximum matching, not by the Lim procedure: 1-6, 2-5"}));

  // Round 2: 1-8 above the median, 4-5 below, 2, 3, 6, 7 on it, where only 2-3 may meet: the median try
  // pairs 2-3 and leaves 6 and 7, so both outer pairs are cracked and their players paired on the median.
  t = smallTournament(8, "lim");
  addRound(t, {{"1", "5", "1-0"}, {"2", "6", "0.5-0.5"}, {"3", "7", "0.5-0.5"}, {"4", "8", "0-1"}});
  r = NewFromMap(OptionMap{{"forbiddenPairs",
                            OptionList{OptionList{"2", "7"}, OptionList{"3", "6"}, OptionList{"6", "7"}}}})
          ->Pair(Context(), t);
  EXPECT_EQ(gamesOf(r), (std::set<Ids>{{"1", "6"}, {"2", "8"}, {"3", "5"}, {"4", "7"}}));
  EXPECT_TRUE(r.Notes.empty()) << "cracking is the Lim procedure's own";

  // Three players where 1 may not meet 2: the PAB passes from 3 to the next in line.
  t = smallTournament(3, "lim");
  r = NewFromMap(OptionMap{{"forbiddenPairs", OptionList{OptionList{"1", "2"}}}})->Pair(Context(), t);
  EXPECT_EQ(gamesOf(r), (std::set<Ids>{{"1", "3"}}));
  ASSERT_EQ(r.Byes.size(), 1u);
  EXPECT_EQ(r.Byes[0].PlayerID, "2");
  EXPECT_EQ(r.Notes,
            (std::vector<std::string>{
                "2 receives PAB (bye) in place of 3: the others could not all be paired with 3 out"}));
}

// Without any legal pairing the errors stay those of the score-group procedure.
TEST(LimPair, NoLegalPairingKeepsTheErrors) {
  // Only 1-3, 2-3 and 3-4 allowed: the median try pairs 1-3 and leaves 2 and 4.
  try {
    NewFromMap(OptionMap{{"forbiddenPairs", forbidAllBut(4, {{"1", "3"}, {"2", "3"}, {"3", "4"}})}})
        ->Pair(Context(), smallTournament(4, "lim"));
    FAIL();
  } catch (const PairingError& e) {
    EXPECT_EQ(e.Kind, PairingIncomplete);
    EXPECT_EQ(e.Missing, (std::vector<std::string>{"2", "4"}));
    ASSERT_TRUE(e.Partial);
    EXPECT_EQ(gamesOf(*e.Partial), (std::set<Ids>{{"1", "3"}}));
  }
  try {
    NewFromMap(OptionMap{{"forbiddenPairs", forbidAllBut(3, {})}})
        ->Pair(Context(), smallTournament(3, "lim"));
    FAIL();
  } catch (const PairingError& e) {
    EXPECT_EQ(e.Kind, PairingImpossible);
    EXPECT_EQ(e.Message(),
              "lim: no pairing satisfies the absolute criteria: no pairing satisfies Lim scoregroup rules "
              "(cracking failed)");
  }
}

TEST(LimPair, FewPlayersAndPreassignedByes) {
  auto t = smallTournament(2, "lim");
  t.PreAssignedByes = {{"1", ByeHalf}, {"2", ByeZero}};
  auto r = NewFromMap(OptionMap{})->Pair(Context(), t);
  EXPECT_TRUE(r.Pairings.empty());
  EXPECT_EQ(r.Byes.size(), 2u);

  auto one = smallTournament(1, "lim");
  r = NewFromMap(OptionMap{})->Pair(Context(), one);
  ASSERT_EQ(r.Byes.size(), 1u);
  EXPECT_EQ(r.Byes[0].Type, ByePAB);
  addRound(one, {}, {{"1", ByePAB}});
  try {
    NewFromMap(OptionMap{})->Pair(Context(), one);
    FAIL();
  } catch (const PairingError& e) {
    EXPECT_EQ(e.Kind, PairingNoPABCandidate);
    EXPECT_EQ(e.System, "lim");
  }
}

TEST(LimBye, LowestScoreThenLowestRanked) {
  std::vector<PlayerState> p{ps("a", 1, 2), ps("b", 2, 2), ps("c", 3, 1), ps("d", 4, 1), ps("e", 5, 0)};
  EXPECT_EQ(LimByeSelector{}.SelectBye(refs(p))->ID, "e");
  p[4].PABIneligible.PriorPAB = true;
  EXPECT_EQ(LimByeSelector{}.SelectBye(refs(p))->ID, "d");
  for (auto& x : p) x.PABIneligible.FullPointUnplayed = true;
  EXPECT_EQ(LimByeSelector{}.SelectBye(refs(p)), nullptr);
}

TEST(LimCompatibility, ColoursAndLastRound) {
  EXPECT_FALSE(CanReceiveColor(ps("a", 1, 0, {B, B}), B));
  EXPECT_TRUE(CanReceiveColor(ps("a", 1, 0, {B, B}), W));
  EXPECT_FALSE(CanReceiveColor(ps("a", 1, 0, {W, W, B, W}), W));  // difference would be 3
  EXPECT_TRUE(CanReceiveColor(ps("a", 1, 0, {W, W, B, W}), B));
  const auto a = ps("a", 1, 3, {W, B, B}), b = ps("b", 2, 3, {B, W, W, B, B});
  EXPECT_FALSE(IsCompatible(a, b, std::nullopt));
  EXPECT_TRUE(IsCompatibleLastRound(a, b, std::nullopt, true));
  auto c = b;
  c.PairingScore = 2;
  EXPECT_FALSE(IsCompatibleLastRound(a, c, std::nullopt, true));
  EXPECT_FALSE(IsCompatible(ps("a", 1, 0, {}, {"b"}), ps("b", 2), std::nullopt));
  EXPECT_FALSE(IsCompatible(ps("a", 1), ps("b", 2), buildForbiddenMap({{"b", "a"}})));
}

TEST(LimExchange, OrderOfCandidates) {
  using V = std::vector<std::size_t>;
  EXPECT_EQ(exchangeOrderFor(0, 4, true), (V{4, 5, 6, 7, 3, 2, 1}));
  EXPECT_EQ(exchangeOrderFor(2, 4, true), (V{6, 7, 4, 5, 3, 1, 0}));
  EXPECT_EQ(exchangeOrderFor(1, 4, true), (V{5, 6, 7, 4, 3, 2, 0}));
  EXPECT_EQ(exchangeOrderFor(1, 3, true), (V{3, 4, 2, 5, 0}));
  EXPECT_EQ(exchangeOrderFor(7, 4, false), (V{3, 2, 1, 0, 4, 5, 6}));  // mirror of player 0
  EXPECT_EQ(exchangeOrderFor(4, 3, false), (V{1, 0, 2, 3, 5}));        // mirror of 1, without the exception
  EXPECT_EQ(fideExchangedProposal({3, 4, 5, 0, 1, 2}, 0, 1), (V{1, 0, 4, 5, 2, 3}));
  EXPECT_EQ(fideExchangedProposal({2, 3, 0, 1}, 0, 3), (V{3, 2, 1, 0}));
}

TEST(LimExchange, Matching) {
  std::vector<PlayerState> p{ps("0", 1), ps("1", 2), ps("2", 3), ps("3", 4)};
  auto r = exchangeMatchWithFloaterSelector({}, true, everyone(), nullptr);
  EXPECT_TRUE(r.pairs.empty());
  EXPECT_TRUE(r.floaters.empty());
  r = exchangeMatchWithFloaterSelector(refs(p), true, only({}), nullptr);
  EXPECT_EQ(idsOf(r.floaters), (std::vector<std::string>{"0", "1", "2", "3"}));

  std::vector<PlayerState> three{ps("a", 1), ps("b", 2), ps("c", 3)};
  r = exchangeMatchWithFloaterSelector(refs(three), true, everyone(), nullptr);
  EXPECT_EQ(pairIDs(r.pairs), (std::vector<Ids>{{"a", "b"}}));
  EXPECT_EQ(idsOf(r.floaters), std::vector<std::string>{"c"});

  // 0 has met 2: candidate 3 is tried first.
  r = exchangeMatchWithFloaterSelector(
      refs(p), true, only({{"0", "1"}, {"0", "3"}, {"1", "2"}, {"1", "3"}, {"2", "3"}}), nullptr);
  EXPECT_EQ(pairIDs(r.pairs), (std::vector<Ids>{{"0", "3"}, {"1", "2"}}));
  // ... and when 0 may not meet 3 either, candidate 1.
  r = exchangeMatchWithFloaterSelector(refs(p), true, only({{"0", "1"}, {"1", "2"}, {"1", "3"}, {"2", "3"}}),
                                       nullptr);
  EXPECT_EQ(pairIDs(r.pairs), (std::vector<Ids>{{"0", "1"}, {"2", "3"}}));
  // Only 0-2, 1-2 and 2-3: processing stops at position 1; 1 and its companion 3 float.
  r = exchangeMatchWithFloaterSelector(refs(p), true, only({{"0", "2"}, {"1", "2"}, {"2", "3"}}), nullptr);
  EXPECT_EQ(pairIDs(r.pairs), (std::vector<Ids>{{"0", "2"}}));
  EXPECT_EQ(idsOf(r.floaters), (std::vector<std::string>{"1", "3"}));
}

TEST(LimExchange, IncompatibleProposedPairFloatsBothPlayers) {
  std::vector<PlayerState> p{ps("0", 1), ps("1", 2), ps("2", 3), ps("3", 4)};
  Players floaters;
  const auto pairs = proposalPairs(refs(p), {2, 3, 0, 1}, floaters, only({{"0", "2"}}));
  EXPECT_EQ(pairIDs(pairs), (std::vector<Ids>{{"0", "2"}}));
  EXPECT_EQ(idsOf(floaters), (std::vector<std::string>{"1", "3"}));
}

TEST(LimFloaters, PairingAgainstAGroup) {
  std::vector<PlayerState> f{ps("low", 9, 2.5), ps("high", 12, 3)};
  std::vector<PlayerState> targets{ps("t1", 1, 2, {W}), ps("t2", 2, 2, {B})};
  std::vector<FloaterEntry> floaters{{&f[0], FloatDown, 2.5}, {&f[1], FloatDown, 3}};
  auto r = PairFloaters(floaters, refs(targets), true, false, std::nullopt);
  ASSERT_EQ(r.pairs.size(), 2u);
  EXPECT_EQ(r.pairs[0].first->ID, "high");  // from further away: chooses first
  EXPECT_EQ(r.pairs[0].second->ID, "t1");
  EXPECT_TRUE(r.targets.empty());
  r = PairFloaters({}, refs(targets), true, false, std::nullopt);
  EXPECT_EQ(idsOf(r.targets), (std::vector<std::string>{"t1", "t2"}));
  r = PairFloaters(floaters, {&targets[0]}, true, false, std::nullopt);
  ASSERT_EQ(r.floaters.size(), 1u);
  EXPECT_EQ(r.floaters[0].Player->ID, "low");
}

TEST(LimFloaters, OpponentPrefersTheOtherColour) {
  const auto floater = ps("f", 9, 2, {B});  // due White
  std::vector<PlayerState> t{ps("top", 1, 1, {B}), ps("low", 2, 1, {W})};
  t[0].Rating = 2000;
  t[1].Rating = 2050;
  EXPECT_EQ(selectFloaterOpponent(floater, FloatDown, refs(t), false, std::nullopt)->ID, "low");
  EXPECT_EQ(selectFloaterOpponent(floater, FloatDown, refs(t), true, std::nullopt)->ID, "low");
  t[1].Rating = 2150;
  EXPECT_EQ(selectFloaterOpponent(floater, FloatDown, refs(t), true, std::nullopt)->ID, "top");
  EXPECT_EQ(selectFloaterOpponent(ps("new", 9), FloatDown, refs(t), false, std::nullopt)->ID, "top");
}

TEST(LimFloaters, PreviousRoundFloaters) {
  auto t = smallTournament(4, "lim");
  EXPECT_FALSE(previousRoundFloaters(t));
  addRound(t, {{"1", "2", "1-0"}, {"3", "4", "1-0"}});
  auto prev = previousRoundFloaters(t);
  ASSERT_TRUE(prev);
  EXPECT_TRUE(prev->empty());
  addRound(t, {{"1", "4", "1-0"}, {"2", "3", "0.5-0.5"}});
  prev = previousRoundFloaters(t);
  ASSERT_TRUE(prev);
  EXPECT_EQ(*prev, (IDSet{"1", "2", "3", "4"}));
}

TEST(LimFloaters, Selection) {
  std::vector<PlayerState> g{ps("a", 1, 2), ps("b", 2, 2), ps("c", 3, 2)};
  std::vector<PlayerState> next{ps("n", 4, 1)};
  auto select = [&](bool downward, const IDSet& floated, bool maxi) {
    return selectFloaterWithEarlier(refs(g), refs(next), std::nullopt, floated, maxi, downward, std::nullopt,
                                    true, {}, nullptr)
        ->ID;
  };
  EXPECT_EQ(select(true, {}, false), "c");
  EXPECT_EQ(select(false, {}, false), "a");
  EXPECT_EQ(select(true, {"c"}, false), "b");  // c already floated: type B after the D players
  g[1].Rating = 2000;
  g[2].Rating = 2150;
  EXPECT_EQ(select(true, {"c"}, true), "c");  // 150 from the lowest-ranked player: he floats
  g[2].Rating = 2100;
  EXPECT_EQ(select(true, {"c"}, true), "b");

  // With two due White and one due Black among equal types, a White-due player floats.
  std::vector<PlayerState> due{ps("w1", 1, 2, {B}), ps("w2", 2, 2, {B}), ps("b1", 3, 2, {W})};
  EXPECT_EQ(selectFloaterWithEarlier(refs(due), refs(next), std::nullopt, {}, false, true, std::nullopt, true,
                                     {}, nullptr)
                ->ID,
            "w2");
}

TEST(LimFloaters, PreviousFloaterIsSparedWhenAnotherChoiceIsAsGood) {
  std::vector<PlayerState> g{ps("a", 1, 2), ps("b", 2, 2), ps("c", 3, 2)};
  std::vector<PlayerState> next{ps("n", 4, 1)};
  const std::optional<IDSet> previous = IDSet{"c"};
  auto select = [&] {
    return selectFloaterWithEarlier(refs(g), refs(next), std::nullopt, {}, false, true, previous, true, {},
                                    nullptr)
        ->ID;
  };
  EXPECT_EQ(select(), "b");
  // Neither a nor b can float without leaving the other two unpaired: c floats again.
  g[0].Opponents = {"c"};
  g[1].Opponents = {"c"};
  g[2].Opponents = {"a", "b"};
  EXPECT_EQ(select(), "c");
}

TEST(LimFloaters, EarlierFloaterTakesItsOpponentFirst) {
  const auto candidate = ps("a", 1, 2);
  std::vector<PlayerState> next{ps("n", 4, 1)};
  std::vector<PlayerState> from{ps("e", 9, 3)};
  EXPECT_TRUE(adjacentAfterEarlierFloaters(candidate, refs(next), {{&from[0], FloatDown, 3}}, true, false,
                                           std::nullopt)
                  .empty());
  EXPECT_EQ(adjacentAfterEarlierFloaters(candidate, refs(next), {{&from[0], FloatDown, 1}}, true, false,
                                         std::nullopt)
                .size(),
            1u);
}

TEST(LimColors, Allocation) {
  struct Case {
    const char* what;
    PlayerState a, b;
    std::int64_t round;
    bool above;
    std::optional<Color> topSeed;
    Ids want;
  };
  const std::vector<Case> cases{
      {"first colours, TPN 3 odd", ps("a", 3), ps("b", 8), 1, true, std::nullopt, {"a", "b"}},
      {"first colours, top seed black", ps("a", 3), ps("b", 8), 1, true, B, {"b", "a"}},
      {"first colours, TPN 4 even", ps("a", 4), ps("b", 9), 1, true, std::nullopt, {"b", "a"}},
      {"a must alternate", ps("a", 1, 0, {W, W}), ps("b", 2, 0, {W, W}), 3, true, std::nullopt, {"b", "a"}},
      {"equalising in round 4",
       ps("a", 1, 0, {W, B, W}),
       ps("b", 2, 0, {B, W, B}),
       4,
       true,
       std::nullopt,
       {"b", "a"}},
      {"equalising in round 2", ps("a", 1, 0, {W}), ps("b", 2, 0, {B}), 2, true, std::nullopt, {"b", "a"}},
      {"b must alternate", ps("a", 1, 0, {W, B}), ps("b", 2, 0, {B, B}), 3, true, std::nullopt, {"b", "a"}},
      {"alternation in an odd round",
       ps("a", 1, 0, {W, B}),
       ps("b", 2, 0, {B, W}),
       3,
       true,
       std::nullopt,
       {"a", "b"}},
      {"history decides",
       ps("a", 1, 0, {W, B, W, B}),
       ps("b", 2, 0, {B, W, W, B}),
       5,
       true,
       std::nullopt,
       {"a", "b"}},
      {"identical histories above the median",
       ps("a", 2, 0, {W, B}),
       ps("b", 1, 0, {W, B}),
       3,
       true,
       std::nullopt,
       {"b", "a"}},
      {"identical histories below the median",
       ps("a", 2, 0, {W, B}),
       ps("b", 1, 0, {W, B}),
       3,
       false,
       std::nullopt,
       {"a", "b"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AllocateColor(c.a, c.b, c.round, c.above, c.topSeed), c.want) << c.what;
}

TEST(LimColors, Exchange) {
  std::vector<PlayerState> p{ps("1", 1, 0, {B}), ps("2", 2, 0, {B}), ps("3", 3, 0, {W}), ps("4", 4, 0, {W})};
  Pairs pairs{{&p[0], &p[1]}, {&p[2], &p[3]}};
  ColourExchange(pairs, std::nullopt, false);
  EXPECT_EQ(pairIDs(pairs), (std::vector<Ids>{{"1", "3"}, {"2", "4"}}));
  // Maxi: 2 and 3 are 120 apart, so the other exchange is made.
  p[1].Rating = 2000;
  p[2].Rating = 2120;
  p[3].Rating = 2050;
  pairs = {{&p[0], &p[1]}, {&p[2], &p[3]}};
  ColourExchange(pairs, std::nullopt, true);
  EXPECT_EQ(pairIDs(pairs), (std::vector<Ids>{{"1", "4"}, {"2", "3"}}));
}

// Whether the players of the round to pair can all be paired under the Lim compatibility test, one eligible
// player taking the PAB when their number is odd: a separate matching, so a pairer may give up only when
// this says no.
bool limPairingExists(const TournamentState& t, std::int64_t totalRounds) {
  const auto states = swisslib::BuildPlayerStates(swisslib::FilterPreAssignedByes(t).first);
  const bool lastRound = totalRounds == t.CurrentRound;
  auto allPaired = [&](std::size_t skip) {
    std::vector<blossom::BlossomEdge> edges;
    std::vector<std::int64_t> index(states.size(), -1);
    std::int64_t n = 0;
    for (std::size_t i = 0; i < states.size(); ++i)
      if (i != skip) index[i] = n++;
    for (std::size_t i = 0; i < states.size(); ++i)
      for (std::size_t j = i + 1; j < states.size(); ++j)
        if (i != skip && j != skip && IsCompatibleLastRound(states[i], states[j], std::nullopt, lastRound))
          edges.push_back({index[i], index[j], 1});
    const auto mate = blossom::MaxWeightMatching(edges, true);
    if (static_cast<std::int64_t>(mate.size()) != n) return n == 0;
    return std::none_of(mate.begin(), mate.end(), [](std::int64_t m) { return m < 0; });
  };
  if (states.size() % 2 == 0) return allPaired(states.size());
  for (std::size_t i = 0; i < states.size(); ++i)
    if (!states[i].ByeReceived() && allPaired(i)) return true;
  return false;
}

// The games of round `number` that two players could not both take under the Lim compatibility test.
std::vector<Ids> incompatibleGames(const TournamentState& played, std::int64_t number,
                                   std::int64_t totalRounds) {
  TournamentState before = played;
  before.Rounds.resize(static_cast<std::size_t>(number - 1));
  before.CurrentRound = number;
  std::map<std::string, PlayerState> byID;
  for (auto& s : swisslib::BuildPlayerStates(before)) byID[s.ID] = s;
  std::vector<Ids> bad;
  for (const auto& g : played.Rounds[static_cast<std::size_t>(number - 1)].Games)
    if (!IsCompatibleLastRound(byID.at(g.WhiteID), byID.at(g.BlackID), std::nullopt, number == totalRounds))
      bad.emplace_back(g.WhiteID, g.BlackID);
  return bad;
}

// Random tournaments of 8 to 200 players: every round is paired, under the Lim compatibility test, unless
// no pairing of it exists at all; then the pairer fails with its own error.
TEST(LimRandom, TournamentsPairWheneverAPairingExists) {
  for (int n : {8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 24, 30, 40, 51, 64, 100, 150, 200}) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
      for (double halfByes : {0.0, 0.03}) {
        const std::string run = fmt::format("{} players, seed {}, half byes {}", n, seed, halfByes);
        testing::SimulationSettings s{n, 9, seed, halfByes};
        auto pairer = NewFromMap(OptionMap{{"totalRounds", 9}});
        auto out = testing::playTournament(*pairer, s, testing::newTournament(s, "lim", {}));
        for (std::int64_t r = 1; r <= out.roundsPaired; ++r)
          EXPECT_TRUE(incompatibleGames(out.state, r, 9).empty()) << run << ", round " << r;
        if (out.error.empty()) continue;
        EXPECT_FALSE(limPairingExists(out.state, 9))
            << run << ", round " << out.state.CurrentRound << ": " << out.error;
        try {
          pairer->Pair(Context(), out.state);
          ADD_FAILURE() << run << ": the error did not repeat";
        } catch (const PairingError& e) {
          EXPECT_EQ(e.System, "lim");
          EXPECT_TRUE(e.Kind == PairingIncomplete || e.Kind == PairingImpossible ||
                      e.Kind == PairingNoPABCandidate)
              << e.Message();
          if (e.Kind == PairingIncomplete) {
            ASSERT_TRUE(e.Partial);
            EXPECT_FALSE(e.Missing.empty());
          }
        }
      }
    }
  }
}

TEST(LimRandom, LargeFieldsPairToTheEnd) {
  for (int n : {100, 200}) {
    testing::SimulationSettings s{n, 9, 1, 0.02};
    auto pairer = NewFromMap(OptionMap{{"totalRounds", 9}});
    auto out = testing::playTournament(*pairer, s, testing::newTournament(s, "lim", {}));
    EXPECT_EQ(out.roundsPaired, 9) << n << ": " << out.error;
  }
}

TEST(LimPair, CancelledContextStopsTheCall) {
  auto ctx = Context::WithCancel();
  ctx.Cancel();
  EXPECT_THROW(NewFromMap(OptionMap{})->Pair(ctx, smallTournament(6, "lim")), Canceled);
}

// A partner with fewer games (a late entrant, byes) wants the same colour: the rules' tie-break would
// give one of them a colour difference of 3, which the compatibility test itself forbids. Only the last
// round's equal scores are exempt.
TEST(LimColourLimit, AllocationKeepsTheLimitOutsideTheExemption) {
  struct Case {
    const char* file;
    std::string white, black;
  };
  const Case cases[] = {
      {"lim42_cut6.trf", "7", "1"},      // 7: b w b b w b against late entrant 1
      {"lim152_cut5.trf", "31", "47"},   // 31: b b w b
      {"limH2_cut8.trf", "18", "55"},    // 55: w b w w b w
      {"limH154_cut5.trf", "1", "19"},   // 19: w w b w
      {"limH163_cut6.trf", "86", "80"},  // 80: w w b w b w
      // The first case in the last round (same scores): the rules' colours stand.
      {"lim42_cut6_lastround.trf", "1", "7"},
  };
  const std::string dir = std::string(REPO_ROOT) + "/matchloom/testdata/lim/";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TournamentState s = trf::ReadString(matchloom::testing::readFile(dir + c.file)).ToTournamentState();
    s.PairingConfig.System = PairingLim;
    StageUnpairedRound(s);
    const auto r = NewFromMap(s.PairingConfig.Options)->Pair(Context(), s);
    const bool paired = std::any_of(r.Pairings.begin(), r.Pairings.end(), [&](const GamePairing& g) {
      return g.WhiteID == c.white && g.BlackID == c.black;
    });
    EXPECT_TRUE(paired) << c.white << " - " << c.black;
  }
}

}  // namespace
}  // namespace matchloom::lim
