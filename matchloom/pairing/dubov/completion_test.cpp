#include "pairing/dubov/completion.h"

#include <gtest/gtest.h>

#include <random>

#include "algorithm/blossom/blossom.h"
#include "pairing/swisslib/simulation_test_support.h"

namespace matchloom::dubov {
namespace {

using swisslib::Color;
using swisslib::ColorBlack;
using swisslib::ColorWhite;
using testing::ps;
using testing::refs;

// Whether the players can all be paired, by the weighted matcher on the edges of `completable`.
bool perfectByBlossom(const Players& players, const ForbiddenSet& forbidden) {
  if (players.empty()) return true;
  std::vector<blossom::BlossomEdge> edges;
  for (std::size_t i = 0; i < players.size(); ++i)
    for (std::size_t j = i + 1; j < players.size(); ++j)
      if (SatisfiesAbsoluteCriteria(*players[i], *players[j], forbidden))
        edges.push_back({static_cast<std::int64_t>(i), static_cast<std::int64_t>(j), 1});
  if (edges.empty()) return false;
  const auto mate = blossom::MaxWeightMatching(edges, true);
  for (std::size_t i = 0; i < players.size(); ++i)
    if (i >= mate.size() || mate[i] < 0) return false;
  return true;
}

TEST(DubovPairTable, AgreesWithTheCriteria) {
  const std::vector<PlayerState> p{
      ps("1", 1, 0, {ColorBlack, ColorBlack}),              // must have White
      ps("2", 2, 0, {ColorBlack, ColorBlack}, {"5"}),       // must have White; 5 does not list the game
      ps("3", 3, 0, {ColorWhite, ColorWhite}, {"4"}),       // must have Black
      ps("4", 4, 0, {ColorWhite, ColorWhite}, {"3"}),       // must have Black
      ps("5", 5, 0, {ColorWhite}),                          // mild
      ps("6", 6),                                           // no game yet: prefers Black, not absolutely
      ps("7", 7, 0, {ColorWhite, ColorBlack, ColorWhite}),  // strong
  };
  // The second key is not in canonical order, so the criteria never find it.
  ForbiddenSet forbidden = buildForbiddenPairSet({{"6", "1"}, {"7", "3"}});
  forbidden[{"7", "2"}] = true;
  forbidden[swisslib::CanonicalPairKey("5", "6")] = false;
  const Players players = refs(p);
  const PairTable table(players, forbidden);
  for (std::uint32_t i = 0; i < players.size(); ++i) {
    for (std::uint32_t j = 0; j < players.size(); ++j) {
      if (i == j) continue;
      EXPECT_EQ(table.mayMeet(i, j), SatisfiesAbsoluteCriteria(*players[i], *players[j], forbidden))
          << p[i].ID << " against " << p[j].ID;
    }
  }
  const PlayerState stranger = ps("8", 8);
  EXPECT_FALSE(table.indexOf(&stranger));
  EXPECT_FALSE(table.indicesOf({players[0], &stranger}));
}

// Random small fields, sparse enough for odd cycles and for fields that cannot be completed; each matcher
// answers many sets in a row, so that a set left behind by the one before would show.
TEST(DubovCompletion, AgreesWithTheBlossomOnRandomFields) {
  std::mt19937 rng(79);
  int completed = 0, refused = 0;
  for (int field = 0; field < 300; ++field) {
    const int n = 2 + static_cast<int>(rng() % 13);
    const double meetChance = 0.2 + 0.1 * static_cast<double>(rng() % 6);
    std::vector<PlayerState> p;
    for (int i = 0; i < n; ++i) {
      std::vector<Color> colors;
      for (unsigned k = rng() % 3; k-- > 0;) colors.push_back(rng() % 2 ? ColorWhite : ColorBlack);
      p.push_back(ps(std::to_string(i + 1), i + 1, 0, colors));
    }
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        if (i != j && u(rng) > meetChance) p[i].Opponents.push_back(p[j].ID);  // one-sided lists too
    const ForbiddenSet forbidden = buildForbiddenPairSet({{"1", "2"}});
    const Players players = refs(p);
    const PairTable table(players, forbidden);
    CompletionMatcher matcher(Context(), players, table);
    for (int query = 0; query < 12; ++query) {
      Players gone;
      for (unsigned k = rng() % 4; k-- > 0;) gone.push_back(players[rng() % players.size()]);
      const bool want = perfectByBlossom(swisslib::WithoutIDs(players, gone), forbidden);
      EXPECT_EQ(matcher.completableWithout(gone), want) << "field " << field << ", query " << query;
      (want ? completed : refused) += 1;
    }
  }
  // Both answers must have been put to the test.
  EXPECT_GT(completed, 200);
  EXPECT_GT(refused, 200);
}

TEST(DubovCompletion, EmptyAndUnpairableLists) {
  const std::vector<PlayerState> met{ps("1", 1, 0, {ColorWhite}, {"2"}), ps("2", 2, 0, {ColorBlack}, {"1"}),
                                     ps("3", 3, 0, {ColorWhite})};
  EXPECT_TRUE(completable(Context(), {}, {}));
  EXPECT_FALSE(completable(Context(), {&met[0], &met[1]}, {}));
  EXPECT_FALSE(completable(Context(), refs(met), {}));
  EXPECT_TRUE(completable(Context(), {&met[0], &met[2]}, {}));
}

}  // namespace
}  // namespace matchloom::dubov
