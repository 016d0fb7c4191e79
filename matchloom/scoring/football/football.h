#pragma once
// The football scorer: the standard scorer with three points for a win and one for a draw.
#include <memory>
#include <vector>

#include "scoring/standard/options.h"

namespace matchloom::football {

class Scorer : public matchloom::Scorer {
 public:
  explicit Scorer(standard::Options opts) : opts_(opts) {}
  double PointsForResult(const GameResult& result, const ResultContext& rc) const override;
  std::vector<PlayerScore> Score(const Context& ctx, const TournamentState& state) override;

 private:
  standard::Options opts_;
};

// The held options with the football defaults filled in, PointBye left as held.
standard::Options withFootballDefaults(const standard::Options& held);

std::unique_ptr<Scorer> New(const standard::Options& opts);
std::unique_ptr<Scorer> NewFromMap(const matchloom::Options& m);

}  // namespace matchloom::football
