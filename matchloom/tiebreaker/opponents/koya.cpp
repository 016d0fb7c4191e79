#include <memory>
#include <set>

#include "tiebreaker/opponents/buchholz.h"
#include "tiebreaker/registry.h"
#include "tiebreaker/tiebreaker.h"

namespace matchloom::tiebreaker {

namespace {

constexpr double defaultKoyaLimit = 50;  // percent of the maximum score

double koyaLimit(const TournamentState& state) {
  const auto& opts = state.ScoringConfig.Options;
  if (!opts || !opts->count("koyaLimit")) return defaultKoyaLimit;
  const auto limit = GetFloat64(opts, "koyaLimit");
  if (!limit) throw Error("koyaLimit must be a percentage (float64)");
  if (*limit < 0 || *limit > 100) throw Error("koya limit must be between 0 and 100 percent");
  return *limit;
}

class Koya : public TieBreaker {
 public:
  std::vector<TieBreakValue> Compute(const Context&, const TournamentState& state,
                                     const std::vector<PlayerScore>& scores) override {
    const double limit = koyaLimit(state);
    double win = tournamentPoints(state).win;
    if (state.PairingConfig.System == PairingDoubleSwiss) win *= 2;
    const double threshold = limit * (win * static_cast<double>(state.Rounds.size())) / 100;
    std::set<std::string, std::less<>> qualified;
    for (const auto& s : scores) {
      if (s.Score >= threshold) qualified.insert(s.PlayerID);
    }
    const auto table = buildOpponentRecords(state, scores);
    return valuesFor(scores, [&](const PlayerScore& s) {
      double sum = 0;
      for (const auto& r : table.recordsOf(s.PlayerID)) {
        if (countsRealOpponent(r, table) && qualified.count(r.OpponentID)) sum += r.Points;
      }
      return sum;
    });
  }
  std::string ID() const override { return "koya"; }
  std::string Name() const override { return "Koya System"; }
};

}  // namespace

void registerKoya() {
  Register("koya", [] { return std::make_unique<Koya>(); });
}

}  // namespace matchloom::tiebreaker
