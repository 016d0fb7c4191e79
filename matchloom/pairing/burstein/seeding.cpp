// Seeding rounds: paired by the Dutch system with the same options, its errors relabelled.
#include "pairing/burstein/burstein.h"
#include "pairing/dutch/dutch.h"

namespace matchloom::burstein {

PairingResult Pairer::dutchSeedingPair(const Context& ctx, const TournamentState& state) const {
  dutch::Options d;
  d.Acceleration = opts_.Acceleration;
  d.TopSeedColor = opts_.TopSeedColor;
  d.TotalRounds = opts_.TotalRounds;
  d.ForbiddenPairs = opts_.ForbiddenPairs;
  d.VirtualPoints = opts_.VirtualPoints;
  dutch::Pairer pairer(d);
  try {
    return pairer.Pair(ctx, state);
  } catch (const Error& e) {
    if (Is<dutch::TooFewPlayers>(e)) throw TooFewPlayers();
    if (const auto* pe = As<PairingError>(e); pe && pe->System == "dutch") {
      PairingError copy = *pe;
      copy.System = "burstein";
      throw copy;
    }
    throw;
  }
}

}  // namespace matchloom::burstein
