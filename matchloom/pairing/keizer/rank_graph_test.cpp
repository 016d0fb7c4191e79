#include "pairing/keizer/rank_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "algorithm/blossom/blossom.h"
#include "algorithm/blossom/matcher.h"

namespace matchloom::pairing::keizer {
namespace {

struct rankedList {
  std::string name;
  std::vector<std::int64_t> rank;
  std::vector<std::vector<int>> apart;
};

// The edge list that the full search weighed before: every pair i < j that may meet, row after row.
std::vector<std::int64_t> byEdgeList(const rankedList& f) {
  std::vector<blossom::BlossomEdge> edges;
  const auto n = static_cast<int>(f.rank.size());
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (!std::binary_search(f.apart[i].begin(), f.apart[i].end(), j))
        edges.push_back({i, j, -std::abs(f.rank[i] - f.rank[j])});
  return blossom::MaxWeightMatching(edges, true);
}

void keepApart(rankedList& f, int a, int b) {
  f.apart[a].push_back(b);
  f.apart[b].push_back(a);
}

void sortApart(rankedList& f) {
  for (auto& a : f.apart) {
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
  }
}

// n players ranked 1 to n with the rank `gap` left out (the bye's), none kept apart.
rankedList rankedFrom(std::string name, int n, int gap) {
  rankedList f{std::move(name), {}, std::vector<std::vector<int>>(n)};
  for (int i = 0; i < n; ++i) f.rank.push_back(i + 1 + (i + 1 >= gap ? 1 : 0));
  return f;
}

// Players who met in earlier rounds sit near each other in the ranking: each round paired neighbours of
// a ranking shuffled a little more than the one before.
rankedList afterRounds(int n, int rounds, unsigned seed) {
  rankedList f = rankedFrom("after " + std::to_string(rounds) + " rounds, seed " + std::to_string(seed), n,
                            static_cast<int>(seed) % n + 1);
  std::mt19937 random(seed);
  for (int r = 0; r < rounds; ++r) {
    std::normal_distribution<double> shift(0, 2.0 + 6.0 * r);
    std::vector<double> key(n);
    for (int i = 0; i < n; ++i) key[i] = i + shift(random);
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return key[a] < key[b]; });
    for (int i = 0; i + 1 < n; i += 2) keepApart(f, order[i], order[i + 1]);
  }
  sortApart(f);
  return f;
}

std::vector<rankedList> rankedLists() {
  std::vector<rankedList> out;
  out.push_back(rankedFrom("no pair kept apart", 8, 9));
  out.push_back(rankedFrom("a gap at the bye", 10, 4));
  {
    // Both 1-3 with 2-4 and 1-4 with 2-3 cost 4: the scan order alone chooses.
    rankedList f = rankedFrom("equal matchings", 6, 7);
    keepApart(f, 0, 1);
    keepApart(f, 4, 5);
    sortApart(f);
    out.push_back(f);
  }
  {
    rankedList f = rankedFrom("the last player meets nobody", 6, 7);
    for (int j = 0; j < 5; ++j) keepApart(f, j, 5);
    sortApart(f);
    out.push_back(f);
  }
  {
    rankedList f = rankedFrom("a player in the middle meets nobody", 6, 7);
    for (int j = 0; j < 6; ++j)
      if (j != 2) keepApart(f, j, 2);
    sortApart(f);
    out.push_back(f);
  }
  {
    rankedList f = rankedFrom("the last two may only meet each other", 8, 9);
    for (int j = 0; j < 6; ++j) {
      keepApart(f, j, 6);
      keepApart(f, j, 7);
    }
    sortApart(f);
    out.push_back(f);
  }
  for (unsigned seed = 1; seed <= 40; ++seed)
    out.push_back(afterRounds(static_cast<int>(10 + 7 * seed), 1 + seed % 4, seed));
  // Large enough for the search to go on with the trees it kept after many augmentations, the free
  // vertices met again among few S-vertices.
  for (unsigned seed = 41; seed <= 46; ++seed)
    out.push_back(afterRounds(static_cast<int>(500 + 41 * (seed - 41)), 3 + seed % 3, seed));
  // Two on which a scan that passed over the blocks of vertices whose best edges it would have bettered
  // left infeasible duals behind.
  out.push_back(afterRounds(608, 1, 112));
  out.push_back(afterRounds(747, 8, 359));
  // Ranks that do not grow with the vertex numbers: the weights no longer fall off with the distance in
  // number, and the scans may not stop early.
  for (unsigned seed = 47; seed <= 56; ++seed) {
    rankedList f = afterRounds(static_cast<int>(30 + 23 * (seed - 47)), 1 + seed % 4, seed);
    f.name += ", ranks shuffled";
    std::shuffle(f.rank.begin(), f.rank.end(), std::mt19937(seed));
    out.push_back(f);
  }
  return out;
}

// The duals at the end prove the matching optimal over every pair: a scan that passed over an edge it
// should have weighed leaves one of them infeasible, even where the matching found happens to be the same.
bool dualsProve(const rankedList& f) {
  blossom::detail::Matcher<rankGraph::W, rankGraph> m(rankGraph(f.rank, f.apart), true);
  m.run();
  return m.wellFormed() && m.dualsFeasible();
}

TEST(KeizerRankGraph, SameMatchingAsTheEdgeList) {
  for (const rankedList& f : rankedLists()) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(matchByRank(f.rank, f.apart), byEdgeList(f));
    if (!rankGraph(f.rank, f.apart).empty()) {
      EXPECT_TRUE(dualsProve(f));
    }
  }
}

TEST(KeizerRankGraph, NoPairMayMeet) {
  rankedList f = rankedFrom("two who met", 2, 3);
  keepApart(f, 0, 1);
  EXPECT_TRUE(matchByRank(f.rank, f.apart).empty());
}

}  // namespace
}  // namespace matchloom::pairing::keizer
