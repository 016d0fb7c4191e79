/*
 * Derives each player's colour preference from the colours played and settles which of two paired
 * players gets White. AllocateColor computes both preferences, grants them when they are
 * compatible, and otherwise ranks the two claims by strength, colour history and TPN; noPreference
 * decides when neither player has a claim. Results are ID pairs with White first. ColorParityRanks
 * separately turns pairing numbers into consecutive ranks for the active players and those found
 * in earlier rounds.
 */
#include "pairing/swisslib/color.h"

#include <algorithm>
#include <set>

#include "pairing_numbers.h"

namespace matchloom::swisslib {

ColorPreference ComputeColorPreference(const std::vector<Color>& history) {
  ColorPreference p;
  // Rounds without a colour are dropped, so they do not interrupt a run: White, none, White counts
  // as two Whites in a row.
  for (Color c : history)
    if (c != ColorNone) p.PlayedColors.push_back(c);
  if (p.PlayedColors.empty()) return p;
  std::int64_t w = 0, b = 0;
  for (Color c : p.PlayedColors) (c == ColorWhite ? w : b)++;
  Color underUsed;
  if (b < w) {
    p.ColorImbalance = w - b;
    underUsed = ColorBlack;
  } else {
    p.ColorImbalance = b - w;
    underUsed = ColorWhite;
  }
  const Color last = p.PlayedColors.back();
  int run = 0;
  for (auto it = p.PlayedColors.rbegin(); it != p.PlayedColors.rend() && *it == last; ++it) ++run;
  // The order of these tests matters. WWWBB has an imbalance of 1 towards Black but ends in two
  // Blacks, so the run decides and White is due; WWWWBB has an imbalance of 2, which outranks the
  // run, and Black is due.
  if (p.ColorImbalance >= 2)
    p.Color = underUsed;
  else if (run > 1)
    p.Color = Opposite(last);
  else if (p.ColorImbalance == 1)
    p.Color = underUsed;
  else
    p.Color = Opposite(last);
  p.AbsolutePreference = p.ColorImbalance > 1 || run > 1;
  p.StrongPreference = !p.AbsolutePreference && p.ColorImbalance == 1;
  return p;
}

std::int64_t EffectivePairingNumber(const PlayerState& p) {
  // Zero stands for unset in both fields, and TPN is the last resort.
  if (p.PairingNumber != 0) return p.PairingNumber;
  if (p.InitialRank != 0) return p.InitialRank;
  return p.TPN;
}

namespace {

using Ids = std::pair<std::string, std::string>;

// a gets colour c, b the other.
Ids give(const PlayerState& a, const PlayerState& b, Color c) {
  return c == ColorWhite ? Ids{a.ID, b.ID} : Ids{b.ID, a.ID};
}

Ids noPreference(const PlayerState& a, const PlayerState& b, std::int64_t board, bool invert,
                 NoPreferenceRule rule) {
  if (rule == AlternateByBoard) {
    const bool aHigher = a.TPN <= b.TPN;
    const PlayerState& hi = aHigher ? a : b;
    const PlayerState& lo = aHigher ? b : a;
    // Under this rule the player with the lower TPN has White on odd boards and Black on even
    // ones, unless inverted.
    bool hiWhite = board % 2 == 1;
    if (invert) hiWhite = !hiWhite;
    return hiWhite ? Ids{hi.ID, lo.ID} : Ids{lo.ID, hi.ID};
  }
  bool aHigher;
  if (a.PairingScore != b.PairingScore)
    aHigher = a.PairingScore > b.PairingScore;
  else
    aHigher = EffectivePairingNumber(a) <= EffectivePairingNumber(b);
  const PlayerState& hi = aHigher ? a : b;
  const PlayerState& lo = aHigher ? b : a;
  // Here the higher player's own number decides: odd gets White, even Black, and the board is
  // ignored.
  bool hiWhite = EffectivePairingNumber(hi) % 2 != 0;
  if (invert) hiWhite = !hiWhite;
  return hiWhite ? Ids{hi.ID, lo.ID} : Ids{lo.ID, hi.ID};
}

}  // namespace

std::pair<std::string, std::string> AllocateColor(const PlayerState& a, const PlayerState& b,
                                                  bool /*topScorers*/, std::int64_t board,
                                                  std::optional<Color> topSeedColor, NoPreferenceRule rule) {
  const ColorPreference pa = ComputeColorPreference(a.ColorHistory);
  const ColorPreference pb = ComputeColorPreference(b.ColorHistory);
  // Either the preferences differ or only a has one, so granting a's colour denies b nothing.
  if (pa.Color && (!pb.Color || *pa.Color != *pb.Color)) return give(a, b, *pa.Color);
  if (pb.Color && !pa.Color) return give(b, a, *pb.Color);
  if (pa.Color && pb.Color) {
    const Color common = *pa.Color;
    // Both want the same colour from here on. An absolute preference beats one that is not;
    // between two absolute ones the larger imbalance wins, and a tie falls through.
    if (pa.AbsolutePreference && (pb.ColorImbalance < pa.ColorImbalance || !pb.AbsolutePreference))
      return give(a, b, common);
    if (pb.AbsolutePreference && (pa.ColorImbalance < pb.ColorImbalance || !pa.AbsolutePreference))
      return give(b, a, common);
    if (pa.StrongPreference && !pb.StrongPreference) return give(a, b, common);
    if (pb.StrongPreference && !pa.StrongPreference) return give(b, a, common);
    const auto& ha = pa.PlayedColors;
    const auto& hb = pb.PlayedColors;
    // Compares the played colours from the latest backwards. With a = WBBW and b = BW both want
    // Black; the last games match, the ones before are Black and White, so a gets White and b
    // Black.
    for (std::size_t i = 1; i <= ha.size() && i <= hb.size(); ++i) {
      const Color ca = ha[ha.size() - i], cb = hb[hb.size() - i];
      if (ca != cb) return give(a, b, cb);  // whoever had Black there gets White
    }
    if (a.TPN < b.TPN) return give(a, b, common);
    return give(b, a, common);
  }
  const bool invert = topSeedColor && *topSeedColor == ColorBlack;
  return noPreference(a, b, board, invert, rule);
}

std::map<std::string, std::int64_t> ColorParityRanks(const TournamentState& state,
                                                     const std::vector<PlayerState>& active) {
  std::map<std::string, std::int64_t> numbers;
  try {
    // If numbering throws, active players fall back on their effective number and the others on 0,
    // which sorts them first.
    for (const auto& p : AssignPairingNumbers(state.Players)) numbers[p.ID] = p.PairingNumber;
  } catch (const Error&) {
    numbers.clear();
  }
  std::map<std::string, std::int64_t> ranked;
  for (const auto& s : active) {
    auto it = numbers.find(s.ID);
    ranked[s.ID] = it != numbers.end() ? it->second : EffectivePairingNumber(s);
  }
  std::set<std::string, std::less<>> players;
  for (const auto& p : state.Players) players.insert(p.ID);
  const std::size_t end = historyEnd(state);
  auto add = [&](const std::string& id) {
    // Unknown IDs, such as a missing opponent, are ignored, and a number already entered is kept.
    if (!players.contains(id) || ranked.contains(id)) return;
    auto it = numbers.find(id);
    ranked[id] = it != numbers.end() ? it->second : 0;
  };
  // A board lost against nobody ("0000 - -") is no game: the player counts no more than a zero bye would.
  auto lostAlone = [&](const GameData& g, const std::string& id) {
    const std::string& other = id == g.WhiteID ? g.BlackID : g.WhiteID;
    const bool lost = id == g.WhiteID ? g.Result == ResultBlackForfeitWin || g.Result == ResultBlackWins
                                      : g.Result == ResultWhiteForfeitWin || g.Result == ResultWhiteWins;
    return !players.contains(other) && lost;
  };
  for (std::size_t r = 0; r < end; ++r) {
    for (const auto& g : state.Rounds[r].Games)
      for (const std::string* id : {&g.WhiteID, &g.BlackID})
        if (!lostAlone(g, *id)) add(*id);
    for (const auto& b : state.Rounds[r].Byes)
      if (b.Type == ByePAB) add(b.PlayerID);
  }
  std::vector<std::pair<std::int64_t, std::string>> order;
  for (const auto& [id, num] : ranked) order.emplace_back(num, id);
  // Sorting by number and then ID gives equal numbers a fixed order.
  std::sort(order.begin(), order.end());
  std::map<std::string, std::int64_t> rank;
  // Ranks close the gaps: numbers 2, 3 and 7 become 1, 2 and 3, which can change whether a player
  // counts as odd or even.
  for (std::size_t i = 0; i < order.size(); ++i) rank[order[i].second] = static_cast<std::int64_t>(i) + 1;
  return rank;
}

}  // namespace matchloom::swisslib
