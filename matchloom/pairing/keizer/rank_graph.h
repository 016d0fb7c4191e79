#pragma once
// The pairs of a ranked list that may meet, for the weighted matching, weighed by minus the distance of
// their ranks. Nearly every pair may meet, so only the few that the repeat rules keep apart are stored:
// memory in proportion to the players instead of an edge per pair. The matcher sees exactly what the
// edge list built pair by pair (i < j, row after row) would give it: the same edges, slots in the same
// order, the same ends and weights, and each vertex's neighbours in increasing order. Scan orders decide
// among matchings of equal weight, so none of that may differ.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace matchloom::pairing::keizer {

// A weight or dual of the matching on ranks. The weights are at most twice the number of players and the
// duals move by at most a few weights per player, far inside 64 bits at any field size the slots can
// number, so the arithmetic needs no overflow check; it is inlined, since the scans do little else.
class rankWeight {
 public:
  constexpr rankWeight() = default;
  constexpr rankWeight(std::int64_t v) : v_(v) {}  // NOLINT: weights are plain integers
  rankWeight& operator+=(rankWeight o) {
    v_ += o.v_;
    return *this;
  }
  rankWeight& operator-=(rankWeight o) {
    v_ -= o.v_;
    return *this;
  }
  friend rankWeight operator+(rankWeight a, rankWeight b) { return a += b; }
  friend rankWeight operator-(rankWeight a, rankWeight b) { return a -= b; }
  rankWeight operator>>(int s) const { return rankWeight(v_ >> s); }
  int sign() const { return (v_ > 0) - (v_ < 0); }
  friend auto operator<=>(rankWeight, rankWeight) = default;

 private:
  std::int64_t v_ = 0;
};

class rankGraph {
 public:
  using W = rankWeight;
  static constexpr int kTopBelow = 0;

  // rank[v]: the rank of vertex v. apart[v]: the vertices that v may not meet, in increasing order, each
  // pair listed at both ends. The vertices after the last one with a pair are left out, as an edge list
  // does not name them.
  rankGraph(std::vector<std::int64_t> rank, std::vector<std::vector<int>> apart)
      : rank_(std::move(rank)), apart_(std::move(apart)) {
    const auto count = static_cast<int>(rank_.size());
    for (int v = count; v-- > 0;) {
      if (static_cast<int>(apart_[v].size()) < count - 1) {
        n_ = v + 1;
        break;
      }
    }
    inOrder_ = std::is_sorted(rank_.begin(), rank_.begin() + n_);
  }

  // No pair may meet.
  bool empty() const { return n_ == 0; }

  int vertexCount() const { return n_; }
  int edgeSlots() const { return static_cast<int>(rowStart(n_)); }
  [[gnu::always_inline]] int endpoint(int p) const {
    const std::int64_t k = p / 2;
    if (k == scanned_) return p % 2 == 0 ? scannedEnds_[0] : scannedEnds_[1];
    const int i = rowOf(k);
    return p % 2 == 0 ? i : static_cast<int>(k - rowStart(i)) + i + 1;
  }
  [[gnu::always_inline]] W negWeight2(int k) const {
    if (k == scanned_) return scannedWeight_;
    const int i = rowOf(k);
    return weight2(i, static_cast<int>(k - rowStart(i)) + i + 1);
  }
  __int128 negWeight2Top(int) const { return 0; }
  // Every weight is below zero; the edge list starts its largest at zero.
  W maxWeight() const { return W(0); }
  bool fastTop() const { return false; }
  bool active(int) const { return true; }

  // Calls f(p, endpoint(p)) for the far endpoint p of each edge of v, in increasing order of the far end;
  // stops early when f returns true.
  template <class F>
  [[gnu::flatten]] bool forNeighbours(int v, F&& f) const {
    return forNeighboursIf(
        v, [](int) { return true; }, f);
  }
  // As forNeighbours, but only for the far ends j that keep(j) accepts. The scans spend nearly all their
  // time here and in what f does with each end, so all of it is inlined into the loop.
  template <class K, class F>
  [[gnu::flatten]] bool forNeighboursIf(int v, K&& keep, F&& f) const {
    const std::vector<int>& skip = apart_[v];
    std::size_t s = 0;
    auto kept = [&](int j) {
      if (s < skip.size() && skip[s] == j) {
        ++s;
        return false;
      }
      return keep(j);
    };
    // Slot (j, v) for j < v, one row further down at each step; then slots (v, j) side by side.
    std::int64_t k = v - 1;
    for (int j = 0; j < v; k += n_ - j - 2, ++j) {
      if (!kept(j)) continue;
      if (f(note(k, j, v), j)) return true;
    }
    k = rowStart(v);
    for (int j = v + 1; j < n_; ++j, ++k) {
      if (!kept(j)) continue;
      if (f(note(k, v, j) + 1, j)) return true;
    }
    return false;
  }

  // As forNeighboursIf with keep accepting the members of `among` alone (in increasing order): the same
  // calls in the same order, without walking the neighbours that are not among them.
  template <class F>
  [[gnu::flatten]] bool forNeighboursAmong(int v, const std::vector<int>& among, F&& f) const {
    const std::vector<int>& skip = apart_[v];
    std::size_t s = 0;
    for (int j : among) {
      if (j >= n_) break;
      if (j == v) continue;
      while (s < skip.size() && skip[s] < j) ++s;
      if (s < skip.size() && skip[s] == j) continue;
      if (j < v) {
        if (f(note(rowStart(j) + (v - j - 1), j, v), j)) return true;
      } else if (f(note(rowStart(v) + (j - v - 1), v, j) + 1, j)) {
        return true;
      }
    }
    return false;
  }

  // Calls f(i, j, k) for each pair i < j that may meet and its slot k, row after row (the matcher's check
  // of its duals).
  template <class F>
  void forPresent(F&& f) const {
    for (int i = 0; i < n_; ++i) {
      std::size_t s = 0;
      const std::vector<int>& skip = apart_[i];
      for (int j = i + 1; j < n_; ++j) {
        while (s < skip.size() && skip[s] < j) ++s;
        if (s < skip.size() && skip[s] == j) continue;
        f(i, j, static_cast<int>(rowStart(i) + (j - i - 1)));
      }
    }
  }

  // Whether the ranks grow with the vertex numbers: a pair's weight then only falls as one end moves away
  // from the other in number.
  bool ranksInOrder() const { return inOrder_; }

  // The vertices by number in blocks of kBlock, for a scan that passes over a block it can tell holds no
  // edge that would act: most of a row, late in a search.
  static constexpr int kBlock = 64;
  int blockCount() const { return (n_ + kBlock - 1) / kBlock; }

  // As forNeighboursIf, but each block without v is first offered to pass(block, w2), w2 the least
  // negWeight2 from v into it while ranksInOrder(). A block passed is not walked: its neighbours that keep
  // accepts are added to `passed` instead.
  template <class P, class K, class F>
  [[gnu::flatten]] bool forNeighboursPassing(int v, P&& pass, K&& keep, F&& f, std::int64_t& passed) const {
    const std::vector<int>& skip = apart_[v];
    std::size_t s = 0;
    auto isApart = [&](int j) {
      if (s < skip.size() && skip[s] == j) {
        ++s;
        return true;
      }
      return false;
    };
    for (int lo = 0; lo < n_; lo += kBlock) {
      const int hi = std::min(lo + kBlock, n_);
      if ((hi <= v || v < lo) && pass(lo / kBlock, hi <= v ? weight2(hi - 1, v) : weight2(v, lo))) {
        for (int j = lo; j < hi; ++j)
          if (!isApart(j) && keep(j)) ++passed;
        continue;
      }
      for (int j = lo; j < hi; ++j) {
        if (j == v || isApart(j) || !keep(j)) continue;
        if (j < v) {
          if (f(note(rowStart(j) + (v - j - 1), j, v), j)) return true;
        } else if (f(note(rowStart(v) + (j - v - 1), v, j) + 1, j)) {
          return true;
        }
      }
    }
    return false;
  }

  // The neighbours j of v among `among` (increasing), each side of v walked outward from v and the nearer
  // end of the two sides taken first: f(p, j, w2), w2 the pair's negWeight2, which grows along a side while
  // ranksInOrder(). A side is left when f returns false.
  template <class F>
  [[gnu::flatten]] void forNeighboursOutward(int v, const std::vector<int>& among, F&& f) const {
    const std::vector<int>& skip = apart_[v];
    const auto atV = std::lower_bound(among.begin(), among.end(), v) - among.begin();
    const auto skipV = std::lower_bound(skip.begin(), skip.end(), v) - skip.begin();
    std::ptrdiff_t l = atV - 1, ls = skipV - 1;
    auto r = static_cast<std::size_t>(atV);
    auto rs = static_cast<std::size_t>(skipV);
    if (r < among.size() && among[r] == v) ++r;
    auto nextLeft = [&] {
      for (; l >= 0; --l) {
        while (ls >= 0 && skip[ls] > among[l]) --ls;
        if (ls < 0 || skip[ls] != among[l]) return true;
      }
      return false;
    };
    auto nextRight = [&] {
      for (; r < among.size() && among[r] < n_; ++r) {
        while (rs < skip.size() && skip[rs] < among[r]) ++rs;
        if (rs == skip.size() || skip[rs] != among[r]) return true;
      }
      return false;
    };
    bool left = nextLeft(), right = nextRight();
    while (left || right) {
      const bool takeLeft = left && (!right || weight2(among[l], v) <= weight2(v, among[r]));
      if (takeLeft) {
        const int j = among[l];
        const W w2 = weight2(j, v);
        left = f(note(rowStart(j) + (v - j - 1), j, v), j, w2);
        if (left) {
          --l;
          left = nextLeft();
        }
      } else {
        const int j = among[r];
        const W w2 = weight2(v, j);
        right = f(note(rowStart(v) + (j - v - 1), v, j) + 1, j, w2);
        if (right) {
          ++r;
          right = nextRight();
        }
      }
    }
  }

 private:
  std::int64_t rowStart(int i) const {
    const std::int64_t si = i, sn = n_;
    return si * sn - si * (si + 1) / 2;
  }
  int rowOf(std::int64_t k) const {
    const double m = 2.0 * n_ - 1;
    int i = static_cast<int>((m - std::sqrt(m * m - 8.0 * static_cast<double>(k))) / 2);
    while (i > 0 && rowStart(i) > k) --i;
    while (i + 1 < n_ && rowStart(i + 1) <= k) ++i;
    return i;
  }
  [[gnu::always_inline]] W weight2(int i, int j) const {
    const std::int64_t d = rank_[j] - rank_[i];
    return W(2 * (d < 0 ? -d : d));
  }
  // The edge handed to the scan: its ends and weight are asked for next, and working the ends out of the
  // slot costs a square root.
  [[gnu::always_inline]] int note(std::int64_t k, int i, int j) const {
    scanned_ = static_cast<int>(k);
    scannedEnds_[0] = i;
    scannedEnds_[1] = j;
    scannedWeight_ = weight2(i, j);
    return 2 * scanned_;
  }

  std::vector<std::int64_t> rank_;
  std::vector<std::vector<int>> apart_;
  int n_ = 0;
  bool inOrder_ = false;
  mutable int scanned_ = -1;
  mutable int scannedEnds_[2] = {0, 0};
  mutable W scannedWeight_;
};

// The matching of greatest weight among those of the most pairs on the graph, as MaxWeightMatching gives
// it on the edge list: entry v is the vertex matched to v, or -1; empty when no pair may meet.
std::vector<std::int64_t> matchByRank(std::vector<std::int64_t> rank, std::vector<std::vector<int>> apart);

}  // namespace matchloom::pairing::keizer
