#pragma once
// Symmetric tables over the pairs of players 0..n-1 (the diagonal unused): the upper triangle, one slot
// per pair, flags as bits and weights packed (blossom::detail::PackedWeights), so that a field of several
// thousand players keeps its tables in tens of megabytes.
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "algorithm/blossom/packed_weights.h"

namespace matchloom::swisslib::detail {

class pairSlots {
 public:
  void reset(int n) { n_ = n; }
  std::size_t count() const {
    return static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_ > 0 ? n_ - 1 : 0) / 2;
  }
  std::size_t operator()(int i, int j) const {
    if (i > j) std::swap(i, j);
    const auto si = static_cast<std::size_t>(i), sn = static_cast<std::size_t>(n_);
    return si * sn - si * (si + 1) / 2 + static_cast<std::size_t>(j - i - 1);
  }

 private:
  int n_ = 0;
};

class pairFlags {
 public:
  void reset(int n) {
    slot_.reset(n);
    bits_.assign(slot_.count(), false);
  }
  bool operator()(int i, int j) const { return bits_[slot_(i, j)]; }
  void set(int i, int j, bool on) { bits_[slot_(i, j)] = on; }

 private:
  pairSlots slot_;
  std::vector<bool> bits_;
};

// Weights >= 0; zero is none.
template <class W>
class pairTable {
 public:
  void reset(int n) {
    slot_.reset(n);
    cells_.reset();
    cells_.emplace(slot_.count(), false, 0);
  }
  W at(int i, int j) const { return (*cells_)[slot_(i, j)]; }
  bool has(int i, int j) const { return cells_->nonzero(slot_(i, j)); }
  void set(int i, int j, const W& w) { cells_->set(slot_(i, j), w); }
  void drop(int i, int j) { cells_->clear(slot_(i, j)); }

 private:
  pairSlots slot_;
  std::optional<blossom::detail::PackedWeights<W>> cells_;
};

}  // namespace matchloom::swisslib::detail
