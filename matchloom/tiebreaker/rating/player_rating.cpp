#include <memory>

#include "tiebreaker/rating/unrated.h"
#include "tiebreaker/registry.h"
#include "tiebreaker/tiebreaker.h"

namespace matchloom::tiebreaker {

namespace {

class PlayerRating : public TieBreaker {
 public:
  std::vector<TieBreakValue> Compute(const Context&, const TournamentState& state,
                                     const std::vector<PlayerScore>& scores) override {
    const auto override = unratedOverride(state);
    return valuesFor(scores, [&](const PlayerScore& s) { return ownRating(state, s.PlayerID, override); });
  }
  std::string ID() const override { return "player-rating"; }
  std::string Name() const override { return "Player Rating"; }
};

}  // namespace

void registerPlayerRating() {
  Register("player-rating", [] { return std::make_unique<PlayerRating>(); });
}

}  // namespace matchloom::tiebreaker
