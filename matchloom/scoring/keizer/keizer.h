#pragma once

#include <memory>
#include <vector>

#include "scoring/keizer/options.h"
#include "tournament.h"

namespace matchloom::keizer {

// Keizer scoring: results earn shares of the opponent's value number, byes and absences shares of one's
// own, and the ranking and the value numbers are settled against each other.
class Scorer : public matchloom::Scorer {
 public:
  explicit Scorer(Options opts) : opts_(std::move(opts)) {}

  double PointsForResult(const GameResult& result, const ResultContext& rc) const override;
  // Throws "round numbers must be unique and contiguous from 1".
  std::vector<PlayerScore> Score(const Context& ctx, const TournamentState& state) override;

  const Options& options() const { return opts_; }

 private:
  Options opts_;
};

inline std::unique_ptr<Scorer> New(Options opts) { return std::make_unique<Scorer>(std::move(opts)); }

}  // namespace matchloom::keizer
