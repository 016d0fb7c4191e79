#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "tiebreaker/rating/ratingtable.h"
#include "tiebreaker/rating/unrated.h"
#include "tiebreaker/registry.h"
#include "tiebreaker/tiebreaker.h"

namespace matchloom::tiebreaker {

namespace {

std::vector<double> opponentRatings(const TournamentState& state, const recordList& games,
                                    std::optional<double> override) {
  std::vector<double> ratings;
  ratings.reserve(games.size());
  for (const auto& r : games) ratings.push_back(opponentRating(state, r, override));
  return ratings;
}

// Tournament performance rating: average opponent rating plus the rating difference of the score.
double performanceRating(const TournamentState& state, std::string_view playerID,
                         std::optional<double> override) {
  const auto games = otbGameRecords(state, playerID);
  if (games.empty()) return 0;
  const auto ratings = opponentRatings(state, games, override);
  double sum = 0, points = 0;
  for (double r : ratings) sum += r;
  for (const auto& g : games) points += g.Points;
  const auto n = static_cast<double>(games.size());
  const double average = std::floor(sum / n + 0.5);
  return std::floor(dpFromP(tprFractionalScore(points, n)) + average + 0.5);
}

// The lowest integer rating whose expected score against the opponents reaches the player's score.
double performancePoints(const TournamentState& state, std::string_view playerID, double score,
                         std::optional<double> override) {
  const auto games = otbGameRecords(state, playerID);
  if (games.empty()) return 0;
  const auto ratings = opponentRatings(state, games, override);
  const double lowest = *std::min_element(ratings.begin(), ratings.end());
  const double highest = *std::max_element(ratings.begin(), ratings.end());
  const auto n = static_cast<double>(games.size());
  if (score <= 0) return std::round(lowest - 800);
  if (score >= n) return std::round(std::max(highest, 0.0) + 800);
  const auto expected = [&ratings](double r) {
    double e = 0;
    for (double opp : ratings) e += expectedScore(r - opp);
    return e;
  };
  constexpr double epsilon = 1e-9;
  double lo = lowest - 800, hi = highest + 800;
  while (hi - lo > 0.5) {
    const double mid = (lo + hi) / 2;
    if (expected(mid) >= score - epsilon) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  double r = std::floor(hi) - 1;
  while (expected(r) < score - epsilon) r += 1;
  return r;
}

class PerformanceRating : public TieBreaker {
 public:
  std::vector<TieBreakValue> Compute(const Context&, const TournamentState& state,
                                     const std::vector<PlayerScore>& scores) override {
    const auto override = unratedOverride(state);
    return valuesFor(scores,
                     [&](const PlayerScore& s) { return performanceRating(state, s.PlayerID, override); });
  }
  std::string ID() const override { return "performance-rating"; }
  std::string Name() const override { return "Performance Rating"; }
};

class PerformancePoints : public TieBreaker {
 public:
  std::vector<TieBreakValue> Compute(const Context&, const TournamentState& state,
                                     const std::vector<PlayerScore>& scores) override {
    const auto override = unratedOverride(state);
    const auto table = buildOpponentRecords(state, scores);
    return valuesFor(scores, [&](const PlayerScore& s) {
      return performancePoints(state, s.PlayerID, table.scoreOf(s.PlayerID), override);
    });
  }
  std::string ID() const override { return "performance-points"; }
  std::string Name() const override { return "Performance Points"; }
};

// Mean of a performance value of the opponents met over the board, for every entry.
class avgOpponentPerformance : public TieBreaker {
 public:
  std::vector<TieBreakValue> Compute(const Context& ctx, const TournamentState& state,
                                     const std::vector<PlayerScore>& scores) override {
    const auto table = buildOpponentRecords(state, scores);
    std::map<std::string, double, std::less<>> values;
    for (const auto& v : of(ctx, state, scoresForAllPlayers(table))) values[v.PlayerID] = v.Value;
    return valuesFor(scores, [&](const PlayerScore& s) {
      const auto played = playedRecords(table.recordsOf(s.PlayerID));
      if (played.empty()) return 0.0;
      double sum = 0;
      for (const auto& r : played) {
        if (auto it = values.find(r.OpponentID); it != values.end()) sum += it->second;
      }
      return roundHalfUp(sum / static_cast<double>(played.size()));
    });
  }

 protected:
  virtual std::vector<TieBreakValue> of(const Context& ctx, const TournamentState& state,
                                        const std::vector<PlayerScore>& scores) = 0;
};

class AvgOpponentTPR : public avgOpponentPerformance {
 public:
  std::string ID() const override { return "avg-opponent-tpr"; }
  std::string Name() const override { return "Avg Opponent TPR"; }

 protected:
  std::vector<TieBreakValue> of(const Context& ctx, const TournamentState& state,
                                const std::vector<PlayerScore>& scores) override {
    return PerformanceRating().Compute(ctx, state, scores);
  }
};

class AvgOpponentPTP : public avgOpponentPerformance {
 public:
  std::string ID() const override { return "avg-opponent-ptp"; }
  std::string Name() const override { return "Avg Opponent PTP"; }

 protected:
  std::vector<TieBreakValue> of(const Context& ctx, const TournamentState& state,
                                const std::vector<PlayerScore>& scores) override {
    return PerformancePoints().Compute(ctx, state, scores);
  }
};

}  // namespace

void registerPerformance() {
  Register("performance-rating", [] { return std::make_unique<PerformanceRating>(); });
  Register("performance-points", [] { return std::make_unique<PerformancePoints>(); });
  Register("avg-opponent-tpr", [] { return std::make_unique<AvgOpponentTPR>(); });
  Register("avg-opponent-ptp", [] { return std::make_unique<AvgOpponentPTP>(); });
}

}  // namespace matchloom::tiebreaker
