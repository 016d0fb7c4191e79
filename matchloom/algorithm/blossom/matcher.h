#pragma once
// Edmonds' maximum-weight matching in its primal-dual form, written once for every weight type and
// graph form: the 64-bit entry point runs it on Checked64, the wide one on FixedInt<N> (or an
// unbounded integer beyond the widest fixed size). Scan orders and tie-breaks decide among matchings
// of equal weight, and the pairings built on them, so every loop below keeps its order.
//
// A weight type needs: construction from int64, + - += -=, >> 1, comparisons, sign().
#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "algorithm/blossom/graphs.h"

namespace matchloom::blossom {

namespace detail {

template <class W>
int signOf(const W& w) {
  return static_cast<int>(w.sign());
}

// out = a + b + c; fixed-width integers do it in one pass.
template <class W>
void sum3(W& out, const W& a, const W& b, const W& c) {
  if constexpr (requires { W::sum3(out, a, b, c); }) {
    W::sum3(out, a, b, c);
  } else {
    out = a;
    out += b;
    out += c;
  }
}

inline int modLen(int i, int n) {
  const int r = i % n;
  return r < 0 ? r + n : r;
}

// Ids met during one search, so that the steps between scans visit those instead of every vertex and
// blossom. The visits go in increasing order, as a loop over every id does, so that ties fall as before.
class Met {
 public:
  void resize(int n) { mark_.assign(n, 0); }
  void add(int x) {
    if (mark_[x]) return;
    mark_[x] = 1;
    ids_.push_back(x);
    sorted_ = false;
  }
  void clear() {
    for (int x : ids_) mark_[x] = 0;
    ids_.clear();
    sorted_ = true;
  }
  // f(x) for the ids met in [from, to), in increasing order.
  template <class F>
  void forEach(int from, int to, F&& f) {
    if (ids_.size() * 8 > static_cast<std::size_t>(to - from)) {
      for (int x = from; x < to; ++x)
        if (mark_[x]) f(x);
      return;
    }
    if (!sorted_) {
      std::sort(ids_.begin(), ids_.end());
      sorted_ = true;
    }
    for (auto it = std::lower_bound(ids_.begin(), ids_.end(), from); it != ids_.end() && *it < to; ++it)
      f(*it);
  }

 private:
  std::vector<char> mark_;
  std::vector<int> ids_;
  bool sorted_ = true;
};

template <class W, class G = EdgeListGraph<W>>
class Matcher {
 public:
  Matcher(G graph, bool maxCardinality) : g_(std::move(graph)), maxCardinality_(maxCardinality) {
    n_ = g_.vertexCount();
    fastTop_ = g_.fastTop();
    const int n2 = 2 * n_;
    // Sized here, filled by reset().
    for (auto* v : {&label_, &labelend_, &blossomparent_, &blossombase_, &bestedge_}) v->resize(n2);
    blossomchilds_.resize(n2);
    blossomendps_.resize(n2);
    blossombestedges_.resize(n2);
    hasBestedges_.resize(n2);
    allowedge_.assign(g_.edgeSlots(), 0);
    bestedgeto_.assign(n2, -1);
    bestSlackTo_.assign(n2, W(0));
    cacheSlack_.assign(n2, W(0));
    cacheEpoch_.assign(n2, -1);
    cacheEdge_.assign(n2, -1);
    cacheEnds_.assign(n2, {0, 0});
    for (Met* m : {&reached_, &labelledBlossoms_, &withBest_}) m->resize(n2);
    reset();
  }

  std::vector<std::int64_t> run() {
    stages();
    return mates();
  }

  // Entry v: the vertex matched to v, or -1.
  std::vector<std::int64_t> mates() const {
    std::vector<std::int64_t> result(n_, -1);
    for (int v = 0; v < n_; ++v)
      if (mate_[v] >= 0) result[v] = g_.endpoint(mate_[v]);
    return result;
  }

  // ----- Incremental use (PairGraph): change weights, remove vertices, then solve() again. -----
  // After a first solve the matching and its duals are kept; a change frees only the vertices whose
  // edges it makes infeasible or whose matched or blossom edges it touches, and the next solve repairs
  // from there instead of starting over. Only maximum-cardinality matchings are kept this way.

  // Sets the weight of the edge between `subject` and `other`; when the change needs it, `subject`
  // is the vertex set free.
  void setWeight(int subject, int other, const W& weight) {
    if (!g_.active(subject) || !g_.active(other)) return;
    const int k = g_.slot(subject, other);
    const W v = g_.stored(weight);
    if (solved_ && !freed_[subject]) {
      if (!g_.shown(k)) {
        // Neither matched nor in a blossom: a heavier edge is only checked against the duals.
        if (v < g_.negWeight2(k)) notePrice(subject);
      } else {
        const bool matched = mate_[subject] >= 0 && mate_[subject] / 2 == k;
        const bool inside = inblossom_[subject] >= n_ && inblossom_[subject] == inblossom_[other];
        if (v < g_.negWeight2(k) || matched || inside) markFree(subject);
      }
    }
    g_.setStored(k, v);
  }

  void removeVertex(int v) {
    if (solved_) markFree(v);
    g_.deactivate(v);
  }

  // The matching of the present edges among the active vertices. A change that frees a large part of
  // them is solved afresh: each freed vertex above the level searches alone, and when a bracket's weights
  // are all raised those searches together cost several solutions from scratch.
  void solve() {
    if (!solved_ || !maxCardinality_ || 10 * static_cast<int>(freeList_.size()) >= 3 * activeCount()) {
      restart();
      return;
    }
    repair();
    completeOnHidden();
    if (!dualsHaveRoom()) restart();
  }

  int mateOf(int v) const { return mate_[v] < 0 ? -1 : g_.endpoint(mate_[v]); }

 private:
  [[gnu::always_inline]] void slackInto(W& out, int k) const {
    sum3(out, dualvar_[g_.endpoint(2 * k)], dualvar_[g_.endpoint(2 * k + 1)], g_.negWeight2(k));
  }
  W slack(int k) const {
    W s;
    slackInto(s, k);
    return s;
  }

  // The slack of bestedge of x, kept until the duals change: the scans compare against it edge after edge.
  // The edge's ends are kept with it: working them out of a pair slot costs a square root.
  const W& bestSlack(int x) {
    const int k = bestedge_[x];
    if (cacheEdge_[x] != k) {
      cacheEdge_[x] = k;
      cacheEnds_[x] = {g_.endpoint(2 * k), g_.endpoint(2 * k + 1)};
      cacheEpoch_[x] = -1;
    }
    if (cacheEpoch_[x] != epoch_) {
      sum3(cacheSlack_[x], dualvar_[cacheEnds_[x].first], dualvar_[cacheEnds_[x].second], g_.negWeight2(k));
      cacheEpoch_[x] = epoch_;
    }
    return cacheSlack_[x];
  }
  // Edge k joins a and b.
  void setBest(int x, int k, int a, int b, const W& kslack) {
    bestedge_[x] = k;
    cacheEnds_[x] = {a, b};
    withBest_.add(x);
    cacheSlack_[x] = kslack;
    cacheEpoch_[x] = epoch_;
    cacheEdge_[x] = k;
  }

  void noteLabelled(int b) {
    if (b >= n_) labelledBlossoms_.add(b);
  }

  void allow(int k) {
    if (allowedge_[k]) return;
    allowedge_[k] = 1;
    allowed_.push_back(k);
  }

  template <class F>
  void forLeaves(int b, F&& f) const {
    if (b < n_) {
      f(b);
      return;
    }
    for (int c : blossomchilds_[b]) forLeaves(c, f);
  }

  static constexpr bool kFixed = kFixedWidth<W>;

  // The slack of edge k, whose ends are a and b, rounded down to its top limbs, up to 2 below the true
  // value of those limbs.
  __int128 topSlack(int k, int a, int b) const {
    if constexpr (kFixed) {
      return dualvar_[a].top() + dualvar_[b].top() + g_.negWeight2(k).top();
    } else {
      (void)k, (void)a, (void)b;
      return 0;
    }
  }

  void reset() {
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
      blossombestedges_[b].clear();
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
  }

  void restart() {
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

  // ----- Solving on part of a dense graph -----
  //
  // Stage after stage, a search scans every pair of its S-vertices: n^3 over a dense graph, where most
  // pairs are far from tight. The first solution is found on a few edges of each vertex (the others
  // hidden); then every hidden edge that the duals leave infeasible is shown and the matching repaired,
  // until none is left. The duals are then feasible on every pair (a blossom's dual only adds to the
  // slacks checked), the matched and blossom edges tight and the free vertices at the least dual, which
  // makes the matching one of greatest weight among those of its size on the whole graph. Each later
  // solution does the same after its repair, checking only the hidden edges of the vertices whose dual
  // went down or whose hidden edge got heavier: no other slack can have gone below zero. With two free
  // vertices or more, or after kSparseRounds rounds, the whole graph is shown from there on.

  static constexpr bool kRestrictable = requires(G & g) { g.showAll(); };
  static constexpr int kSparseKeep = 16, kSparseRounds = 6;

  void solveSparse() {
    toPrice_.assign(n_, 0);
    priceList_.clear();
    g_.restrict(candidateEdges(kSparseKeep));
    stages();
    solved_ = true;
    for (int v = 0; v < n_; ++v) notePrice(v);
    completeOnHidden();
  }

  void completeOnHidden() {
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

  void notePrice(int v) {
    if constexpr (kRestrictable) {
      if (!g_.restricted() || toPrice_[v]) return;
      toPrice_[v] = 1;
      priceList_.push_back(v);
    }
  }

  void showAll() {
    g_.showAll();
    for (int v : priceList_) toPrice_[v] = 0;
    priceList_.clear();
  }

  // Each edge shown needs one end freed: the end with more such edges, so that fewer are.
  void showAndFree(const std::vector<int>& edges) {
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

  // Lists of neighbours (both ways, in increasing order): every vertex's `keep` heaviest edges, and its
  // `keep` nearest neighbours on each side. The pairers' weights fall into few classes, a few players
  // holding the heaviest edges of all: the nearest neighbours make a band in which a matching of the
  // largest size is found at once.
  std::vector<std::vector<int>> candidateEdges(int keep) const {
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

  // The hidden edges of the vertices noted since the last check whose slack is negative, blossom duals
  // left out (those only raise it).
  std::vector<int> infeasibleHidden() {
    std::vector<int> out;
    std::sort(priceList_.begin(), priceList_.end());
    W s;
    for (int v : priceList_) {
      if (!g_.active(v)) continue;
      g_.forHidden(
          v,
          [&](int k, int j) {
            if (fastTop_) {
              const __int128 top = topSlack(k, v, j);
              if (top >= 1) return;
              if (top <= -3) {
                out.push_back(k);
                return;
              }
            }
            sum3(s, dualvar_[v], dualvar_[j], g_.negWeight2(k));
            if (signOf(s) < 0) out.push_back(k);
          },
          toPrice_);  // pairs of two noted vertices are checked from the earlier one's side
    }
    for (int v : priceList_) toPrice_[v] = 0;
    priceList_.clear();
    return out;
  }

  int activeCount() const {
    int active = 0;
    for (int v = 0; v < n_; ++v) active += g_.active(v) ? 1 : 0;
    return active;
  }

  int freeCount() const {
    int free = 0;
    for (int v = 0; v < n_; ++v)
      if (g_.active(v) && mate_[v] == -1) ++free;
    return free;
  }

  // With one vertex left free there is no path left to augment along: a search would only lower the
  // duals of all it reaches, which makes more hidden edges infeasible.
  void stages() {
    for (int stage = 0; stage < n_; ++stage) {
      if (maxCardinality_ && freeCount() < 2) break;
      if (!runStage(-1)) break;
      expandZeroSBlossoms();
    }
  }

  void expandZeroSBlossoms() {
    for (int b = n_; b < 2 * n_; ++b) {
      if (blossomparent_[b] == -1 && blossombase_[b] >= 0 && label_[b] == 1 && signOf(dualvar_[b]) == 0)
        expandBlossom(b, true);
    }
  }

  // ----- Repair after changes -----
  //
  // Kept between solutions: every slack (blossom duals counted) is >= 0, matched and blossom edges
  // are tight, every free vertex has the same dual `level_` and no vertex has less. Freeing a vertex
  // dissolves the blossoms around it (their dual moves onto their vertices, which loosens only edges
  // leaving them: the one matched there is given up), and seats its dual just high enough for its
  // edges. Each free vertex above the level then searches alone until it augments, or until some
  // vertex of its tree comes down to the level: the tree path to that vertex is flipped, which leaves
  // that vertex free at the level. Ordinary stages then restore the largest cardinality.

  void markFree(int v) {
    if (freed_[v]) return;
    freed_[v] = 1;
    freeList_.push_back(v);
  }

  void repair() {
    ++epoch_;
    level_ = freeLevel();
    for (int v : freeList_) freeVertex(v);
    for (int v : freeList_) {
      if (g_.active(v)) seatDual(v);
      freed_[v] = 0;
    }
    freeList_.clear();
    for (int r = 0; r < n_; ++r) {
      if (g_.active(r) && mate_[r] == -1 && level_ < dualvar_[r]) {
        runStage(r);
        expandZeroSBlossoms();
      }
    }
    if (freeCount() >= 2) stages();
  }

  // The dual of the free vertices; with none, the least dual (any value up to it will do).
  W freeLevel() const {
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

  void freeVertex(int v) {
    while (inblossom_[v] != v) dissolve(inblossom_[v]);
    if (mate_[v] >= 0) {
      mate_[g_.endpoint(mate_[v])] = -1;
      mate_[v] = -1;
    }
  }

  // Turns top-level blossom b into its children.
  void dissolve(int b) {
    const W z = dualvar_[b];
    if (signOf(z) != 0) {
      forLeaves(b, [&](int leaf) { dualvar_[leaf] += z; });
      const int base = blossombase_[b];
      if (mate_[base] >= 0) {
        mate_[g_.endpoint(mate_[base])] = -1;
        mate_[base] = -1;
      }
    }
    dualvar_[b] = W(0);
    expandBlossom(b, true);
  }

  // The least dual that leaves every edge of v feasible, and not below the level; edges to vertices
  // still to be seated are checked when those are.
  void seatDual(int v) {
    W need = level_, lower;
    g_.forNeighbours(v, [&](int p, int j) {
      if (freed_[j]) return false;
      lower = W(0) - dualvar_[j] - g_.negWeight2(p / 2);
      if (need < lower) need = lower;
      return false;
    });
    dualvar_[v] = need;
    notePrice(v);
  }

  // Whether the duals can move as far again as one solution moves them without leaving W.
  bool dualsHaveRoom() const {
    if constexpr (kFixed) {
      const int limit = g_.valueBits() + static_cast<int>(std::bit_width(static_cast<unsigned>(n_))) + 4;
      for (const W& d : dualvar_)
        if (d.bitLength() > limit) return false;
    }
    return true;
  }

  // One stage, from every free vertex or (root >= 0) from that one alone: true when it augmented.
  bool runStage(int root) {
    std::fill(label_.begin(), label_.end(), 0);
    std::fill(labelend_.begin(), labelend_.end(), -1);
    std::fill(bestedge_.begin(), bestedge_.end(), -1);
    for (int b = n_; b < 2 * n_; ++b) {
      hasBestedges_[b] = 0;
      blossombestedges_[b].clear();
    }
    for (int k : allowed_) allowedge_[k] = 0;
    allowed_.clear();
    queue_.clear();
    reached_.clear();
    labelledBlossoms_.clear();
    withBest_.clear();
    if (root >= 0) {
      assignLabel(root, 1, -1);
    } else {
      for (int v = 0; v < n_; ++v)
        if (g_.active(v) && mate_[v] == -1 && label_[inblossom_[v]] == 0) assignLabel(v, 1, -1);
    }

    for (;;) {
      while (!queue_.empty()) {
        const int v = queue_.back();
        queue_.pop_back();
        if (scanVertex(v)) return true;
      }
      if (!applyDelta(root >= 0)) return false;
    }
  }

  // Scans the edges of S-vertex v; true when it augmented.
  bool scanVertex(int v) {
    // An edge inside v's blossom, or to a vertex already reached inside a T-blossom, acts on nothing
    // (allowed or not): its weight is not read.
    auto acts = [&](int w) {
      const int bw = inblossom_[w];
      return bw != inblossom_[v] && (label_[bw] != 2 || label_[w] == 0);
    };
    return g_.forNeighboursIf(
        v, acts, [&](int p, int w) { return scanEdge(v, p, w); }, allowedge_.data());
  }

  // One edge of S-vertex v, p its far endpoint and w that vertex; true when it augmented.
  bool scanEdge(int v, int p, int w) {
    const int k = p / 2;
    if (inblossom_[v] == inblossom_[w]) return false;
    // An edge to a vertex already reached inside a T-blossom acts on nothing now, and its slack stays
    // the same (S side -delta, T side +delta) until that vertex turns S and scans it itself.
    if (!allowedge_[k] && label_[inblossom_[w]] == 2 && label_[w] != 0) return false;
    // The exact slack is computed only when the top limbs cannot decide.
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
    if (!allowedge_[k]) {
      bool tight;
      if (fastTop_) {
        top = topSlack(k, v, w);
        tight = top >= 1 ? false : top <= -3 ? true : signOf(exactSlack()) <= 0;
      } else {
        tight = signOf(exactSlack()) <= 0;
      }
      if (tight) allow(k);
    }
    // Whether the slack of k is strictly below the recorded best slack of x.
    auto below = [&](int x) {
      const W& best = bestSlack(x);
      if (fastTop_) {
        if constexpr (kFixed) {
          const __int128 bt = best.top();
          if (top > bt) return false;
          if (top + 2 < bt) return true;
        }
      }
      return exactSlack() < best;
    };
    if (allowedge_[k]) {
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
      }
    } else if (label_[inblossom_[w]] == 1) {
      const int b = inblossom_[v];
      if (bestedge_[b] == -1 || below(b)) setBest(b, k, v, w, exactSlack());
    } else if (label_[w] == 0) {
      if (bestedge_[w] == -1 || below(w)) setBest(w, k, v, w, exactSlack());
    }
    return false;
  }

  void assignLabel(int w, int t, int p) {
    const int b = inblossom_[w];
    label_[w] = label_[b] = t;
    labelend_[w] = labelend_[b] = p;
    bestedge_[w] = bestedge_[b] = -1;
    noteLabelled(b);
    if (t == 1) {
      forLeaves(b, [&](int leaf) {
        queue_.push_back(leaf);
        reached_.add(leaf);
      });
    } else if (t == 2) {
      forLeaves(b, [&](int leaf) { reached_.add(leaf); });
      const int base = blossombase_[b];
      assignLabel(g_.endpoint(mate_[base]), 1, mate_[base] ^ 1);
    }
  }

  int traceAlternatingPaths(int v, int w) {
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

  void makeBlossom(int base, int k) {
    int v = g_.endpoint(2 * k), w = g_.endpoint(2 * k + 1);
    const int bb = inblossom_[base];
    int bv = inblossom_[v], bw = inblossom_[w];
    const int b = unusedblossoms_.back();
    unusedblossoms_.pop_back();
    blossombase_[b] = base;
    blossomparent_[b] = -1;
    blossomparent_[bb] = b;
    std::vector<int> path, endps;
    while (bv != bb) {
      blossomparent_[bv] = b;
      path.push_back(bv);
      endps.push_back(labelend_[bv]);
      v = g_.endpoint(labelend_[bv]);
      bv = inblossom_[v];
    }
    path.push_back(bb);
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
    labelend_[b] = labelend_[bb];
    dualvar_[b] = W(0);
    forLeaves(b, [&](int leaf) {
      if (label_[inblossom_[leaf]] == 2) queue_.push_back(leaf);
      inblossom_[leaf] = b;
    });

    // Least-slack edges from the new blossom to each neighbouring S-blossom.
    std::vector<int> touched;
    // bestSlackTo_[bj] holds the slack of bestedgeto_[bj]; the top limbs settle most comparisons.
    W kslack;
    // Edge kk from `near` (inside the new blossom) to `far`.
    auto considerFrom = [&](int kk, int near, int far) {
      const int bj = inblossom_[far];
      if (bj == b || label_[bj] != 1) return;
      if (bestedgeto_[bj] != -1) {
        if constexpr (kFixed) {
          if (fastTop_ && topSlack(kk, near, far) > bestSlackTo_[bj].top()) return;
        }
        sum3(kslack, dualvar_[near], dualvar_[far], g_.negWeight2(kk));
        if (!(kslack < bestSlackTo_[bj])) return;
      } else {
        sum3(kslack, dualvar_[near], dualvar_[far], g_.negWeight2(kk));
        touched.push_back(bj);
      }
      bestedgeto_[bj] = kk;
      bestSlackTo_[bj] = kslack;
    };
    auto consider = [&](int kk) {
      int j = g_.endpoint(2 * kk + 1), i = g_.endpoint(2 * kk);
      if (inblossom_[j] == b) std::swap(i, j);
      considerFrom(kk, i, j);
    };
    for (int sub : blossomchilds_[b]) {
      if (hasBestedges_[sub]) {
        for (int kk : blossombestedges_[sub]) consider(kk);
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
      blossombestedges_[sub].clear();
      bestedge_[sub] = -1;
    }
    std::sort(touched.begin(), touched.end());
    std::vector<int>& best = blossombestedges_[b];
    best.clear();
    int least = -1;  // index into best
    for (std::size_t t = 0; t < touched.size(); ++t) {
      const int bj = touched[t];
      best.push_back(bestedgeto_[bj]);
      if (least == -1 || bestSlackTo_[bj] < bestSlackTo_[touched[least]]) least = static_cast<int>(t);
      bestedgeto_[bj] = -1;
    }
    hasBestedges_[b] = 1;
    bestedge_[b] = least == -1 ? -1 : best[least];
    if (least != -1) withBest_.add(b);
  }

  void expandBlossom(int b, bool endstage) {
    const std::vector<int>& childs = blossomchilds_[b];
    for (int s : childs) {
      blossomparent_[s] = -1;
      if (s < n_) {
        inblossom_[s] = s;
      } else if (endstage && signOf(dualvar_[s]) == 0) {
        expandBlossom(s, endstage);
      } else {
        forLeaves(s, [&](int leaf) { inblossom_[leaf] = s; });
      }
    }
    if (!endstage && label_[b] == 2) relabelExpandedT(b, childs);
    label_[b] = labelend_[b] = -1;
    blossomchilds_[b].clear();
    blossomendps_[b].clear();
    blossombestedges_[b].clear();
    hasBestedges_[b] = 0;
    blossombase_[b] = -1;
    bestedge_[b] = -1;
    unusedblossoms_.push_back(b);
  }

  void relabelExpandedT(int b, const std::vector<int>& childs) {
    const std::vector<int>& endps = blossomendps_[b];
    const int len = static_cast<int>(childs.size());
    const int entrychild = inblossom_[g_.endpoint(labelend_[b] ^ 1)];
    int j = static_cast<int>(std::find(childs.begin(), childs.end(), entrychild) - childs.begin());
    int jstep, endptrick;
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
    int bv = childs[modLen(j, len)];
    label_[g_.endpoint(p ^ 1)] = label_[bv] = 2;
    noteLabelled(bv);
    labelend_[g_.endpoint(p ^ 1)] = labelend_[bv] = p;
    bestedge_[bv] = -1;
    j += jstep;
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

  void augmentBlossom(int b, int v) {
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
      const int p = endps[modLen(j - endptrick, len)] ^ endptrick;
      if (t >= n_) augmentBlossom(t, g_.endpoint(p));
      j += jstep;
      t = childs[modLen(j, len)];
      if (t >= n_) augmentBlossom(t, g_.endpoint(p ^ 1));
      mate_[g_.endpoint(p)] = p ^ 1;
      mate_[g_.endpoint(p ^ 1)] = p;
    }
    std::rotate(childs.begin(), childs.begin() + i, childs.end());
    std::rotate(endps.begin(), endps.begin() + i, endps.end());
    blossombase_[b] = blossombase_[childs[0]];
  }

  void augmentAlongPath(int k) {
    matchUpToRoot(g_.endpoint(2 * k), 2 * k + 1);
    matchUpToRoot(g_.endpoint(2 * k + 1), 2 * k);
  }

  // Matches S-vertex s through endpoint p (none: -1) and flips the tree path from s to its root.
  void matchUpToRoot(int s, int p) {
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

  // Computes delta, updates the duals and acts on it; false when the search ends.
  bool applyDelta(bool singleRoot) {
    int deltatype = -1, deltaedge = -1, deltablossom = -1, lowest = -1;
    W delta{};
    if (singleRoot) {
      // The tree's S-vertex nearest the level of the free vertices.
      deltatype = 1;
      reached_.forEach(0, n_, [&](int v) {
        if (label_[inblossom_[v]] != 1) return;
        W d = dualvar_[v] - level_;
        if (lowest == -1 || d < delta) {
          delta = d;
          lowest = v;
        }
      });
    } else if (!maxCardinality_) {
      deltatype = 1;
      delta = dualvar_[0];
      for (int v = 1; v < n_; ++v)
        if (dualvar_[v] < delta) delta = dualvar_[v];
    }
    withBest_.forEach(0, n_, [&](int v) {
      if (label_[inblossom_[v]] == 0 && bestedge_[v] != -1) {
        const W& d = bestSlack(v);
        if (deltatype == -1 || d < delta) {
          delta = d;
          deltatype = 2;
          deltaedge = bestedge_[v];
        }
      }
    });
    withBest_.forEach(0, 2 * n_, [&](int b) {
      if (blossomparent_[b] == -1 && label_[b] == 1 && bestedge_[b] != -1) {
        W d = bestSlack(b) >> 1;
        if (deltatype == -1 || d < delta) {
          delta = d;
          deltatype = 3;
          deltaedge = bestedge_[b];
        }
      }
    });
    labelledBlossoms_.forEach(n_, 2 * n_, [&](int b) {
      if (blossombase_[b] >= 0 && blossomparent_[b] == -1 && label_[b] == 2 &&
          (deltatype == -1 || dualvar_[b] < delta)) {
        delta = dualvar_[b];
        deltatype = 4;
        deltablossom = b;
      }
    });
    if (deltatype == -1) return false;
    ++epoch_;

    reached_.forEach(0, n_, [&](int v) {
      const int l = label_[inblossom_[v]];
      if (l == 1) {
        dualvar_[v] -= delta;
        notePrice(v);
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
    switch (deltatype) {
      case 1:
        if (singleRoot) matchUpToRoot(lowest, -1);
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

  G g_;
  bool maxCardinality_;
  int n_ = 0;
  std::vector<int> mate_, label_, labelend_, inblossom_, blossomparent_, blossombase_, bestedge_;
  std::vector<std::vector<int>> blossomchilds_, blossomendps_, blossombestedges_;
  std::vector<char> hasBestedges_, allowedge_;
  std::vector<int> allowed_;  // the edges allowedge_ marks, so that a stage clears only those
  // Met during the current stage: the vertices labelled (as leaves of their blossoms), the blossoms
  // labelled, and the vertices and blossoms given a best edge. Each holds all those that a step between
  // scans acts on.
  Met reached_, labelledBlossoms_, withBest_;
  std::vector<W> bestSlackTo_;
  std::vector<int> unusedblossoms_;
  LineVector<W> dualvar_;
  std::vector<int> queue_, pathBuf_, bestedgeto_;
  // Slack of each bestedge, valid while epoch_ (bumped at every dual update) is unchanged.
  std::vector<W> cacheSlack_;
  std::vector<int> cacheEpoch_, cacheEdge_;
  std::vector<std::pair<int, int>> cacheEnds_;
  int epoch_ = 0;
  bool fastTop_ = false;
  // Incremental use.
  bool solved_ = false;
  W level_{};
  std::vector<char> freed_;
  std::vector<int> freeList_;
  // Solving on part of the graph: the vertices whose hidden edges are to be checked.
  std::vector<char> toPrice_;
  std::vector<int> priceList_;
};

}  // namespace detail

// The matching of an edge list whose weights are of type W. Entry v of the result is the mate of
// vertex v, or -1.
template <class W>
std::vector<std::int64_t> maxWeightMatchingOf(std::span<const WeightedEdge<W>> edges, bool maxCardinality) {
  if (edges.empty()) return {};
  return detail::Matcher<W>(detail::EdgeListGraph<W>(edges), maxCardinality).run();
}

// A maximum-cardinality matching of greatest weight on a complete vertex set whose weights change
// between solutions (absent edges: weight <= 0); each solve() after the first repairs the previous one.
template <class W>
using PairMatching = detail::Matcher<W, detail::PairGraph<W>>;

}  // namespace matchloom::blossom
