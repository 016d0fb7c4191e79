/*
 * Reads the team scoring options from the key map, completes them, and works out what a team's
 * pairing-allocated bye is worth from the completed values.
 */
#include <cmath>

#include "scoring/team/team.h"

namespace matchloom::team {

Options ParseOptions(const matchloom::Options& m) {
  Options o;
  o.Standard = standard::ParseOptions(m);
  o.PointMatchWin = GetFloat64(m, "pointMatchWin");
  o.PointMatchDraw = GetFloat64(m, "pointMatchDraw");
  o.PointMatchLoss = GetFloat64(m, "pointMatchLoss");
  o.PrimaryScore = GetString(m, "primaryScore").value_or("");
  if (const auto boards = GetFloat64(m, "boardCount"))
    o.BoardCount = static_cast<std::int64_t>(std::trunc(*boards));
  o.PointTeamPABMatch = GetFloat64(m, "pointTeamPABMatch");
  o.PointTeamPABGame = GetFloat64(m, "pointTeamPABGame");
  return o;
}

// Both fallbacks are evaluated even when a PAB value is set, so the draw values must be present.
// Unset with four boards: 1 match point and 4 * 0.5 = 2 game points.
std::pair<double, double> TeamPABPoints(const Options& o, std::int64_t boards) {
  return {o.PointTeamPABMatch.value_or(*o.PointMatchDraw),
          o.PointTeamPABGame.value_or(static_cast<double>(boards) * *o.Standard.PointDraw)};
}

// The board count and the PAB values stay unset, as their fallbacks are worked out later.
Options Options::WithDefaults() const {
  Options o = *this;
  o.PointMatchWin = PointMatchWin.value_or(2);
  o.PointMatchDraw = PointMatchDraw.value_or(1);
  o.PointMatchLoss = PointMatchLoss.value_or(0);
  o.PrimaryScore = PrimaryScore == PrimaryGame ? PrimaryGame : PrimaryMatch;
  o.Standard = Standard.WithDefaults();
  return o;
}

}  // namespace matchloom::team
