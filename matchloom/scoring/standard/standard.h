#pragma once
// The standard scorer: configurable points for results, byes and absences, ranked by score.
#include <memory>
#include <vector>

#include "scoring/standard/options.h"

namespace matchloom::standard {

class Scorer : public matchloom::Scorer {
 public:
  explicit Scorer(Options opts) : opts_(opts) {}
  // The points of the result for White, or of the bye when the context names one.
  double PointsForResult(const GameResult& result, const ResultContext& rc) const override;
  std::vector<PlayerScore> Score(const Context& ctx, const TournamentState& state) override;
  const Options& options() const { return opts_; }

 private:
  Options opts_;
};

std::unique_ptr<Scorer> New(const Options& opts);
std::unique_ptr<Scorer> NewFromMap(const matchloom::Options& m);

}  // namespace matchloom::standard
