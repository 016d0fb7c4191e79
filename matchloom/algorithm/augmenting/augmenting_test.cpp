#include "algorithm/augmenting/augmenting.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace matchloom::augmenting {
namespace {

// A graph on at most 16 vertices by adjacency bits; `inPlay` sets vertices aside.
struct BitGraph {
  std::vector<unsigned> bits;
  unsigned inPlay = ~0u;
  auto candidates(int) const { return allVertices(static_cast<int>(bits.size())); }
  bool adjacent(int v, int u) const { return (inPlay >> v & 1) && (inPlay >> u & 1) && (bits[v] >> u & 1); }
};

// The same graph, trying the free vertices first.
struct FreeFirstGraph : BitGraph {
  std::vector<int> free;
  const std::vector<int>& freeFirst() const { return free; }
};

BitGraph randomGraph(std::mt19937& random, int n, unsigned density) {
  BitGraph g{std::vector<unsigned>(n, 0)};
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (random() % density == 0) {
        g.bits[i] |= 1u << j;
        g.bits[j] |= 1u << i;
      }
  return g;
}

// The size of a largest matching among the vertices of `members`, by trying every partner of the lowest.
int largestByHand(const BitGraph& g, unsigned members, std::vector<int>& memo) {
  if (members == 0) return 0;
  int& known = memo[members];
  if (known >= 0) return known;
  const int v = __builtin_ctz(members);
  const unsigned rest = members & ~(1u << v);
  int best = largestByHand(g, rest, memo);
  for (unsigned others = rest & g.bits[v]; others; others &= others - 1) {
    const int u = __builtin_ctz(others);
    best = std::max(best, 1 + largestByHand(g, rest & ~(1u << u), memo));
  }
  return known = best;
}

// A start that leaves augmenting paths through odd cycles to find: random pairs, kept while they can be.
std::vector<int> randomStart(std::mt19937& random, const BitGraph& g) {
  const int n = static_cast<int>(g.bits.size());
  std::vector<int> mate(n, -1);
  for (int tries = 0; tries < 2 * n; ++tries) {
    const int v = static_cast<int>(random() % n), u = static_cast<int>(random() % n);
    if (mate[v] < 0 && mate[u] < 0 && g.adjacent(v, u)) {
      mate[v] = u;
      mate[u] = v;
    }
  }
  return mate;
}

// One search from each free vertex in turn, as the pairers run it; returns the pairs found.
template <Graph G>
int augmentEach(const G& g, PathSearch& search, std::vector<int>& mate) {
  int pairs = 0;
  for (int v = 0; v < static_cast<int>(mate.size()); ++v) {
    if (mate[v] >= 0) continue;
    const int end = search.find(g, mate, v);
    if (end < 0) continue;
    EXPECT_LT(mate[end], 0);
    EXPECT_NE(end, v);
    search.augment(end, mate);
  }
  for (int v = 0; v < static_cast<int>(mate.size()); ++v)
    if (mate[v] >= 0) {
      EXPECT_EQ(mate[mate[v]], v);
      EXPECT_TRUE(g.adjacent(v, mate[v]));
      pairs += mate[v] > v;
    }
  return pairs;
}

// A vertex that no augmenting path reaches stays free in a largest matching: one search per free vertex,
// from any start, gives one. Odd cycles (triangles, pentagons) need the blossoms.
TEST(AugmentingPaths, OneSearchPerFreeVertexGivesALargestMatching) {
  std::mt19937 random(41);
  for (int graph = 0; graph < 600; ++graph) {
    const int n = 3 + graph % 12;
    BitGraph g = randomGraph(random, n, 2 + graph % 4);
    if (graph % 3 == 0) g.inPlay = static_cast<unsigned>(random());
    std::vector<int> memo(1u << n, -1);
    const unsigned members = g.inPlay & ((1u << n) - 1);
    BitGraph induced = g;
    for (int v = 0; v < n; ++v) induced.bits[v] = (members >> v & 1) ? g.bits[v] & members : 0;
    const int largest = largestByHand(induced, members, memo);

    PathSearch search(n);
    std::vector<int> mate = randomStart(random, g);
    ASSERT_EQ(augmentEach(g, search, mate), largest) << "graph " << graph;
    for (int v = 0; v < n; ++v)
      if (!(members >> v & 1)) {
        EXPECT_EQ(mate[v], -1);
      }

    FreeFirstGraph f{g, {}};
    std::vector<int> fmate = randomStart(random, g);
    for (int v = 0; v < n; ++v)
      if (fmate[v] < 0) f.free.push_back(v);
    ASSERT_EQ(augmentEach(f, search, fmate), largest) << "graph " << graph << ", free first";
  }
}

// The only augmenting path, 0-2=1-3=4-5, leaves the triangle 0-1-2 by 1, which the search reaches first as
// an odd vertex: only the triangle shrunk to 0 lets 1 go on to 3.
TEST(AugmentingPaths, PathThroughAnOddCycle) {
  BitGraph g{std::vector<unsigned>(6, 0)};
  for (auto [a, b] : {std::pair{0, 1}, {0, 2}, {1, 2}, {1, 3}, {3, 4}, {4, 5}}) {
    g.bits[a] |= 1u << b;
    g.bits[b] |= 1u << a;
  }
  std::vector<int> mate{-1, 2, 1, 4, 3, -1};
  PathSearch search(6);
  const int end = search.find(g, mate, 0);
  ASSERT_EQ(end, 5);
  search.augment(end, mate);
  EXPECT_EQ(mate, (std::vector<int>{2, 3, 0, 1, 5, 4}));
}

// With one vertex left free by a largest matching, the vertices its failed search reaches as even are those
// that some largest matching leaves free (Gallai-Edmonds), which the Burstein pairer reads.
TEST(AugmentingPaths, EvenVerticesAreThoseSomeLargestMatchingLeavesFree) {
  std::mt19937 random(7);
  int checked = 0;
  for (int graph = 0; graph < 2000 && checked < 200; ++graph) {
    const int n = 3 + 2 * (graph % 6);
    const BitGraph g = randomGraph(random, n, 2 + graph % 3);
    PathSearch search(n);
    std::vector<int> mate = randomStart(random, g);
    if (augmentEach(g, search, mate) * 2 != n - 1) continue;
    ++checked;
    int root = 0;
    while (mate[root] >= 0) ++root;
    ASSERT_EQ(search.find(g, mate, root), -1);
    std::vector<int> memo(1u << n, -1);
    const unsigned all = (1u << n) - 1;
    for (int v = 0; v < n; ++v) {
      const bool missable = largestByHand(g, all & ~(1u << v), memo) * 2 == n - 1;
      EXPECT_EQ(search.even(v), missable) << "graph " << graph << ", vertex " << v;
    }
  }
  EXPECT_EQ(checked, 200);
}

}  // namespace
}  // namespace matchloom::augmenting
