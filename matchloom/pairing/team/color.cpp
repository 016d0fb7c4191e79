/*
 * Decides which team of a match gets White and prices colour clashes for the bracket pairing.
 * ComputeColorPreference turns a team's colour history into a preference, on which both
 * AllocateColor and the C8 and C9 costs rest. AllocateColor runs through tie-breaks in a fixed
 * order, each relying on the cases that earlier ones have settled. BracketPairCost folds the three
 * costs into one integer whose weights keep their priority.
 */
#include "pairing/team/color.h"

#include <algorithm>
#include <limits>

#include "text.h"

namespace matchloom::pairing::team {

ColorPrefType resolveColorPrefType(const std::string& text) {
  const std::string lower = ToLower(text);
  if (lower == "b") return ColorPrefTypeB;
  if (lower == "none") return ColorPrefTypeNone;
  return ColorPrefTypeA;
}

bool IsWhite(ColorPref p) {
  return p == ColorPrefWhite || p == ColorPrefStrongWhite || p == ColorPrefMildWhite;
}
bool IsBlack(ColorPref p) {
  return p == ColorPrefBlack || p == ColorPrefStrongBlack || p == ColorPrefMildBlack;
}
bool IsStrong(ColorPref p) { return p == ColorPrefStrongWhite || p == ColorPrefStrongBlack; }

std::int64_t colorDifference(const ParticipantState& t) {
  const auto& h = t.ColorHistory;
  return std::count(h.begin(), h.end(), ColorWhite) - std::count(h.begin(), h.end(), ColorBlack);
}

ColorPref ComputeColorPreference(const ParticipantState& t, ColorPrefType type, bool lastRound) {
  const auto played = lexswiss::filterPlayed(t.ColorHistory);
  if (type == ColorPrefTypeNone || played.empty()) return ColorPrefNone;
  const std::int64_t d = colorDifference(t);
  const bool lastTwo = played.size() >= 2;
  const bool twoBlack = lastTwo && played.back() == ColorBlack && played[played.size() - 2] == ColorBlack;
  const bool twoWhite = lastTwo && played.back() == ColorWhite && played[played.size() - 2] == ColorWhite;
  // White is due at a difference of -2 or lower, or at -1 or 0 after two Blacks in a row: W B B
  // gives -1 and qualifies, while W W W B B gives +1 and does not. Black mirrors this, so both can
  // never hold at once.
  const bool white = d <= -2 || ((d == -1 || d == 0) && twoBlack);
  const bool black = d >= 2 || ((d == 0 || d == 1) && twoWhite);
  if (type == ColorPrefTypeA) return white ? ColorPrefWhite : black ? ColorPrefBlack : ColorPrefNone;
  if (white) return ColorPrefStrongWhite;
  if (black) return ColorPrefStrongBlack;
  if (d == -1) return ColorPrefMildWhite;
  if (d == 1) return ColorPrefMildBlack;
  // With balanced colours type B mildly prefers the opposite of the last colour, so W B gives mild
  // White. In the last round such a team has no preference.
  if (d == 0 && !lastRound) return played.back() == ColorBlack ? ColorPrefMildWhite : ColorPrefMildBlack;
  return ColorPrefNone;
}

std::string findAlternation(const ParticipantState& a, const ParticipantState& b) {
  const auto pa = lexswiss::filterPlayed(a.ColorHistory), pb = lexswiss::filterPlayed(b.ColorHistory);
  // Walks back from the latest game, i being the distance from the end, and stops at the shorter
  // list. For W B against B B the last entries match and the ones before differ, so the second
  // team, which had Black there, gets White.
  for (std::size_t i = 1; i <= pa.size() && i <= pb.size(); ++i) {
    const Color ca = pa[pa.size() - i], cb = pb[pb.size() - i];
    if (ca != cb) return ca == ColorBlack ? a.ID : b.ID;
  }
  return "";
}

namespace {

using ids = std::pair<std::string, std::string>;

ids withWhite(const ParticipantState& white, const ParticipantState& other) { return {white.ID, other.ID}; }

ids grantPreference(const ParticipantState& t, ColorPref p, const ParticipantState& other) {
  return IsWhite(p) ? withWhite(t, other) : withWhite(other, t);
}

// Ranks by score, then secondary score (a missing entry counts as 0), then the lower TPN. It must
// return one of its two arguments by reference, because AllocateColor compares addresses to find
// the other team.
const ParticipantState& determineFirstTeam(const ParticipantState& a, const ParticipantState& b,
                                           const SecondaryScores* secondary) {
  if (a.Score != b.Score) return a.Score > b.Score ? a : b;
  if (secondary) {
    auto sa = secondary->find(a.ID), sb = secondary->find(b.ID);
    const double va = sa == secondary->end() ? 0 : sa->second, vb = sb == secondary->end() ? 0 : sb->second;
    if (va != vb) return va > vb ? a : b;
  }
  if (a.TPN != b.TPN) return a.TPN < b.TPN ? a : b;
  return b;
}

}  // namespace

std::pair<std::string, std::string> AllocateColor(const ParticipantState& a, const ParticipantState& b,
                                                  ColorPrefType type, bool lastRound,
                                                  const std::string& topSeedColor,
                                                  const SecondaryScores* secondary) {
  const ParticipantState& hrt = determineFirstTeam(a, b, secondary);
  const ParticipantState& other = &hrt == &a ? b : a;
  const ColorPref ph = ComputeColorPreference(hrt, type, lastRound);
  const ColorPref po = ComputeColorPreference(other, type, lastRound);
  const auto playedH = lexswiss::filterPlayed(hrt.ColorHistory),
             playedO = lexswiss::filterPlayed(other.ColorHistory);
  if (playedH.empty() && playedO.empty()) {
    // With "white" an odd TPN gets White and an even one Black; "black" swaps this. Any text other
    // than "black" acts as "white".
    const bool hrtWhite = (topSeedColor != "black") == (hrt.TPN % 2 != 0);
    return hrtWhite ? withWhite(hrt, other) : withWhite(other, hrt);
  }
  if ((ph == ColorPrefNone) != (po == ColorPrefNone))
    return ph != ColorPrefNone ? grantPreference(hrt, ph, other) : grantPreference(other, po, hrt);
  if (IsWhite(ph) && IsBlack(po)) return withWhite(hrt, other);
  if (IsBlack(ph) && IsWhite(po)) return withWhite(other, hrt);
  // From here on both teams want the same colour or neither wants one; under type B a strong
  // preference beats a mild one.
  if (type == ColorPrefTypeB && IsStrong(ph) != IsStrong(po))
    return IsStrong(ph) ? grantPreference(hrt, ph, other) : grantPreference(other, po, hrt);
  const std::int64_t dh = colorDifference(hrt), dother = colorDifference(other);
  // The team with fewer Whites relative to Blacks gets White: -3 against -2 gives it to the first.
  if (dh != dother) return dh < dother ? withWhite(hrt, other) : withWhite(other, hrt);
  const std::string alternation = findAlternation(hrt, other);
  if (!alternation.empty()) return alternation == hrt.ID ? withWhite(hrt, other) : withWhite(other, hrt);
  if (ph != ColorPrefNone) return grantPreference(hrt, ph, other);
  if (!playedH.empty())
    return Opposite(playedH.back()) == ColorWhite ? withWhite(hrt, other) : withWhite(other, hrt);
  // The higher-ranked team has no played games here, so the other has at least one; otherwise the
  // TPN rule above would have returned. That makes back() valid.
  return Opposite(playedO.back()) == ColorWhite ? withWhite(other, hrt) : withWhite(hrt, other);
}

std::int64_t C8Cost(const ParticipantState& a, const ParticipantState& b, ColorPrefType type,
                    bool lastRound) {
  if (type == ColorPrefTypeNone) return 0;
  const ColorPref pa = ComputeColorPreference(a, type, lastRound),
                  pb = ComputeColorPreference(b, type, lastRound);
  return (IsWhite(pa) && IsWhite(pb)) || (IsBlack(pa) && IsBlack(pb)) ? 1 : 0;
}

std::int64_t C9Cost(const ParticipantState& a, const ParticipantState& b, ColorPrefType type,
                    bool lastRound) {
  if (type != ColorPrefTypeB) return 0;
  const ColorPref pa = ComputeColorPreference(a, type, lastRound),
                  pb = ComputeColorPreference(b, type, lastRound);
  // Two equal strong preferences also count under C8, so such a pair pays both weights.
  return pa == pb && IsStrong(pa) ? 1 : 0;
}

std::int64_t C10Cost(const ParticipantState& a, const ParticipantState& b,
                     const std::set<std::string>& upfloaterIDs, bool lastTwoRounds) {
  if (lastTwoRounds) return 0;
  // Can reach 2, when both teams are upfloaters and both have WasFloater set; the overflow checks
  // in BracketPairCost allow for this.
  return (upfloaterIDs.contains(a.ID) && b.WasFloater ? 1 : 0) +
         (upfloaterIDs.contains(b.ID) && a.WasFloater ? 1 : 0);
}

lexswiss::PairCostFunc BracketPairCost(std::int64_t teams, const std::vector<lexswiss::Ref>& upfloaters,
                                       ColorPrefType type, bool lastTwoRounds, bool lastRound) {
  constexpr std::int64_t maxInt = std::numeric_limits<std::int64_t>::max();
  // A bracket has at most teams / 2 pairs, so its C10 sum stays below w, and C10 plus weighted C9
  // stays below w2. With 4 teams, w is 5 and w2 is 25: the lower costs reach at most 4 + 10 = 14,
  // less than one C8 clash.
  const std::int64_t w = std::max<std::int64_t>(teams + 1, 2);
  std::int64_t w2 = 0;
  if (__builtin_mul_overflow(w, w, &w2)) throw Error("cost weight overflows integer");
  // The largest pair cost is w2 + w + 2; subtracting from the maximum keeps the check itself from
  // overflowing.
  if (w2 > maxInt - 2 - w) throw Error("pair cost calculation overflows integer");
  const std::int64_t half = teams / 2;
  // Bounds the sum over all pairs as well, dividing so that the product is never formed.
  if (half > 0 && maxInt / half < w + w2 + 2) throw Error("total bracket cost overflows integer");
  std::set<std::string> up;
  for (auto u : upfloaters) up.insert(u->ID);
  // The set of IDs moves into the closure, so the returned function does not depend on the
  // upfloaters vector staying alive.
  return [=, up = std::move(up)](const ParticipantState& a, const ParticipantState& b) {
    return C10Cost(a, b, up, lastTwoRounds) + w2 * C8Cost(a, b, type, lastRound) +
           w * C9Cost(a, b, type, lastRound);
  };
}

}  // namespace matchloom::pairing::team
