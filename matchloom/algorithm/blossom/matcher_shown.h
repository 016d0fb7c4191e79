#pragma once
// The matcher solving on part of a dense graph: a few edges of each vertex shown, the hidden ones
// checked against the duals.
#include "algorithm/blossom/matcher.h"

namespace matchloom::blossom::detail {

template <class W, class G>
inline void Matcher<W, G>::solveSparse() {
  toPrice_.assign(n_, 0);
  priceList_.clear();
  dropFloors();
  g_.restrict(candidateEdges(kSparseKeep));
  stages();
  solved_ = true;
  for (int v = 0; v < n_; ++v) notePrice(v);
  completeOnHidden();
}

template <class W, class G>
inline void Matcher<W, G>::completeOnHidden() {
  if constexpr (kRestrictable) {
    for (int round = 0; g_.restricted(); ++round) {
      const std::vector<int> hidden = infeasibleHidden();
      if (hidden.empty()) break;
      if (round == kSparseRounds) showAll();
      showAndFree(hidden);
      repair();
    }
    if (g_.restricted() && freeCount() >= 2) {
      showAll();
      repair();
    }
  }
}

template <class W, class G>
inline void Matcher<W, G>::notePrice(int v) {
  if constexpr (kRestrictable) {
    if (!g_.restricted() || toPrice_[v]) return;
    toPrice_[v] = 1;
    priceList_.push_back(v);
  }
}

template <class W, class G>
inline void Matcher<W, G>::showAll() {
  g_.showAll();
  for (int v : priceList_) toPrice_[v] = 0;
  priceList_.clear();
}

template <class W, class G>
inline void Matcher<W, G>::showAndFree(const std::vector<int>& edges) {
  std::vector<int> count(n_, 0);
  for (int k : edges) {
    ++count[g_.endpoint(2 * k)];
    ++count[g_.endpoint(2 * k + 1)];
  }
  if (g_.restricted()) g_.show(edges);
  for (int k : edges) {
    const int i = g_.endpoint(2 * k), j = g_.endpoint(2 * k + 1);
    if (!freed_[i] && !freed_[j]) markFree(count[j] > count[i] ? j : i);
  }
}

template <class W, class G>
inline std::vector<std::vector<int>> Matcher<W, G>::candidateEdges(int keep) const {
  std::vector<std::vector<int>> lists(n_);
  auto link = [&](int i, int j) {
    lists[i].push_back(j);
    lists[j].push_back(i);
  };
  // Nearest on each side, then spread over the whole field: players alike in the pairers' eyes (the
  // same colour due, the same opponents) often stand side by side and cannot meet.
  // Removed vertices have no pairs: their rows are skipped and their weights not read.
  auto present = [&](int i, int j) { return g_.active(j) && g_.present(g_.slot(i, j)); };
  for (int i = 0; i < n_; ++i) {
    if (!g_.active(i)) continue;
    for (int j = i + 1, found = 0; j < n_ && found < keep / 4; ++j)
      if (present(i, j)) {
        link(i, j);
        ++found;
      }
    for (int t = 1; t < keep; ++t) {
      const int from = i + static_cast<int>(std::int64_t{n_} * t / keep);
      for (int d = 0; d < n_; ++d) {
        const int j = (from + d) % n_;
        if (j != i && present(i, j)) {
          link(i, j);
          break;
        }
      }
    }
  }
  using Entry = std::pair<W, int>;  // stored weight (the heavier, the lower), neighbour
  auto lighter = [](const Entry& a, const Entry& b) { return a.first < b.first; };
  std::vector<std::vector<Entry>> heaps(n_);  // the lightest kept edge on top
  auto offer = [&](int v, int j, const W& stored) {
    std::vector<Entry>& h = heaps[v];
    if (static_cast<int>(h.size()) < keep) {
      h.emplace_back(stored, j);
      std::push_heap(h.begin(), h.end(), lighter);
    } else if (stored < h.front().first) {
      std::pop_heap(h.begin(), h.end(), lighter);
      h.back() = Entry(stored, j);
      std::push_heap(h.begin(), h.end(), lighter);
    }
  };
  g_.forPresent([&](int i, int j, int k) {
    offer(i, j, g_.negWeight2(k));
    offer(j, i, g_.negWeight2(k));
  });
  for (int v = 0; v < n_; ++v)
    for (const Entry& e : heaps[v]) link(v, e.second);
  for (auto& l : lists) {
    std::sort(l.begin(), l.end());
    l.erase(std::unique(l.begin(), l.end()), l.end());
  }
  return lists;
}

template <class W, class G>
inline std::vector<int> Matcher<W, G>::infeasibleHidden() {
  std::vector<int> certified;  // the rows that leave this check with no hidden slack under zero
  if constexpr (kFloors) {
    // Far below the room the duals keep: the floors' sums cannot wrap.
    if (fall_.bitLength() > g_.valueBits()) dropFloors();
    const bool sinceLast = lastGen_ == floorGen_ && checks_ > 0;
    if (sinceLast) followLastTops();
    std::erase_if(priceList_, [&](int v) {
      if (sinceLast && unchangedSinceLastCheck(v)) {
        certified.push_back(v);
      } else if (!floorHolds(v)) {
        return false;
      }
      toPrice_[v] = 0;
      return true;
    });
    for (int v : priceList_) {
      lowTop_[v] = kNoTop;
      hasLow_[v] = 0;
    }
  }
  std::sort(priceList_.begin(), priceList_.end());
  struct Found {
    int v, j, k;
  };
  std::vector<Found> found;
  std::vector<Found> nested;  // feasible by the duals of the blossoms nested inside the top-level one
  nests_.ready = false;
  W s;
  // Every hidden edge of a noted row is met once, from one of its ends: both rows' floors take it.
  auto lowTop = [&](int v, int j, __int128 top) {
    if constexpr (kFloors) {
      for (int x : {v, j})
        if (toPrice_[x] && top < lowTop_[x]) lowTop_[x] = top;
    }
  };
  auto low = [&](int v, int j, const W& slack) {
    if constexpr (kFloors) {
      for (int x : {v, j}) {
        if (!toPrice_[x] || (hasLow_[x] && !(slack < low_[x]))) continue;
        low_[x] = slack;
        hasLow_[x] = 1;
      }
    }
  };
  // A pair inside a blossom keeps its slack while the blossom stands, and the blossom's expansion drops
  // the floors of its vertices: it takes no part in them.
  g_.forHiddenOf(priceList_, toPrice_, [&](int k, int v, int j) {
    const bool inside = inblossom_[v] >= n_ && inblossom_[v] == inblossom_[j];
    if (fastTop_) {
      const __int128 top = topSlack(k, v, j);
      if (top >= 1) {
        if (!inside) lowTop(v, j, top);
        return;
      }
      if (top <= -1 - kTopBelow && !inside) {
        found.push_back({v, j, k});
        return;
      }
    }
    sum3(s, dualvar_[v], dualvar_[j], g_.negWeight2(k));
    if (signOf(s) >= 0) {
      if (!inside) low(v, j, s);
    } else if (!inside) {
      found.push_back({v, j, k});
    } else if (!feasibleInside(v, s)) {
      (feasibleNested(v, j, s) ? nested : found).push_back({v, j, k});
    }
  });
  if (found.empty()) {
    std::vector<int> shown;
    for (const Found& f : nested) shown.push_back(f.k);
    if (!shown.empty()) g_.show(shown);
  } else {
    found.insert(found.end(), nested.begin(), nested.end());
  }
  // In the order of a walk over the noted vertices, each over its pairs in increasing order: the first
  // end freed for each edge depends on it.
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.v != b.v ? a.v < b.v : a.j < b.j; });
  std::vector<int> out;
  out.reserve(found.size());
  for (const Found& f : found) out.push_back(f.k);
  for (int v : priceList_) toPrice_[v] = 0;
  if constexpr (kFloors) {
    certified.insert(certified.end(), priceList_.begin(), priceList_.end());
    noteCheck(certified);
    // The edges found are shown next: the floors are those of the edges left hidden.
    for (int v : priceList_) {
      Floor& f = floors_[v];
      f.gen = floorGen_;
      f.none = !hasLow_[v] && lowTop_[v] == kNoTop;
      f.dual = dualvar_[v];
      f.fall = fall_;
      if (f.none) continue;
      if (lowTop_[v] != kNoTop) {
        // The top limbs' value, the rest zero: never above the slacks it was read from.
        const auto t = static_cast<unsigned __int128>(lowTop_[v]);
        W top(0);
        top.setLimb(W::kLimbs - 1, static_cast<std::uint64_t>(t >> 64));
        top.setLimb(W::kLimbs - 2, static_cast<std::uint64_t>(t));
        f.floor = !hasLow_[v] || top < low_[v] ? top : low_[v];
      } else {
        f.floor = low_[v];
      }
    }
  }
  priceList_.clear();
  return out;
}

template <class W, class G>
inline bool Matcher<W, G>::feasibleInside(int v, W& slack) const {
  // The top-level blossom's dual alone: the nested ones only raise the slack further.
  const W& top = dualvar_[inblossom_[v]];
  slack += top;
  slack += top;
  return signOf(slack) >= 0;
}

template <class W, class G>
inline bool Matcher<W, G>::feasibleNested(int v, int j, const W& slack) {
  if (!nests_.ready) layOutNests();
  const Nests& t = nests_;
  const int pv = blossomparent_[v], pj = blossomparent_[j];
  // The innermost blossom around both holds the parent of each: its duals are no more than either's.
  const W& top = t.around[inblossom_[v]];
  W s = slack - top;
  const W atMost = s + std::min(t.around[pv], t.around[pj]);
  if (signOf(atMost) < 0) return false;
  // The wider parent holds the other vertex unless the nest branches below the innermost blossom.
  int x = pv, other = j;
  if (t.hi[pj] - t.lo[pj] > t.hi[pv] - t.lo[pv]) x = pj, other = v;
  while (t.at[other] < t.lo[x] || t.at[other] > t.hi[x]) x = blossomparent_[x];
  s += t.around[x];
  return signOf(s) >= 0;
}

template <class W, class G>
inline void Matcher<W, G>::layOutNests() {
  Nests& t = nests_;
  t.at.assign(n_, -1);
  t.lo.assign(2 * static_cast<std::size_t>(n_), 0);
  t.hi.assign(2 * static_cast<std::size_t>(n_), -1);
  t.around.assign(2 * static_cast<std::size_t>(n_), W(0));
  int next = 0;
  auto walk = [&](auto& self, int b, const W& outer) -> void {
    t.lo[b] = next;
    if (b < n_) {
      t.at[b] = t.hi[b] = next++;
      return;
    }
    t.around[b] = outer;
    t.around[b] += dualvar_[b];
    t.around[b] += dualvar_[b];
    for (int c : blossomchilds_[b]) self(self, c, t.around[b]);
    t.hi[b] = next - 1;
  };
  for (int b = n_; b < 2 * n_; ++b)
    if (blossomparent_[b] == -1 && blossombase_[b] >= 0) walk(walk, b, W(0));
  t.ready = true;
}

template <class W, class G>
inline bool Matcher<W, G>::floorHolds(int v) const {
  if constexpr (kFloors) {
    const Floor& f = floors_[v];
    if (f.gen != floorGen_) return false;
    if (f.none) return true;
    W left = f.floor + dualvar_[v];
    left -= f.dual;
    left -= fall_;
    left += f.fall;
    return signOf(left) > 0;
  } else {
    (void)v;
    return false;
  }
}

template <class W, class G>
inline void Matcher<W, G>::followLastTops() {
  nowTopOf_.assign(n_, -2);
  for (int v = 0; v < n_; ++v) {
    if (!g_.active(v) || last_[v].top < n_) continue;
    int& now = nowTopOf_[last_[v].top - n_];
    if (now == -2)
      now = inblossom_[v];
    else if (now != inblossom_[v])
      now = -1;
  }
}

template <class W, class G>
inline bool Matcher<W, G>::unchangedSinceLastCheck(int v) const {
  if constexpr (kFloors) {
    if (certified_[v] != checks_ || heavier_[v]) return false;
    const AtCheck& at = last_[v];
    // A pair moved by both its duals' moves, and one inside the blossom by twice that blossom's too. One
    // whose far end came down is read from there, or that row's floor holds it: a dual that comes down is
    // noted, and its own margin fails. A floor holds while the blossoms around its row stand, and inside
    // a blossom that stands both ends move alike.
    W margin = dualvar_[v] - at.dual;
    if (signOf(margin) < 0) return false;
    if (at.top < n_) return true;
    const int now = nowTopOf_[at.top - n_];
    if (now < n_) return false;
    margin += dualvar_[now];
    margin += dualvar_[now];
    margin -= at.top2;
    return signOf(margin) >= 0;
  } else {
    (void)v;
    return false;
  }
}

template <class W, class G>
inline void Matcher<W, G>::noteCheck(const std::vector<int>& certified) {
  if constexpr (kFloors) {
    ++checks_;
    lastGen_ = floorGen_;
    for (int v : certified) certified_[v] = checks_;
    for (int v = 0; v < n_; ++v) {
      AtCheck& at = last_[v];
      at.dual = dualvar_[v];
      at.top = inblossom_[v];
      at.top2 = at.top >= n_ ? dualvar_[at.top] + dualvar_[at.top] : W(0);
      heavier_[v] = 0;
    }
  } else {
    (void)certified;
  }
}

template <class W, class G>
inline void Matcher<W, G>::dropFloors() {
  if constexpr (kFloors) {
    ++floorGen_;
    fall_ = W(0);
  }
}

}  // namespace matchloom::blossom::detail
