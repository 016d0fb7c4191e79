#include "pairing/swisslib/points.h"

#include "scoring/standard/options.h"

namespace matchloom::swisslib {

pairingPoints pointsFor(const ScoringConfig& cfg) {
  standard::Options o;
  const auto& sys = cfg.System;
  if (sys.empty() || sys == ScoringStandard || sys == ScoringFootball) {
    o = standard::ParseOptions(cfg.Options);
    if (sys == ScoringFootball) {
      if (!o.PointWin) o.PointWin = 3;
      if (!o.PointDraw) o.PointDraw = 1;
      if (!o.PointForfeitWin) o.PointForfeitWin = 3;
    }
  }
  if (!o.PointBye && o.PointWin) o.PointBye = o.PointWin;
  o = o.WithDefaults();
  return {*o.PointWin, *o.PointDraw,   *o.PointLoss,    *o.PointForfeitWin,    *o.PointForfeitLoss,
          *o.PointBye, *o.PointAbsent, *o.PointExcused, *o.PointClubCommitment};
}

double pairingPoints::Bye(ByeType t) const {
  switch (t) {
    case ByePAB:
    case ByeFullPoint:
      return pab;
    case ByeHalf:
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

bool isForfeitGame(const GameData& g) { return g.IsForfeit || IsForfeit(g.Result); }

std::pair<double, double> pairingPoints::Game(const GameData& g) const {
  const bool forfeited = isForfeitGame(g);
  const auto& r = g.Result;
  if (r == ResultDoubleForfeit) return {0, 0};
  if (r == ResultWhiteWins || r == ResultWhiteForfeitWin) {
    if (forfeited) return {forfeitWin, forfeitLoss};
    return {win, loss};
  }
  if (r == ResultBlackWins || r == ResultBlackForfeitWin) {
    if (forfeited) return {forfeitLoss, forfeitWin};
    return {loss, win};
  }
  if (r == ResultDraw) return {draw, draw};
  if (r == ResultPending)
    return forfeited ? std::pair<double, double>{0, 0} : std::pair<double, double>{draw, draw};
  return {0, 0};
}

std::pair<double, double> pairingPoints::unplayedGame(const GameData& g) const {
  const auto& r = g.Result;
  if (r == ResultBlackWins || r == ResultBlackForfeitWin) return {forfeitLoss, forfeitWin};
  if (r == ResultWhiteWins || r == ResultWhiteForfeitWin) return {forfeitWin, forfeitLoss};
  if (r == ResultDraw) return {draw, draw};
  if (r == ResultDoubleForfeit) return {forfeitLoss, forfeitLoss};
  return {0, 0};
}

}  // namespace matchloom::swisslib
