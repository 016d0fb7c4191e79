// The dense entry point, for every width, in a file of its own so that it builds beside blossom_big.cpp.
#include "algorithm/blossom/blossom_big.h"
#include "algorithm/blossom/matcher.h"

namespace matchloom::blossom {

// Asks for each pair i < j once, keeps the positive weights in a PairGraph and runs Matcher on all
// n vertices.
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
      // A pair of zero or negative weight never enters the graph, so even maxCardinality cannot
      // match it.
      if (w.sign() <= 0) continue;
      graph.setWeight(i, j, w);
      // j is the larger vertex of the pair: with n = 5 and the pairs (0, 3) and (1, 2), span
      // becomes 4 and stays 4.
      span = std::max(span, j + 1);
    }
  // Without a positive weight the result is empty, not n entries of -1, just as for an empty edge
  // list.
  if (span == 0) return {};
  auto mates = detail::Matcher<W, detail::PairGraph<W>>(std::move(graph), maxCardinality).run();
  // Only vertices without an edge are cut off: with n = 5 and span 4, entry 4 goes.
  mates.resize(static_cast<std::size_t>(span));
  return mates;
}

template <class W>
std::vector<std::int64_t> MaxCardinalityMatchingDense(int n, int weightBits,
                                                      const std::function<W(int, int)>& weight) {
  PairMatching<W> matching(detail::PairGraph<W>(n, weightBits), true);
  // Unlike above, each weight is handed on whatever its sign, and the result is not shortened.
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) matching.setWeight(i, j, weight(i, j));
  matching.solve();
  return matching.mates();
}

// Names a width by its index in MatchingWidths, from which the lines below deduce W.
template <std::size_t K>
using weightOf = std::function<MatchingWidth<K>(int, int)>;
// Without this check a width added to the tuple would go unnoticed here and fail only at link
// time.
static_assert(std::tuple_size_v<MatchingWidths> == 10, "one line below per width and function");
// The header only declares the two templates, so callers link against these instantiations.
template std::vector<std::int64_t> MaxWeightMatchingDense(int, int, const weightOf<0>&, bool);
template std::vector<std::int64_t> MaxWeightMatchingDense(int, int, const weightOf<1>&, bool);
template std::vector<std::int64_t> MaxWeightMatchingDense(int, int, const weightOf<2>&, bool);
template std::vector<std::int64_t> MaxWeightMatchingDense(int, int, const weightOf<3>&, bool);
template std::vector<std::int64_t> MaxWeightMatchingDense(int, int, const weightOf<4>&, bool);
template std::vector<std::int64_t> MaxWeightMatchingDense(int, int, const weightOf<5>&, bool);
template std::vector<std::int64_t> MaxWeightMatchingDense(int, int, const weightOf<6>&, bool);
template std::vector<std::int64_t> MaxWeightMatchingDense(int, int, const weightOf<7>&, bool);
template std::vector<std::int64_t> MaxWeightMatchingDense(int, int, const weightOf<8>&, bool);
template std::vector<std::int64_t> MaxWeightMatchingDense(int, int, const weightOf<9>&, bool);
template std::vector<std::int64_t> MaxCardinalityMatchingDense(int, int, const weightOf<0>&);
template std::vector<std::int64_t> MaxCardinalityMatchingDense(int, int, const weightOf<1>&);
template std::vector<std::int64_t> MaxCardinalityMatchingDense(int, int, const weightOf<2>&);
template std::vector<std::int64_t> MaxCardinalityMatchingDense(int, int, const weightOf<3>&);
template std::vector<std::int64_t> MaxCardinalityMatchingDense(int, int, const weightOf<4>&);
template std::vector<std::int64_t> MaxCardinalityMatchingDense(int, int, const weightOf<5>&);
template std::vector<std::int64_t> MaxCardinalityMatchingDense(int, int, const weightOf<6>&);
template std::vector<std::int64_t> MaxCardinalityMatchingDense(int, int, const weightOf<7>&);
template std::vector<std::int64_t> MaxCardinalityMatchingDense(int, int, const weightOf<8>&);
template std::vector<std::int64_t> MaxCardinalityMatchingDense(int, int, const weightOf<9>&);

}  // namespace matchloom::blossom
