// The check the matching kept from one change to the next must pass against matchings computed afresh.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "algorithm/blossom/blossom.h"
#include "algorithm/blossom/matcher.h"

namespace matchloom::blossom {

// The matching kept must be as good as one computed afresh on the same edges: same cardinality, same
// weight (the two may differ among matchings of equal weight), its blossoms well formed and its duals
// feasible.
template <class W>
void expectAsGoodAsFresh(const PairMatching<W>& dyn, const std::vector<std::vector<W>>& weight,
                         const std::vector<char>& active, int iter, int step) {
  const int n = static_cast<int>(active.size());
  std::vector<WeightedEdge<W>> edges;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (active[i] && active[j] && weight[i][j].sign() > 0) edges.push_back({i, j, weight[i][j]});
  const auto fresh = maxWeightMatchingOf<W>(edges, true);
  auto score = [&](auto mateOf) {
    int pairs = 0;
    W total(0);
    for (int v = 0; v < n; ++v) {
      const int m = mateOf(v);
      if (m <= v) continue;
      EXPECT_TRUE(active[v] && active[m] && weight[v][m].sign() > 0) << iter << "/" << step;
      EXPECT_EQ(mateOf(m), v);
      ++pairs;
      total += weight[v][m];
    }
    return std::make_pair(pairs, total);
  };
  const auto got = score([&](int v) { return dyn.mateOf(v); });
  const auto want =
      score([&](int v) { return v < static_cast<int>(fresh.size()) ? static_cast<int>(fresh[v]) : -1; });
  EXPECT_EQ(got.first, want.first) << "iteration " << iter << " step " << step;
  EXPECT_TRUE(got.second == want.second) << "iteration " << iter << " step " << step;
  EXPECT_TRUE(dyn.wellFormed()) << "iteration " << iter << " step " << step;
  EXPECT_TRUE(dyn.dualsFeasible()) << "iteration " << iter << " step " << step;
}

// A repaired matching must be as good as one computed afresh. Changes come in the kinds the Swiss
// pairing makes: raises and cuts of one vertex's edges, edges removed, vertices removed.
// Graphs past a few dozen vertices are first solved on some of their edges: `maxN` reaches there.
// `blocks` adds the change of a whole bracket at once: every edge among a run of vertices rewritten.
// `raises` adds a vertex's dual raised ahead of its edges: mostly raised as much, some rewritten.
template <class W>
void checkRepairsAgainstFreshMatchings(std::uint64_t seed, int bitsOfTestWeights, W (*make)(std::uint64_t),
                                       int maxN = 41, int iterations = 60, bool blocks = false,
                                       bool raises = false) {
  std::mt19937_64 rng(seed);
  for (int iter = 0; iter < iterations; ++iter) {
    const int n = 2 + static_cast<int>(rng() % (maxN - 1));
    const int density = 30 + static_cast<int>(rng() % 71);
    PairMatching<W> dyn(detail::PairGraph<W>(n, bitsOfTestWeights), true);
    std::vector<std::vector<W>> weight(n, std::vector<W>(n, W(0)));
    std::vector<char> active(n, 1);
    auto set = [&](int a, int b, const W& w) {
      dyn.setWeight(a, b, w);
      weight[a][b] = weight[b][a] = w;
    };
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j)
        if (static_cast<int>(rng() % 100) < density) set(i, j, make(rng()));
    for (int step = 0; step < 25; ++step) {
      dyn.solve();
      expectAsGoodAsFresh(dyn, weight, active, iter, step);
      if (::testing::Test::HasFailure()) return;

      const int v = static_cast<int>(rng() % n);
      if (!active[v]) continue;
      int kind = static_cast<int>(rng() % (5 + (blocks ? 1 : 0) + (raises ? 1 : 0)));
      if (kind == 5 && !blocks) kind = 6;
      switch (kind) {
        case 0:  // raise or cut all of v's edges
        case 1:
          for (int j = 0; j < n; ++j)
            if (j != v && active[j] && weight[v][j].sign() > 0) set(v, j, make(rng()));
          break;
        case 2:  // one new or changed edge
          if (const int j = static_cast<int>(rng() % n); j != v && active[j]) set(v, j, make(rng()));
          break;
        case 3:  // drop an edge
          if (const int j = static_cast<int>(rng() % n); j != v && active[j]) set(v, j, W(0));
          break;
        case 4:
          dyn.removeVertex(v);
          active[v] = 0;
          break;
        case 6: {  // v's dual raised by d, then its edges
          const W d(static_cast<std::int64_t>(1 + rng() % 7));
          dyn.raiseDual(v, d);
          for (int j = 0; j < n; ++j) {
            if (j == v || !active[j] || weight[v][j].sign() <= 0) continue;
            set(v, j, rng() % 4 != 0 ? weight[v][j] + d : make(rng()));
          }
          break;
        }
        default:  // a run of vertices from v, its inner edges all rewritten
          for (int i = v, end = std::min(n, v + 1 + static_cast<int>(rng() % n)); i < end; ++i)
            for (int j = i + 1; j < end; ++j)
              if (active[i] && active[j] && static_cast<int>(rng() % 100) < density) set(i, j, make(rng()));
      }
    }
  }
}

// Players fixed in turn, as a pairer fixes them: the first one left with the nearest partner it can have
// by trading mates, where the matcher takes that, else with its mate. The first `group` vertices (an odd
// number) are a score group: `groupBonus` on their pairs makes a blossom of all of it.
template <class W>
int checkPairsFixedInTurn(std::uint64_t seed, int bitsOfTestWeights, W (*make)(std::uint64_t), int n,
                          int group, const W& groupBonus, int iterations) {
  std::mt19937_64 rng(seed);
  int exchanged = 0;
  for (int iter = 0; iter < iterations; ++iter) {
    PairMatching<W> dyn(detail::PairGraph<W>(n, bitsOfTestWeights), true);
    std::vector<std::vector<W>> weight(n, std::vector<W>(n, W(0)));
    std::vector<char> active(n, 1);
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j) {
        const W w = i < group && j < group ? make(rng()) + groupBonus : make(rng());
        dyn.setWeight(i, j, w);
        weight[i][j] = weight[j][i] = w;
      }
    for (int step = 0;; ++step) {
      dyn.solve();
      expectAsGoodAsFresh(dyn, weight, active, iter, step);
      if (::testing::Test::HasFailure()) return exchanged;
      const int a = static_cast<int>(std::find(active.begin(), active.end(), 1) - active.begin());
      if (a == n || dyn.mateOf(a) < 0) break;
      int b = a + 1;
      while (b < n && (!active[b] || b == dyn.mateOf(a) || !dyn.removeByExchange(a, b))) ++b;
      if (b < n) {
        ++exchanged;
      } else {
        b = dyn.mateOf(a);
        dyn.removeVertex(a);
        dyn.removeVertex(b);
      }
      active[a] = active[b] = 0;
    }
  }
  return exchanged;
}

}  // namespace matchloom::blossom
