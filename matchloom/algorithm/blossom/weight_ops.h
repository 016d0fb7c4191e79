#pragma once
// What the matcher asks of a weight type beyond its operators.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace matchloom::blossom::detail {

template <class W>
int signOf(const W& w) {
  return static_cast<int>(w.sign());
}

// out = a + b + c; fixed-width integers do it in one pass.
template <class W>
void sum3(W& out, const W& a, const W& b, const W& c) {
  if constexpr (requires { W::sum3(out, a, b, c); }) {
    W::sum3(out, a, b, c);
  } else {
    out = a;
    out += b;
    out += c;
  }
}

// w += v x 2^bit, or w -= v x 2^bit when `subtract`; fixed-width integers touch only the limbs from there.
template <class W>
[[gnu::always_inline]] inline void addAtBit(W& w, std::uint64_t v, int bit, bool subtract) {
  if constexpr (requires { w.addAtBit(v, bit); }) {
    subtract ? w.subAtBit(v, bit) : w.addAtBit(v, bit);
  } else {
    const W d = W(v) << bit;
    subtract ? w -= d : w += d;
  }
}

template <class W>
std::size_t hashOf(const W& w) {
  if constexpr (requires { W::kLimbs; }) {
    std::uint64_t h = 0;
    for (std::size_t i = 0; i < W::kLimbs; ++i) h = (h ^ w.limb(i)) * 0x9e3779b97f4a7c15ULL;
    return static_cast<std::size_t>(h ^ (h >> 29));
  } else {
    return std::hash<W>()(w);
  }
}

}  // namespace matchloom::blossom::detail
