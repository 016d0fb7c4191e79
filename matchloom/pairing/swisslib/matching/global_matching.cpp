#include "pairing/swisslib/matching/global_matching.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "algorithm/blossom/blossom_big.h"
#include "pairing/swisslib/matching/criteria_pairs.h"
#include "pairing/swisslib/matching/global_run.h"

namespace matchloom::swisslib {

void checkContext(const Context& ctx) {
  try {
    ctx.Check();
  } catch (const Error& e) {
    throw Error(fmt::format("swisslib: {}", e.Message()), e);
  }
}

namespace {

double pabScoreOf(const PlayerState& p, const MatchingCriteria& mc) {
  return mc.LegacyByeGames ? p.Score : p.PairingScore;
}

std::vector<int> pabShifts(const std::vector<const PlayerState*>& players, const EdgeWeightParams& params,
                           const MatchingCriteria& mc) {
  std::vector<int> shifts(players.size());
  for (std::size_t i = 0; i < players.size(); ++i) {
    auto it = params.ScoreGroupShifts.find(ScoreGroupKey(pabScoreOf(*players[i], mc)));
    shifts[i] = it == params.ScoreGroupShifts.end() ? 0 : it->second;
  }
  return shifts;
}

// Every player but `out` paired on admissible pairs: in order, each with the next one free it may meet,
// then two left over at a time through a pair whose members may meet one of them each. Empty when that
// leaves some unpaired.
std::vector<std::int64_t> pairAllBut(int n, int out, const detail::pairFlags& admissible) {
  std::vector<std::int64_t> mate(n, -1);
  std::vector<int> left;
  for (int i = 0; i < n; ++i) {
    if (i == out || mate[i] >= 0) continue;
    int j = i + 1;
    while (j < n && (j == out || mate[j] >= 0 || !admissible(i, j))) ++j;
    if (j == n) {
      left.push_back(i);
      continue;
    }
    mate[i] = j;
    mate[j] = i;
  }
  auto join = [&](int a, int b) {
    mate[a] = b;
    mate[b] = a;
  };
  for (std::size_t k = 0; k + 1 < left.size(); k += 2) {
    const int x = left[k], y = left[k + 1];
    if (admissible(x, y)) {
      join(x, y);
      continue;
    }
    int p = 0;
    while (p < n && !(mate[p] >= 0 && admissible(x, p) && admissible(y, static_cast<int>(mate[p])))) ++p;
    if (p == n) return {};
    const int q = static_cast<int>(mate[p]);
    join(x, p);
    join(y, q);
  }
  return mate;
}

// The matching of greatest weight leaves out, before anything else, a player without a bye, then one
// whose group comes last (its weights count byes above groups above the top group's pairs). When some
// such player of the last of those groups can be left out with all others paired, the one left out is in
// that group, and the bracket is known from any such pairing. Not for the top group, whose C9 rule reads
// the pairs of the best matching, unless every player is in it. Empty when this does not settle it.
std::vector<std::int64_t> pabFromLowestGroup(const std::vector<const PlayerState*>& players,
                                             const detail::pairFlags& admissible,
                                             const std::vector<int>& shifts, const MatchingCriteria& mc,
                                             double topScore) {
  if (mc.LegacyByeGames) return {};
  const int n = static_cast<int>(players.size());
  int least = -1;
  for (int i = 0; i < n; ++i)
    if (!players[i]->ByeReceived() && (least < 0 || shifts[i] < least)) least = shifts[i];
  if (least < 0) return {};
  int out = -1;
  double key = 0;
  bool oneGroup = true;
  for (int i = 0; i < n; ++i) {
    const double k = ScoreGroupKey(pabScoreOf(*players[i], mc));
    oneGroup = oneGroup && k == ScoreGroupKey(pabScoreOf(*players[0], mc));
    if (players[i]->ByeReceived() || shifts[i] != least) continue;
    if (out >= 0 && k != key) return {};
    out = i;
    key = k;
  }
  if (key >= topScore - 0.001 && !oneGroup) return {};
  return pairAllBut(n, out, admissible);
}

}  // namespace

// Its weights need far fewer bits than the bracket weights, and the width changes no decision, so it runs
// on the narrowest width that holds them.
std::vector<std::int64_t> pabMatching(const std::vector<const PlayerState*>& players,
                                      const detail::pairFlags& admissible, const EdgeWeightParams& params,
                                      const MatchingCriteria& mc, double topScore) {
  const int n = static_cast<int>(players.size());
  const std::vector<int> shiftOf = pabShifts(players, params, mc);
  const int S = params.ScoreGroupSizeBits, G = params.ScoreGroupsShift;
  const int shifts = shiftOf.empty() ? 0 : *std::max_element(shiftOf.begin(), shiftOf.end());
  const int bits = S + std::max(G + 2, bitsToRepresent(2 * static_cast<std::int64_t>(shifts))) + 2;
  // Every pair of the field but those already played is an edge: a weight per pair, no edge list.
  return blossom::WithWidth(blossom::MatchingBits(bits, n), [&]<class V>() {
    auto weight = [&](int i, int j) {
      if (!admissible(i, j)) return V(0);
      const PlayerState &a = *players[i], &b = *players[j];
      const std::int64_t v = 1 + (a.ByeReceived() ? 1 : 0) + (b.ByeReceived() ? 1 : 0);
      V w = V(v) << G;
      w += V(static_cast<std::int64_t>(shiftOf[i] + shiftOf[j]));
      w = w << S;
      if (pabScoreOf(a, mc) >= topScore - 0.001) w += V(1);
      return w;
    };
    return blossom::MaxCardinalityMatchingDense<V>(n, bits, weight);
  });
}

std::vector<std::int64_t> pabPrematching(const std::vector<const PlayerState*>& players,
                                         const detail::pairFlags& admissible, const EdgeWeightParams& params,
                                         const MatchingCriteria& mc, double topScore) {
  auto quick = pabFromLowestGroup(players, admissible, pabShifts(players, params, mc), mc, topScore);
  return quick.empty() ? pabMatching(players, admissible, params, mc, topScore) : quick;
}

GlobalPairing PairBracketsGlobal(const Context& ctx, const std::vector<ScoreGroup>& groups,
                                 const CriteriaContext& cc, const MatchingCriteria& mc,
                                 std::map<std::string, PlayerState*, std::less<>>& states) {
  if (groups.empty()) return {};
  EdgeWeightParams params = ComputeEdgeWeightParams(groups, static_cast<int>(cc.CurrentRound - 1));
  if (mc.LegacyByeGames) {
    params.LegacyByeGames = true;
    params.TotalBits += 2 * params.ScoreGroupSizeBits - 2 * params.C9Bits;
    params.C9Bits = params.ScoreGroupSizeBits;
  }
  std::int64_t count = 0;
  for (const auto& g : groups) count += static_cast<std::int64_t>(g.Players.size());
  // The reserve bits take bonuses up to twice the field size on top of the criteria.
  const int weightBits = params.TotalBits + bitsToRepresent(2 * count) + 2;
  // One spare bit for the doubled weights and three for the top-limb sums of the repaired matching.
  const globalInput in{ctx, groups, cc, mc, states, std::move(params), weightBits};
  return blossom::WithWidth(blossom::MatchingBits(weightBits + 1, count) + 3,
                            [&]<class W>() { return pairGlobalOn<W>(in); });
}

}  // namespace matchloom::swisslib
