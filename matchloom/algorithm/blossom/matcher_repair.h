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
      if (inblossom_[subject] >= n_ && inblossom_[subject] == inblossom_[other] &&
          keepsBlossoms(k, subject, other, v)) {
        g_.setWeight(subject, other, weight);
        return;
      }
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
  if (!g_.active(v)) return;
  if (solved_) {
    // Its mate leaves the blossom with it, and is freed unless it goes too: the matching is given up
    // when the next solution starts, so that the free vertices keep one level until then.
    if (const int m = mateOf(v); m >= 0 && !freed_[v] && !freed_[m] && spliceOut(v)) markFree(m);
    markFree(v);
  }
  g_.deactivate(v);
}

template <class W, class G>
inline bool Matcher<W, G>::settled() const {
  if (!solved_ || !raised_.empty()) return false;
  if constexpr (kRestrictable) {
    if (!priceList_.empty()) return false;
  }
  return std::none_of(freeList_.begin(), freeList_.end(), [&](int v) { return g_.active(v); });
}

template <class W, class G>
inline int Matcher<W, G>::pairBlossom(int v) const {
  const int b = blossomparent_[v];
  if (b < 0 || mate_[v] < 0) return -1;
  const std::vector<int>& childs = blossomchilds_[b];
  const int m = g_.endpoint(mate_[v]);
  return childs.size() == 3 && childs[0] != v && childs[0] != m && blossomparent_[m] == b ? b : -1;
}

template <class W, class G>
inline bool Matcher<W, G>::cycleMeets(int b, int x, int y) const {
  for (int p : blossomendps_[b])
    for (int e : {g_.endpoint(p), g_.endpoint(p ^ 1)})
      if (e == x || e == y) return true;
  return false;
}

template <class W, class G>
inline bool Matcher<W, G>::removeByExchange(int a, int b) {
  Exchange e;
  if (!planExchange(a, b, e) || !twinCycles(e)) return false;
  // Moving in, the outer survivor takes the inner pair's place by a tight edge to that blossom's base child.
  const int toOut = e.upward ? -1 : tightEdgeInto(blossomchilds_[e.in][0], e.keptOut, e.around);
  if (!e.upward && toOut < 0) return false;
  for (const Twin& t : e.twins) {
    int& p = blossomendps_[t.blossom][t.index];
    const bool nearGone = g_.endpoint(p) == a || g_.endpoint(p) == b;
    const int atEnd = endAt(g_.slot(t.end, g_.endpoint(nearGone ? p ^ 1 : p)), t.end);
    p = nearGone ? atEnd : atEnd ^ 1;
  }
  const int atKeptOut = endAt(e.kmm, e.keptOut);
  if (e.upward) {
    // Moving out, the inner survivor takes the outer pair's place by its edge to its blossom's base child.
    const std::vector<int>& ie = blossomendps_[e.in];
    const int toKept = blossomchilds_[e.in][1] == e.keptIn ? ie[0] : ie[2] ^ 1;
    replaceOuter(e.out, e.goneOut, e.keptIn, toKept, atKeptOut);
    collapse(e.in);
  } else {
    replaceOuter(e.in, e.goneIn, e.keptOut, toOut, atKeptOut ^ 1);
    collapse(e.out);
  }
  mate_[e.keptOut] = atKeptOut ^ 1;
  mate_[e.keptIn] = atKeptOut;
  for (int x : {a, b}) {
    blossomparent_[x] = -1;
    inblossom_[x] = x;
    mate_[x] = -1;
    markFree(x);
    g_.deactivate(x);
  }
  return true;
}

template <class W, class G>
inline bool Matcher<W, G>::planExchange(int a, int b, Exchange& e) const {
  if (!settled() || !g_.active(a) || !g_.active(b) || mate_[a] < 0 || mate_[b] < 0) return false;
  const int ma = g_.endpoint(mate_[a]), mb = g_.endpoint(mate_[b]);
  const int ta = pairBlossom(a), tb = pairBlossom(b);
  if (ma == b || ta < 0 || tb < 0 || ta == tb) return false;
  e.a = a, e.b = b;
  if (holds(tb, ta)) {
    e.in = ta, e.out = tb, e.goneIn = a, e.keptIn = ma, e.goneOut = b, e.keptOut = mb;
  } else if (holds(ta, tb)) {
    e.in = tb, e.out = ta, e.goneIn = b, e.keptIn = mb, e.goneOut = a, e.keptOut = ma;
  } else {
    return false;
  }
  const int kab = g_.slot(a, b);
  e.kmm = g_.slot(ma, mb);
  if (!g_.present(kab) || !g_.present(e.kmm)) return false;
  // Both pairs tight, every blossom around them counted: the exchange keeps the matching's weight.
  e.around = dualsFrom(e.out);
  return tightWith(kab, a, b, e.around) && tightWith(e.kmm, ma, mb, e.around);
}

template <class W, class G>
inline bool Matcher<W, G>::twinCycles(Exchange& e) const {
  // The blossoms between the two count no dual. A cycle edge there or further out that ends at a or b
  // must have a tight twin ending at a survivor that stays in the same child: between the two, the inner
  // survivor moves out unless a cycle there ends at it or at the vertex gone, and the outer one moves in.
  for (int x = e.in; x != e.out; x = blossomparent_[x]) {
    if (signOf(dualvar_[x]) != 0) return false;
    if (x == e.in) continue;
    const std::vector<int>& endps = blossomendps_[x];
    for (int i = 0; i < static_cast<int>(endps.size()); ++i) {
      const int near = g_.endpoint(endps[i]), far = g_.endpoint(endps[i] ^ 1);
      if (near == e.keptIn || far == e.keptIn) e.upward = false;
      if (near != e.goneIn && far != e.goneIn) continue;
      if (!twinFor(e, x, i, {e.keptOut, e.keptIn}, e.around)) return false;
      e.upward = false;
    }
  }
  W sumZ = e.around;
  for (int x = e.out; blossomparent_[x] >= 0; x = blossomparent_[x]) {
    sumZ -= dualvar_[x];
    sumZ -= dualvar_[x];
    const int up = blossomparent_[x];
    const std::vector<int>& endps = blossomendps_[up];
    for (int i = 0; i < static_cast<int>(endps.size()); ++i) {
      const int near = g_.endpoint(endps[i]), far = g_.endpoint(endps[i] ^ 1);
      const bool gone = near == e.a || near == e.b || far == e.a || far == e.b;
      if (gone && !twinFor(e, up, i, {e.keptIn, e.keptOut}, sumZ)) return false;
    }
  }
  const std::vector<int>& oe = blossomendps_[e.out];
  for (int end : {g_.endpoint(oe[0]), g_.endpoint(oe[2] ^ 1)})
    if (end == e.goneIn || end == e.keptIn) e.upward = false;
  return true;
}

template <class W, class G>
inline bool Matcher<W, G>::twinFor(Exchange& e, int x, int i, const std::array<int, 2>& survivors,
                                   const W& sumZ) const {
  const int p = blossomendps_[x][i];
  const bool nearGone = g_.endpoint(p) == e.a || g_.endpoint(p) == e.b;
  const int far = g_.endpoint(nearGone ? p ^ 1 : p);
  if (i & 1) return false;
  for (int survivor : survivors) {
    if (survivor == far) continue;
    const int k = g_.slot(survivor, far);
    if (!g_.present(k) || !tightWith(k, survivor, far, sumZ)) continue;
    e.twins.push_back({x, i, survivor});
    return true;
  }
  return false;
}

template <class W, class G>
inline void Matcher<W, G>::replaceOuter(int b, int gone, int joining, int fromBase, int atStaying) {
  std::vector<int>& childs = blossomchilds_[b];
  std::vector<int>& endps = blossomendps_[b];
  if (childs[2] == gone) {
    childs[2] = joining;
    endps[1] = atStaying;
    endps[2] = fromBase ^ 1;
  } else {
    childs[1] = joining;
    endps[0] = fromBase;
    endps[1] = atStaying ^ 1;
  }
  blossomparent_[joining] = b;
}

template <class W, class G>
inline int Matcher<W, G>::tightEdgeInto(int child, int v, const W& around) const {
  int found = -1;
  forLeaves(child, [&](int leaf) {
    if (found >= 0) return;
    const int k = g_.slot(v, leaf);
    if (g_.present(k) && tightWith(k, v, leaf, around)) found = endAt(k, leaf);
  });
  return found;
}

template <class W, class G>
inline bool Matcher<W, G>::keepsBlossoms(int k, int subject, int other, const W& stored) const {
  if (mate_[subject] >= 0 && mate_[subject] / 2 == k) return false;
  // The innermost blossom around both: the only one whose cycle the edge can be on.
  const int common = innermostAround(subject, other);
  for (int p : blossomendps_[common])
    if (p / 2 == k) return false;
  W slack;
  sum3(slack, dualvar_[subject], dualvar_[other], stored);
  slack += dualsFrom(common);
  return signOf(slack) >= 0;
}

template <class W, class G>
inline int Matcher<W, G>::innermostAround(int x, int y) const {
  auto depth = [&](int v) {
    int d = 0;
    for (; blossomparent_[v] >= 0; v = blossomparent_[v]) ++d;
    return d;
  };
  int dx = depth(x), dy = depth(y);
  for (; dx > dy; --dx) x = blossomparent_[x];
  for (; dy > dx; --dy) y = blossomparent_[y];
  while (x != y && x >= 0) x = blossomparent_[x], y = blossomparent_[y];
  return x;
}

template <class W, class G>
inline W Matcher<W, G>::dualsFrom(int b) const {
  W sum(0);
  for (; b >= 0; b = blossomparent_[b]) {
    sum += dualvar_[b];
    sum += dualvar_[b];
  }
  return sum;
}

template <class W, class G>
inline bool Matcher<W, G>::loosePair(int a, int b) const {
  if (!settled() || !g_.active(a) || !g_.active(b)) return false;
  const int k = g_.slot(a, b);
  if (!g_.present(k)) return true;
  W slack;
  sum3(slack, dualvar_[a], dualvar_[b], g_.negWeight2(k));
  if (const int common = innermostAround(a, b); common >= 0) slack += dualsFrom(common);
  return signOf(slack) > 0;
}

template <class W, class G>
inline bool Matcher<W, G>::spliceOut(int v) {
  const int b = pairBlossom(v);
  if (b < 0) return false;
  const int m = g_.endpoint(mate_[v]);
  for (int up = blossomparent_[b]; up >= 0; up = blossomparent_[up])
    if (cycleMeets(up, v, m)) return false;
  for (int x : {v, m}) {
    blossomparent_[x] = -1;
    inblossom_[x] = x;
  }
  collapse(b);
  return true;
}

template <class W, class G>
inline void Matcher<W, G>::collapse(int b) {
  const int inner = blossomchilds_[b][0], parent = blossomparent_[b];
  const W z = dualvar_[b];
  if (inner >= n_) {
    // The inner blossom moves into b's number: its vertices keep their top-level blossom.
    moveBlossom(inner, b);
    dualvar_[b] += z;
    blossomparent_[b] = parent;
    retire(inner);
    return;
  }
  // A single vertex left: no pair inside b remains for its dual to count.
  blossomparent_[inner] = parent;
  if (parent >= 0) {
    std::replace(blossomchilds_[parent].begin(), blossomchilds_[parent].end(), b, inner);
  } else {
    inblossom_[inner] = inner;
  }
  retire(b);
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
