#pragma once
// The definitions of the matching's entry points on each weight width (blossom_big.h), included only by
// the files that instantiate them, two widths each (blossom_width_*.cpp): all widths in one file took
// about a gigabyte to compile.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <tuple>
#include <vector>

#include "algorithm/blossom/blossom_big.h"
#include "algorithm/blossom/matcher.h"

namespace matchloom::blossom {

static_assert(std::tuple_size_v<MatchingWidths> == 10, "blossom_width_*.cpp instantiate widths 0 to 9");

template <class W>
std::vector<std::int64_t> MaxWeightMatchingOn(std::span<const WeightedEdge<W>> edges, bool maxCardinality) {
  return maxWeightMatchingOf<W>(edges, maxCardinality);
}

template <class W>
std::vector<std::int64_t> MaxWeightMatchingDense(int n, int weightBits,
                                                 const std::function<W(int, int)>& weight,
                                                 bool maxCardinality) {
  detail::PairGraph<W> graph(n, weightBits);
  // The edge list spans the vertices up to the last one with an edge; the ones after it are isolated
  // and change nothing but the length of the result.
  int span = 0;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const W w = weight(i, j);
      if (w.sign() <= 0) continue;
      graph.setWeight(i, j, w);
      span = std::max(span, j + 1);
    }
  if (span == 0) return {};
  auto mates = detail::Matcher<W, detail::PairGraph<W>>(std::move(graph), maxCardinality).run();
  mates.resize(static_cast<std::size_t>(span));
  return mates;
}

template <class W>
std::vector<std::int64_t> MaxCardinalityMatchingDense(int n, int weightBits,
                                                      const std::function<W(int, int)>& weight) {
  PairMatching<W> matching(detail::PairGraph<W>(n, weightBits), true);
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) matching.setWeight(i, j, weight(i, j));
  matching.solve();
  return matching.mates();
}

template <std::size_t K>
using edgesOf = std::span<const WeightedEdge<MatchingWidth<K>>>;
template <std::size_t K>
using weightOf = std::function<MatchingWidth<K>(int, int)>;

// The three entry points on width K of MatchingWidths.
#define MATCHLOOM_BLOSSOM_WIDTH(K)                                                               \
  template std::vector<std::int64_t> MaxWeightMatchingOn<MatchingWidth<K>>(edgesOf<K>, bool);    \
  template std::vector<std::int64_t> MaxWeightMatchingDense(int, int, const weightOf<K>&, bool); \
  template std::vector<std::int64_t> MaxCardinalityMatchingDense(int, int, const weightOf<K>&);

}  // namespace matchloom::blossom
