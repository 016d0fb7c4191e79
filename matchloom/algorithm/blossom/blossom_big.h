#pragma once
// The maximum-weight matching on weights wider than 64 bits.
#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <functional>
#include <span>
#include <tuple>
#include <vector>

#include "algorithm/blossom/fixed_int.h"
#include "algorithm/blossom/graphs.h"

namespace matchloom::blossom {

using BigInt = boost::multiprecision::cpp_int;

struct BigEdge {
  std::int64_t I = 0;
  std::int64_t J = 0;
  const BigInt* Weight = nullptr;  // must be present
};

// As MaxWeightMatching, on arbitrary-precision weights. An absent weight throws std::invalid_argument
// "blossom: BigEdge[%d].Weight is nil" for the first such edge.
std::vector<std::int64_t> MaxWeightMatchingBig(const std::vector<BigEdge>& edges, bool maxCardinality);

// Bits of a value of the matching whose weights need weightBits bits (sign excluded) on nvertex
// vertices: the duals move by at most a few weights per substage.
int MatchingBits(int weightBits, std::int64_t nvertex);

// The weight types WithWidth chooses from, narrowest first. The pairers' incremental matching is compiled
// once per width in a file of its own (matchloom/CMakeLists.txt), and the entry points below two widths a
// file (blossom_width_*.cpp), so that a clean build spreads the widths over the cores.
using MatchingWidths = std::tuple<FixedInt<2>, FixedInt<3>, FixedInt<4>, FixedInt<6>, FixedInt<8>,
                                  FixedInt<12>, FixedInt<16>, FixedInt<24>, FixedInt<32>, BigInt>;
template <std::size_t K>
using MatchingWidth = std::tuple_element_t<K, MatchingWidths>;

// The matching of an edge list on one of MatchingWidths.
template <class W>
std::vector<std::int64_t> MaxWeightMatchingOn(std::span<const WeightedEdge<W>> edges, bool maxCardinality);

// The same matching as MaxWeightMatchingOn on the list of pairs (i, j), i < j, pair by pair, whose weight
// weight(i, j) is positive, on the n vertices of a dense graph: it keeps one weight per pair instead of an
// edge list, and scans a vertex's pairs in the list's order. weightBits bounds the bits of every weight.
template <class W>
std::vector<std::int64_t> MaxWeightMatchingDense(int n, int weightBits,
                                                 const std::function<W(int, int)>& weight,
                                                 bool maxCardinality);

// A matching of the largest size, and of greatest weight among those, on the same dense graph. It is
// found on part of the pairs first and completed on the others, much faster than MaxWeightMatchingDense
// on large graphs; among matchings of equal weight the one returned is not fixed by the pair order.
// Entry v of the result is the mate of vertex v (n entries), or -1.
template <class W>
std::vector<std::int64_t> MaxCardinalityMatchingDense(int n, int weightBits,
                                                      const std::function<W(int, int)>& weight);

// Calls f.template operator()<W>() with the narrowest fixed-width type of at least `bits` bits, or with
// BigInt beyond the widest one, and returns its result.
template <std::size_t K = 0, class F>
decltype(auto) WithWidth(int bits, F&& f) {
  using W = MatchingWidth<K>;
  if constexpr (K + 1 == std::tuple_size_v<MatchingWidths>) {
    return f.template operator()<W>();
  } else {
    if (bits <= W::kBits) return f.template operator()<W>();
    return WithWidth<K + 1>(bits, f);
  }
}

// Conversions between the arbitrary-precision integer and the fixed widths (the value must fit).
template <std::size_t N>
FixedInt<N> ToFixed(const BigInt& v) {
  const BigInt mag = boost::multiprecision::abs(v);
  FixedInt<N> r(0);
  BigInt rest = mag;
  for (std::size_t i = 0; i < N && rest != 0; ++i) {
    r.setLimb(i, static_cast<std::uint64_t>(rest & BigInt(~std::uint64_t{0})));
    rest >>= 64;
  }
  return v < 0 ? FixedInt<N>(0) - r : r;
}

template <std::size_t N>
BigInt ToBig(const FixedInt<N>& v) {
  const bool neg = v.sign() < 0;
  const FixedInt<N> mag = neg ? FixedInt<N>(0) - v : v;
  BigInt r = 0;
  for (std::size_t i = N; i-- > 0;) {
    r <<= 64;
    r |= BigInt(mag.limb(i));
  }
  return neg ? BigInt(-r) : r;
}

}  // namespace matchloom::blossom
