/*
 * Picks an integer width from the weights and the vertex count and runs the matcher on it. Null
 * weights are rejected before any is read. The edges are then converted in their own order, which
 * decides ties.
 */
#include "algorithm/blossom/blossom_big.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <type_traits>

#include "algorithm/blossom/matcher.h"

namespace matchloom::blossom {

namespace {

template <class W>
W convert(const BigInt& v) {
  if constexpr (std::is_same_v<W, BigInt>) {
    return v;
  } else {
    return ToFixed<W::kLimbs>(v);
  }
}

}  // namespace

int MatchingBits(int weightBits, std::int64_t nvertex) {
  return weightBits + detail::dualHeadroomBits(nvertex);
}

std::vector<std::int64_t> MaxWeightMatchingBig(const std::vector<BigEdge>& edges, bool maxCardinality) {
  for (std::size_t k = 0; k < edges.size(); ++k) {
    if (edges[k].Weight == nullptr)
      throw std::invalid_argument(fmt::format("blossom: BigEdge[{}].Weight is nil", k));
  }
  if (edges.empty()) return {};
  std::size_t weightBits = 1;
  std::int64_t nvertex = 0;
  for (const auto& e : edges) {
    // msb is undefined for zero, hence the | 1, which never changes the length of another value:
    // -4 gives 4 | 1 = 5, top bit 2, so 3 bits.
    weightBits =
        std::max(weightBits, boost::multiprecision::msb(boost::multiprecision::abs(*e.Weight) | 1) + 1);
    nvertex = std::max({nvertex, e.I + 1, e.J + 1});
  }
  return WithWidth(MatchingBits(static_cast<int>(weightBits), nvertex), [&]<class W>() {
    std::vector<WeightedEdge<W>> typed;
    typed.reserve(edges.size());
    for (const auto& e : edges) typed.push_back({e.I, e.J, convert<W>(*e.Weight)});
    return MaxWeightMatchingOn<W>(typed, maxCardinality);
  });
}

}  // namespace matchloom::blossom
