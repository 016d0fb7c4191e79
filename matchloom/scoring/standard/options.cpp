/*
 * Works out the points for results and byes under standard and football scoring. PointsOf parses
 * the configured values, lets football fill its own gaps, derives the bye from the win and applies
 * the general defaults last; Points::ForBye then maps a bye type to one of the resulting values.
 */
#include "scoring/standard/options.h"

namespace matchloom::standard {

Options Options::WithDefaults() const {
  Options o = *this;
  // Tests for presence, so a configured 0 is kept.
  if (!o.PointWin) o.PointWin = 1;
  if (!o.PointDraw) o.PointDraw = 0.5;
  if (!o.PointLoss) o.PointLoss = 0;
  if (!o.PointBye) o.PointBye = 1;
  if (!o.PointForfeitWin) o.PointForfeitWin = 1;
  if (!o.PointForfeitLoss) o.PointForfeitLoss = 0;
  if (!o.PointAbsent) o.PointAbsent = 0;
  if (!o.PointExcused) o.PointExcused = 0;
  if (!o.PointClubCommitment) o.PointClubCommitment = 0;
  return o;
}

Options ParseOptions(const OptionMap& m) {
  Options o;
  o.PointWin = GetFloat64(m, "pointWin");
  o.PointDraw = GetFloat64(m, "pointDraw");
  o.PointLoss = GetFloat64(m, "pointLoss");
  o.PointBye = GetFloat64(m, "pointBye");
  o.PointForfeitWin = GetFloat64(m, "pointForfeitWin");
  o.PointForfeitLoss = GetFloat64(m, "pointForfeitLoss");
  o.PointAbsent = GetFloat64(m, "pointAbsent");
  o.PointExcused = GetFloat64(m, "pointExcused");
  o.PointClubCommitment = GetFloat64(m, "pointClubCommitment");
  return o;
}

// A missing map leaves every option unset.
Options ParseOptions(const matchloom::Options& m) { return m ? ParseOptions(*m) : Options{}; }

double Points::ForBye(ByeType type) const {
  switch (type) {
    case ByePAB:
    case ByeFullPoint:
      return bye;
    case ByeHalf:
      // Half and zero byes have no option of their own and follow the draw and loss values.
      return draw;
    case ByeZero:
      return loss;
    case ByeAbsent:
      return absent;
    case ByeExcused:
      return excused;
    case ByeClubCommitment:
      return clubCommitment;
    default:
      return 0;
  }
}

Points PointsOf(const ScoringConfig& cfg, bool byeAddsDraw) {
  const auto& system = cfg.System;
  if (!system.empty() && system != ScoringStandard && system != ScoringFootball) return {};
  Options o = ParseOptions(cfg.Options);
  // Must come before the bye is derived, so that a football bye follows the 3 points for a win.
  if (system == ScoringFootball) {
    if (!o.PointWin) o.PointWin = 3;
    if (!o.PointDraw) o.PointDraw = 1;
    if (!o.PointForfeitWin) o.PointForfeitWin = 3;
  }
  if (!o.PointBye && o.PointWin) {
    o.PointBye = *o.PointWin;
    // Defaults are not applied yet, hence the fallback for the draw. Football gives 3 + 1 = 4.
    if (byeAddsDraw) *o.PointBye += o.PointDraw.value_or(0.5);
  }
  const Options full = o.WithDefaults();
  return {*full.PointWin,    *full.PointDraw,       *full.PointLoss,
          *full.PointBye,    *full.PointForfeitWin, *full.PointForfeitLoss,
          *full.PointAbsent, *full.PointExcused,    *full.PointClubCommitment};
}

}  // namespace matchloom::standard
