#pragma once
// The maximum-weight matching on weights wider than 64 bits.
#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <vector>

#include "algorithm/blossom/fixed_int.h"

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

// Calls f.template operator()<W>() with the narrowest fixed-width type of at least `bits` bits, or with
// BigInt beyond the widest one, and returns its result.
template <class F>
decltype(auto) WithWidth(int bits, F&& f) {
  if (bits <= 128) return f.template operator()<FixedInt<2>>();
  if (bits <= 192) return f.template operator()<FixedInt<3>>();
  if (bits <= 256) return f.template operator()<FixedInt<4>>();
  if (bits <= 384) return f.template operator()<FixedInt<6>>();
  if (bits <= 512) return f.template operator()<FixedInt<8>>();
  if (bits <= 768) return f.template operator()<FixedInt<12>>();
  if (bits <= 1024) return f.template operator()<FixedInt<16>>();
  if (bits <= 1536) return f.template operator()<FixedInt<24>>();
  if (bits <= 2048) return f.template operator()<FixedInt<32>>();
  return f.template operator()<BigInt>();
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
