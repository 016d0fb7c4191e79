/*
 * Rates teams by the strength of the opponents they met. opponentValueOf gives the opponent's
 * value for one round, and the two contribution functions turn a team's records into a list that
 * the Buchholz and Sonneborn-Berger classes sum, with one entry cut if asked.
 * ScoresScheduleStrength adds a scaled Buchholz sum to the secondary score, and MPvGP returns that
 * score alone. The opponent table is built once per Compute call and shared by all teams in it.
 */
#include <cmath>
#include <memory>

#include "tiebreaker/records/cuts.h"
#include "tiebreaker/registry.h"
#include "tiebreaker/team/team.h"
#include "tiebreaker/tiebreaker.h"

namespace matchloom::tiebreaker {

namespace {

struct opponentValue {
  double value = 0;
  bool vur = false;
};

// The opponent's strength in one round, or nothing for a match without a decided result.
std::optional<opponentValue> opponentValueOf(std::string_view teamID, const teamOpponentRecord& r,
                                             teamScore kind, const teamOpponentTable& table) {
  if (r.Played) return opponentValue{teamAdjustedValue(r.OpponentID, kind, table), r.IsVUR};
  // An undecided match adds no entry at all; an entry of 0 could be the one that a cut takes away.
  if (r.Category == None) return std::nullopt;
  // In a round robin a forfeit still counts the real opponent and is never flagged as voluntarily
  // unplayed. A team on 2 points that forfeits to one with an adjusted 3 gets 3 here, but 2 in a
  // Swiss event through the dummy value.
  if (table.roundRobin && (r.Category == ForfeitWin || r.Category == ForfeitLoss)) {
    return opponentValue{teamAdjustedValue(r.OpponentID, kind, table), false};
  }
  return opponentValue{teamDummyValue(teamID, r, kind, table), r.IsVUR};
}

// The team's own result plays no part in Buchholz, so that field is 0 and the contribution is the
// opponent's value itself.
contributionList teamBuchholzContributionsFor(std::string_view teamID, const teamOpponentTable& table,
                                              teamScore kind) {
  contributionList list;
  for (const auto& r : table.recordsOf(teamID)) {
    if (const auto opp = opponentValueOf(teamID, r, kind, table))
      list.push_back({opp->value, opp->value, 0, opp->vur});
  }
  return list;
}

contributionList teamSonnebornBergerContributions(std::string_view teamID, const teamOpponentTable& table,
                                                  teamScore opponent, teamScore scored) {
  contributionList list;
  for (const auto& r : table.recordsOf(teamID)) {
    const auto opp = opponentValueOf(teamID, r, opponent, table);
    if (!opp) continue;
    const double result = r.value(scored);
    // A 2-2 draw against an opponent worth 11 match points gives 22 when game points are scored,
    // and 11 with the 1 match point.
    list.push_back({opp->value * result, opp->value, result, opp->vur});
  }
  return list;
}

class TeamBuchholz : public TieBreaker {
 public:
  explicit TeamBuchholz(bool cut1) : cut1_(cut1) {}

  std::vector<TieBreakValue> Compute(const Context&, const TournamentState& state,
                                     const std::vector<PlayerScore>& scores) override {
    const auto table = buildTeamOpponentRecords(state, scores);
    return valuesFor(scores, [&](const PlayerScore& s) {
      // Match points are used here even when the event ranks by game points, unlike in
      // ScoresScheduleStrength.
      auto list = teamBuchholzContributionsFor(s.PlayerID, table, teamMatch);
      // A voluntarily unplayed round is cut before a lower played one: a flagged 2 and a played 0
      // leave 0, while an unflagged 3 and 0 leave 3.
      if (cut1_) list = cutLeast(std::move(list));
      return sumValues(list);
    });
  }
  std::string ID() const override { return cut1_ ? "buchholz-mp-cut1" : "buchholz-mp"; }
  std::string Name() const override { return cut1_ ? "Buchholz MP Cut-1" : "Buchholz MP"; }

 private:
  bool cut1_;
};

class ExtendedSonnebornBerger : public TieBreaker {
 public:
  ExtendedSonnebornBerger(teamScore opponent, teamScore scored, bool cut1)
      : opponent_(opponent), scored_(scored), cut1_(cut1) {}

  std::vector<TieBreakValue> Compute(const Context&, const TournamentState& state,
                                     const std::vector<PlayerScore>& scores) override {
    const auto table = buildTeamOpponentRecords(state, scores);
    return valuesFor(scores, [&](const PlayerScore& s) {
      auto list = teamSonnebornBergerContributions(s.PlayerID, table, opponent_, scored_);
      if (cut1_) list = cutLeastSonnebornBerger(std::move(list));
      return sumValues(list);
    });
  }
  std::string ID() const override { return std::string(bases[index()].id) + (cut1_ ? "-cut1" : ""); }
  std::string Name() const override { return std::string(bases[index()].name) + (cut1_ ? " Cut 1" : ""); }

 private:
  struct base {
    std::string_view id, name;
  };
  // The rows must stay in the order that index() computes, since both ID() and Name() read them by
  // it.
  static constexpr base bases[] = {
      {"emmsb", "Extended Sonneborn-Berger (Match/Match)"},
      {"emgsb", "Extended Sonneborn-Berger (Match/Game)"},
      {"egmsb", "Extended Sonneborn-Berger (Game/Match)"},
      {"eggsb", "Extended Sonneborn-Berger (Game/Game)"},
  };
  // Relies on teamMatch being 0 and teamGame being 1: opponent teamGame with scored teamMatch
  // gives 2, "egmsb".
  std::size_t index() const { return static_cast<std::size_t>(opponent_ * 2 + scored_); }

  teamScore opponent_, scored_;
  bool cut1_;
};

// The secondary score of a team: game points when match points rank, match points when game points do.
double secondaryScore(const PlayerScore& s, teamScore primary) {
  // Without team points the plain score stands in for the secondary one.
  if (!s.Team) return s.Score;
  return primary == teamGame ? s.Team->Match : s.Team->Game;
}

class ScoresScheduleStrength : public TieBreaker {
 public:
  std::vector<TieBreakValue> Compute(const Context&, const TournamentState& state,
                                     const std::vector<PlayerScore>& scores) override {
    const auto opts = teamOptions(state);
    const auto primary = primaryKind(opts);
    const double boards = static_cast<double>(team::BoardCount(state, opts));
    // Both are maxima for one match. The swap below keeps the names true when game points rank.
    double primaryMax = *opts.PointMatchWin, secondaryMax = boards * *opts.Standard.PointWin;
    if (primary == teamGame) std::swap(primaryMax, secondaryMax);
    // This check has to come before the division, since a board count of 0 makes the maximum 0.
    if (secondaryMax <= 0) throw Error("sssc requires a positive maximum secondary score per match");
    // With 2 points for a match win, 9 rounds and 4 boards this is 18 / 4, cut to 4; with game
    // points ranking it is 36 / 2 = 18. A single round gives 2 / 4, cut to 0, and is refused.
    const double divisor = std::trunc(primaryMax * static_cast<double>(state.Rounds.size()) / secondaryMax);
    if (divisor < 1) throw Error("sssc requires a positive normalising factor");
    const auto table = buildTeamOpponentRecords(state, scores);
    return valuesFor(scores, [&](const PlayerScore& s) {
      // Nine meetings with an opponent worth 9 and a secondary score of 18 give 18 + 81 / 4 =
      // 38.25.
      return secondaryScore(s, primary) +
             sumValues(teamBuchholzContributionsFor(s.PlayerID, table, primary)) / divisor;
    });
  }
  std::string ID() const override { return "sssc"; }
  std::string Name() const override { return "Scores and Schedule Strength Combination"; }
};

class MPvGP : public TieBreaker {
 public:
  std::vector<TieBreakValue> Compute(const Context&, const TournamentState& state,
                                     const std::vector<PlayerScore>& scores) override {
    const auto primary = primaryKind(teamOptions(state));
    return valuesFor(scores, [&](const PlayerScore& s) { return secondaryScore(s, primary); });
  }
  std::string ID() const override { return "mpvgp"; }
  std::string Name() const override { return "Match Points or Game Points"; }
};

}  // namespace

void registerTeamStrength() {
  RegisterTeam("sssc", [] { return std::make_unique<ScoresScheduleStrength>(); });
  RegisterTeam("mpvgp", [] { return std::make_unique<MPvGP>(); });
  for (bool cut1 : {false, true}) {
    for (auto opponent : {teamMatch, teamGame}) {
      for (auto scored : {teamMatch, teamGame}) {
        // A temporary object supplies the id, so the registered key always agrees with ID(). The
        // factory copies the loop variables because it outlives them.
        RegisterTeam(ExtendedSonnebornBerger(opponent, scored, cut1).ID(),
                     [=] { return std::make_unique<ExtendedSonnebornBerger>(opponent, scored, cut1); });
      }
    }
    RegisterTeam(TeamBuchholz(cut1).ID(), [cut1] { return std::make_unique<TeamBuchholz>(cut1); });
  }
}

}  // namespace matchloom::tiebreaker
