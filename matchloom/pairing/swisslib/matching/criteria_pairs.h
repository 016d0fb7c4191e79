/*
 * ComputeEdgeWeightParams sets the layout, factsOf condenses each player, and baseEdgeWeight
 * combines two players into one weight. It moves an offset upward from the reserve bits, section
 * by section. The offset advances even where a section sets nothing, so a field has the same place
 * in every weight built from the same parameters, and weights may be added and compared.
 */
#pragma once
// Edge weights of the global Swiss matching: one bit field per quality criterion, more important
// criteria in more significant bits, each wide enough for its sum over a whole matching, so that
// comparing total weights compares matchings criterion by criterion.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "algorithm/blossom/blossom_big.h"
#include "pairing/swisslib/bracket.h"
#include "pairing/swisslib/color.h"

namespace matchloom::swisslib {

using blossom::BigInt;

// The widths depend on each other: whoever changes C9Bits or ScoreGroupSizeBits afterwards must
// adjust TotalBits as well.
struct EdgeWeightParams {
  int ScoreGroupSizeBits = 1;  // S
  int ScoreGroupsShift = 1;    // G
  // Keyed by ScoreGroupKey of the score; the value is where the group's counter starts within a
  // field of G bits.
  std::map<double, int> ScoreGroupShifts;
  int PlayedRounds = 0;  // R
  int C9Bits = 0;        // C
  bool LegacyByeGames = false;
  std::set<std::string, std::less<>> PABEligible;
  std::set<std::string, std::less<>> C9Candidates;
  int ReserveBits = 4;
  int TotalBits = 20;
};

// Binary digits of n; 0 for n <= 0.
int bitsToRepresent(std::int64_t n);

EdgeWeightParams ComputeEdgeWeightParams(const std::vector<ScoreGroup>& groups, int playedRounds);

// The base weight of the pair (higher, lower).
BigInt ComputeBaseEdgeWeight(const PlayerState& higher, const PlayerState& lower, bool inCurrentBracket,
                             bool inNextBracket, bool applyC9, const EdgeWeightParams& params);

// What the weight of a pair needs of one player, computed once per player.
struct pairFacts {
  // Not owned: factsOf stores the address of its argument, so the player must outlive the facts.
  const PlayerState* player = nullptr;
  ColorPreference pref;
  Color repeated = ColorNone;  // colour of the last two played games when equal
  int gamesPlayed = 0;
  int unplayed = 0;
  // Stays 0 when the score has no group in the parameters, which is also the offset of the last
  // group.
  int shift = 0;  // score-group offset
  Float float1 = FloatNone, float2 = FloatNone;
  bool byeCandidate = false;
  bool c9Candidate = false;
};

pairFacts factsOf(const PlayerState& p, const EdgeWeightParams& params);

namespace detail {

template <class W>
void setBit(W& w, int bit) {
  if constexpr (std::is_same_v<W, BigInt>)
    bit_set(w, static_cast<unsigned>(bit));
  else
    w.setBit(bit);
}

// Addition lets two contributions share a counter: two downfloaters in the same group give 1 + 1 =
// 2, where an OR would leave 1.
template <class W>
void addAt(W& w, int bit, std::uint64_t v) {
  if constexpr (std::is_same_v<W, BigInt>)
    w += BigInt(v) << bit;
  else
    w += W(static_cast<std::int64_t>(v)) << bit;
}

template <class W>
void orAt(W& w, int bit, std::uint64_t v) {
  if constexpr (std::is_same_v<W, BigInt>)
    w |= BigInt(v) << bit;
  else
    w |= W(static_cast<std::int64_t>(v)) << bit;
}

}  // namespace detail

template <class W>
W baseEdgeWeight(const pairFacts& hi, const pairFacts& lo, bool inCurrentBracket, bool inNextBracket,
                 bool applyC9, const EdgeWeightParams& p) {
  using detail::addAt;
  using detail::orAt;
  using detail::setBit;
  const int S = p.ScoreGroupSizeBits, G = p.ScoreGroupsShift, R = p.PlayedRounds, C = p.C9Bits;
  W w(0);
  int o = p.ReserveBits;
  // The tolerance keeps rounding in the scores from making equals look like a float.
  const bool lowerFloatsUp = hi.player->Score > lo.player->Score + 0.001;

  auto floatsByGroup = [&](Float fl, Float fh) {
    if (inCurrentBracket) {
      // The bit is withheld when the lower player would float up again, so the greatest weight
      // avoids repeats.
      if (!(fl == FloatUp && lowerFloatsUp)) setBit(w, o + hi.shift);
      if (fl == FloatDown) addAt(w, o + G + lo.shift, 1);
      if (fh == FloatDown) addAt(w, o + G + hi.shift, 1);
    }
    o += 2 * G;
  };
  auto floatsCounted = [&](Float fl, Float fh) {
    if (inCurrentBracket) {
      if (!(fl == FloatUp && lowerFloatsUp)) setBit(w, o);
      if (fl == FloatDown) addAt(w, o + S, 1);
      // The higher player's earlier downfloat counts here just for equal scores, unlike in the
      // fields by group.
      if (fh == FloatDown && !lowerFloatsUp) addAt(w, o + S, 1);
    }
    o += 2 * S;
  };
  // The older round comes first and so gets the less significant bits; a repeat of the latest
  // float weighs more. The conditions on R must match those in TotalBits.
  if (R > 1) floatsByGroup(lo.float2, hi.float2);
  if (R > 0) floatsByGroup(lo.float1, hi.float1);
  if (R > 1) floatsCounted(lo.float2, hi.float2);
  if (R > 0) floatsCounted(lo.float1, hi.float1);

  // Colours.
  if (inCurrentBracket) {
    const ColorPreference& a = hi.pref;
    const ColorPreference& b = lo.pref;
    const bool same = a.Color == b.Color;
    const bool aStrong = a.StrongPreference || a.AbsolutePreference;
    const bool bStrong = b.StrongPreference || b.AbsolutePreference;
    // Lost when both want the same colour, each at least strongly, and not both absolutely.
    if (!(aStrong && bStrong && !(a.AbsolutePreference && b.AbsolutePreference) && same)) setBit(w, o);
    if (!a.Color || !b.Color || !same) setBit(w, o + S);
    bool third = true;
    if (a.AbsolutePreference && b.AbsolutePreference && same) {
      if (a.ColorImbalance != b.ColorImbalance) {
        // The player with the smaller imbalance yields and gets the colour neither wants. After B,
        // B and W, B, B both want White, so whoever yields would have Black a third time and the
        // bit stays clear.
        const pairFacts& yielder = a.ColorImbalance < b.ColorImbalance ? hi : lo;
        third = yielder.repeated != Opposite(*a.Color);
      } else {
        third = lo.repeated == ColorNone || hi.repeated != lo.repeated;
      }
    }
    if (third) setBit(w, o + 2 * S);
    if (a.ColorImbalance < 2 || b.ColorImbalance < 2 || !same) setBit(w, o + 3 * S);
  }
  o += 4 * S;

  // Unplayed games (C9).
  if (p.LegacyByeGames) {
    // Here each player has a counter of C bits; the other branch puts the sum of both into the
    // lower one.
    if (lo.byeCandidate) addAt(w, o, static_cast<std::uint64_t>(lo.unplayed));
    if (hi.byeCandidate) addAt(w, o + C, static_cast<std::uint64_t>(hi.unplayed));
  } else if (applyC9) {
    std::uint64_t sum = 0;
    for (const pairFacts* f : {&lo, &hi}) {
      // With R = 3, candidates who played 1 and 2 games add 2 + 1 = 3.
      if (f->c9Candidate && !f->player->ByeReceived())
        sum += static_cast<std::uint64_t>(std::max(0, R - f->gamesPlayed));
    }
    if (sum) addAt(w, o, sum);
  }
  o += 2 * C;

  // Bracket membership.
  if (inNextBracket) {
    setBit(w, o + hi.shift);
    setBit(w, o + G);
  }
  if (inCurrentBracket) setBit(w, o + G + S + hi.shift);
  o += 2 * G + S;

  // Pairs and PAB.
  if (inCurrentBracket) setBit(w, o);
  // Ranges from 1 to 3, so it fits the two top bits. Pairing a bye candidate earns less, which
  // steers the matching towards leaving one out.
  const std::uint64_t bye = 1 + (hi.byeCandidate ? 0 : 1) + (lo.byeCandidate ? 0 : 1);
  orAt(w, o + S, bye);
  return w;
}

}  // namespace matchloom::swisslib
