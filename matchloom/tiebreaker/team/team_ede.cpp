/*
 * Ranks teams with equal scores by their results against each other. Compute builds the opponent
 * records once, groups the teams by score and gives each group to edeRank, which splits it by the
 * sums from mutualScores and calls itself on each run of equal sums. All calls write into one
 * shared rank map, where a larger number is better.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "tiebreaker/registry.h"
#include "tiebreaker/team/team.h"
#include "tiebreaker/tiebreaker.h"

namespace matchloom::tiebreaker {

namespace {

using rankMap = std::map<std::string, double, std::less<>>;

// A forfeited match counts only in a round robin; elsewhere the two teams are treated as not
// having met in it.
bool countsAgainst(const teamOpponentRecord& r, const teamOpponentTable& table) {
  return r.Played || (table.roundRobin && (r.Category == ForfeitWin || r.Category == ForfeitLoss));
}

// Each team's score against the other teams of the group (mean over their meetings), or nothing when two
// teams of the group never met.
std::optional<std::vector<std::pair<std::string, double>>> mutualScores(const std::vector<std::string>& ids,
                                                                        const teamOpponentTable& table,
                                                                        teamScore kind) {
  std::vector<std::pair<std::string, double>> out;
  for (const auto& team : ids) {
    double mutual = 0;
    for (const auto& other : ids) {
      if (other == team) continue;
      double sum = 0;
      int meetings = 0;
      for (const auto& r : table.recordsOf(team)) {
        if (r.OpponentID != other || !countsAgainst(r, table)) continue;
        sum += r.value(kind);
        ++meetings;
      }
      // One missing pairing voids the comparison for the whole group, even for a team that met all
      // the others.
      if (meetings == 0) return std::nullopt;
      mutual += sum / meetings;
    }
    out.emplace_back(team, mutual);
  }
  return out;
}

// Ranks a group of teams by their results against each other: the best of n gets rank, ties share.
void edeRank(const std::vector<std::string>& ids, const teamOpponentTable& table, teamScore primary,
             double rank, rankMap& ranks) {
  // The shared rank is written first, so each early return leaves the group tied; a split
  // overwrites it.
  for (const auto& id : ids) ranks[id] = rank;
  if (ids.size() < 2) return;
  const teamScore other = primary == teamGame ? teamMatch : teamGame;
  for (const teamScore kind : {primary, other}) {
    auto mutual = mutualScores(ids, table, kind);
    // Whether teams met does not depend on the kind of points, so the other kind would fail too.
    if (!mutual) return;
    std::stable_sort(mutual->begin(), mutual->end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // After sorting, equal ends mean that all are equal. Passing this test also makes each run
    // smaller than the group, which ends the recursion.
    if (mutual->front().second == mutual->back().second) continue;
    for (std::size_t start = 0; start < mutual->size();) {
      std::size_t end = start;
      std::vector<std::string> run;
      while (end < mutual->size() && (*mutual)[end].second == (*mutual)[start].second)
        run.push_back((*mutual)[end++].first);
      // With rank 3 and sums 4, 1, 1 the runs start at 0 and 1 and get ranks 3 and 2. Each run is
      // compared afresh, counting only the matches inside it.
      edeRank(run, table, primary, rank - static_cast<double>(start), ranks);
      start = end;
    }
    return;
  }
}

class ExtendedDirectEncounter : public TieBreaker {
 public:
  std::vector<TieBreakValue> Compute(const Context&, const TournamentState& state,
                                     const std::vector<PlayerScore>& scores) override {
    const auto table = buildTeamOpponentRecords(state, scores);
    std::map<double, std::vector<std::string>> groups;
    for (const auto& s : scores) groups[s.Score].push_back(s.PlayerID);
    const teamScore primary = primaryKind(teamOptions(state));
    rankMap ranks;
    for (const auto& [score, ids] : groups)
      edeRank(ids, table, primary, static_cast<double>(ids.size()), ranks);
    return valuesFor(scores, [&ranks](const PlayerScore& s) { return ranks[s.PlayerID]; });
  }
  std::string ID() const override { return "ede"; }
  std::string Name() const override { return "Extended Direct Encounter"; }
};

}  // namespace

void registerExtendedDirectEncounter() {
  RegisterTeam("ede", [] { return std::make_unique<ExtendedDirectEncounter>(); });
}

}  // namespace matchloom::tiebreaker
