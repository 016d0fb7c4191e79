/*
 * Lays out the bit fields of an edge weight and gathers the facts about a player that fill them.
 * ComputeEdgeWeightParams fixes offsets and widths from the group sizes and the rounds played;
 * factsOf then reads those parameters, and ComputeBaseEdgeWeight joins two sets of facts in the
 * template of the header.
 */
#include "pairing/swisslib/matching/criteria_pairs.h"

#include <algorithm>
#include <bit>

namespace matchloom::swisslib {

int bitsToRepresent(std::int64_t n) {
  if (n <= 0) return 0;
  return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(n)));
}

EdgeWeightParams ComputeEdgeWeightParams(const std::vector<ScoreGroup>& groups, int playedRounds) {
  EdgeWeightParams p;
  p.PlayedRounds = playedRounds;
  if (groups.empty()) {
    p.ScoreGroupSizeBits = 1;
    p.ScoreGroupsShift = 1;
    p.C9Bits = 0;
    p.ReserveBits = 4;
    p.TotalBits = 20;
    return p;
  }
  int offset = 0;
  std::int64_t largest = 0;
  // Walking from the back gives the last group offset 0. Sizes 3, 5, 1 need 2, 3 and 1 bits, so
  // the offsets are 4, 1 and 0, with G = 6 and S = 3.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
    p.ScoreGroupShifts[ScoreGroupKey(it->Score)] = offset;
    offset += bitsToRepresent(static_cast<std::int64_t>(it->Players.size()));
    largest = std::max<std::int64_t>(largest, static_cast<std::int64_t>(it->Players.size()));
  }
  const int G = std::max(offset, 1);
  const int S = std::max(bitsToRepresent(largest), 1);
  const int R = playedRounds;
  // One bit more than R needs, so that two players' unplayed games, at most 2R together, fit: for
  // R = 3 the sum 6 takes C = 3 bits.
  const int C = bitsToRepresent(R) + 1;
  p.ScoreGroupsShift = G;
  p.ScoreGroupSizeBits = S;
  p.C9Bits = C;
  p.ReserveBits = 3 * S + 1;
  // The terms follow the sections of baseEdgeWeight in order; a section added or widened there
  // must change this sum too.
  p.TotalBits = p.ReserveBits + (R > 1 ? 2 * G : 0) + (R > 0 ? 2 * G : 0) + (R > 1 ? 2 * S : 0) +
                (R > 0 ? 2 * S : 0) + 4 * S + 2 * C + 2 * G + S + S + 2;
  return p;
}

namespace {

Float floatAt(const PlayerState& p, int R, int k) {
  // k = 1 is the latest played round. A history too short for that round reads as no float.
  const int idx = R - k;
  if (idx < 0 || idx >= static_cast<int>(p.FloatHistory.size())) return FloatNone;
  return p.FloatHistory[static_cast<std::size_t>(idx)];
}

}  // namespace

pairFacts factsOf(const PlayerState& p, const EdgeWeightParams& params) {
  pairFacts f;
  f.player = &p;
  f.pref = ComputeColorPreference(p.ColorHistory);
  const auto& played = f.pref.PlayedColors;
  if (played.size() >= 2 && played[played.size() - 1] == played[played.size() - 2])
    f.repeated = played.back();
  for (Color c : p.ColorHistory) (c == ColorNone ? f.unplayed : f.gamesPlayed)++;
  if (auto it = params.ScoreGroupShifts.find(ScoreGroupKey(p.Score)); it != params.ScoreGroupShifts.end())
    f.shift = it->second;
  f.float1 = floatAt(p, params.PlayedRounds, 1);
  f.float2 = floatAt(p, params.PlayedRounds, 2);
  f.byeCandidate = !p.ByeReceived() && params.PABEligible.contains(p.ID);
  f.c9Candidate = params.C9Candidates.contains(p.ID);
  return f;
}

BigInt ComputeBaseEdgeWeight(const PlayerState& higher, const PlayerState& lower, bool inCurrentBracket,
                             bool inNextBracket, bool applyC9, const EdgeWeightParams& params) {
  return baseEdgeWeight<BigInt>(factsOf(higher, params), factsOf(lower, params), inCurrentBracket,
                                inNextBracket, applyC9, params);
}

}  // namespace matchloom::swisslib
