/*
 * Turns a game's result text and forfeit flag into points for White and Black. Game gives the
 * score used for grouping, while unplayedGame gives the value tested for bye eligibility, and the
 * two differ on double forfeits and pending games.
 */
#include "pairing/swisslib/points.h"

namespace matchloom::swisslib {

pairingPoints pointsFor(const ScoringConfig& cfg) { return {standard::PointsOf(cfg)}; }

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
  // A pending game counts as a draw so that the next round can be paired before it ends.
  if (r == ResultPending)
    return forfeited ? std::pair<double, double>{0, 0} : std::pair<double, double>{draw, draw};
  return {0, 0};
}

// Looks only at the result, since the caller has already established the forfeit. A double forfeit
// yields forfeitLoss twice here, not 0.
std::pair<double, double> pairingPoints::unplayedGame(const GameData& g) const {
  const auto& r = g.Result;
  if (r == ResultBlackWins || r == ResultBlackForfeitWin) return {forfeitLoss, forfeitWin};
  if (r == ResultWhiteWins || r == ResultWhiteForfeitWin) return {forfeitWin, forfeitLoss};
  if (r == ResultDraw) return {draw, draw};
  if (r == ResultDoubleForfeit) return {forfeitLoss, forfeitLoss};
  return {0, 0};
}

}  // namespace matchloom::swisslib
