// Dubov colour preferences and the colour allocation of a finished pair.
#include "pairing/dubov/internal.h"

namespace matchloom::dubov {

using namespace swisslib;

std::int64_t GamesPlayed(const PlayerState& p) {
  std::int64_t n = 0;
  for (Color c : p.ColorHistory)
    if (c != ColorNone) ++n;
  return n;
}

// A player without a game is given a Black preference, so AllocateColor and qualityFor can compare
// it like the others.
ColorPreference preference(const PlayerState& p) {
  ColorPreference pref = ComputeColorPreference(p.ColorHistory);
  if (pref.PlayedColors.empty()) pref.Color = ColorBlack;
  return pref;
}

const PlayerState& higherRanked(const PlayerState& a, const PlayerState& b) {
  if (b.Score > a.Score) return b;
  if (a.Score > b.Score) return a;
  if (a.Score == b.Score && EffectivePairingNumber(b) < EffectivePairingNumber(a)) return b;
  return a;
}

// Walks back from the latest game and returns what b had at the first difference, so a gets the
// colour it did not have there. Histories W, B for a and B, B for b agree on the last game and
// then give a Black. Nothing is returned when the shorter history matches the end of the longer.
std::optional<Color> dubovColorDifference(const std::vector<Color>& a, const std::vector<Color>& b) {
  for (std::size_t i = 1; i <= a.size() && i <= b.size(); ++i) {
    const Color ca = a[a.size() - i], cb = b[b.size() - i];
    if (ca != cb) return cb;
  }
  return std::nullopt;
}

std::pair<std::string, std::string> AllocateColor(const PlayerState& a, const PlayerState& b,
                                                  std::int64_t /*board*/, std::optional<Color> initial) {
  using Ids = std::pair<std::string, std::string>;
  // x must be a or b itself, since the other side is found by comparing addresses.
  auto give = [&](const PlayerState& x, Color c) {
    const PlayerState& y = &x == &a ? b : a;
    return c == ColorWhite ? Ids{x.ID, y.ID} : Ids{y.ID, x.ID};
  };
  if (GamesPlayed(a) == 0 && GamesPlayed(b) == 0) {
    const PlayerState& h = higherRanked(a, b);
    const bool initialWhite = !initial || *initial == ColorWhite;
    const bool odd = EffectivePairingNumber(h) % 2 != 0;
    // With White as the initial colour, number 3 gets White and number 4 Black; with Black the two
    // swap.
    return give(h, odd == initialWhite ? ColorWhite : ColorBlack);
  }
  const ColorPreference pa = preference(a), pb = preference(b);
  if (pa.Color == pb.Color) {
    const Color c = *pa.Color;
    // Both want c: an absolute preference wins over a weaker one, and between two absolute ones
    // the larger imbalance wins.
    if (pa.AbsolutePreference && (pa.ColorImbalance > pb.ColorImbalance || !pb.AbsolutePreference))
      return give(a, c);
    if (pb.AbsolutePreference && (pb.ColorImbalance > pa.ColorImbalance || !pa.AbsolutePreference))
      return give(b, c);
    if (pa.StrongPreference && !pb.StrongPreference) return give(a, c);
    if (pb.StrongPreference && !pa.StrongPreference) return give(b, c);
    if (auto d = dubovColorDifference(pa.PlayedColors, pb.PlayedColors)) return give(a, *d);
    return give(higherRanked(a, b), c);
  }
  return give(a, *pa.Color);
}

}  // namespace matchloom::dubov
