/*
 * Runs PairBracketsGlobal on small fields of equal scores and checks the pairs, the player left
 * over, the recorded floats and the error on cancellation. Each test builds a fixture, adjusts its
 * players and then calls pair, which derives groups and lookup from them.
 */
#include <gtest/gtest.h>

#include "pairing/swisslib/matching/global_matching.h"

namespace matchloom::swisslib {
namespace {

struct fixture {
  std::vector<PlayerState> players;
  std::vector<ScoreGroup> groups;
  // Holds addresses of elements of players, so that vector must not be resized once pair has
  // filled the map.
  std::map<std::string, PlayerState*, std::less<>> byID;
  CriteriaContext cc;

  explicit fixture(int n, double score = 0) {
    players.resize(n);
    for (int i = 0; i < n; ++i) {
      players[i].ID = std::to_string(i + 1);
      players[i].TPN = players[i].PairingNumber = players[i].InitialRank = i + 1;
      players[i].Score = players[i].PairingScore = score;
    }
  }
  GlobalPairing pair(const Context& ctx = Context()) {
    groups = BuildScoreGroups(players);
    for (auto& p : players) byID[p.ID] = &p;
    // Makes one round count as played, although the histories are empty.
    cc.CurrentRound = 2;
    return PairBracketsGlobal(ctx, groups, cc, MatchingCriteria{true, false}, byID);
  }
};

TEST(GlobalMatching, PlayersWhoMetStayUnpaired) {
  fixture f(2);
  // The meeting is entered on both sides, because HasPlayed reads the opponents of its first
  // argument alone.
  f.players[0].Opponents = {"2"};
  f.players[1].Opponents = {"1"};
  const auto r = f.pair();
  EXPECT_TRUE(r.Pairs.empty());
  ASSERT_NE(r.Unmatched, nullptr);
  EXPECT_EQ(r.Unmatched->ID, "1");
  EXPECT_TRUE(r.Notes.empty());
}

TEST(GlobalMatching, FirstRoundTopHalfAgainstBottomHalf) {
  // Six equal scores form a single group, so 1 to 3 meet 4 to 6 in order.
  fixture f(6);
  const auto r = f.pair();
  ASSERT_EQ(r.Pairs.size(), 3u);
  std::set<std::pair<std::string, std::string>> got;
  for (const auto& p : r.Pairs) got.insert({p.White->ID, p.Black->ID});
  EXPECT_EQ(got, (std::set<std::pair<std::string, std::string>>{{"1", "4"}, {"2", "5"}, {"3", "6"}}));
  EXPECT_EQ(r.Unmatched, nullptr);
  // Every paired player got the float of this round.
  for (const auto& p : f.players) EXPECT_EQ(p.FloatHistory, (std::vector<Float>{FloatNone}));
}

TEST(GlobalMatching, ByeGoesToAnEligiblePlayer) {
  fixture f(5);
  f.players[4].PABIneligible.PriorPAB = true;  // the lowest would get it otherwise
  const auto r = f.pair();
  EXPECT_EQ(r.Pairs.size(), 2u);
  ASSERT_NE(r.Unmatched, nullptr);
  EXPECT_EQ(r.Unmatched->ID, "4");
}

TEST(GlobalMatching, Cancellation) {
  fixture f(4);
  const Context ctx = Context::WithCancel();
  ctx.Cancel();
  try {
    f.pair(ctx);
    // Reached only if pair returns normally, so a missing exception fails the test.
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "swisslib: context canceled");
    // The wrapped error must still be recognisable as Canceled beneath the added prefix.
    EXPECT_TRUE(Is<Canceled>(e));
  }
  fixture single(1);
  EXPECT_EQ(single.pair(ctx).Unmatched->ID, "1");  // returns before asking the context
}

}  // namespace
}  // namespace matchloom::swisslib
