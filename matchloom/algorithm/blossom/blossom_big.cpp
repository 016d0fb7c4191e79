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

template <class W>
std::vector<std::int64_t> MaxWeightMatchingOn(std::span<const WeightedEdge<W>> edges, bool maxCardinality) {
  return maxWeightMatchingOf<W>(edges, maxCardinality);
}

template <std::size_t K>
using edgesOf = std::span<const WeightedEdge<MatchingWidth<K>>>;
static_assert(std::tuple_size_v<MatchingWidths> == 10, "one line below per width");
template std::vector<std::int64_t> MaxWeightMatchingOn<MatchingWidth<0>>(edgesOf<0>, bool);
template std::vector<std::int64_t> MaxWeightMatchingOn<MatchingWidth<1>>(edgesOf<1>, bool);
template std::vector<std::int64_t> MaxWeightMatchingOn<MatchingWidth<2>>(edgesOf<2>, bool);
template std::vector<std::int64_t> MaxWeightMatchingOn<MatchingWidth<3>>(edgesOf<3>, bool);
template std::vector<std::int64_t> MaxWeightMatchingOn<MatchingWidth<4>>(edgesOf<4>, bool);
template std::vector<std::int64_t> MaxWeightMatchingOn<MatchingWidth<5>>(edgesOf<5>, bool);
template std::vector<std::int64_t> MaxWeightMatchingOn<MatchingWidth<6>>(edgesOf<6>, bool);
template std::vector<std::int64_t> MaxWeightMatchingOn<MatchingWidth<7>>(edgesOf<7>, bool);
template std::vector<std::int64_t> MaxWeightMatchingOn<MatchingWidth<8>>(edgesOf<8>, bool);
template std::vector<std::int64_t> MaxWeightMatchingOn<MatchingWidth<9>>(edgesOf<9>, bool);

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
