/*
 * Ranks tied players by their results against each other. The tie-breaker groups players by score
 * and adds up the points each took from the rest of the group; SwissDirectEncounterLeader takes
 * such values for one group and tells whether all its members have met and, if not, whether
 * someone already leads whatever the missing games would bring.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "scoring/standard/options.h"
#include "tiebreaker/opponents/buchholz.h"
#include "tiebreaker/registry.h"
#include "tiebreaker/tiebreaker.h"

namespace matchloom::tiebreaker {

namespace {

using idSet = std::set<std::string, std::less<>>;

// Points scored against the other members of the player's score group; several games against one
// opponent count as their mean.
double encounterValue(const std::string& playerID, const idSet& group, const opponentTable& table) {
  std::map<std::string, std::pair<double, int>, std::less<>> byOpponent;
  for (const auto& r : table.recordsOf(playerID)) {
    // Whether a forfeit counts is left to countsRealOpponent. An opponent gets an entry only past
    // this check, so the count divided by below is at least 1.
    if (!group.count(r.OpponentID) || !countsRealOpponent(r, table)) continue;
    auto& [sum, count] = byOpponent[r.OpponentID];
    sum += r.Points;
    ++count;
  }
  double value = 0;
  // A win and a draw against the same opponent give 1.5 / 2 = 0.75, not 1.5.
  for (const auto& [opp, noted] : byOpponent) value += noted.first / noted.second;
  return value;
}

class DirectEncounter : public TieBreaker {
 public:
  std::vector<TieBreakValue> Compute(const Context&, const TournamentState& state,
                                     const std::vector<PlayerScore>& scores) override {
    const auto table = buildOpponentRecords(state, scores);
    std::map<double, idSet> groups;
    // Scores are map keys and compared exactly, so the slightest difference separates two players.
    for (const auto& s : scores) groups[s.Score].insert(s.PlayerID);
    return valuesFor(scores, [&](const PlayerScore& s) {
      const auto& group = groups[s.Score];
      return group.size() < 2 ? 0.0 : encounterValue(s.PlayerID, group, table);
    });
  }
  std::string ID() const override { return std::string(DirectEncounterID); }
  std::string Name() const override { return "Direct Encounter"; }
};

// The most points one unplayed game could still bring, used as the step for the upper bounds. The
// defaults must be filled in before the options are dereferenced.
double largestAward(const TournamentState& state) {
  const auto pts = standard::ParseOptions(state.ScoringConfig.Options).WithDefaults();
  return std::max({*pts.PointWin, *pts.PointForfeitWin, *pts.PointBye});
}

}  // namespace

directEncounterLead SwissDirectEncounterLeader(const TournamentState& state,
                                               const std::vector<PlayerScore>& group,
                                               const std::map<std::string, double, std::less<>>& values) {
  const auto table = buildOpponentRecords(state, group);
  const auto valueOf = [&values](const std::string& id) {
    const auto it = values.find(id);
    return it == values.end() ? 0.0 : it->second;
  };
  const double award = largestAward(state);
  std::vector<double> upper;
  bool complete = true;
  for (const auto& p : group) {
    idSet met;
    for (const auto& r : table.recordsOf(p.PlayerID)) {
      // A forfeit is no meeting, so that pair still counts as unmet.
      if (r.Played) met.insert(r.OpponentID);
    }
    int unmet = 0;
    for (const auto& o : group) {
      if (o.PlayerID != p.PlayerID && !met.count(o.PlayerID)) ++unmet;
    }
    if (unmet > 0) complete = false;
    // The best this member could reach: a value of 0.5 with two members unmet and an award of 1
    // gives 2.5.
    upper.push_back(valueOf(p.PlayerID) + award * unmet);
  }
  if (complete) return {"", true};
  for (std::size_t c = 0; c < group.size(); ++c) {
    const double value = valueOf(group[c].PlayerID);
    bool leads = true;
    for (std::size_t o = 0; o < group.size() && leads; ++o) {
      // The candidate is taken at its present value, as if it gained nothing more, and must be
      // strictly above the others' bounds; an equal bound means it could still be caught.
      if (o != c && !(value > upper[o])) leads = false;
    }
    if (leads) return {group[c].PlayerID, false};
  }
  return {"", false};
}

void registerDirectEncounter() {
  Register(std::string(DirectEncounterID), [] { return std::make_unique<DirectEncounter>(); });
}

}  // namespace matchloom::tiebreaker
