#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace matchloom::blossom::detail {

// One flag per edge slot, as bits: the scans test one per edge, and bytes over every pair of a large
// field would not stay in the caches.
class SlotBits {
 public:
  void assign(std::size_t slots) { words_.assign((slots + 63) / 64, 0); }
  bool operator[](std::size_t k) const { return (words_[k >> 6] >> (k & 63)) & 1; }
  void set(std::size_t k) { words_[k >> 6] |= std::uint64_t{1} << (k & 63); }
  void reset(std::size_t k) { words_[k >> 6] &= ~(std::uint64_t{1} << (k & 63)); }

 private:
  std::vector<std::uint64_t> words_;
};

}  // namespace matchloom::blossom::detail
