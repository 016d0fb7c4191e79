#include <gtest/gtest.h>

#include <random>

#include "pairing/lexswiss/matching.h"

namespace matchloom::lexswiss {
namespace {

// Whether the members (a bit mask) can be matched perfectly, by trying every partner of the lowest.
bool matchableByHand(const std::vector<std::vector<char>>& adjacent, unsigned members) {
  if (members == 0) return true;
  const int v = __builtin_ctz(members);
  const unsigned rest = members & ~(1u << v);
  for (unsigned others = rest; others; others &= others - 1) {
    const int u = __builtin_ctz(others);
    if (adjacent[v][u] && matchableByHand(adjacent, rest & ~(1u << u))) return true;
  }
  return false;
}

// One matching asked about subset after subset must answer as a fresh search would: what the last
// question left behind (pairs with members now set aside, members left unmatched) must not leak into the
// next answer. Odd cycles (triangles, pentagons) need the blossoms.
TEST(LexSwissMatching, SubsetAfterSubsetAnswersAsAFreshSearch) {
  std::mt19937 random(79);
  for (int graph = 0; graph < 300; ++graph) {
    const int n = 4 + graph % 9;
    std::vector<std::vector<char>> adjacent(n, std::vector<char>(n, 0));
    std::vector<std::vector<int>> neighbours(n);
    const unsigned density = 2 + graph % 4;
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j)
        if (random() % density == 0) {
          adjacent[i][j] = adjacent[j][i] = 1;
          neighbours[i].push_back(j);
          neighbours[j].push_back(i);
        }
    roleMatching kept(neighbours);
    for (int question = 0; question < 20; ++question) {
      const unsigned mask = random() % (1u << n);
      std::vector<int> members;
      for (int v = 0; v < n; ++v)
        if (mask >> v & 1) members.push_back(v);
      const bool expected = members.size() % 2 == 0 && matchableByHand(adjacent, mask);
      ASSERT_EQ(kept.perfectOn(members), expected) << "graph " << graph << ", question " << question;
      if (expected)
        for (int v : members) {
          ASSERT_GE(kept.mate(v), 0);
          EXPECT_TRUE(adjacent[v][kept.mate(v)]);
          EXPECT_TRUE(mask >> kept.mate(v) & 1);
        }
    }
    EXPECT_EQ(perfectlyMatchable(neighbours), n % 2 == 0 && matchableByHand(adjacent, (1u << n) - 1));
  }
}

// A change the matching cannot follow leaves roles, members and pairs as they were.
TEST(LexSwissMatching, RefusedChangeIsUndone) {
  // The path 0-1-2-3: its only perfect matching is 0-1, 2-3.
  roleMatching m({{1}, {0, 2}, {1, 3}, {2}});
  ASSERT_TRUE(m.complete());
  EXPECT_FALSE(m.hold(3, memberTop));  // nobody above 3
  EXPECT_EQ(m.role(3), memberFree);
  EXPECT_FALSE(m.fix(1, 2));  // would leave 0 and 3, who cannot meet
  EXPECT_TRUE(m.active(1) && m.active(2));
  EXPECT_EQ(m.mate(0), 1);
  EXPECT_EQ(m.mate(3), 2);
  EXPECT_TRUE(m.hold(2, memberTop));
  EXPECT_TRUE(m.fix(2, 3));
  EXPECT_FALSE(m.active(3));
}

}  // namespace
}  // namespace matchloom::lexswiss
