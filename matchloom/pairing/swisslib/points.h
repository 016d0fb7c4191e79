#pragma once
// Pairing points: what results and byes are worth when Swiss players are grouped by score.
#include <utility>

#include "scoring/standard/options.h"
#include "tournament.h"

namespace matchloom::swisslib {

struct pairingPoints : standard::Points {
  // The points of White and of Black.
  std::pair<double, double> Game(const GameData& g) const;
  // The unplayed points of a forfeited game, for PAB eligibility.
  std::pair<double, double> unplayedGame(const GameData& g) const;
};

pairingPoints pointsFor(const ScoringConfig& cfg);
inline pairingPoints PairingPoints(const ScoringConfig& cfg) { return pointsFor(cfg); }
inline double PairingWinPoints(const ScoringConfig& cfg) { return pointsFor(cfg).win; }

// A game counts as forfeited when its flag is set or its result is a forfeit text.
bool isForfeitGame(const GameData& g);

}  // namespace matchloom::swisslib
