/*
 * Scores by the football point scheme without any scoring logic of its own: each call fills the
 * unset options with football defaults and hands the work to a temporary standard scorer, while
 * the held options stay as given.
 */
#include "scoring/football/football.h"

#include "scoring/standard/standard.h"

namespace matchloom::football {

std::unique_ptr<Scorer> New(const standard::Options& opts) { return std::make_unique<Scorer>(opts); }
std::unique_ptr<Scorer> NewFromMap(const matchloom::Options& m) {
  return football::New(standard::ParseOptions(m));
}

standard::Options withFootballDefaults(const standard::Options& held) {
  standard::Options o = held;
  // Defaults fill unset fields one by one, so a win set to 2 stays 2 beside a draw defaulted to 1.
  if (!o.PointWin) o.PointWin = 3;
  if (!o.PointDraw) o.PointDraw = 1;
  if (!o.PointLoss) o.PointLoss = 0;
  if (!o.PointForfeitWin) o.PointForfeitWin = 3;
  if (!o.PointForfeitLoss) o.PointForfeitLoss = 0;
  if (!o.PointAbsent) o.PointAbsent = 0;
  // An absent PointBye follows PointWin in the standard scorer.
  o.PointBye = held.PointBye;
  return o;
}

double Scorer::PointsForResult(const GameResult& result, const ResultContext& rc) const {
  return standard::Scorer(withFootballDefaults(opts_)).PointsForResult(result, rc);
}

std::vector<PlayerScore> Scorer::Score(const Context& ctx, const TournamentState& state) {
  return standard::Scorer(withFootballDefaults(opts_)).Score(ctx, state);
}

}  // namespace matchloom::football
