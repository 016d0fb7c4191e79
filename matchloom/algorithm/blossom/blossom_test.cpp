/*
 * Checks the matching entry points against each other and against simple references: mates written
 * out by hand, an exhaustive search and BigInt arithmetic. The same edges go through the 64-bit,
 * fixed-width, unbounded and dense forms, and the mates are compared entry by entry, since equal
 * total weight would hide a tie decided differently. The last tests check the number type and the
 * packed weight store by converting back to BigInt. The random generators have fixed seeds, so a
 * failing iteration comes back when the same build runs again.
 */
#include "algorithm/blossom/blossom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "algorithm/blossom/blossom_big.h"
#include "algorithm/blossom/checked64.h"
#include "algorithm/blossom/matcher.h"

namespace matchloom::blossom {
namespace {

using Result = std::vector<std::int64_t>;

// Runs the big-integer entry point on the same edges.
Result big(const std::vector<BlossomEdge>& edges, bool maxCard, int shift = 0) {
  std::vector<BigInt> weights;
  // A larger shift makes MaxWeightMatchingBig choose a wider type for the same matching problem.
  for (const auto& e : edges) weights.push_back(BigInt(e.Weight) << shift);
  std::vector<BigEdge> bigEdges;
  // The edges point into weights, so that vector must be complete first: a later push_back could
  // move its elements and leave the pointers dangling.
  for (std::size_t k = 0; k < edges.size(); ++k) bigEdges.push_back({edges[k].I, edges[k].J, &weights[k]});
  return MaxWeightMatchingBig(bigEdges, maxCard);
}

// One row of the table. want lists the exact mates, so where several matchings are equally good it
// also fixes which one is returned.
struct Case {
  const char* name;
  std::vector<BlossomEdge> edges;
  bool maxCard;
  Result want;
};

// The path 0-1-2-3 with weights 2, 5, 2 shows what maxCard changes: the middle edge alone weighs 5
// against 4 for the outer two, yet two pairs win once size counts first. The two 4-cycles hold the
// same edges in a different order and give different mates.
TEST(Blossom, DocumentedCases) {
  const std::vector<Case> cases = {
      {"empty", {}, false, {}},
      {"vertex without edge", {{1, 2, 1}}, false, {-1, 2, 1}},
      {"self-loop counts for n and maxweight", {{0, 0, 9}, {0, 1, 1}}, false, {1, 0}},
      {"self-loop alone", {{2, 2, 5}}, false, {-1, -1, -1}},
      {"zero weight tight at start", {{0, 1, 0}}, false, {1, 0}},
      {"kind 1 wins the tie", {{0, 1, 0}, {2, 3, 5}}, false, {-1, -1, 3, 2}},
      {"zero weight with cardinality", {{0, 1, 0}, {2, 3, 5}}, true, {1, 0, 3, 2}},
      {"negative weight", {{0, 1, -3}}, false, {-1, -1}},
      {"negative weight with cardinality", {{0, 1, -3}}, true, {1, 0}},
      {"path by weight", {{0, 1, 2}, {1, 2, 5}, {2, 3, 2}}, false, {-1, 2, 1, -1}},
      {"path by cardinality", {{0, 1, 2}, {1, 2, 5}, {2, 3, 2}}, true, {1, 0, 3, 2}},
      {"4-cycle in order", {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 0, 1}}, true, {1, 0, 3, 2}},
      {"4-cycle reordered", {{0, 1, 1}, {1, 2, 1}, {3, 0, 1}, {2, 3, 1}}, true, {3, 2, 1, 0}},
      {"triangle", {{0, 1, 1}, {0, 2, 1}, {1, 2, 1}}, true, {2, -1, 0}},
      {"blossom expanded by kind 4",
       {{1, 3, 3}, {1, 5, 2}, {3, 5, 3}, {5, 2, 1}, {0, 1, 1}},
       true,
       {1, 0, -1, 5, -1, 3}},
      {"repeated pair", {{0, 1, 1}, {0, 1, 1}}, false, {1, 0}},
      // Classic blossom cases: nested blossoms, relabelling of an expanded T-blossom, augmenting
      // through a blossom.
      {"create S-blossom and use it", {{1, 2, 8}, {1, 3, 9}, {2, 3, 10}, {3, 4, 7}}, false, {-1, 2, 1, 4, 3}},
      {"S-blossom relabel",
       {{1, 2, 8}, {1, 3, 9}, {2, 3, 10}, {3, 4, 7}, {1, 6, 5}, {4, 5, 6}},
       false,
       {-1, 6, 3, 2, 5, 4, 1}},
      {"nested S-blossom",
       {{1, 2, 9}, {1, 3, 9}, {2, 3, 10}, {2, 4, 8}, {3, 5, 8}, {4, 5, 10}, {5, 6, 6}},
       false,
       {-1, 3, 4, 1, 2, 6, 5}},
      {"nested S-blossom expand",
       {{1, 2, 19},
        {1, 3, 20},
        {1, 8, 8},
        {2, 3, 25},
        {2, 4, 18},
        {3, 5, 18},
        {4, 5, 13},
        {4, 7, 7},
        {5, 6, 7}},
       false,
       {-1, 8, 3, 2, 7, 6, 5, 4, 1}},
      {"T-blossom expand",
       {{1, 2, 23}, {1, 5, 22}, {1, 6, 15}, {2, 3, 25}, {3, 4, 22}, {4, 5, 25}, {4, 8, 14}, {5, 7, 13}},
       false,
       {-1, 6, 3, 2, 8, 7, 1, 5, 4}},
      {"nested T-blossom relabel",
       {{1, 2, 45},
        {1, 5, 45},
        {2, 3, 50},
        {3, 4, 45},
        {4, 5, 50},
        {1, 6, 30},
        {3, 9, 35},
        {4, 8, 28},
        {5, 7, 26},
        {9, 10, 5}},
       false,
       {-1, 6, 3, 2, 8, 7, 1, 5, 4, 10, 9}},
      {"nested un-expanded blossom",
       {{1, 2, 40},
        {1, 3, 40},
        {2, 3, 60},
        {2, 4, 55},
        {3, 5, 55},
        {4, 5, 50},
        {1, 8, 15},
        {5, 7, 30},
        {7, 6, 10},
        {8, 10, 10},
        {4, 9, 30}},
       false,
       {-1, 2, 1, 5, 9, 3, 7, 6, 10, 4, 8}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MaxWeightMatching(c.edges, c.maxCard), c.want) << c.name;
    EXPECT_EQ(big(c.edges, c.maxCard), c.want) << c.name << " (big)";
    // Scaling every weight by a power of two changes no decision of the algorithm.
    EXPECT_EQ(big(c.edges, c.maxCard, 300), c.want) << c.name << " (big, scaled)";
    // A nonzero weight shifted by 3000 bits is wider than the widest FixedInt of 32 limbs, so this
    // run uses BigInt, while a shift of 300 stays within the fixed widths.
    EXPECT_EQ(big(c.edges, c.maxCard, 3000), c.want) << c.name << " (unbounded, scaled)";
  }
}

TEST(Blossom, AbsentBigWeightNamesFirstEdge) {
  BigInt one = 1;
  // The first edge is valid and two later ones are not, so the message must name index 1, neither
  // 0 nor 2.
  const std::vector<BigEdge> edges = {{0, 1, &one}, {1, 2, nullptr}, {2, 3, nullptr}};
  for (bool card : {false, true}) {
    try {
      MaxWeightMatchingBig(edges, card);
      // Reached only when nothing was thrown; an exception of another type passes the catch below
      // and fails the test as well.
      FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "blossom: BigEdge[1].Weight is nil");
    }
  }
}

TEST(Blossom, OverflowIsAnErrorNotAWrap) {
  // The maximum is 2^63 - 1 and half of it rounds down to 2^62 - 1, so huge is 2^62: it fits in 64
  // bits, but twice its value does not.
  const std::int64_t huge = std::numeric_limits<std::int64_t>::max() / 2 + 1;
  EXPECT_THROW(MaxWeightMatching({{0, 1, huge}, {1, 2, 3}}, true), WeightOverflow);
  // The lowest 64-bit value has no positive counterpart, so it cannot even be negated.
  EXPECT_THROW(MaxWeightMatching({{0, 1, std::numeric_limits<std::int64_t>::min()}}, true), WeightOverflow);
  // The same weights are fine on the wide path.
  std::vector<BlossomEdge> edges = {{0, 1, huge}, {1, 2, 3}};
  // Both edges meet at vertex 1, so one pair is the most possible and the heavier edge decides.
  EXPECT_EQ(big(edges, true), (Result{1, 0, -1}));
}

// Best (cardinality, weight) over all matchings, by exhaustive search.
std::pair<int, std::int64_t> bruteForce(int n, const std::vector<BlossomEdge>& edges, bool maxCard) {
  std::pair<int, std::int64_t> best{0, 0};
  std::vector<char> used(n, 0);
  // Leaves edge k out, then takes it if both ends are free, so each matching is reached at k ==
  // edges.size(). The work can double with each edge; the caller's 13 edges at most give no more
  // than 2^13 = 8192 ends.
  std::function<void(std::size_t, int, std::int64_t)> rec = [&](std::size_t k, int card, std::int64_t w) {
    if (k == edges.size()) {
      const auto cand = std::make_pair(card, w);
      // Pairs compare by size first and weight second, so (2, 4) beats (1, 5) with maxCard.
      // Without it only the weight counts, and the initial (0, 0), the empty matching, beats any
      // negative total.
      if (maxCard ? cand > best : w > best.second) best = maxCard ? cand : std::make_pair(card, w);
      return;
    }
    rec(k + 1, card, w);
    const auto& e = edges[k];
    if (e.I != e.J && !used[e.I] && !used[e.J]) {
      used[e.I] = used[e.J] = 1;
      rec(k + 1, card + 1, w + e.Weight);
      // Frees both ends again, or the branches tried afterwards would see them as taken.
      used[e.I] = used[e.J] = 0;
    }
  };
  rec(0, 0, 0);
  return best;
}

TEST(Blossom, RandomGraphsAreOptimalAndAgreeAcrossWidths) {
  std::mt19937 rng(12345);
  for (int iter = 0; iter < 400; ++iter) {
    const int n = 2 + static_cast<int>(rng() % 9);
    const int m = static_cast<int>(rng() % 14);
    std::vector<BlossomEdge> edges;
    for (int k = 0; k < m; ++k) {
      // i and j may be equal and a pair may come up twice, so self-loops and parallel edges are
      // covered too.
      const int i = static_cast<int>(rng() % n), j = static_cast<int>(rng() % n);
      // Weights run from 0 to 6, and in every third iteration from -2 to 4, so that some edges are
      // worth taking only for the size.
      edges.push_back({i, j, static_cast<std::int64_t>(rng() % 7) - (iter % 3 == 0 ? 2 : 0)});
    }
    for (bool card : {false, true}) {
      const Result r = MaxWeightMatching(edges, card);
      EXPECT_EQ(big(edges, card, 100), r);
      if (edges.empty()) continue;
      int cardinality = 0;
      std::int64_t weight = 0;
      std::vector<char> counted(edges.size(), 0);
      for (std::size_t v = 0; v < r.size(); ++v) {
        if (r[v] < 0) continue;
        // Mates must name each other, or counting each pair from its lower vertex below would give
        // a wrong total.
        ASSERT_EQ(r[r[v]], static_cast<std::int64_t>(v));
        if (static_cast<std::int64_t>(v) > r[v]) continue;
        // The heaviest edge between the pair is the one the matching can use.
        std::int64_t w = std::numeric_limits<std::int64_t>::min();
        for (const auto& e : edges)
          if ((e.I == static_cast<std::int64_t>(v) && e.J == r[v]) ||
              (e.J == static_cast<std::int64_t>(v) && e.I == r[v]))
            w = std::max(w, e.Weight);
        ++cardinality;
        weight += w;
      }
      // Without maxCard, matchings of equal weight can differ in size, for example by an edge of
      // weight 0, so only the weight is compared then.
      const auto best = bruteForce(n, edges, card);
      if (card)
        EXPECT_EQ(std::make_pair(cardinality, weight), best) << "iteration " << iter;
      else
        EXPECT_EQ(weight, best.second) << "iteration " << iter;
    }
  }
}

// The fixed widths read most slacks from their top limbs; the unbounded integer computes every one in
// full. Wide weights with many ties must give the same matchings.
TEST(Blossom, FixedWidthsAgreeWithUnboundedOnWideTies) {
  std::mt19937_64 rng(99);
  for (int iter = 0; iter < 300; ++iter) {
    const int n = 4 + static_cast<int>(rng() % 36);
    const int density = static_cast<int>(rng() % 100);
    std::vector<WeightedEdge<BigInt>> wide;
    std::vector<WeightedEdge<FixedInt<4>>> fixed;
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j) {
        if (static_cast<int>(rng() % 100) >= density) continue;
        // There are only 3 x 4 x 3 = 36 possible weights. The first term lies in the third 64-bit
        // limb and the other two in the lowest, so many weights agree in their upper limbs and
        // differ only at the bottom.
        const BigInt w = (BigInt(rng() % 3) << 150) + (BigInt(rng() % 4) << 60) + BigInt(rng() % 3);
        wide.push_back({i, j, w});
        fixed.push_back({i, j, ToFixed<4>(w)});
      }
    // Both lists hold the same edges in the same order, which the comparison needs because order
    // decides ties.
    for (bool card : {false, true})
      EXPECT_EQ(maxWeightMatchingOf<FixedInt<4>>(fixed, card), maxWeightMatchingOf<BigInt>(wide, card))
          << iter;
  }
}

// The dense form keeps a weight per pair where the edge list keeps its present edges: it must give the
// very same mates (ties included), also when the last vertices have no edge or no vertex has one.
template <class W>
void checkDenseAgainstEdgeList(std::uint64_t seed, int bits, W (*make)(std::uint64_t)) {
  std::mt19937_64 rng(seed);
  for (int iter = 0; iter < 150; ++iter) {
    const int n = 1 + static_cast<int>(rng() % 40);
    // The range includes 100, at which every pair passes the test below and the graph is complete
    // up to the isolated vertices.
    const int density = static_cast<int>(rng() % 101);
    const int isolated = static_cast<int>(rng() % 4);  // trailing vertices without edges
    std::vector<std::vector<W>> weight(n, std::vector<W>(n, W(0)));
    std::vector<WeightedEdge<W>> edges;
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n - isolated; ++j) {
        if (static_cast<int>(rng() % 100) >= density) continue;
        weight[i][j] = make(rng());
        // A weight of zero stays in the table but not in the list, so the dense form has to skip
        // it by itself.
        if (weight[i][j].sign() > 0) edges.push_back({i, j, weight[i][j]});
      }
    const std::function<W(int, int)> at = [&](int i, int j) { return weight[i][j]; };
    // When isolated is at least n - 1 there is no pair at all, and both forms must return an empty
    // list.
    for (bool card : {false, true})
      EXPECT_EQ(MaxWeightMatchingDense<W>(n, bits, at, card), MaxWeightMatchingOn<W>(edges, card))
          << "iteration " << iter;
  }
}

TEST(Blossom, DenseGraphGivesTheEdgeListMatching) {
  // The second argument must bound the bits of every weight: 8 takes 4 bits, 2 x 2^120 + 4 takes
  // 122, and 3 x 2^300 + 6 takes 302, within the 303 given.
  checkDenseAgainstEdgeList<FixedInt<2>>(
      11, 4, [](std::uint64_t r) { return FixedInt<2>(static_cast<std::int64_t>(r % 9)); });
  checkDenseAgainstEdgeList<FixedInt<4>>(12, 122, [](std::uint64_t r) {
    return (FixedInt<4>(static_cast<std::int64_t>(r % 3)) << 120) +
           FixedInt<4>(static_cast<std::int64_t>(r % 5));
  });
  checkDenseAgainstEdgeList<BigInt>(13, 303,
                                    [](std::uint64_t r) { return (BigInt(r % 4) << 300) + BigInt(r % 7); });
}

TEST(FixedInt, ArithmeticMatchesBigInt) {
  std::mt19937_64 rng(7);
  for (int iter = 0; iter < 2000; ++iter) {
    // A magnitude of at most 2^63 shifted by at most 179 stays within 2^242, so sums and
    // differences fit the 256 bits of four limbs, sign included.
    BigInt a = BigInt(static_cast<std::int64_t>(rng())) << (rng() % 180);
    BigInt b = BigInt(static_cast<std::int64_t>(rng())) << (rng() % 180);
    const auto fa = ToFixed<4>(a), fb = ToFixed<4>(b);
    EXPECT_EQ(ToBig(fa + fb), a + b);
    EXPECT_EQ(ToBig(fa - fb), a - b);
    EXPECT_EQ(fa < fb, a < b);
    // Values equal in every limb but the lowest, and equal values.
    EXPECT_TRUE(fa < fa + FixedInt<4>(1));
    EXPECT_FALSE(fa + FixedInt<4>(1) < fa);
    EXPECT_FALSE(fa < fa);
    EXPECT_EQ(fa.sign(), a.sign());
    BigInt half = a / 2;  // truncates; the shift floors
    // For a = -7 the division gives -3 but the shift gives -4; an even or positive a needs no
    // correction.
    if (a < 0 && a % 2 != 0) half -= 1;
    EXPECT_EQ(ToBig(fa >> 1), half);
    EXPECT_EQ(ToBig(FixedInt<4>(1) << 130), BigInt(1) << 130);
    // Carries and borrows that run through several limbs.
    const auto low = static_cast<std::uint32_t>(rng());
    const int bit = static_cast<int>(rng() % 200);
    // Both calls change their object in place, so each works on its own copy of fa.
    FixedInt<4> up = fa, down = fa;
    up.addAtBit(low, bit);
    down.subAtBit(low, bit);
    EXPECT_EQ(ToBig(up), a + (BigInt(low) << bit));
    EXPECT_EQ(ToBig(down), a - (BigInt(low) << bit));
  }
}

// Packed weights read back as scale x weight, whatever their low 32 bits and however many share their
// upper part; zero reads as absent.
template <class W>
void checkPackedWeights(W (*make)(const BigInt&), BigInt (*back)(const W&)) {
  std::mt19937_64 rng(21);
  for (const bool negate : {false, true})
    for (const int shift : {0, 1, 37, 64}) {
      detail::PackedWeights<W> packed(64, negate, shift);
      std::vector<BigInt> want(64);
      // Later rounds write over the same slots, so replacing a weight is tested too, including a
      // zero over a nonzero value and the reverse.
      for (int round = 0; round < 3; ++round)
        for (std::size_t k = 0; k < want.size(); ++k) {
          // Few upper parts, low parts up to 2^32 - 1, and zeros.
          want[k] = rng() % 5 == 0
                        ? BigInt(0)
                        : (BigInt(rng() % 4) << (32 + rng() % 90)) + (BigInt(rng()) >> (rng() % 64));
          packed.set(k, make(want[k]));
        }
      for (std::size_t k = 0; k < want.size(); ++k) {
        // A weight of 3 with shift 1 must read back as 6, or as -6 when negated. The BigInt casts
        // give both branches one type, since Boost's operators can return expression objects.
        const BigInt scaled = negate ? BigInt(-(want[k] << shift)) : BigInt(want[k] << shift);
        EXPECT_EQ(back(packed[k]), scaled) << k << " shift " << shift;
        EXPECT_EQ(packed.nonzero(k), want[k] != 0);
      }
    }
}

TEST(PackedWeights, ReadBackExactly) {
  // Weights stay below 2^123 and the shift is at most 64, so the scaled values stay below 2^187
  // and fit four limbs.
  checkPackedWeights<FixedInt<4>>([](const BigInt& v) { return ToFixed<4>(v); },
                                  [](const FixedInt<4>& v) { return ToBig(v); });
  checkPackedWeights<BigInt>([](const BigInt& v) { return v; }, [](const BigInt& v) { return v; });
}

}  // namespace
}  // namespace matchloom::blossom
