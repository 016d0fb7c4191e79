#pragma once
// The matcher's search: stages of alternating trees grown from the free vertices, the dual updates
// between scans, and augmentation along the paths found.
#include "algorithm/blossom/matcher.h"

namespace matchloom::blossom::detail {

template <class W, class G>
inline void Matcher<W, G>::reset() {
  ++epoch_;
  mate_.assign(n_, -1);
  inblossom_.resize(n_);
  for (int v = 0; v < n_; ++v) inblossom_[v] = v;
  std::fill(label_.begin(), label_.end(), 0);
  std::fill(labelend_.begin(), labelend_.end(), -1);
  std::fill(blossomparent_.begin(), blossomparent_.end(), -1);
  for (int b = 0; b < 2 * n_; ++b) {
    blossomchilds_[b].clear();
    blossomendps_[b].clear();
    release(blossombestedges_[b]);
    blossombase_[b] = b < n_ ? b : -1;
  }
  std::fill(bestedge_.begin(), bestedge_.end(), -1);
  std::fill(hasBestedges_.begin(), hasBestedges_.end(), 0);
  unusedblossoms_.clear();
  for (int b = n_; b < 2 * n_; ++b) unusedblossoms_.push_back(b);
  dualvar_.assign(2 * static_cast<std::size_t>(n_), W(0));
  const W maxweight = g_.maxWeight();
  for (int v = 0; v < n_; ++v) dualvar_[v] = maxweight;
  freed_.assign(n_, 0);
  freeList_.clear();
  levelKept_ = false;
  dropFloors();
}

template <class W, class G>
inline void Matcher<W, G>::restart() {
  reset();
  if constexpr (kRestrictable) {
    if (maxCardinality_) {
      solveSparse();
      if (dualsHaveRoom()) return;
      showAll();
      reset();
    }
  }
  stages();
  solved_ = true;
}

template <class W, class G>
inline void Matcher<W, G>::stages() {
  for (int stage = 0; stage < n_; ++stage) {
    if (maxCardinality_ && freeCount() < 2) break;
    if (!runStage(-1)) break;
    expandZeroSBlossoms();
  }
}

template <class W, class G>
inline bool Matcher<W, G>::runStage(int root) {
  std::fill(label_.begin(), label_.end(), 0);
  std::fill(labelend_.begin(), labelend_.end(), -1);
  std::fill(bestedge_.begin(), bestedge_.end(), -1);
  for (int b = n_; b < 2 * n_; ++b) {
    hasBestedges_[b] = 0;
    release(blossombestedges_[b]);
  }
  for (const Ends& e : allowed_) allowedge_.reset(e.k);
  allowed_.clear();
  for (int x : allowedEnds_) allowedAt_[x] = 0;
  allowedEnds_.clear();
  queue_.clear();
  reached_.clear();
  labelledBlossoms_.clear();
  withBest_.clear();
  for (int r : roots_) {
    for (int leaf : members_[r]) root_[leaf] = -1;
    release(members_[r]);
    release(lent_[r]);
    scans_[r] = 0;
  }
  roots_.clear();
  stageScans_ = droppedScans_ = 0;
  for (int x : unsureList_) unsure_[x] = 0;
  unsureList_.clear();
  unsettled_ = false;
  lowest_ = -1;
  if constexpr (kBlocks) resetBlocks();
  if (root >= 0) {
    assignLabel(root, 1, -1);
  } else {
    for (int v = 0; v < n_; ++v)
      if (g_.active(v) && mate_[v] == -1 && label_[inblossom_[v]] == 0) assignLabel(v, 1, -1);
  }

  // A search from every free vertex goes on after an augmentation with the trees it did not join.
  int trees = static_cast<int>(roots_.size());
  const int keepOn = maxCardinality_ ? 2 : 1;
  for (;;) {
    while (!queue_.empty()) {
      const int v = queue_.back();
      queue_.pop_back();
      if (root >= 0) noteLowest(v);
      if (!scanVertex(v)) continue;
      trees -= 2;
      if (root >= 0 || trees < keepOn || !keepsTrees()) return true;
      dropJoinedTrees();
    }
    if (unsettled_) {
      settleBestEdges();
      if (!queue_.empty()) continue;
    }
    if (!applyDelta(root >= 0)) return false;
  }
}

template <class W, class G>
inline bool Matcher<W, G>::scanVertex(int v) {
  // An edge inside v's blossom, or to a vertex already reached inside a T-blossom, acts on nothing
  // (allowed or not): its weight is not read.
  auto acts = [&](int w) {
    const int bw = inblossom_[w];
    return bw != inblossom_[v] && (label_[bw] != 2 || label_[w] == 0);
  };
  std::int64_t scanned = 0;
  const int r = root_[v];
  auto edge = [&](int p, int w) {
    ++scanned;
    return scanEdge(v, p, w);
  };
  bool augmented;
  if constexpr (kBlocks) {
    if (g_.ranksInOrder()) {
      augmented = g_.forNeighboursPassing(
          v, [&](int block, const W& w2) { return passesBlock(v, block, w2); }, acts, edge, scanned);
    } else {
      augmented = g_.forNeighboursIf(v, acts, edge);
    }
  } else {
    augmented = g_.forNeighboursIf(v, acts, edge);
  }
  scans_[r] += scanned;
  stageScans_ += scanned;
  return augmented;
}

template <class W, class G>
inline void Matcher<W, G>::resetBlocks() {
  stageFall_ = W(0);
  for (int x = 0; x < static_cast<int>(blocks_.size()); ++x) {
    BlockBound& b = blocks_[x];
    b.open = b.changed = true;
    b.hasS = false;
    const int lo = x * G::kBlock, hi = std::min(lo + G::kBlock, n_);
    b.floor = dualvar_[lo];
    for (int v = lo + 1; v < hi; ++v)
      if (dualvar_[v] < b.floor) b.floor = dualvar_[v];
  }
}

template <class W, class G>
inline void Matcher<W, G>::workOutBlock(int block) {
  BlockBound& b = blocks_[block];
  const int lo = block * G::kBlock, hi = std::min(lo + G::kBlock, n_);
  b.open = b.changed = b.reached = b.hasS = false;
  b.floor = dualvar_[lo];
  for (int v = lo; v < hi; ++v) {
    if (dualvar_[v] < b.floor) b.floor = dualvar_[v];
    if (label_[inblossom_[v]] == 1) {
      if (!b.hasS || dualvar_[v] < b.floorS) b.floorS = dualvar_[v];
      b.hasS = true;
      continue;
    }
    if (label_[v] != 0) continue;
    if (bestedge_[v] == -1) {
      b.open = true;
      continue;
    }
    const W key = bestSlack(v) - dualvar_[v] + stageFall_;
    if (!b.reached || b.reach < key) b.reach = key;
    b.reached = true;
  }
}

template <class W, class G>
inline bool Matcher<W, G>::passesBlock(int v, int block, const W& w2) {
  if (allowedAt_[v] && allowHi_[v] >= block * G::kBlock && allowLo_[v] < (block + 1) * G::kBlock)
    return false;
  BlockBound& b = blocks_[block];
  const W base = dualvar_[v] + w2;
  // Tight, or below the best edge of v's blossom to the other S-blossoms.
  if (signOf(base + b.floor) <= 0) return false;
  if (b.hasS) {
    const int bv = inblossom_[v];
    if (bestedge_[bv] == -1 || base + b.floorS < bestSlack(bv)) return false;
  }
  // Below the best edge of a vertex neither S nor reached; a block whose best edges changed since it was
  // worked out is worked out again before it is refused.
  auto reaches = [&] { return !b.open && (!b.reached || !(base + stageFall_ < b.reach)); };
  if (reaches()) return true;
  if (!b.changed) return false;
  workOutBlock(block);
  return reaches();
}

template <class W, class G>
inline bool Matcher<W, G>::scanEdge(int v, int p, int w) {
  const int k = p / 2;
  if (inblossom_[v] == inblossom_[w]) return false;
  // An edge to a vertex already reached inside a T-blossom acts on nothing now, and its slack stays
  // the same (S side -delta, T side +delta) until that vertex turns S and scans it itself.
  bool allowed = isAllowed(k, v, w);
  if (!allowed && label_[inblossom_[w]] == 2 && label_[w] != 0) return false;
  // The exact slack is computed only when the top limbs cannot decide; an allowed edge's weight is not read.
  W kslack;
  bool exact = false;
  __int128 top = 0;
  auto exactSlack = [&]() -> const W& {
    if (!exact) {
      sum3(kslack, dualvar_[v], dualvar_[w], g_.negWeight2(k));
      exact = true;
    }
    return kslack;
  };
  if (!allowed) {
    bool tight;
    if (fastTop_) {
      top = topSlack(k, v, w);
      tight = top >= 1 ? false : top <= -1 - kTopBelow ? true : signOf(exactSlack()) <= 0;
    } else {
      tight = signOf(exactSlack()) <= 0;
    }
    if (tight) {
      allow(k, v, w);
      allowed = true;
    }
  }
  // Whether the slack of k is strictly below the recorded best slack of x.
  auto below = [&](int x) {
    const W& best = bestSlack(x);
    if (fastTop_) {
      if constexpr (kFixed) {
        const __int128 bt = best.top();
        if (top > bt) return false;
        if (top + kTopBelow < bt) return true;
      }
    }
    return exactSlack() < best;
  };
  if (allowed) {
    const int lw = label_[inblossom_[w]];
    if (lw == 0) {
      // Only a search from one root meets a free blossom that is not labelled.
      if (mate_[blossombase_[inblossom_[w]]] == -1) {
        augmentAlongPath(k);
        return true;
      }
      assignLabel(w, 2, p ^ 1);
    } else if (lw == 1) {
      const int base = traceAlternatingPaths(v, w);
      if (base >= 0) {
        makeBlossom(base, k);
      } else {
        augmentAlongPath(k);
        return true;
      }
    } else if (label_[w] == 0) {
      label_[w] = 2;
      labelend_[w] = p ^ 1;
      lent_[root_[v]].push_back(w);
    }
  } else if (label_[inblossom_[w]] == 1) {
    const int b = inblossom_[v];
    if (bestedge_[b] == -1 || below(b)) setBest(b, k, v, w, exactSlack());
  } else if (label_[w] == 0) {
    if (bestedge_[w] == -1 || below(w)) setBest(w, k, v, w, exactSlack());
  }
  return false;
}

template <class W, class G>
inline void Matcher<W, G>::assignLabel(int w, int t, int p) {
  const int b = inblossom_[w];
  label_[w] = label_[b] = t;
  labelend_[w] = labelend_[b] = p;
  bestedge_[w] = bestedge_[b] = -1;
  noteLabelled(b);
  const int r = p == -1 ? w : root_[g_.endpoint(p)];
  if (p == -1) roots_.push_back(r);
  auto join = [&](int leaf) {
    reached_.add(leaf);
    if (root_[leaf] == r) return;
    root_[leaf] = r;
    members_[r].push_back(leaf);
  };
  if (t == 1) {
    forLeaves(b, [&](int leaf) {
      queue_.push_back(leaf);
      join(leaf);
      noteS(leaf);
    });
  } else if (t == 2) {
    forLeaves(b, join);
    const int base = blossombase_[b];
    assignLabel(g_.endpoint(mate_[base]), 1, mate_[base] ^ 1);
  }
}

template <class W, class G>
inline int Matcher<W, G>::traceAlternatingPaths(int v, int w) {
  std::vector<int>& path = pathBuf_;
  path.clear();
  int base = -1;
  while (v != -1 || w != -1) {
    int b = inblossom_[v];
    if (label_[b] & 4) {
      base = blossombase_[b];
      break;
    }
    path.push_back(b);
    label_[b] = 5;
    if (labelend_[b] == -1) {
      v = -1;
    } else {
      v = g_.endpoint(labelend_[b]);
      b = inblossom_[v];
      v = g_.endpoint(labelend_[b]);
    }
    if (w != -1) std::swap(v, w);
  }
  for (int b : path) label_[b] = 1;
  return base;
}

template <class W, class G>
inline void Matcher<W, G>::augmentAlongPath(int k) {
  joined_ = {root_[g_.endpoint(2 * k)], root_[g_.endpoint(2 * k + 1)]};
  matchUpToRoot(g_.endpoint(2 * k), 2 * k + 1);
  matchUpToRoot(g_.endpoint(2 * k + 1), 2 * k);
}

template <class W, class G>
inline void Matcher<W, G>::matchUpToRoot(int s, int p) {
  for (;;) {
    const int bs = inblossom_[s];
    if (bs >= n_) augmentBlossom(bs, s);
    mate_[s] = p;
    if (labelend_[bs] == -1) break;
    const int t = g_.endpoint(labelend_[bs]);
    const int bt = inblossom_[t];
    s = g_.endpoint(labelend_[bt]);
    const int j = g_.endpoint(labelend_[bt] ^ 1);
    if (bt >= n_) augmentBlossom(bt, j);
    mate_[j] = labelend_[bt];
    p = labelend_[bt] ^ 1;
  }
}

template <class W, class G>
inline bool Matcher<W, G>::applyDelta(bool singleRoot) {
  int deltatype = -1, deltaedge = -1, deltablossom = -1;
  W delta{};
  if (singleRoot) {
    deltatype = 1;
    delta = dualvar_[lowest_] - level_;
  } else if (!maxCardinality_) {
    deltatype = 1;
    delta = dualvar_[0];
    for (int v = 1; v < n_; ++v)
      if (dualvar_[v] < delta) delta = dualvar_[v];
  }
  // A free vertex's best edge and a top-level S-blossom's are never one id's: one walk finds the least of
  // each, the first in id order; an edge to a free vertex wins a tie with one between S-blossoms.
  auto towardsFree = [&](int x) { return x < n_ && label_[inblossom_[x]] == 0 && bestedge_[x] != -1; };
  auto betweenS = [&](int x) { return blossomparent_[x] == -1 && label_[x] == 1 && bestedge_[x] != -1; };
  int edge2 = -1, edge3 = -1;
  W d2{}, d3{};
  withBest_.forEach(0, 2 * n_, [&](int x) {
    if (towardsFree(x)) {
      const W& d = bestSlack(x);
      if (edge2 == -1 || d < d2) {
        d2 = d;
        edge2 = bestedge_[x];
      }
    } else if (betweenS(x)) {
      W d = bestSlack(x) >> 1;
      if (edge3 == -1 || d < d3) {
        d3 = d;
        edge3 = bestedge_[x];
      }
    }
  });
  if (edge2 != -1 && (deltatype == -1 || d2 < delta)) {
    delta = d2;
    deltatype = 2;
    deltaedge = edge2;
  }
  if (edge3 != -1 && (deltatype == -1 || d3 < delta)) {
    delta = d3;
    deltatype = 3;
    deltaedge = edge3;
  }
  labelledBlossoms_.forEach(n_, 2 * n_, [&](int b) {
    if (blossombase_[b] >= 0 && blossomparent_[b] == -1 && label_[b] == 2 &&
        (deltatype == -1 || dualvar_[b] < delta)) {
      delta = dualvar_[b];
      deltatype = 4;
      deltablossom = b;
    }
  });
  if (deltatype == -1) return false;
  const int before = epoch_++;
  noteFall(delta);

  if constexpr (kBlocks) stageFall_ += delta;
  reached_.forEach(0, n_, [&](int v) {
    const int l = label_[inblossom_[v]];
    if (l == 1) {
      dualvar_[v] -= delta;
      notePrice(v);
      if constexpr (kBlocks) {
        BlockBound& b = blocks_[v / G::kBlock];
        if (dualvar_[v] < b.floor) b.floor = dualvar_[v];
        if (dualvar_[v] < b.floorS) b.floorS = dualvar_[v];
      }
    } else if (l == 2)
      dualvar_[v] += delta;
  });
  labelledBlossoms_.forEach(n_, 2 * n_, [&](int b) {
    if (blossombase_[b] >= 0 && blossomparent_[b] == -1) {
      if (label_[b] == 1)
        dualvar_[b] += delta;
      else if (label_[b] == 2)
        dualvar_[b] -= delta;
    }
  });
  // The best edges read above keep their slacks, moved as the duals just moved: an edge from an
  // S-vertex to a free vertex loses delta, one between two S-blossoms twice that.
  auto carry = [&](int x, const W& by) {
    BestCache& c = cache_[x];
    if (c.epoch != before || c.edge != bestedge_[x]) return;
    c.slack -= by;
    c.epoch = epoch_;
  };
  const W twice = delta + delta;
  withBest_.forEach(0, 2 * n_, [&](int x) {
    if (towardsFree(x))
      carry(x, delta);
    else if (betweenS(x))
      carry(x, twice);
  });
  switch (deltatype) {
    case 1:
      if (singleRoot) matchUpToRoot(lowest_, -1);
      return false;
    case 2: {
      allow(deltaedge);
      int i = g_.endpoint(2 * deltaedge);
      if (label_[inblossom_[i]] == 0) i = g_.endpoint(2 * deltaedge + 1);
      queue_.push_back(i);
      return true;
    }
    case 3: {
      allow(deltaedge);
      int i = g_.endpoint(2 * deltaedge);
      if (label_[inblossom_[i]] != 1) i = g_.endpoint(2 * deltaedge + 1);
      queue_.push_back(i);
      return true;
    }
    default:
      expandBlossom(deltablossom, false);
      return true;
  }
}

}  // namespace matchloom::blossom::detail
