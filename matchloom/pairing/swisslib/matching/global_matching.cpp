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

// Its weights need far fewer bits than the bracket weights, and the width changes no decision, so it runs
// on the narrowest width that holds them.
std::vector<std::int64_t> pabPrematching(const std::vector<const PlayerState*>& players,
                                         const detail::pairFlags& admissible, const EdgeWeightParams& params,
                                         const MatchingCriteria& mc, double topScore) {
  const int n = static_cast<int>(players.size());
  auto pabScore = [&](const PlayerState& p) { return mc.LegacyByeGames ? p.Score : p.PairingScore; };
  auto groupShiftOf = [&](const PlayerState& p) {
    auto it = params.ScoreGroupShifts.find(ScoreGroupKey(pabScore(p)));
    return it == params.ScoreGroupShifts.end() ? 0 : it->second;
  };
  const int S = params.ScoreGroupSizeBits, G = params.ScoreGroupsShift;
  int shifts = 0;
  for (const PlayerState* p : players) shifts = std::max(shifts, groupShiftOf(*p));
  const int bits = S + std::max(G + 2, bitsToRepresent(2 * static_cast<std::int64_t>(shifts))) + 2;
  std::vector<int> shiftOf(players.size());
  for (std::size_t i = 0; i < players.size(); ++i) shiftOf[i] = groupShiftOf(*players[i]);
  // Every pair of the field but those already played is an edge: a weight per pair, no edge list.
  return blossom::WithWidth(blossom::MatchingBits(bits, n), [&]<class V>() {
    auto weight = [&](int i, int j) {
      if (!admissible(i, j)) return V(0);
      const PlayerState &a = *players[i], &b = *players[j];
      const std::int64_t v = 1 + (a.ByeReceived() ? 1 : 0) + (b.ByeReceived() ? 1 : 0);
      V w = V(v) << G;
      w += V(static_cast<std::int64_t>(shiftOf[i] + shiftOf[j]));
      w = w << S;
      if (pabScore(a) >= topScore - 0.001) w += V(1);
      return w;
    };
    return blossom::MaxCardinalityMatchingDense<V>(n, bits, weight);
  });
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
