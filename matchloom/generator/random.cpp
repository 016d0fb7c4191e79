/*
 * Draws random numbers by stepping one 128-bit state and scrambling it to 64 bits. Float64 and
 * Uint64N take their bits from Uint64, so a draw of any kind moves the sequence on for the draws
 * that follow. The order and number of calls are therefore part of what a seed reproduces. The two
 * free functions turn a text or the system's random bytes into such a seed.
 */
#include "generator/random.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "errors.h"

namespace matchloom::generator {

namespace {

constexpr unsigned __int128 u128(std::uint64_t hi, std::uint64_t lo) {
  return (static_cast<unsigned __int128>(hi) << 64) | lo;
}

constexpr unsigned __int128 multiplier = u128(0x2360ed051fc65da4ULL, 0x4385df649fccf645ULL);
constexpr unsigned __int128 increment = u128(0x5851f42d4c957f2dULL, 0x14057b7ef767814fULL);

}  // namespace

Random::Random(std::int64_t seed) : state_(u128(static_cast<std::uint64_t>(seed), 0)) {}

std::uint64_t Random::Uint64() {
  // The state moves first and the output is taken from the new state; swapping the two would shift
  // the sequence by one draw.
  state_ = state_ * multiplier + increment;
  std::uint64_t hi = static_cast<std::uint64_t>(state_ >> 64);
  const std::uint64_t lo = static_cast<std::uint64_t>(state_);
  hi ^= hi >> 32;
  hi *= 0xda942042e4dd58b5ULL;
  hi ^= hi >> 48;
  // Setting the lowest bit makes the factor odd, so this multiplication loses nothing of hi.
  hi *= lo | 1;
  return hi;
}

double Random::Float64() { return static_cast<double>(Uint64() & ((std::uint64_t{1} << 53) - 1)) * 0x1p-53; }

std::uint64_t Random::Uint64N(std::uint64_t n) {
  // A power of two divides 2^64 evenly, so masking is already unbiased: n = 8 keeps the low three
  // bits.
  if ((n & (n - 1)) == 0) return Uint64() & (n - 1);
  unsigned __int128 product = static_cast<unsigned __int128>(Uint64()) * n;
  if (static_cast<std::uint64_t>(product) < n) {
    // This is 2^64 mod n; for n = 6 it is 4, so a product whose low word is 0 to 3 is drawn again.
    // It is below n, hence the cheaper test above that mostly avoids the division.
    const std::uint64_t threshold = (0 - n) % n;
    while (static_cast<std::uint64_t>(product) < threshold)
      product = static_cast<unsigned __int128>(Uint64()) * n;
  }
  return static_cast<std::uint64_t>(product >> 64);
}

std::int64_t parseSeed(std::string_view text) {
  std::string_view body = text;
  const bool negative = !body.empty() && body.front() == '-';
  // from_chars accepts a minus but no plus, so the sign is taken off here and a minus put back
  // below.
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) body.remove_prefix(1);
  if (!body.empty() && body.find_first_not_of("0123456789") == std::string_view::npos) {
    const std::string number = (negative ? "-" : "") + std::string(body);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc() && end == number.data() + number.size()) return value;
  }
  // Digits beyond the 64-bit range land here too, and the hash runs over the whole text, sign
  // included.
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return static_cast<std::int64_t>(hash);
}

std::int64_t systemSeed() {
  std::ifstream in("/dev/urandom", std::ios::binary);
  unsigned char bytes[8] = {};
  if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes))
    throw Error(fmt::format("reading /dev/urandom: {}", std::strerror(errno)));
  std::uint64_t value = 0;
  // Starting from the last byte makes bytes[0] the lowest one, whatever the byte order of the
  // machine.
  for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[i];
  return static_cast<std::int64_t>(value);
}

}  // namespace matchloom::generator
