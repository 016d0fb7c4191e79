// Who floated in the previous round, so that the floater choice can spare them.
#include <cmath>

#include "pairing/lim/internal.h"
#include "pairing/swisslib/points.h"

namespace matchloom::lim {

using swisslib::ScoreGroupKey;

// Half of the maximum score: three played rounds at one point a win give 1.5, keyed like the
// scores it is compared with.
double medianScoreFor(std::int64_t playedRounds, double win) {
  return ScoreGroupKey(static_cast<double>(playedRounds) * win * 0.5);
}

// Adds one round to the running totals, so each round must be passed once. Active players found in
// neither a game nor a bye get the absent points.
void addRoundScores(std::map<std::string, double, std::less<>>& scores, const RoundData& round,
                    const TournamentState& state, std::int64_t number) {
  const auto pts = swisslib::PairingPoints(state.ScoringConfig);
  IDSet present;
  for (const auto& g : round.Games) {
    auto [w, b] = pts.Game(g);
    scores[g.WhiteID] += w;
    scores[g.BlackID] += b;
    present.insert(g.WhiteID);
    present.insert(g.BlackID);
  }
  for (const auto& b : round.Byes) {
    scores[b.PlayerID] += pts.ForBye(b.Type);
    present.insert(b.PlayerID);
  }
  for (const auto& p : state.Players)
    if (!present.contains(p.ID) && state.IsActiveInRound(p.ID, number)) scores[p.ID] += pts.absent;
  for (auto& [id, s] : scores) s = ScoreGroupKey(s);
}

std::optional<IDSet> previousRoundFloaters(const TournamentState& state) {
  // With no earlier round the answer is nullopt. After round 1 it is an empty set, since everybody
  // entered that round on 0.
  if (state.CurrentRound < 2 || state.Rounds.empty()) return std::nullopt;
  // The round examined, counted from 1 and capped at the rounds stored. Only rounds before it are
  // summed, giving the scores its players met on.
  const auto k =
      std::min<std::int64_t>(static_cast<std::int64_t>(state.Rounds.size()), state.CurrentRound - 1);
  std::map<std::string, double, std::less<>> scores;
  for (std::int64_t r = 1; r < k; ++r)
    addRoundScores(scores, state.Rounds[static_cast<std::size_t>(r - 1)], state, r);
  const double median = medianScoreFor(k - 1, swisslib::PairingWinPoints(state.ScoringConfig));
  auto scoreOf = [&](const std::string& id) {
    auto it = scores.find(id);
    return ScoreGroupKey(it != scores.end() ? it->second : 0);
  };
  IDSet floated;
  for (const auto& g : state.Rounds[static_cast<std::size_t>(k - 1)].Games) {
    if (g.WhiteID.empty() || g.BlackID.empty()) continue;
    const double sw = scoreOf(g.WhiteID), sb = scoreOf(g.BlackID);
    if (sw == sb) continue;
    const double dW = sw - median, dB = sb - median;
    // On opposite sides of the median both floated. Otherwise the player further from it did: with
    // median 1, scores 2 and 1.5 mark the 2.
    if (dW * dB < 0) {
      floated.insert(g.WhiteID);
      floated.insert(g.BlackID);
    } else if (ScoreGroupKey(std::fabs(dW)) > ScoreGroupKey(std::fabs(dB))) {
      floated.insert(g.WhiteID);
    } else {
      floated.insert(g.BlackID);
    }
  }
  return floated;
}

}  // namespace matchloom::lim
