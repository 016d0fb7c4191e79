#pragma once
// What a game result or a bye is worth: the engine's one definition, read by the scorers, the Swiss
// pairing points, team scoring and the tie-breakers. Absent and zero are different states.
#include <optional>

#include "tournament.h"  // the root option maps (a plain "options.h" would name this file)

namespace matchloom::standard {

struct Options {
  std::optional<double> PointWin;
  std::optional<double> PointDraw;
  std::optional<double> PointLoss;
  std::optional<double> PointBye;
  std::optional<double> PointForfeitWin;
  std::optional<double> PointForfeitLoss;
  std::optional<double> PointAbsent;
  std::optional<double> PointExcused;
  std::optional<double> PointClubCommitment;

  // A copy in which every absent value takes its standard default (win 1, draw 0.5, bye 1, forfeit win 1,
  // the others 0).
  Options WithDefaults() const;
};

// The nine values, all present: what the Swiss pairers' score groups and the tie-breakers count.
struct Points {
  double win = 1;
  double draw = 0.5;
  double loss = 0;
  double bye = 1;
  double forfeitWin = 1;
  double forfeitLoss = 0;
  double absent = 0;
  double excused = 0;
  double clubCommitment = 0;

  // Points of a bye of the given type; 0 for an unknown type.
  double ForBye(ByeType type) const;
};

// The values of a scoring: standard and football read their options (football counts a win, a draw and a
// forfeit win 3, 1 and 3 unless set); other systems count the standard defaults. An unset bye is worth a
// set win, plus a draw (0.5 unless set) when `byeAddsDraw`.
Points PointsOf(const ScoringConfig& cfg, bool byeAddsDraw = false);

// Reads the nine "point..." keys with GetFloat64; other keys and ill-typed values are ignored. No defaults.
Options ParseOptions(const matchloom::Options& m);
Options ParseOptions(const OptionMap& m);

}  // namespace matchloom::standard
