#pragma once
// A signed 64-bit weight whose arithmetic fails instead of wrapping: the 64-bit matching reports an
// overflow rather than returning a matching computed on wrapped duals.
#include <cstdint>
#include <stdexcept>

namespace matchloom::blossom {

class WeightOverflow : public std::overflow_error {
 public:
  WeightOverflow() : std::overflow_error("blossom: weight arithmetic overflows 64 bits") {}
};

class Checked64 {
 public:
  constexpr Checked64() = default;
  constexpr Checked64(std::int64_t v) : v_(v) {}  // NOLINT: weights are plain integers
  std::int64_t value() const { return v_; }

  Checked64& operator+=(Checked64 o) {
    if (__builtin_add_overflow(v_, o.v_, &v_)) throw WeightOverflow();
    return *this;
  }
  Checked64& operator-=(Checked64 o) {
    if (__builtin_sub_overflow(v_, o.v_, &v_)) throw WeightOverflow();
    return *this;
  }
  friend Checked64 operator+(Checked64 a, Checked64 b) { return a += b; }
  friend Checked64 operator-(Checked64 a, Checked64 b) { return a -= b; }
  Checked64 operator>>(int s) const { return Checked64(v_ >> s); }

  int sign() const { return (v_ > 0) - (v_ < 0); }
  friend auto operator<=>(Checked64, Checked64) = default;

 private:
  std::int64_t v_ = 0;
};

}  // namespace matchloom::blossom
