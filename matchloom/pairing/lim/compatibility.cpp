// Who may meet whom in the Lim system: no repeat, no forbidden pair, and colours both can still take.
#include <algorithm>
#include <cstdlib>

#include "pairing/lim/internal.h"

namespace matchloom::lim {

using swisslib::ColorBlack;
using swisslib::ColorNone;
using swisslib::ColorWhite;

// Stores both orders of each pair, so a lookup works whichever player comes first. An empty list
// gives no set at all, which callers must test before looking up.
ForbiddenSet buildForbiddenMap(const std::vector<std::pair<std::string, std::string>>& pairs) {
  if (pairs.empty()) return std::nullopt;
  std::set<std::pair<std::string, std::string>> set;
  for (const auto& [a, b] : pairs) {
    set.emplace(a, b);
    set.emplace(b, a);
  }
  return set;
}

// Dropping unplayed rounds makes the games on either side neighbours: W, none, W counts as two
// Whites in a row.
std::vector<Color> filterPlayed(const std::vector<Color>& history) {
  std::vector<Color> out;
  for (Color c : history)
    if (c != ColorNone) out.push_back(c);
  return out;
}

// Refuses a third equal colour in a row, and a game that would bring the colour difference to 3.
// After W W B W another White makes 4 against 1 and is refused.
bool CanReceiveColor(const PlayerState& p, Color c) {
  const auto played = filterPlayed(p.ColorHistory);
  const std::size_t n = played.size();
  if (n >= 2 && played[n - 1] == c && played[n - 2] == c) return false;
  std::int64_t w = 0, b = 0;
  for (Color x : played) (x == ColorWhite ? w : b)++;
  (c == ColorWhite ? w : b)++;
  return std::llabs(w - b) < 3;
}

bool colourLimitsExempt(const PlayerState& a, const PlayerState& b, bool lastRound) {
  return lastRound && std::abs(a.PairingScore - b.PairingScore) < 0.001;
}

bool IsCompatibleLastRound(const PlayerState& a, const PlayerState& b, const ForbiddenSet& forbidden,
                           bool lastRound) {
  if (std::find(a.Opponents.begin(), a.Opponents.end(), b.ID) != a.Opponents.end()) return false;
  if (forbidden && (forbidden->contains({a.ID, b.ID}) || forbidden->contains({b.ID, a.ID}))) return false;
  // Comes after the repeat and forbidden tests, so an exempt pair is excused from the colour
  // limits only.
  if (colourLimitsExempt(a, b, lastRound)) return true;
  return (CanReceiveColor(a, ColorWhite) && CanReceiveColor(b, ColorBlack)) ||
         (CanReceiveColor(a, ColorBlack) && CanReceiveColor(b, ColorWhite));
}

bool IsCompatible(const PlayerState& a, const PlayerState& b, const ForbiddenSet& forbidden) {
  return IsCompatibleLastRound(a, b, forbidden, false);
}

}  // namespace matchloom::lim
