#pragma once
// The matcher between solutions: weight changes and removals free some vertices, and the next solution
// repairs the previous one from there.
#include "algorithm/blossom/matcher.h"

namespace matchloom::blossom::detail {

template <class W, class G>
inline void Matcher<W, G>::setWeight(int subject, int other, const W& weight) {
  if (!g_.active(subject) || !g_.active(other)) return;
  const int k = g_.slot(subject, other);
  if (solved_ && !freed_[subject]) {
    const W v = g_.stored(weight);
    if (!g_.shown(k)) {
      // Neither matched nor in a blossom: a heavier edge is only checked against the duals.
      if (v < g_.negWeight2(k)) {
        notePrice(subject);
        noteHeavier(subject);
        dropFloor(subject);
        dropFloor(other);
      }
    } else if (!(v == g_.negWeight2(k))) {
      // An edge inside a blossom is tight only at its present weight: the blossoms around both ends are
      // taken apart, which keeps every slack feasible. Any other edge frees its subject only when it
      // leaves the duals infeasible or is matched and no longer tight.
      while (inblossom_[subject] >= n_ && inblossom_[subject] == inblossom_[other])
        takeApart(inblossom_[subject]);
      const bool matched = mate_[subject] >= 0 && mate_[subject] / 2 == k;
      W after;
      sum3(after, dualvar_[subject], dualvar_[other], v);
      const int sign = signOf(after);
      if (matched ? sign != 0 || v == W(0) : sign < 0) markFree(subject);
    }
  } else if (kFloors && solved_ && !g_.shown(k) && g_.stored(weight) < g_.negWeight2(k)) {
    noteHeavier(subject);
    dropFloor(subject);
    dropFloor(other);
  }
  g_.setWeight(subject, other, weight);
}

template <class W, class G>
inline void Matcher<W, G>::raiseDual(int v, const W& by) {
  if (!solved_ || freed_[v] || !g_.active(v)) return;
  keepLevel();
  while (inblossom_[v] != v) takeApart(inblossom_[v]);
  dualvar_[v] -= g_.stored(by);
  raised_.push_back(v);
}

template <class W, class G>
inline void Matcher<W, G>::removeVertex(int v) {
  if (solved_) markFree(v);
  g_.deactivate(v);
}

template <class W, class G>
inline void Matcher<W, G>::solve() {
  if (!solved_ || !maxCardinality_ || 10 * static_cast<int>(freeList_.size()) >= 3 * activeCount()) {
    raised_.clear();
    restart();
    return;
  }
  // A raised vertex whose matched edge was not raised as much lets it go.
  for (int v : raised_)
    if (!freed_[v] && mate_[v] >= 0 && signOf(slack(mate_[v] / 2)) != 0) markFree(v);
  raised_.clear();
  repair();
  completeOnHidden();
  if (!dualsHaveRoom()) restart();
}

template <class W, class G>
inline void Matcher<W, G>::markFree(int v) {
  if (freed_[v]) return;
  freed_[v] = 1;
  freeList_.push_back(v);
}

template <class W, class G>
inline void Matcher<W, G>::repair() {
  ++epoch_;
  if (!levelKept_) level_ = freeLevel();
  levelKept_ = false;
  for (int v : freeList_) freeVertex(v);
  W fall(0);
  for (int v : freeList_) {
    if (g_.active(v)) {
      const W before = dualvar_[v];
      seatDual(v);
      if (dualvar_[v] < before && fall < before - dualvar_[v]) fall = before - dualvar_[v];
    }
    freed_[v] = 0;
  }
  noteFall(fall);
  freeList_.clear();
  for (int r = 0; r < n_; ++r) {
    if (g_.active(r) && mate_[r] == -1 && level_ < dualvar_[r]) {
      runStage(r);
      expandZeroSBlossoms();
    }
  }
  if (freeCount() >= 2) stages();
}

template <class W, class G>
inline W Matcher<W, G>::freeLevel() const {
  bool any = false;
  W least(0);
  for (int v = 0; v < n_; ++v) {
    if (!g_.active(v)) continue;
    if (mate_[v] == -1) return dualvar_[v];
    if (!any || dualvar_[v] < least) least = dualvar_[v];
    any = true;
  }
  return least;
}

template <class W, class G>
inline void Matcher<W, G>::freeVertex(int v) {
  while (inblossom_[v] != v) dissolve(inblossom_[v]);
  unmatch(v);
}

template <class W, class G>
inline void Matcher<W, G>::unmatch(int v) {
  if (mate_[v] < 0) return;
  mate_[g_.endpoint(mate_[v])] = -1;
  mate_[v] = -1;
}

template <class W, class G>
inline int Matcher<W, G>::openBlossom(int b) {
  const W z = dualvar_[b];
  int loosened = -1;
  if (signOf(z) != 0) {
    forLeaves(b, [&](int leaf) { dualvar_[leaf] += z; });
    if (mate_[blossombase_[b]] >= 0) loosened = blossombase_[b];
  }
  dualvar_[b] = W(0);
  expandBlossom(b, true);
  return loosened;
}

template <class W, class G>
inline void Matcher<W, G>::takeApart(int b) {
  keepLevel();
  if (const int base = openBlossom(b); base >= 0) markFree(base);
}

template <class W, class G>
inline void Matcher<W, G>::dissolve(int b) {
  if (const int base = openBlossom(b); base >= 0) unmatch(base);
}

template <class W, class G>
inline void Matcher<W, G>::seatDual(int v) {
  W need = level_, lower;
  auto take = [&](int k, int j) {
    if (freed_[j]) return;
    lower = W(0) - dualvar_[j] - g_.negWeight2(k);
    if (need < lower) need = lower;
  };
  if constexpr (kRestrictable) {
    // Hidden pairs too: seated on its shown pairs alone, a vertex among near-equal weights leaves most
    // of its hidden ones infeasible, each to be shown and repaired after.
    g_.forPairsOf(v, take);
  } else {
    g_.forNeighbours(v, [&](int p, int j) {
      take(p / 2, j);
      return false;
    });
  }
  dualvar_[v] = need;
  notePrice(v);
}

template <class W, class G>
inline bool Matcher<W, G>::dualsHaveRoom() const {
  if constexpr (kFixed) {
    const int limit = g_.valueBits() + static_cast<int>(std::bit_width(static_cast<unsigned>(n_))) + 4;
    for (const W& d : dualvar_)
      if (d.bitLength() > limit) return false;
  }
  return true;
}

}  // namespace matchloom::blossom::detail
