#pragma once
// Signed integers of N 64-bit limbs (two's complement, little-endian limbs): the wide weights of the
// matching. A fixed width keeps every value on the stack, so the slack loops never allocate; callers
// size N from the bits the weights of one call need.
#include <x86intrin.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace matchloom::blossom {

template <std::size_t N>
class FixedInt {
  static_assert(N >= 1);

 public:
  static constexpr std::size_t kLimbs = N;
  static constexpr int kBits = static_cast<int>(64 * N);

  constexpr FixedInt() : limb_{} {}
  constexpr FixedInt(std::int64_t v) {  // NOLINT: weights are built from small integers
    limb_[0] = static_cast<std::uint64_t>(v);
    const std::uint64_t fill = v < 0 ? ~std::uint64_t{0} : 0;
    for (std::size_t i = 1; i < N; ++i) limb_[i] = fill;
  }

  std::uint64_t limb(std::size_t i) const { return limb_[i]; }
  void setLimb(std::size_t i, std::uint64_t v) { limb_[i] = v; }

  FixedInt& operator+=(const FixedInt& o) {
    unsigned char carry = 0;
    for (std::size_t i = 0; i < N; ++i) {
      unsigned long long r;
      carry = _addcarry_u64(carry, limb_[i], o.limb_[i], &r);
      limb_[i] = r;
    }
    return *this;
  }
  FixedInt& operator-=(const FixedInt& o) {
    unsigned char borrow = 0;
    for (std::size_t i = 0; i < N; ++i) {
      unsigned long long r;
      borrow = _subborrow_u64(borrow, limb_[i], o.limb_[i], &r);
      limb_[i] = r;
    }
    return *this;
  }
  friend FixedInt operator+(FixedInt a, const FixedInt& b) { return a += b; }
  friend FixedInt operator-(FixedInt a, const FixedInt& b) { return a -= b; }

  // Arithmetic shift right (the halving of an even slack).
  FixedInt operator>>(int s) const {
    FixedInt r = *this;
    while (s > 0) {
      const int step = s > 63 ? 63 : s;
      for (std::size_t i = 0; i + 1 < N; ++i)
        r.limb_[i] = (r.limb_[i] >> step) | (r.limb_[i + 1] << (64 - step));
      r.limb_[N - 1] = static_cast<std::uint64_t>(static_cast<std::int64_t>(r.limb_[N - 1]) >> step);
      s -= step;
    }
    return r;
  }
  FixedInt operator<<(int s) const {
    FixedInt r(0);
    const int whole = s / 64, part = s % 64;
    for (int i = static_cast<int>(N) - 1; i >= whole; --i) {
      std::uint64_t v = limb_[i - whole] << part;
      if (part != 0 && i - whole - 1 >= 0) v |= limb_[i - whole - 1] >> (64 - part);
      r.limb_[i] = v;
    }
    return r;
  }
  // this += v x 2^bit (or -=), from the limb that bit falls in upwards.
  void addAtBit(std::uint64_t v, int bit) { atBit<false>(v, bit); }
  void subAtBit(std::uint64_t v, int bit) { atBit<true>(v, bit); }
  FixedInt& operator|=(const FixedInt& o) {
    for (std::size_t i = 0; i < N; ++i) limb_[i] |= o.limb_[i];
    return *this;
  }
  friend FixedInt operator|(FixedInt a, const FixedInt& b) { return a |= b; }

  // out = a + b + c in one pass (the slack of an edge: two duals and a negated doubled weight).
  static void sum3(FixedInt& out, const FixedInt& a, const FixedInt& b, const FixedInt& c) {
    unsigned __int128 acc = 0;
#pragma GCC unroll 32
    for (std::size_t i = 0; i < N; ++i) {
      acc += static_cast<unsigned __int128>(a.limb_[i]) + b.limb_[i] + c.limb_[i];
      out.limb_[i] = static_cast<std::uint64_t>(acc);
      acc >>= 64;
    }
  }

  // The two most significant limbs as a signed value: floor(value / 2^(64(N-2))) (N >= 2).
  __int128 top() const {
    static_assert(N >= 2);
    return static_cast<__int128>(static_cast<unsigned __int128>(limb_[N - 1]) << 64 | limb_[N - 2]);
  }

  // Bits of |value| (0 for zero).
  int bitLength() const {
    const FixedInt mag = sign() < 0 ? FixedInt(0) - *this : *this;
    for (std::size_t i = N; i-- > 0;)
      if (mag.limb_[i] != 0) return static_cast<int>(64 * i) + 64 - __builtin_clzll(mag.limb_[i]);
    return 0;
  }

  void setBit(int bit) { limb_[bit / 64] |= std::uint64_t{1} << (bit % 64); }
  bool testBit(int bit) const { return (limb_[bit / 64] >> (bit % 64)) & 1; }

  // -1, 0 or 1.
  int sign() const {
    if (static_cast<std::int64_t>(limb_[N - 1]) < 0) return -1;
    for (std::size_t i = 0; i < N; ++i)
      if (limb_[i] != 0) return 1;
    return 0;
  }
  bool isZero() const {
    for (std::size_t i = 0; i < N; ++i)
      if (limb_[i] != 0) return false;
    return true;
  }

  friend bool operator==(const FixedInt& a, const FixedInt& b) { return a.limb_ == b.limb_; }
  // The sign of a - b, without branches: the slacks compared are often equal down to the last limbs,
  // where a limb-by-limb walk from the top mispredicts its way through.
  friend bool operator<(const FixedInt& a, const FixedInt& b) {
    unsigned char borrow = 0;
#pragma GCC unroll 32
    for (std::size_t i = 0; i + 1 < N; ++i) {
      unsigned long long r;
      borrow = _subborrow_u64(borrow, a.limb_[i], b.limb_[i], &r);
    }
    const __int128 top = static_cast<__int128>(static_cast<std::int64_t>(a.limb_[N - 1])) -
                         static_cast<std::int64_t>(b.limb_[N - 1]) - borrow;
    return top < 0;
  }
  friend bool operator>(const FixedInt& a, const FixedInt& b) { return b < a; }
  friend bool operator<=(const FixedInt& a, const FixedInt& b) { return !(b < a); }
  friend bool operator>=(const FixedInt& a, const FixedInt& b) { return !(a < b); }

 private:
  template <bool Subtract>
  [[gnu::always_inline]] void atBit(std::uint64_t v, int bit) {
    const std::size_t q = static_cast<std::size_t>(bit / 64);
    const int r = bit % 64;
    const std::uint64_t part[2] = {v << r, r == 0 ? 0 : v >> (64 - r)};
    unsigned char c = 0;
    for (std::size_t i = q; i < N; ++i) {
      const std::uint64_t d = i - q < 2 ? part[i - q] : 0;
      if (i - q >= 2 && c == 0) break;
      unsigned long long out;
      c = Subtract ? _subborrow_u64(c, limb_[i], d, &out) : _addcarry_u64(c, limb_[i], d, &out);
      limb_[i] = out;
    }
  }

  std::array<std::uint64_t, N> limb_;
};

}  // namespace matchloom::blossom
