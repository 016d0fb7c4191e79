#pragma once
// One weight per pair of a dense graph in 8 bytes instead of a full-width value. The pairers' weights are
// bit fields of a few criteria (score groups, colours, floats), so above their low 32 bits they take few
// distinct values: each is kept once, scaled, and a pair keeps its index and its low 32 bits. A value read
// back is exact: scale x weight, where scale is 2^shift or -2^shift.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "algorithm/blossom/line_aligned.h"
#include "algorithm/blossom/weight_ops.h"

namespace matchloom::blossom::detail {

template <class W>
class PackedWeights {
 public:
  // Every pair's weight starts at zero.
  PackedWeights(std::size_t slots, bool negate, int shift) : negate_(negate), shift_(shift) {
    if constexpr (requires { W::kLimbs; }) lowUnderTop_ = kLowBits + shift <= W::kBits - 128;
    codes_.assign(slots, Code{});
    heads_.push_back(W(0));  // index 0: the zero weight, so that a code of zero is an absent pair
  }

  // A pair's entry: the index of its upper part (0: the weight is zero) and its low 32 bits.
  struct Code {
    std::uint32_t head = 0;
    std::uint32_t low = 0;
  };

  std::size_t size() const { return codes_.size(); }
  Code code(std::size_t k) const { return codes_[k]; }
  bool nonzero(std::size_t k) const { return codes_[k].head != 0; }
  const void* address(std::size_t k) const { return &codes_[k]; }

  [[gnu::always_inline]] W operator[](std::size_t k) const { return value(codes_[k]); }
  [[gnu::always_inline]] W value(Code c) const {
    W v = heads_[c.head];
    if (c.low != 0) addAtBit(v, c.low, shift_, negate_);
    return v;
  }

  // At most 1 below the two top limbs of entry k (fixed widths of two limbs or more), read without
  // rebuilding the value while its low part lies under those limbs: adding or taking away less than the
  // unit of the top limbs moves them by one at most.
  __int128 topAtLeast(Code c) const {
    if (lowUnderTop_) return heads_[c.head].top() - (negate_ && c.low != 0 ? 1 : 0);
    return value(c).top();
  }

  // w >= 0.
  void set(std::size_t k, const W& w) {
    if (signOf(w) < 0) throw std::logic_error("blossom: negative pair weight");
    if (signOf(w) == 0) {
      codes_[k] = Code{};
      return;
    }
    codes_[k] = Code{headOf(w >> kLowBits), lowBits(w)};
  }
  void clear(std::size_t k) { codes_[k] = Code{}; }

 private:
  static constexpr int kLowBits = 32;
  struct Hash {
    std::size_t operator()(const W& w) const { return hashOf(w); }
  };

  static std::uint32_t lowBits(const W& w) {
    if constexpr (requires { w.limb(0); }) {
      return static_cast<std::uint32_t>(w.limb(0));
    } else {
      return static_cast<std::uint32_t>(w & W(0xffffffff));
    }
  }

  std::uint32_t headOf(const W& high) {
    if (lastHead_ != 0 && lastHigh_ == high) return lastHead_;
    auto [it, added] = index_.try_emplace(high, static_cast<std::uint32_t>(heads_.size()));
    if (added) {
      if (heads_.size() == UINT32_MAX) throw std::length_error("blossom: too many distinct weights");
      W scaled = high << (kLowBits + shift_);
      heads_.push_back(negate_ ? W(0) - scaled : scaled);
    }
    lastHigh_ = high;
    lastHead_ = it->second;
    return it->second;
  }

  bool negate_;
  int shift_;
  bool lowUnderTop_ = false;
  LineVector<Code> codes_;
  std::vector<W> heads_;
  std::unordered_map<W, std::uint32_t, Hash> index_;
  W lastHigh_{};
  std::uint32_t lastHead_ = 0;
};

}  // namespace matchloom::blossom::detail
