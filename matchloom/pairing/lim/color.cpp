// Lim colour allocation: alternate where a player must, equalise in even rounds, alternate otherwise.
#include "pairing/lim/internal.h"

namespace matchloom::lim {

using swisslib::ColorBlack;
using swisslib::ColorWhite;
using swisslib::Opposite;
using Ids = std::pair<std::string, std::string>;

namespace {

// The first ID of the result is White's, so x gets c and the other player the opposite colour.
Ids grantColor(const PlayerState& x, const PlayerState& other, Color c) {
  return c == ColorWhite ? Ids{x.ID, other.ID} : Ids{other.ID, x.ID};
}

// Binds a player only after two equal colours in a row: W W gives Black, W B gives nothing.
// Expects a history without unplayed rounds.
std::optional<Color> mustAlternate(const std::vector<Color>& played) {
  const std::size_t n = played.size();
  if (n >= 2 && played[n - 1] == played[n - 2]) return Opposite(played[n - 1]);
  return std::nullopt;
}

std::optional<Color> equalisingColor(const std::vector<Color>& played) {
  std::int64_t w = 0, b = 0;
  for (Color c : played) (c == ColorWhite ? w : b)++;
  if (w > b) return ColorBlack;
  if (b > w) return ColorWhite;
  return std::nullopt;
}

std::optional<Color> alternatingColor(const std::vector<Color>& played) {
  if (played.empty()) return std::nullopt;
  return Opposite(played.back());
}

// Both wishes settled the same way: different wishes or only one, that wish; the same wish, the history.
std::optional<Ids> settle(const PlayerState& a, const PlayerState& b, std::optional<Color> wa,
                          std::optional<Color> wb, bool isAboveMedian) {
  if (wa && wb) {
    if (*wa != *wb) return grantColor(a, b, *wa);
    return historyTiebreak(a, b, *wa, isAboveMedian);
  }
  if (wa) return grantColor(a, b, *wa);
  if (wb) return grantColor(b, a, *wb);
  return std::nullopt;
}

}  // namespace

// The lower TPN decides: odd takes the initial colour, even the opposite. With no topSeed the
// initial colour is White, so 3 against 8 gives 3 White, and 4 against 9 gives 4 Black.
Ids round1Color(const PlayerState& a, const PlayerState& b, std::optional<Color> topSeed) {
  const PlayerState& higher = b.TPN < a.TPN ? b : a;
  const PlayerState& lower = &higher == &a ? b : a;
  const Color initial = topSeed ? *topSeed : ColorWhite;
  return grantColor(higher, lower, higher.TPN % 2 != 0 ? initial : Opposite(initial));
}

// Walks both histories back from the latest game to the first difference; whoever had the wanted
// colour there gives way. With White wanted, B W B against W W B differs three games back, so the
// first player gets White.
Ids historyTiebreak(const PlayerState& a, const PlayerState& b, Color wanted, bool isAboveMedian) {
  const auto pa = filterPlayed(a.ColorHistory), pb = filterPlayed(b.ColorHistory);
  for (std::size_t i = 1; i <= pa.size() && i <= pb.size(); ++i) {
    const Color ca = pa[pa.size() - i], cb = pb[pb.size() - i];
    if (ca == cb) continue;
    return ca == wanted ? grantColor(b, a, wanted) : grantColor(a, b, wanted);
  }
  // No difference over the shorter history: rank decides, the lower TPN getting the wanted colour
  // above the median and the higher TPN otherwise.
  bool aGets;
  if (isAboveMedian)
    aGets = a.TPN < b.TPN;
  else
    aGets = a.TPN > b.TPN;
  return aGets ? grantColor(a, b, wanted) : grantColor(b, a, wanted);
}

// Goes from the strictest rule to the weakest and stops at the first that answers. The duty to
// alternate is asked of a before b, so when both are bound, a's colour decides.
Ids AllocateColor(const PlayerState& a, const PlayerState& b, std::int64_t roundNumber, bool isAboveMedian,
                  std::optional<Color> topSeed) {
  const auto pa = filterPlayed(a.ColorHistory), pb = filterPlayed(b.ColorHistory);
  if (pa.empty() && pb.empty()) return round1Color(a, b, topSeed);
  if (auto c = mustAlternate(pa)) return grantColor(a, b, *c);
  if (auto c = mustAlternate(pb)) return grantColor(b, a, *c);
  // Two balanced histories give no wish here, and the even round then falls through to plain
  // alternation.
  if (roundNumber % 2 == 0) {
    if (auto ids = settle(a, b, equalisingColor(pa), equalisingColor(pb), isAboveMedian)) return *ids;
  }
  if (auto ids = settle(a, b, alternatingColor(pa), alternatingColor(pb), isAboveMedian)) return *ids;
  return round1Color(a, b, topSeed);
}

Ids AllocateColorWithinLimits(const PlayerState& a, const PlayerState& b, std::int64_t roundNumber,
                              bool isAboveMedian, std::optional<Color> topSeed, bool exempt) {
  Ids ids = AllocateColor(a, b, roundNumber, isAboveMedian, topSeed);
  if (exempt) return ids;
  const PlayerState& white = ids.first == a.ID ? a : b;
  const PlayerState& black = &white == &a ? b : a;
  const bool keeps = CanReceiveColor(white, ColorWhite) && CanReceiveColor(black, ColorBlack);
  // The colours are turned round only when they break a limit as allocated and the reverse suits
  // both players; otherwise the allocation stands, even over a limit.
  if (!keeps && CanReceiveColor(black, ColorWhite) && CanReceiveColor(white, ColorBlack))
    return {black.ID, white.ID};
  return ids;
}

}  // namespace matchloom::lim
