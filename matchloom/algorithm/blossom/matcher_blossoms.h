/*
 * Keeps nested odd cycles over the vertices: numbers below n_ are vertices, and n_ to 2 * n_ - 1
 * are blossoms. makeBlossom closes a cycle out of labelled tree paths, expandBlossom hands its
 * children back to the top level, and augmentBlossom shifts the base to a chosen vertex. They
 * share one layout: child 0 holds the base, and cycle edge i runs from child i to child i + 1.
 * Endpoint p belongs to edge p / 2, and p ^ 1 is its other end.
 */
#pragma once
// The matcher's blossoms: odd cycles shrunk into one vertex, expanded again, and re-matched when a
// path through them is augmented.
#include "algorithm/blossom/matcher.h"

namespace matchloom::blossom::detail {

// Remainders take the sign of i, so a negative index is lifted by n: modLen(-2, 5) gives 3. n must
// be positive.
inline int modLen(int i, int n) {
  const int r = i % n;
  return r < 0 ? r + n : r;
}

template <class W, class G>
inline bool Matcher<W, G>::wellFormed() const {
  for (int b = n_; b < 2 * n_; ++b) {
    if (blossombase_[b] < 0) continue;
    const std::vector<int>& childs = blossomchilds_[b];
    const std::vector<int>& endps = blossomendps_[b];
    const int len = static_cast<int>(childs.size());
    // An empty child list fails here as an even length, which keeps the childs[0] read below
    // valid.
    if (len % 2 == 0 || static_cast<int>(endps.size()) != len) return false;
    const int c0 = childs[0];
    if (blossombase_[b] != (c0 < n_ ? c0 : blossombase_[c0])) return false;
    for (int i = 0; i < len; ++i) {
      const int x = g_.endpoint(endps[i]), y = g_.endpoint(endps[i] ^ 1);
      if (blossomparent_[childs[i]] != b || !holds(childs[i], x) || !holds(childs[modLen(i + 1, len)], y))
        return false;
      if (!tightWith(endps[i] / 2, x, y, dualsFrom(b))) return false;
      // Matched edges alternate: with 5 children, edges 1 and 3 are matched and 0, 2 and 4 are
      // not, which leaves child 0 to match outside.
      if ((i & 1) && mate_[x] != (endps[i] ^ 1)) return false;
    }
  }
  return true;
}

template <class W, class G>
inline bool Matcher<W, G>::dualsFeasible() const {
  bool feasible = true;
  g_.forPresent([&](int i, int j, int k) {
    if (!feasible) return;
    W s;
    sum3(s, dualvar_[i], dualvar_[j], g_.negWeight2(k));
    // Only blossoms holding both ends add to an edge's slack, so the sum starts at the innermost
    // such one.
    if (const int common = innermostAround(i, j); common >= 0) s += dualsFrom(common);
    const bool matched = mate_[i] >= 0 && mate_[i] / 2 == k;
    feasible = matched ? signOf(s) == 0 : signOf(s) >= 0;
  });
  return feasible;
}

template <class W, class G>
inline void Matcher<W, G>::expandZeroSBlossoms() {
  for (int b = n_; b < 2 * n_; ++b) {
    if (blossomparent_[b] == -1 && blossombase_[b] >= 0 && label_[b] == 1 && signOf(dualvar_[b]) == 0)
      expandBlossom(b, true);
  }
}

template <class W, class G>
inline void Matcher<W, G>::makeBlossom(int base, int k) {
  int v = g_.endpoint(2 * k), w = g_.endpoint(2 * k + 1);
  const int bb = inblossom_[base];
  int bv = inblossom_[v], bw = inblossom_[w];
  const int fresh = unusedblossoms_.back();
  unusedblossoms_.pop_back();
  // On a dense graph the new blossom takes the number of the one at its base, whose content moves to the
  // fresh number, and that blossom's vertices keep their top-level number: a search nests its blossoms
  // deep, each formed around the one at its base.
  const bool takeOver = kRestrictable && bb >= n_;
  const int b = takeOver ? bb : fresh, baseChild = takeOver ? fresh : bb;
  // This must precede the writes to b, which still holds the base child's data. inblossom_ is
  // untouched, so the walks below still stop at bb.
  if (takeOver) moveBlossom(bb, fresh);
  blossombase_[b] = base;
  blossomparent_[b] = -1;
  blossomparent_[baseChild] = b;
  std::vector<int> path, endps;
  // Each step follows the edge that labelled bv back towards the base. This side is collected
  // backwards and then reversed; the w side is already in cycle order and flips its endpoints
  // instead.
  while (bv != bb) {
    blossomparent_[bv] = b;
    path.push_back(bv);
    endps.push_back(labelend_[bv]);
    v = g_.endpoint(labelend_[bv]);
    bv = inblossom_[v];
  }
  path.push_back(baseChild);
  std::reverse(path.begin(), path.end());
  std::reverse(endps.begin(), endps.end());
  endps.push_back(2 * k);
  while (bw != bb) {
    blossomparent_[bw] = b;
    path.push_back(bw);
    endps.push_back(labelend_[bw] ^ 1);
    w = g_.endpoint(labelend_[bw]);
    bw = inblossom_[w];
  }
  blossomchilds_[b] = std::move(path);
  blossomendps_[b] = std::move(endps);
  label_[b] = 1;
  noteLabelled(b);
  labelend_[b] = labelend_[baseChild];
  dualvar_[b] = W(0);
  auto relabel = [&](int leaf) {
    // The old label is read before inblossom_ changes. T-vertices become S here, so they join the
    // queue.
    if (label_[inblossom_[leaf]] == 2) {
      queue_.push_back(leaf);
      noteS(leaf);
    }
    inblossom_[leaf] = b;
  };
  for (int sub : blossomchilds_[b])
    if (!takeOver || sub != baseChild) forLeaves(sub, relabel);

  // Least-slack edges from the new blossom to each neighbouring S-blossom.
  std::vector<int> touched;
  // bestSlackTo_[bj] holds the slack of bestedgeto_[bj]; the top limbs settle most comparisons.
  W kslack;
  // Edge kk from `near` (inside the new blossom) to `far`.
  auto considerFrom = [&](int kk, int near, int far) {
    const int bj = inblossom_[far];
    // A child's stored list can name neighbours that are now inside b, so this is checked against
    // inblossom_, which must be updated first.
    if (bj == b || label_[bj] != 1) return;
    if (bestedgeto_[bj].k != -1) {
      if constexpr (kFixed) {
        if (fastTop_ && topSlack(kk, near, far) > bestSlackTo_[bj].top()) return;
      }
      sum3(kslack, dualvar_[near], dualvar_[far], g_.negWeight2(kk));
      if (!(kslack < bestSlackTo_[bj])) return;
    } else {
      sum3(kslack, dualvar_[near], dualvar_[far], g_.negWeight2(kk));
      touched.push_back(bj);
    }
    bestedgeto_[bj] = Ends{kk, near, far};
    bestSlackTo_[bj] = kslack;
  };
  for (int sub : blossomchilds_[b]) {
    if (hasBestedges_[sub]) {
      for (const Ends& e : blossombestedges_[sub]) considerFrom(e.k, e.a, e.b);
    } else {
      // Only edges to other S-blossoms count.
      auto toS = [&](int far) {
        const int bj = inblossom_[far];
        return bj != b && label_[bj] == 1;
      };
      forLeaves(sub, [&](int leaf) {
        g_.forNeighboursIf(leaf, toS, [&](int p, int far) {
          considerFrom(p / 2, leaf, far);
          return false;
        });
      });
    }
    hasBestedges_[sub] = 0;
    release(blossombestedges_[sub]);
    bestedge_[sub] = -1;
  }
  std::sort(touched.begin(), touched.end());
  std::vector<Ends>& best = blossombestedges_[b];
  best.clear();
  int least = -1;  // index into best
  for (std::size_t t = 0; t < touched.size(); ++t) {
    const int bj = touched[t];
    best.push_back(bestedgeto_[bj]);
    if (least == -1 || bestSlackTo_[bj] < bestSlackTo_[touched[least]]) least = static_cast<int>(t);
    // Scratch entries are reset to -1, or the next call would compare against stale slacks.
    bestedgeto_[bj].k = -1;
  }
  hasBestedges_[b] = 1;
  if (least == -1) {
    bestedge_[b] = -1;
  } else {
    const Ends& e = best[least];
    setBest(b, e.k, e.a, e.b, bestSlackTo_[touched[least]]);
  }
}

// Leaves blossomparent_[to] and the vertices' inblossom_ entries as they were; makeBlossom sets
// the parent afterwards.
template <class W, class G>
inline void Matcher<W, G>::moveBlossom(int from, int to) {
  blossomchilds_[to] = std::move(blossomchilds_[from]);
  blossomendps_[to] = std::move(blossomendps_[from]);
  blossombestedges_[to] = std::move(blossombestedges_[from]);
  blossomchilds_[from].clear();
  blossomendps_[from].clear();
  blossombestedges_[from].clear();
  for (int c : blossomchilds_[to]) blossomparent_[c] = to;
  hasBestedges_[to] = hasBestedges_[from];
  blossombase_[to] = blossombase_[from];
  dualvar_[to] = dualvar_[from];
  label_[to] = label_[from];
  labelend_[to] = labelend_[from];
  bestedge_[to] = bestedge_[from];
  cache_[to] = cache_[from];
  clearedIn_[to - n_] = clearedIn_[from - n_];
  noteLabelled(to);
  if (bestedge_[to] != -1) withBest_.add(to);
}

// With endstage set, children with a zero dual are dissolved too, recursively. Otherwise one layer
// comes off, and the children of a T-blossom need new labels for the search to go on.
template <class W, class G>
inline void Matcher<W, G>::expandBlossom(int b, bool endstage) {
  const std::vector<int>& childs = blossomchilds_[b];
  for (int s : childs) {
    blossomparent_[s] = -1;
    if (s < n_) {
      inblossom_[s] = s;
      dropFloor(s);
    } else if (endstage && signOf(dualvar_[s]) == 0) {
      expandBlossom(s, endstage);
    } else {
      forLeaves(s, [&](int leaf) {
        inblossom_[leaf] = s;
        dropFloor(leaf);
      });
    }
  }
  // Runs after the loop because it looks children up through inblossom_, and before retire clears
  // the lists and labelend_ it reads.
  if (!endstage && label_[b] == 2) relabelExpandedT(b, childs);
  retire(b);
}

template <class W, class G>
inline void Matcher<W, G>::retire(int b) {
  label_[b] = labelend_[b] = -1;
  blossomchilds_[b].clear();
  blossomendps_[b].clear();
  release(blossombestedges_[b]);
  hasBestedges_[b] = 0;
  // A negative base marks the number as free; wellFormed skips it on that sign.
  blossombase_[b] = -1;
  bestedge_[b] = -1;
  dualvar_[b] = W(0);
  unusedblossoms_.push_back(b);
}

template <class W, class G>
inline bool Matcher<W, G>::holds(int b, int v) const {
  for (; v >= 0; v = blossomparent_[v])
    if (v == b) return true;
  return false;
}

template <class W, class G>
inline void Matcher<W, G>::relabelExpandedT(int b, const std::vector<int>& childs) {
  const std::vector<int>& endps = blossomendps_[b];
  const int len = static_cast<int>(childs.size());
  // labelend_[b] names the end outside b; its partner lies in the child where the T label came in.
  const int entrychild = inblossom_[g_.endpoint(labelend_[b] ^ 1)];
  int j = static_cast<int>(std::find(childs.begin(), childs.end(), entrychild) - childs.begin());
  int jstep, endptrick;
  // The walk to the base must take an even number of steps. With 5 children, entry 3 turns j into
  // -2 and visits 3, 4, 0; entry 2 visits 2, 1, 0.
  if (j & 1) {
    j -= len;
    jstep = 1;
    endptrick = 0;
  } else {
    jstep = -1;
    endptrick = 1;
  }
  int p = labelend_[b];
  while (j != 0) {
    const int q = endps[modLen(j - endptrick, len)];
    label_[g_.endpoint(p ^ 1)] = 0;
    label_[g_.endpoint(q ^ endptrick ^ 1)] = 0;
    assignLabel(g_.endpoint(p ^ 1), 2, p);
    allow(q / 2);
    j += jstep;
    p = endps[modLen(j - endptrick, len)] ^ endptrick;
    allow(p / 2);
    j += jstep;
  }
  // The base child is labelled directly, not through assignLabel, because its mate lies outside
  // this cycle.
  int bv = childs[modLen(j, len)];
  label_[g_.endpoint(p ^ 1)] = label_[bv] = 2;
  noteLabelled(bv);
  labelend_[g_.endpoint(p ^ 1)] = labelend_[bv] = p;
  bestedge_[bv] = -1;
  j += jstep;
  // Visits the children off that path, 1 and 2 for entry 3 of 5. One gets a T label again only if
  // some vertex in it carries a label.
  while (childs[modLen(j, len)] != entrychild) {
    bv = childs[modLen(j, len)];
    if (label_[bv] == 1) {
      j += jstep;
      continue;
    }
    int found = -1;
    forLeaves(bv, [&](int leaf) {
      if (found == -1 && label_[leaf] != 0) found = leaf;
    });
    if (found != -1) {
      label_[found] = 0;
      label_[g_.endpoint(mate_[blossombase_[bv]])] = 0;
      assignLabel(found, 2, labelend_[found]);
    }
    j += jstep;
  }
}

// Makes v the base of b by flipping the matching along the even side of the cycle. The caller must
// set v's own mate_.
template <class W, class G>
inline void Matcher<W, G>::augmentBlossom(int b, int v) {
  int t = v;
  while (blossomparent_[t] != b) t = blossomparent_[t];
  if (t >= n_) augmentBlossom(t, v);
  std::vector<int>& childs = blossomchilds_[b];
  std::vector<int>& endps = blossomendps_[b];
  const int len = static_cast<int>(childs.size());
  const int i = static_cast<int>(std::find(childs.begin(), childs.end(), t) - childs.begin());
  int j = i, jstep, endptrick;
  if (i & 1) {
    j -= len;
    jstep = 1;
    endptrick = 0;
  } else {
    jstep = -1;
    endptrick = 1;
  }
  while (j != 0) {
    j += jstep;
    t = childs[modLen(j, len)];
    // With 5 children and v in child 2, j goes 2, 1, 0 and p is endps[0] ^ 1, so edge 0 becomes
    // matched and child 2 is freed.
    const int p = endps[modLen(j - endptrick, len)] ^ endptrick;
    if (t >= n_) augmentBlossom(t, g_.endpoint(p));
    j += jstep;
    t = childs[modLen(j, len)];
    if (t >= n_) augmentBlossom(t, g_.endpoint(p ^ 1));
    mate_[g_.endpoint(p)] = p ^ 1;
    mate_[g_.endpoint(p ^ 1)] = p;
  }
  // Both vectors turn equally, so edge i still starts at child i. In that example the children
  // become 2, 3, 4, 0, 1, and the matched edges sit at odd places again.
  std::rotate(childs.begin(), childs.begin() + i, childs.end());
  std::rotate(endps.begin(), endps.begin() + i, endps.end());
  // If child 0 is a blossom, its base is already v, thanks to the recursive call made before the
  // walk.
  blossombase_[b] = blossombase_[childs[0]];
}

}  // namespace matchloom::blossom::detail
