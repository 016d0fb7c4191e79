#include <algorithm>
#include <cmath>
#include <memory>

#include "tiebreaker/rating/unrated.h"
#include "tiebreaker/registry.h"
#include "tiebreaker/tiebreaker.h"

namespace matchloom::tiebreaker {

namespace {

// Average rating of the opponents met over the board, optionally without the lowest.
class ARO : public TieBreaker {
 public:
  explicit ARO(bool cut1) : cut1_(cut1) {}

  std::vector<TieBreakValue> Compute(const Context&, const TournamentState& state,
                                     const std::vector<PlayerScore>& scores) override {
    const auto table = buildOpponentRecords(state, scores);
    const auto override = unratedOverride(state);
    return valuesFor(scores, [&](const PlayerScore& s) {
      const auto played = playedRecords(table.recordsOf(s.PlayerID));
      if (played.empty() || (cut1_ && played.size() == 1)) return 0.0;
      double sum = 0, lowest = 0;
      for (std::size_t i = 0; i < played.size(); ++i) {
        const double rating = opponentRating(state, played[i], override);
        sum += rating;
        lowest = i == 0 ? rating : std::min(lowest, rating);
      }
      auto count = static_cast<double>(played.size());
      if (cut1_) {
        sum -= lowest;
        count -= 1;
      }
      return std::floor(sum / count + 0.5);
    });
  }
  std::string ID() const override { return cut1_ ? "aro-cut1" : "aro"; }
  std::string Name() const override {
    return cut1_ ? "Avg Rating of Opponents Cut-1" : "Avg Rating of Opponents";
  }

 private:
  bool cut1_;
};

}  // namespace

void registerARO() {
  for (bool cut1 : {false, true}) {
    Register(ARO(cut1).ID(), [cut1] { return std::make_unique<ARO>(cut1); });
  }
}

}  // namespace matchloom::tiebreaker
