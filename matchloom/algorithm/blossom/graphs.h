#pragma once
// The two graph forms the matching runs on. Edge k joins endpoint(2k) and endpoint(2k+1); endpoint p
// is the far end of its edge seen from endpoint(p ^ 1). Each stores -2 x weight per edge, so that a
// slack is one three-way sum, and may shift it left so that fixed widths can read most slacks from
// their top limbs (see Matcher::topSlack).
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "algorithm/blossom/line_aligned.h"
#include "algorithm/blossom/packed_weights.h"
#include "algorithm/blossom/slot_bits.h"

namespace matchloom::blossom {

template <class W>
struct WeightedEdge {
  std::int64_t I = 0;
  std::int64_t J = 0;
  W Weight{};
};

namespace detail {

template <class W>
constexpr bool kFixedWidth = requires(const W& w) {
  w.top();
}
&&requires { requires W::kLimbs >= 2; };

// Headroom for the duals above the weights: they move by at most a few weights per substage.
inline int dualHeadroomBits(std::int64_t nvertex) {
  return 2 * static_cast<int>(
                 std::bit_width(static_cast<std::uint64_t>(std::max<std::int64_t>(nvertex, 1)))) +
         8;
}

// The left shift that puts values of `bits` bits (plus the duals' headroom and 3 bits so that three
// top parts add without overflow) just under the top of W; -1 when W has no top limbs or no room.
// Scaling every weight by a power of two changes no decision (every step is linear and the halved slacks
// stay even); it lets most slack tests read the two top limbs instead of all of them.
template <class W>
int topShift(int bits, int nvertex) {
  if constexpr (kFixedWidth<W>) {
    const int shift = W::kBits - (bits + dualHeadroomBits(nvertex) + 3);
    return shift < 0 ? -1 : shift;
  } else {
    (void)bits;
    (void)nvertex;
    return -1;
  }
}

// A fixed list of edges, in the caller's order; vertex v's neighbours in the order of its edges.
template <class W>
class EdgeListGraph {
 public:
  explicit EdgeListGraph(std::span<const WeightedEdge<W>> edges) {
    m_ = static_cast<int>(edges.size());
    std::int64_t top = -1;
    for (const auto& e : edges) top = std::max({top, e.I, e.J});
    n_ = static_cast<int>(top + 1);
    endpoint_.resize(2 * static_cast<std::size_t>(m_));
    neighbend_.resize(n_);
    negWeight2_.reserve(m_);
    maxWeight_ = W(0);
    for (int k = 0; k < m_; ++k) {
      const auto& e = edges[k];
      endpoint_[2 * k] = static_cast<int>(e.I);
      endpoint_[2 * k + 1] = static_cast<int>(e.J);
      if (maxWeight_ < e.Weight) maxWeight_ = e.Weight;
      negWeight2_.push_back(W(0) - e.Weight - e.Weight);
      neighbend_[e.I].push_back(2 * k + 1);
      neighbend_[e.J].push_back(2 * k);
    }
    if constexpr (kFixedWidth<W>) {
      int bits = maxWeight_.bitLength();
      for (const W& w : negWeight2_) bits = std::max(bits, w.bitLength());
      const int shift = topShift<W>(bits, n_);
      if (shift >= 0) {
        for (W& w : negWeight2_) w = w << shift;
        maxWeight_ = maxWeight_ << shift;
        fastTop_ = true;
      }
    }
  }

  int vertexCount() const { return n_; }
  int edgeSlots() const { return m_; }
  int endpoint(int p) const { return endpoint_[p]; }
  const W& negWeight2(int k) const { return negWeight2_[k]; }
  // The top limbs of negWeight2(k) (fixed widths), exact here: kTopBelow is how far below they may be.
  static constexpr int kTopBelow = 0;
  __int128 negWeight2Top(int k) const {
    if constexpr (kFixedWidth<W>) {
      return negWeight2_[k].top();
    } else {
      (void)k;
      return 0;
    }
  }
  const W& maxWeight() const { return maxWeight_; }
  bool fastTop() const { return fastTop_; }
  bool active(int) const { return true; }

  // Calls f(p, endpoint(p)) for the far endpoint p of each edge of v; stops early when f returns true.
  template <class F>
  bool forNeighbours(int v, F&& f) const {
    constexpr std::size_t ahead = 12;
    const std::vector<int>& ends = neighbend_[v];
    for (std::size_t i = 0; i < ends.size(); ++i) {
      if (i + ahead < ends.size()) {
        const int k = ends[i + ahead] / 2;
        __builtin_prefetch(&negWeight2_[k]);
        __builtin_prefetch(&endpoint_[ends[i + ahead]]);
      }
      if (f(ends[i], endpoint_[ends[i]])) return true;
    }
    return false;
  }
  // As forNeighbours, but only for the far ends j that keep(j) accepts.
  template <class K, class F>
  bool forNeighboursIf(int v, K&& keep, F&& f) const {
    return forNeighbours(v, [&](int p, int j) { return keep(j) && f(p, j); });
  }

 private:
  int n_ = 0, m_ = 0;
  std::vector<int> endpoint_;
  std::vector<std::vector<int>> neighbend_;
  std::vector<W> negWeight2_;
  W maxWeight_{};
  bool fastTop_ = false;
};

// Every pair of n vertices, with weights set and changed by the caller: an edge is present while its
// weight is positive and both its ends are active. Neighbours come in increasing vertex order, as an
// edge list built pair by pair would give them.
template <class W>
class PairGraph {
  using Code = typename PackedWeights<W>::Code;
  struct Listed {
    int j;
    Code code;
  };

 public:
  // weightBits bounds the bits of every weight that will be set.
  PairGraph(int n, int weightBits)
      : n_(n),
        weightBits_(weightBits),
        shift_(topShift<W>(weightBits + 1, n)),
        negWeight2_(static_cast<std::size_t>(n) * static_cast<std::size_t>(n > 0 ? n - 1 : 0) / 2, true,
                    std::max(shift_, 0) + 1) {
    active_.assign(n, 1);
  }

  int vertexCount() const { return n_; }
  int edgeSlots() const { return static_cast<int>(negWeight2_.size()); }
  // Worked out from the slot rather than stored: a table of ends would cost more memory than the weights
  // of narrow widths, and the scans get their far ends from forNeighbours.
  int endpoint(int p) const {
    const int k = p / 2;
    const double m = 2.0 * n_ - 1;
    int i = static_cast<int>((m - std::sqrt(m * m - 8.0 * k)) / 2);
    while (i > 0 && rowStart(i) > k) --i;
    while (i + 1 < n_ && rowStart(i + 1) <= k) ++i;
    return p % 2 == 0 ? i : k - rowStart(i) + i + 1;
  }
  [[gnu::always_inline]] W negWeight2(int k) const { return negWeight2_.value(codeOf(k)); }
  static constexpr int kTopBelow = 1;
  __int128 negWeight2Top(int k) const {
    if constexpr (kFixedWidth<W>) {
      return negWeight2_.topAtLeast(codeOf(k));
    } else {
      (void)k;
      return 0;
    }
  }
  bool fastTop() const { return shift_ >= 0; }
  // Bits of any stored weight.
  int valueBits() const { return weightBits_ + 1 + std::max(shift_, 0); }
  bool active(int v) const { return active_[v] != 0; }
  // Stored weights are negative: an absent edge is stored as zero.
  bool present(int k) const { return negWeight2_.nonzero(k); }

  int slot(int i, int j) const {
    if (i > j) std::swap(i, j);
    return rowStart(i) + (j - i - 1);
  }
  // The stored form of a weight: absent (zero) unless positive.
  W stored(const W& weight) const {
    if (weight.sign() <= 0) return W(0);
    checkWidth(weight);
    W v = W(0) - weight - weight;
    return shift_ >= 0 ? v << shift_ : v;
  }
  // Absent unless positive.
  void setWeight(int i, int j, const W& weight) {
    const int k = slot(i, j);
    if (weight.sign() <= 0) {
      negWeight2_.clear(k);
    } else {
      checkWidth(weight);
      negWeight2_.set(k, weight);
    }
    if (restricted_ && shown_[k]) {
      const Code c = negWeight2_.code(k);
      entry(i, j).code = c;
      entry(j, i).code = c;
    }
    scanned_ = -1;
  }
  void deactivate(int v) {
    active_[v] = 0;
    for (int j = 0; j < n_; ++j)
      if (j != v) negWeight2_.clear(slot(v, j));
    if (restricted_) {
      for (Listed& e : lists_[v]) {
        e.code = Code{};
        entry(e.j, v).code = Code{};
      }
    }
    scanned_ = -1;
  }

  // The largest weight present, in stored scale.
  W maxWeight() const {
    W best(0);
    forPresent([&](int, int, int k) {
      const W w = negWeight2_[k];
      if (w < best) best = w;
    });
    return (W(0) - best) >> 1;
  }

  // Calls f(i, j, k) for each present pair i < j and its slot k, row after row. Removed vertices have no
  // pairs: their weights are not read.
  template <class F>
  void forPresent(F&& f) const {
    for (int i = 0; i < n_; ++i) {
      if (!active(i)) continue;
      for (int j = i + 1, k = slot(i, j); j < n_; ++j, ++k)
        if (active(j) && present(k)) f(i, j, k);
    }
  }

  // Calls f(k, j) for each present pair of v with an active j and its slot k, shown or hidden.
  template <class F>
  void forPairsOf(int v, F&& f) const {
    for (int j = 0; j < n_; ++j)
      if (j != v && active(j))
        if (const int k = slot(v, j); present(k)) f(k, j);
  }

  // While restricted, the matching sees only the pairs listed for each vertex (both ways, in increasing
  // order) and those shown since: solutions on few edges, which the caller checks against the others.
  void restrict(const std::vector<std::vector<int>>& lists) {
    lists_.assign(n_, {});
    shown_.assign(negWeight2_.size());
    for (int i = 0; i < n_; ++i) {
      lists_[i].reserve(lists[i].size());
      for (int j : lists[i]) {
        const int k = slot(i, j);
        shown_.set(k);
        lists_[i].push_back({j, negWeight2_.code(k)});
      }
    }
    restricted_ = true;
  }
  bool restricted() const { return restricted_; }
  bool shown(int k) const { return !restricted_ || shown_[k]; }
  void show(const std::vector<int>& slots) {
    std::vector<int> touched;
    for (int k : slots) {
      if (shown(k)) continue;
      shown_.set(k);
      const int i = endpoint(2 * k), j = endpoint(2 * k + 1);
      lists_[i].push_back({j, negWeight2_.code(k)});
      lists_[j].push_back({i, negWeight2_.code(k)});
      touched.push_back(i);
      touched.push_back(j);
    }
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (int v : touched)
      std::sort(lists_[v].begin(), lists_[v].end(),
                [](const Listed& a, const Listed& b) { return a.j < b.j; });
  }
  void showAll() {
    restricted_ = false;
    lists_ = {};
    shown_ = SlotBits{};
    scanned_ = -1;
  }

  // Calls f(k, v, j) for the slot k of each present hidden pair of an active vertex v that `noted` flags
  // (notedSorted lists them in increasing order) and an active j, once per pair: from the earlier end's
  // side when both are noted. The table is read row after row, each row from its start, rather than down
  // the columns of the noted vertices, whose every entry would be a cache miss.
  template <class F>
  void forHiddenOf(const std::vector<int>& notedSorted, const std::vector<char>& noted, F&& f) const {
    if (!restricted_) return;
    for (int a = 0; a + 1 < n_; ++a) {
      if (!active_[a]) continue;
      const int base = rowStart(a) - a - 1;  // slot(a, b) for b > a
      if (noted[a]) {
        for (int b = a + 1; b < n_; ++b)
          if (active_[b] && !shown_[base + b] && present(base + b)) f(base + b, a, b);
        continue;
      }
      for (auto it = std::upper_bound(notedSorted.begin(), notedSorted.end(), a); it != notedSorted.end();
           ++it)
        if (active_[*it] && !shown_[base + *it] && present(base + *it)) f(base + *it, *it, a);
    }
  }

  // As forNeighbours, but only for the far ends j that keep(j) accepts; while restricted, keep is asked
  // first, so that the weights of the others are not read.
  template <class K, class F>
  bool forNeighboursIf(int v, K&& keep, F&& f) const {
    if (restricted_) return forListed(v, keep, f);
    return forNeighbours(v, [&](int p, int j) { return keep(j) && f(p, j); });
  }

  template <class F>
  bool forNeighbours(int v, F&& f) const {
    if (restricted_) return forListed(v, always, f);
    // Pairs (j, v) with j < v sit one row apart, pairs (v, j) with j > v side by side. The rows apart
    // miss the cache one by one: their slots are fetched a few steps ahead, which changes no order.
    // f(p, j) as in EdgeListGraph.
    constexpr int ahead = 12;
    int k = v - 1, kAhead = k, jAhead = 0;
    auto fetch = [&] {
      if (jAhead >= v) return;
      __builtin_prefetch(negWeight2_.address(kAhead));
      kAhead += n_ - jAhead - 2;
      ++jAhead;
    };
    for (int d = 0; d < ahead; ++d) fetch();
    for (int j = 0; j < v; ++j) {
      fetch();
      if (present(k) && f(2 * k, j)) return true;
      k += n_ - j - 2;
    }
    k = v + 1 < n_ ? slot(v, v + 1) : 0;
    for (int j = v + 1; j < n_; ++j, ++k)
      if (present(k) && f(2 * k + 1, j)) return true;
    return false;
  }

 private:
  // The listed pairs carry their weights, so that a scan reads them in a row instead of all over the
  // table: the one handed to f is read back from there (scanned_).
  template <class K, class F>
  bool forListed(int v, const K& keep, F& f) const {
    const std::vector<Listed>& list = lists_[v];
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Listed& e = list[i];
      if (e.code.head == 0 || !keep(e.j)) continue;
      const int k = slot(v, e.j);
      scanned_ = k;
      scannedCode_ = e.code;
      if (f(e.j < v ? 2 * k : 2 * k + 1, e.j)) return true;
    }
    return false;
  }
  Code codeOf(int k) const { return k == scanned_ ? scannedCode_ : negWeight2_.code(k); }
  // The entry of j in the list of i (a shown pair).
  Listed& entry(int i, int j) {
    auto& l = lists_[i];
    return *std::lower_bound(l.begin(), l.end(), j, [](const Listed& e, int x) { return e.j < x; });
  }
  static constexpr auto always = [](int) { return true; };

  void checkWidth(const W& weight) const {
    if constexpr (kFixedWidth<W>) {
      if (weight.bitLength() > weightBits_) throw std::logic_error("blossom: weight wider than announced");
    }
  }

  int n_ = 0;
  int weightBits_ = 0;
  int shift_ = -1;
  PackedWeights<W> negWeight2_;  // -2 x weight, shifted by shift_ when >= 0
  std::vector<char> active_;
  bool restricted_ = false;
  std::vector<std::vector<Listed>> lists_;
  mutable int scanned_ = -1;
  mutable Code scannedCode_;
  SlotBits shown_;

  // The slot of pair (i, i + 1): rows of the upper triangle one after the other.
  int rowStart(int i) const {
    const auto si = static_cast<std::int64_t>(i), sn = static_cast<std::int64_t>(n_);
    return static_cast<int>(si * sn - si * (si + 1) / 2);
  }
};

}  // namespace detail
}  // namespace matchloom::blossom
