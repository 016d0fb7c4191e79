#pragma once
// Edmonds' maximum-weight matching in its primal-dual form, written once for every weight type and
// graph form: the 64-bit entry point runs it on Checked64, the wide one on FixedInt<N> (or an
// unbounded integer beyond the widest fixed size). Scan orders and tie-breaks decide among matchings
// of equal weight, and the pairings built on them, so every loop below keeps its order.
//
// A weight type needs: construction from int64, + - += -=, >> 1, comparisons, sign().
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "algorithm/blossom/graphs.h"
#include "algorithm/blossom/met.h"
#include "algorithm/blossom/weight_ops.h"

namespace matchloom::blossom {

namespace detail {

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
    allowedge_.assign(g_.edgeSlots());
    allowedAt_.assign(n_, 0);
    bestedgeto_.assign(n2, Ends{-1, 0, 0});
    bestSlackTo_.assign(n2, W(0));
    cache_.assign(n2, BestCache{});
    for (Met* m : {&reached_, &labelledBlossoms_, &withBest_}) m->resize(n2);
    root_.assign(n_, -1);
    members_.resize(n_);
    lent_.resize(n_);
    requeued_.assign(n_, 0);
    unsure_.assign(n_, 0);
    scans_.assign(n_, 0);
    clearedIn_.assign(n_, -1);
    if constexpr (kBlocks) {
      blocks_.resize(g_.blockCount());
      allowLo_.assign(n_, 0);
      allowHi_.assign(n_, 0);
    }
    if constexpr (kFloors) {
      floors_.resize(n_);
      lowTop_.assign(n_, kNoTop);
      low_.resize(n_);
      hasLow_.assign(n_, 0);
      certified_.assign(n_, 0);
      heavier_.assign(n_, 0);
      last_.resize(n_);
    }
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
  void setWeight(int subject, int other, const W& weight);

  void removeVertex(int v);

  // Removes a and b when a matching of greatest weight pairs them with their mates matched together, and
  // that exchange keeps every blossom standing: no search is needed. False, with nothing changed, when
  // it does not hold.
  bool removeByExchange(int a, int b);

  // Whether no matching of greatest weight can pair a and b, as the duals of the last solution show by
  // leaving their pair loose. Known only while nothing but removals changed since: false otherwise.
  bool loosePair(int a, int b) const;

  // Raises the dual of v as far as a weight `by` heavier on each of its edges would need: every edge of it
  // stays feasible, and its matched edge stays tight when its weight is raised by as much.
  void raiseDual(int v, const W& by);

  // The matching of the present edges among the active vertices. A change that frees a large part of
  // them is solved afresh: each freed vertex above the level searches alone, and when a bracket's weights
  // are all raised those searches together cost several solutions from scratch.
  void solve();

  int mateOf(int v) const { return mate_[v] < 0 ? -1 : g_.endpoint(mate_[v]); }

  // Whether every blossom is an odd cycle of its children, joined by tight edges whose ends lie in the
  // children they are listed for, and matched in turn from its base child on.
  bool wellFormed() const;
  // Whether every present pair of active vertices has no slack below zero, the duals of the blossoms
  // around both counted, and every matched pair none: the duals prove the matching of greatest weight.
  bool dualsFeasible() const;

 private:
  [[gnu::always_inline]] void slackInto(W& out, int k) const {
    sum3(out, dualvar_[g_.endpoint(2 * k)], dualvar_[g_.endpoint(2 * k + 1)], g_.negWeight2(k));
  }
  // Whether edge k, joining x and y, is tight with `around` (twice the blossom duals that hold both).
  bool tightWith(int k, int x, int y, const W& around) const {
    W s;
    sum3(s, dualvar_[x], dualvar_[y], g_.negWeight2(k));
    s += around;
    return signOf(s) == 0;
  }
  // The end of edge k at vertex v.
  int endAt(int k, int v) const { return g_.endpoint(2 * k) == v ? 2 * k : 2 * k + 1; }
  W slack(int k) const {
    W s;
    slackInto(s, k);
    return s;
  }

  // The slack of bestedge of x, kept until the duals change: the scans compare against it edge after edge.
  // The edge's ends are kept with it: working them out of a pair slot costs a square root.
  const W& bestSlack(int x) {
    const int k = bestedge_[x];
    BestCache& c = cache_[x];
    if (c.edge != k) {
      c.edge = k;
      c.a = g_.endpoint(2 * k);
      c.b = g_.endpoint(2 * k + 1);
      c.epoch = -1;
    }
    if (c.epoch != epoch_) {
      sum3(c.slack, dualvar_[c.a], dualvar_[c.b], g_.negWeight2(k));
      c.epoch = epoch_;
    }
    return c.slack;
  }
  // Edge k joins a and b.
  void setBest(int x, int k, int a, int b, const W& kslack) {
    bestedge_[x] = k;
    withBest_.add(x);
    cache_[x] = BestCache{kslack, k, epoch_, a, b};
    if (x < n_) noteReach(x, kslack);
  }

  void noteLabelled(int b) {
    if (b >= n_) labelledBlossoms_.add(b);
  }

  void allow(int k) { allow(k, g_.endpoint(2 * k), g_.endpoint(2 * k + 1)); }
  // Edge k joins a and b.
  void allow(int k, int a, int b) {
    if (allowedge_[k]) return;
    allowedge_.set(k);
    allowed_.push_back({k, a, b});
    for (int x : {a, b}) {
      if constexpr (kBlocks) {
        const int other = x == a ? b : a;
        allowLo_[x] = allowedAt_[x] ? std::min(allowLo_[x], other) : other;
        allowHi_[x] = allowedAt_[x] ? std::max(allowHi_[x], other) : other;
      }
      if (allowedAt_[x]) continue;
      allowedAt_[x] = 1;
      allowedEnds_.push_back(x);
    }
  }
  // Few edges are allowed in a stage: an edge with an end that has none is not, and then its bit, far out
  // in a table over every pair, is not read.
  bool isAllowed(int k, int a, int b) const { return allowedAt_[a] && allowedAt_[b] && allowedge_[k]; }

  template <class F>
  void forLeaves(int b, F&& f) const {
    if (b < n_) {
      f(b);
      return;
    }
    for (int c : blossomchilds_[b]) forLeaves(c, f);
  }

  static constexpr bool kFixed = kFixedWidth<W>;

  // The slack of edge k, whose ends are a and b, rounded down to its top limbs, up to kTopBelow below the
  // true value of those limbs.
  static constexpr int kTopBelow = 2 + G::kTopBelow;
  [[gnu::always_inline]] __int128 topSlack(int k, int a, int b) const {
    if constexpr (kFixed) {
      return dualvar_[a].top() + dualvar_[b].top() + g_.negWeight2Top(k);
    } else {
      (void)k, (void)a, (void)b;
      return 0;
    }
  }

  void reset();

  void restart();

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

  void solveSparse();

  void completeOnHidden();

  void notePrice(int v);

  void showAll();

  // Each edge shown needs one end freed: the end with more such edges, so that fewer are.
  void showAndFree(const std::vector<int>& edges);

  // Lists of neighbours (both ways, in increasing order): every vertex's `keep` heaviest edges, and its
  // `keep` nearest neighbours on each side. The pairers' weights fall into few classes, a few players
  // holding the heaviest edges of all: the nearest neighbours make a band in which a matching of the
  // largest size is found at once.
  std::vector<std::vector<int>> candidateEdges(int keep) const;

  // The hidden edges of the vertices noted since the last check whose slack is negative. The dual of a
  // top-level blossom holding both ends counts: an odd score group makes a large blossom whose dual keeps
  // most of its inner pairs feasible, and each one shown would take that blossom apart. Pairs that only
  // the duals of the blossoms nested inside keep feasible, when nothing else is found, prove the matching
  // as it stands: they are shown and nothing is repaired (left hidden, their rows would be read again at
  // every check). Found beside infeasible pairs, they are freed with them: a nest left standing through
  // that repair is scanned whole by each search that labels it.
  std::vector<int> infeasibleHidden();
  // Whether a pair inside v's top-level blossom is feasible by that blossom's dual: `slack` is its
  // vertex duals' part.
  bool feasibleInside(int v, W& slack) const;
  // Whether the pair of v and j inside one top-level blossom is feasible with the dual of every blossom
  // around both counted; `slack` counts their duals and the top-level blossom's.
  bool feasibleNested(int v, int j, const W& slack);
  // For one check, laid out when a pair first needs it: each vertex's place in the leaf order of its
  // top-level blossom, the places each blossom spans, and twice the duals of each blossom and of those
  // around it.
  struct Nests {
    std::vector<int> at, lo, hi;
    std::vector<W> around;
    bool ready = false;
  };
  void layOutNests();

  // A row checked in full keeps a floor under its hidden slacks: the least of them, from which its own
  // dual's move since and the most any other dual can have come down since (fall_, the sum of every
  // lowering's largest step) are taken. While that stays above zero no slack of the row can be negative,
  // and the row is not read again. A hidden edge made heavier drops the floors of both its ends, and an
  // expanded blossom those of its vertices: their pairs inside it were left out.
  static constexpr bool kFloors = kRestrictable && kFixed;
  bool floorHolds(int v) const;
  void dropFloor(int v) {
    if constexpr (kFloors) floors_[v].gen = -1;
  }
  // The heavier pair is read from v's row, which is then read in full.
  void noteHeavier(int v) {
    if constexpr (kFloors) heavier_[v] = 1;
  }
  void noteFall(const W& by) {
    if constexpr (kFloors) {
      if (g_.restricted()) fall_ += by;
    }
  }
  void dropFloors();

  // A row read in full at a check, or skipped there as below, has no hidden slack under zero after it:
  // what the check finds is shown. At the next check such a row is skipped again when nothing its slacks
  // count has come down since: its own dual, and for its pairs inside the top-level blossom that held it
  // then (whose vertices must all sit in one top-level blossom still) that blossom's dual.
  // A repair that takes a blossom apart and forms it again leaves most duals where they were, and the
  // floors, dropped at the expansion and worn down by every lowering in between, cannot see it.
  bool unchangedSinceLastCheck(int v) const;
  // Where the vertices of each top-level blossom of the last check are now.
  void followLastTops();
  void noteCheck(const std::vector<int>& certified);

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
  void stages();

  void expandZeroSBlossoms();

  // ----- Repair after changes -----
  //
  // Kept between solutions: every slack (blossom duals counted) is >= 0, matched and blossom edges
  // are tight, every free vertex has the same dual `level_` and no vertex has less. Freeing a vertex
  // dissolves the blossoms around it (their dual moves onto their vertices, which loosens only edges
  // leaving them: the one matched there is given up), and seats its dual just high enough for its
  // edges. Each free vertex above the level then searches alone until it augments, or until some
  // vertex of its tree comes down to the level: the tree path to that vertex is flipped, which leaves
  // that vertex free at the level. Ordinary stages then restore the largest cardinality.

  void markFree(int v);

  void repair();

  // The dual of the free vertices; with none, the least dual (any value up to it will do).
  W freeLevel() const;
  // Kept from before the first change that raises duals after a solution, when a blossom taken apart can
  // lift its free base above the others.
  void keepLevel() {
    if (levelKept_) return;
    level_ = freeLevel();
    levelKept_ = true;
  }

  void freeVertex(int v);

  void unmatch(int v);

  // Turns top-level blossom b into its children, its dual moved onto its vertices. That loosens the
  // matched edge at its base: the base is returned when it has one, else -1.
  int openBlossom(int b);
  // Opens top-level blossom b and gives up the edge it loosened.
  void dissolve(int b);
  // The same between solutions: the loosened edge is given up when the next solution starts, so that
  // the free vertices keep one level until then.
  void takeApart(int b);

  // Whether edge k, from `subject` to `other` inside one top-level blossom, may take the stored weight
  // `stored` with the blossoms standing: neither matched nor on a cycle of them, and still feasible with
  // the duals of every blossom around both ends. Such an edge is tight nowhere the blossoms need it.
  bool keepsBlossoms(int k, int subject, int other, const W& stored) const;
  // Removes matched v and its mate when they are the two outer children of a blossom of three whose
  // cycle above does not meet them: the rest of the blossom is its base child, which takes its dual on
  // top of its own, and the matching left is still of greatest weight with every blossom standing. False
  // when they are not.
  bool spliceOut(int v);
  // Blossom b, left with its base child alone, gives way to it: that child takes b's place, number and
  // dual on top of its own.
  void collapse(int b);
  // In blossom of three b, outer child `gone` gives way to leaf `joining`, linked to b's base child by
  // edge end `fromBase` (on that child's side) and matched to the other outer child, whose end of that
  // edge is `atStaying`.
  void replaceOuter(int b, int gone, int joining, int fromBase, int atStaying);
  // The end, inside `child`, of a tight edge from v to one of its vertices (blossom duals `around` v and
  // `child` counted), or -1.
  int tightEdgeInto(int child, int v, const W& around) const;
  // A cycle edge of `blossom` (at `index` in its list) to end at `end` instead of a vertex removed.
  struct Twin {
    int blossom, index, end;
  };
  // Removing a and b by trading mates: the blossoms of three holding each pair (the inner one inside the
  // outer), the vertex of each pair that goes and the one kept, and the mates' edge.
  struct Exchange {
    int a = -1, b = -1, in = -1, out = -1, goneIn = -1, keptIn = -1, goneOut = -1, keptOut = -1, kmm = -1;
    W around{};          // twice the duals of the outer blossom and those around it
    bool upward = true;  // the inner survivor moves out, else the outer one moves in
    std::vector<Twin> twins;
  };
  // The two pairs' blossoms and roles, when both pairs are tight.
  bool planExchange(int a, int b, Exchange& e) const;
  // The twins the cycles around need, and which survivor moves; false when one has none.
  bool twinCycles(Exchange& e) const;
  // A twin for cycle edge i of blossom x among `survivors`, `sumZ` the duals counted there.
  bool twinFor(Exchange& e, int x, int i, const std::array<int, 2>& survivors, const W& sumZ) const;
  // The innermost blossom around both x and y, or -1 (or x itself, when x is y).
  int innermostAround(int x, int y) const;
  // Twice the duals of blossom b and of those around it: what a pair inside b counts in its slack.
  W dualsFrom(int b) const;
  // The blossom of three whose two outer children are leaf v and its mate, or -1.
  int pairBlossom(int v) const;
  // Whether the cycle of blossom b has an end at x or y.
  bool cycleMeets(int b, int x, int y) const;
  // No change since the last solution but the removal of vertices.
  bool settled() const;

  // The least dual that leaves every edge of v feasible, hidden ones included, and not below the level;
  // edges to vertices still to be seated are checked when those are.
  void seatDual(int v);

  // Whether the duals can move as far again as one solution moves them without leaving W.
  bool dualsHaveRoom() const;

  // One stage, from every free vertex or (root >= 0) from that one alone: true when it augmented.
  bool runStage(int root);

  // Scans the edges of S-vertex v; true when it augmented.
  bool scanVertex(int v);

  // One edge of S-vertex v, p its far endpoint and w that vertex; true when it augmented.
  bool scanEdge(int v, int p, int w);

  void assignLabel(int w, int t, int p);

  int traceAlternatingPaths(int v, int w);

  void makeBlossom(int base, int k);

  // Blossom `from`'s children, cycle, dual, labels and best edges, moved to the unused number `to`.
  void moveBlossom(int from, int to);

  void expandBlossom(int b, bool endstage);
  // Gives blossom number b back, its content cleared.
  void retire(int b);
  // Whether blossom b holds v (v itself counts).
  bool holds(int b, int v) const;

  void relabelExpandedT(int b, const std::vector<int>& childs);

  void augmentBlossom(int b, int v);

  void augmentAlongPath(int k);

  // Matches S-vertex s through endpoint p (none: -1) and flips the tree path from s to its root.
  void matchUpToRoot(int s, int p);

  // A search from one root: its S-vertex nearest the level of the free vertices, the first in id order
  // among equals. Every S-vertex is scanned once it is one and stays one until the search ends, and all
  // come down together: each is weighed once, when scanned.
  void noteLowest(int v) {
    if (lowest_ == -1 || dualvar_[v] < dualvar_[lowest_] || (v < lowest_ && dualvar_[v] == dualvar_[lowest_]))
      lowest_ = v;
  }

  // Computes delta, updates the duals and acts on it; false when the search ends.
  bool applyDelta(bool singleRoot);

  // ----- Trees kept from one augmentation to the next -----
  //
  // A search from every free vertex augments along a path between two trees; the others keep their
  // labels, blossoms and best edges, and the search goes on with them under the same duals. The two trees
  // joined lose their labels, and whatever pointed into them is worked out again: the best edges of the
  // vertices they leave unlabelled and of those whose best edge came from them, the best edges of the
  // S-blossoms whose best edge led into them, and the labels lent by them to vertices inside other trees'
  // T-blossoms. A tight edge from a remaining S-vertex into them has that vertex scanned again.

  // Whether taking the two trees joined apart costs less than growing every tree again: their edges are
  // scanned again, a new stage would scan those of every tree.
  bool keepsTrees() const;

  void dropJoinedTrees();

  // Works out again the best edges the trees dropped since the last dual update left wrong or missing,
  // before the next one needs them.
  void settleBestEdges();
  void markUnsure(int x) {
    if (unsure_[x]) return;
    unsure_[x] = 1;
    unsureList_.push_back(x);
  }

  // Clears the labels of x and of the blossoms around it.
  void unlabelUp(int x);

  // The least-slack edge from an S-vertex to unlabelled vertex x; a tight one queues its S end.
  void rescanFree(int x);
  // Late in a stage the trees dropped hold most of the field and the trees kept few S-vertices: a graph
  // that visits a vertex's neighbours among a sorted list of vertices, in its own order, is handed the
  // S-vertices (sLeaves_, gathered once per settling) instead of being walked whole for each vertex.
  static constexpr bool kAmong = requires(const G& g, const std::vector<int>& ids) {
    g.forNeighboursAmong(0, ids, [](int, int) { return false; });
  };
  std::vector<int> sLeaves_;
  // A graph whose pair weights fall off as the ends' numbers move apart is walked outward from x instead,
  // and left on each side once even the least S dual (sLeastDual_) leaves no slack at or below the best.
  static constexpr bool kOutward = requires(const G& g, const std::vector<int>& ids) {
    g.ranksInOrder();
    g.forNeighboursOutward(0, ids, [](int, int, const W&) { return false; });
  };
  W sLeastDual_{};
  void rescanFreeOutward(int x);

  // Such a graph, cut into blocks of vertices by number, lets an S-vertex's scan pass over a block none of
  // whose edges would act: none allowed, none tight, none below the best slack it would be compared
  // with. Each block keeps a floor under its vertices' duals, one under its S-vertices' duals, and a
  // ceiling ("reach") on best slack less own dual over its vertices neither S nor reached, which is
  // what an edge from v must stay under to better one of them. Every S end comes down by each step's
  // delta, so reach is kept plus the stage's fall so far and needs no update at a step. A vertex that
  // may lack a best edge opens its block: the next scan refused there works the block out again, as
  // does one refused after its best edges changed. The edges of a block passed still count as scanned:
  // which trees are kept after an augmentation is decided on those counts.
  static constexpr bool kBlocks = requires(const G& g, std::int64_t& c) {
    g.blockCount();
    g.forNeighboursPassing(
        0, [](int, const W&) { return false; }, [](int) { return true; }, [](int, int) { return false; }, c);
  };
  struct BlockBound {
    W floor{}, floorS{}, reach{};                       // floorS: under the duals of its S-vertices
    bool open = true, changed = true, reached = false;  // reached: reach counts a vertex
    bool hasS = false;
  };
  std::vector<BlockBound> blocks_;
  W stageFall_{};
  // Per vertex, the least and greatest other end of its allowed edges in the stage.
  std::vector<int> allowLo_, allowHi_;
  void resetBlocks();
  void workOutBlock(int block);
  // Whether S-vertex v's edges into `block` all act on nothing, w2 the least negWeight2 of them.
  bool passesBlock(int v, int block, const W& w2);
  // Vertex x given a best edge of that slack.
  void noteReach(int x, const W& slack) {
    if constexpr (kBlocks) {
      if (label_[inblossom_[x]] == 1) return;
      BlockBound& b = blocks_[x / G::kBlock];
      b.changed = true;
      if (!b.open) {
        const W key = slack - dualvar_[x] + stageFall_;
        if (!b.reached || b.reach < key) b.reach = key;
        b.reached = true;
      }
    }
  }
  // Vertex x just became S.
  void noteS(int x) {
    if constexpr (kBlocks) {
      BlockBound& b = blocks_[x / G::kBlock];
      if (!b.hasS || dualvar_[x] < b.floorS) b.floorS = dualvar_[x];
      b.hasS = true;
    }
  }
  // Vertex x may have no best edge.
  void openBlock(int x) {
    if constexpr (kBlocks) {
      BlockBound& b = blocks_[x / G::kBlock];
      b.open = b.changed = true;
    }
  }

  // The least-slack edge from top-level S-blossom b to another S-blossom.
  void rescanS(int b);

  G g_;
  bool maxCardinality_;
  int n_ = 0;
  std::vector<int> mate_, label_, labelend_, inblossom_, blossomparent_, blossombase_, bestedge_;
  // An edge with its ends: working them out of a pair slot costs a square root.
  struct Ends {
    int k, a, b;
  };
  std::vector<std::vector<int>> blossomchilds_, blossomendps_;
  // Each S-blossom's least-slack edges to the S-blossoms around it, its own end first.
  std::vector<std::vector<Ends>> blossombestedges_;
  std::vector<char> hasBestedges_;
  SlotBits allowedge_;
  // The edges allowedge_ marks, so that a stage clears only those.
  std::vector<Ends> allowed_;
  std::vector<Ends> tight_;       // found by rescanFreeOutward, queued in increasing order
  std::vector<char> allowedAt_;   // per vertex: an edge of it is allowed
  std::vector<int> allowedEnds_;  // the vertices allowedAt_ marks
  // Met during the current stage: the vertices labelled (as leaves of their blossoms), the blossoms
  // labelled, and the vertices and blossoms given a best edge. Each holds all those that a step between
  // scans acts on.
  Met reached_, labelledBlossoms_, withBest_;
  std::vector<W> bestSlackTo_;
  std::vector<int> unusedblossoms_;
  LineVector<W> dualvar_;
  std::vector<int> queue_, pathBuf_;
  std::vector<Ends> bestedgeto_;
  // The tree of each labelled vertex (its root), each tree's vertices and the vertices inside other trees'
  // T-blossoms it labelled, the roots of this stage and the two trees the last augmentation joined.
  std::vector<int> root_, roots_, dropped_, requeued_, requeuedList_;
  std::vector<std::vector<int>> members_, lent_;
  std::array<int, 2> joined_{-1, -1};
  // Edges scanned in the stage: by each tree, by all, by the trees dropped.
  std::vector<std::int64_t> scans_;
  std::int64_t stageScans_ = 0, droppedScans_ = 0;
  // Per blossom: the drop that last cleared its labels.
  std::vector<int> clearedIn_;
  int drops_ = 0;
  int lowest_ = -1;
  bool unsettled_ = false;
  std::vector<char> unsure_;
  std::vector<int> unsureList_;
  // Slack of each bestedge, valid while epoch_ (bumped at every dual update) is unchanged, with its edge
  // and ends: one record per vertex or blossom, so that a scan meets one cache line rather than four.
  struct BestCache {
    W slack{};
    int edge = -1, epoch = -1;
    int a = 0, b = 0;
  };
  std::vector<BestCache> cache_;
  int epoch_ = 0;
  bool fastTop_ = false;
  // Incremental use.
  bool solved_ = false;
  W level_{};
  bool levelKept_ = false;
  std::vector<int> raised_;  // by raiseDual since the last solution
  std::vector<char> freed_;
  std::vector<int> freeList_;
  // Solving on part of the graph: the vertices whose hidden edges are to be checked.
  std::vector<char> toPrice_;
  std::vector<int> priceList_;
  // Each row's floor (valid while gen == floorGen_; none: no hidden edge), with its dual and fall_ when
  // it was set. During a check, lowTop_ and low_ gather each noted row's least slack, from the top limbs
  // and exact: apart from the floors, since every pair met touches them.
  struct Floor {
    W floor{}, dual{}, fall{};
    int gen = -1;
    bool none = false;
  };
  static constexpr __int128 kNoTop = static_cast<__int128>(~static_cast<unsigned __int128>(0) >> 1);
  std::vector<__int128> lowTop_;
  std::vector<W> low_;
  std::vector<char> hasLow_;
  std::vector<Floor> floors_;
  W fall_{};
  int floorGen_ = 0;
  // Each vertex at the last check: its dual, its top-level blossom and twice that blossom's dual.
  struct AtCheck {
    W dual{}, top2{};
    int top = -1;
  };
  std::vector<AtCheck> last_;
  int checks_ = 0, lastGen_ = -1;
  std::vector<int> certified_;  // per vertex: the last check that certified its row
  std::vector<char> heavier_;   // a hidden pair of v made heavier since the last check, v its subject
  // During a check, for each top-level blossom of the last one: where its members are now (-1: apart).
  std::vector<int> nowTopOf_;
  Nests nests_;
};

}  // namespace detail

}  // namespace matchloom::blossom

#include "algorithm/blossom/matcher_blossoms.h"
#include "algorithm/blossom/matcher_repair.h"
#include "algorithm/blossom/matcher_search.h"
#include "algorithm/blossom/matcher_shown.h"
#include "algorithm/blossom/matcher_trees.h"

namespace matchloom::blossom {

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
