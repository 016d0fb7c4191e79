#pragma once
// The generator's random source: 128-bit PCG with the DXSM output, so that a seed gives the same draws on
// every machine.
#include <cstdint>
#include <string_view>

namespace matchloom::generator {

class Random {
 public:
  // High word = the seed's two's-complement bits, low word = 0.
  explicit Random(std::int64_t seed);

  std::uint64_t Uint64();
  // Uniform in [0, 1): the low 53 bits of a draw times 2^-53.
  double Float64();
  // Uniform in [0, n) for n >= 1, without bias.
  std::uint64_t Uint64N(std::uint64_t n);

 private:
  unsigned __int128 state_;
};

// A decimal integer that fits 64 bits (optional sign) is the seed itself; any other text is hashed with
// 64-bit FNV-1a.
std::int64_t parseSeed(std::string_view text);

// Eight bytes of the system's cryptographic random source, little-endian. Throws Error.
std::int64_t systemSeed();

}  // namespace matchloom::generator
