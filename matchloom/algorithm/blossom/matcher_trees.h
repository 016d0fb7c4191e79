#pragma once
// The matcher's search going on after an augmentation: the two trees joined are taken apart, the
// others kept.
#include "algorithm/blossom/matcher.h"

namespace matchloom::blossom::detail {

template <class W, class G>
inline bool Matcher<W, G>::keepsTrees() const {
  const std::int64_t joined = scans_[joined_[0]] + scans_[joined_[1]];
  return 8 * joined <= stageScans_ - droppedScans_;
}

template <class W, class G>
inline void Matcher<W, G>::dropJoinedTrees() {
  dropped_.clear();
  for (int r : joined_) {
    droppedScans_ += scans_[r];
    scans_[r] = 0;
    for (int leaf : members_[r]) {
      if (root_[leaf] != r) continue;
      root_[leaf] = -1;
      dropped_.push_back(leaf);
    }
  }
  // As at the end of a stage: their S-blossoms without dual are taken apart.
  for (int leaf : dropped_) {
    const int b = inblossom_[leaf];
    if (b >= n_ && label_[b] == 1 && signOf(dualvar_[b]) == 0) expandBlossom(b, true);
  }
  ++drops_;
  for (int leaf : dropped_) unlabelUp(leaf);
  // Labels lent to vertices inside T-blossoms of the trees kept.
  std::vector<int> again;
  for (int r : joined_) {
    for (int w : lent_[r]) {
      if (root_[w] == -1 || label_[w] != 2 || inblossom_[w] == w) continue;
      if (label_[inblossom_[g_.endpoint(labelend_[w])]] == 1) continue;
      label_[w] = 0;
      labelend_[w] = -1;
      openBlock(w);
      again.push_back(w);
    }
    release(members_[r]);
    release(lent_[r]);
  }
  std::erase_if(queue_, [&](int x) { return label_[inblossom_[x]] != 1; });
  // An allowed edge stays tight while both its ends stay in trees; one that leaves them no longer moves
  // with the other end.
  std::erase_if(allowed_, [&](const Ends& e) {
    if (root_[e.a] != -1 && root_[e.b] != -1) return false;
    allowedge_.reset(e.k);
    return true;
  });
  for (int x : dropped_) markUnsure(x);
  for (int x : again) markUnsure(x);
  unsettled_ = true;
}

template <class W, class G>
inline void Matcher<W, G>::settleBestEdges() {
  unsettled_ = false;
  auto unreached = [&](int x) { return x < n_ && label_[x] == 0 && label_[inblossom_[x]] != 1; };
  if constexpr (kAmong) {
    sLeaves_.clear();
    for (int v = 0; v < n_; ++v) {
      if (label_[inblossom_[v]] != 1) continue;
      if (sLeaves_.empty() || dualvar_[v] < sLeastDual_) sLeastDual_ = dualvar_[v];
      sLeaves_.push_back(v);
    }
  }
  for (int x : unsureList_) {
    unsure_[x] = 0;
    if (unreached(x)) rescanFree(x);
  }
  unsureList_.clear();
  // Best edges that came from or led into the trees dropped.
  std::vector<int> stale;
  auto farEnd = [&](int x, int k) {
    const BestCache& c = cache_[x];
    const int a = c.edge == k ? c.a : g_.endpoint(2 * k);
    const int b = c.edge == k ? c.b : g_.endpoint(2 * k + 1);
    return (x < n_ ? a == x : inblossom_[a] == x) ? b : a;
  };
  withBest_.forEach(0, 2 * n_, [&](int x) {
    const int k = bestedge_[x];
    if (k == -1) return;
    const bool topS = blossomparent_[x] == -1 && label_[x] == 1;
    if ((unreached(x) || topS) && label_[inblossom_[farEnd(x, k)]] != 1) stale.push_back(x);
  });
  for (int x : stale) {
    if (label_[x] == 1)
      rescanS(x);
    else
      rescanFree(x);
  }
  for (int x : requeuedList_) requeued_[x] = 0;
  requeuedList_.clear();
}

template <class W, class G>
inline void Matcher<W, G>::unlabelUp(int x) {
  for (; x != -1; x = blossomparent_[x]) {
    if (x >= n_) {
      // The blossoms above one cleared in this drop are cleared already.
      if (clearedIn_[x - n_] == drops_) return;
      clearedIn_[x - n_] = drops_;
    }
    label_[x] = 0;
    labelend_[x] = -1;
    bestedge_[x] = -1;
    if (x < n_) openBlock(x);
    if (x >= n_) {
      hasBestedges_[x] = 0;
      release(blossombestedges_[x]);
    }
  }
}

template <class W, class G>
inline void Matcher<W, G>::rescanFree(int x) {
  if constexpr (kOutward) {
    if (g_.ranksInOrder()) {
      rescanFreeOutward(x);
      return;
    }
  }
  int best = -1, from = 0;
  W least, s;
  const int bx = inblossom_[x];
  auto edge = [&](int p, int j) {
    const int bj = inblossom_[j];
    if (bj == bx || label_[bj] != 1) return false;
    const int k = p / 2;
    slackInto(s, k);
    if (signOf(s) <= 0) {
      allow(k, j, x);
      if (!requeued_[j]) {
        requeued_[j] = 1;
        requeuedList_.push_back(j);
        queue_.push_back(j);
      }
    } else if (best == -1 || s < least) {
      best = k;
      least = s;
      from = j;
    }
    return false;
  };
  if constexpr (kAmong)
    g_.forNeighboursAmong(x, sLeaves_, edge);
  else
    g_.forNeighbours(x, edge);
  bestedge_[x] = -1;
  if (best != -1)
    setBest(x, best, from, x, least);
  else
    openBlock(x);
}

template <class W, class G>
inline void Matcher<W, G>::rescanS(int b) {
  int best = -1, near = 0, far = 0;
  W least, s;
  forLeaves(b, [&](int leaf) {
    g_.forNeighbours(leaf, [&](int p, int j) {
      const int bj = inblossom_[j];
      if (bj == b || label_[bj] != 1) return false;
      slackInto(s, p / 2);
      if (best == -1 || s < least) {
        best = p / 2;
        least = s;
        near = leaf;
        far = j;
      }
      return false;
    });
  });
  bestedge_[b] = -1;
  if (best != -1) setBest(b, best, near, far, least);
}

// The same edges found as by a walk in increasing order: every tight one, queued in that order, and among
// the others the least slack, the lowest S end among equals.
template <class W, class G>
inline void Matcher<W, G>::rescanFreeOutward(int x) {
  int best = -1, from = 0;
  W least, s;
  const W floor = dualvar_[x] + sLeastDual_;
  tight_.clear();
  g_.forNeighboursOutward(x, sLeaves_, [&](int p, int j, const W& w2) {
    if (best != -1 && least < floor + w2) return false;
    const int k = p / 2;
    slackInto(s, k);
    if (signOf(s) <= 0) {
      tight_.push_back({k, j, x});
    } else if (best == -1 || s < least || (s == least && j < from)) {
      best = k;
      least = s;
      from = j;
    }
    return true;
  });
  std::sort(tight_.begin(), tight_.end(), [](const Ends& a, const Ends& b) { return a.a < b.a; });
  for (const Ends& e : tight_) {
    allow(e.k, e.a, e.b);
    if (!requeued_[e.a]) {
      requeued_[e.a] = 1;
      requeuedList_.push_back(e.a);
      queue_.push_back(e.a);
    }
  }
  bestedge_[x] = -1;
  if (best != -1)
    setBest(x, best, from, x, least);
  else
    openBlock(x);
}

}  // namespace matchloom::blossom::detail
