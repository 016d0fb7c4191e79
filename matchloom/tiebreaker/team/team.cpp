/*
 * Builds the per-round records of teams and the adjusted scores that team tie-breakers read.
 * buildTeamOpponentRecords starts a round with a default record for each team, overwrites it from
 * matches and byes, lets strayedAway reinterpret absences, and after the last round works out
 * which byes were final and adjusts the totals. teamAdjustedValue and teamDummyValue only read
 * that table, so it must be complete before they are called. Match and game points are kept side
 * by side, chosen by teamScore.
 */
#include "tiebreaker/team/team.h"

#include <algorithm>

namespace matchloom::tiebreaker {

namespace {

// An unknown ID reads as 0. The transparent comparator allows the search by string_view without
// building a string.
double lookup(const std::map<std::string, double, std::less<>>& m, std::string_view id) {
  const auto it = m.find(id);
  return it == m.end() ? 0 : it->second;
}

// The starting assumption for a team in a round: absent by choice. A match or team bye overwrites
// it, and strayedAway may later turn it into a forfeit loss.
teamOpponentRecord unplayedTeamRound(std::int64_t round) {
  teamOpponentRecord r;
  r.Round = round;
  r.Category = RequestedByeFinal;
  r.IsVUR = true;
  return r;
}

teamOpponentRecord teamByeRecord(std::int64_t round, ByeType type, const team::Options& o,
                                 std::int64_t boards) {
  const auto& s = o.Standard;
  const auto b = static_cast<double>(boards);
  const auto record = [round](double match, double game, UnplayedCategory category) {
    teamOpponentRecord r;
    r.Round = round;
    r.Match = match;
    r.Game = game;
    r.Category = category;
    // IsVUR follows from the category, so a pairing-allocated or full-point bye is not marked as
    // voluntary while the requested ones are.
    r.IsVUR = category == RequestedByeFinal;
    return r;
  };
  switch (type) {
    case ByePAB: {
      const auto [match, game] = team::TeamPABPoints(o, boards);
      return record(match, game, PABOrFullPoint);
    }
    case ByeFullPoint:
      // Game points are the player's value times the boards: a win worth 1 on 4 boards gives 4.
      return record(*o.PointMatchWin, *s.PointWin * b, PABOrFullPoint);
    case ByeHalf:
      return record(*o.PointMatchDraw, *s.PointDraw * b, RequestedByeFinal);
    case ByeZero:
      return record(0, *s.PointLoss, RequestedByeFinal);
    case ByeAbsent:
      return record(0, *s.PointAbsent, RequestedByeFinal);
    case ByeExcused:
      return record(0, *s.PointExcused, RequestedByeFinal);
    case ByeClubCommitment:
      return record(0, *s.PointClubCommitment, RequestedByeFinal);
    default:
      return record(0, 0, None);
  }
}

// Teams that won boards against nobody met teams that stayed away: when these are no more than the
// winners, each lost its match by forfeit, as the same round written with the opponents named says,
// and no round of theirs is a requested bye.
void strayedAway(const RoundData& round, const team::PlayerTeamMap& teams,
                 std::map<std::string, teamOpponentRecord, std::less<>>& recs, teamOpponentTable& t) {
  // Judges the round from the finished records, so matches and byes must already be stored in
  // recs.
  std::vector<std::string> winners;
  for (const auto& [id, r] : recs)
    if (r.OpponentID == team::EmptyBoard && r.Category == ForfeitWin) winners.push_back(id);
  std::vector<std::string> away;
  for (const auto& [id, r] : recs)
    if (r.Category == RequestedByeFinal && r.OpponentID.empty() && r.Match == 0 && r.Game == 0)
      away.push_back(id);
  // A team with a member at a board or holding a bye of his own was there.
  std::erase_if(away, [&](const std::string& id) {
    auto member = [&](const std::string& player) { return team::BelongsToTeam(player, id, teams); };
    return std::any_of(round.Games.begin(), round.Games.end(),
                       [&](const GameData& g) { return member(g.WhiteID) || member(g.BlackID); }) ||
           std::any_of(round.Byes.begin(), round.Byes.end(),
                       [&](const ByeEntry& b) { return member(b.PlayerID); });
  });
  // With two winners and one absent team, the absence becomes a forfeit loss. With one winner and
  // two absent teams nothing changes, since it can't be told which of them was the opponent.
  if (winners.empty() || away.empty() || away.size() > winners.size()) return;
  for (const auto& id : away) {
    auto& r = recs[id];
    // Once it is a forfeit loss, the record is no longer treated as a requested bye when scores
    // are adjusted. IsVUR stays set, as for the loser of an ordinary forfeit.
    r.Category = ForfeitLoss;
    r.OpponentID = std::string(team::EmptyBoard);
  }
  // Winners first, absent teams second: teamDummyValue relies on this order. Neither list is empty
  // here.
  t.strayed[round.Number] = {std::move(winners), std::move(away)};
}

}  // namespace

const std::vector<teamOpponentRecord>& teamOpponentTable::recordsOf(std::string_view id) const {
  // Static, so the reference returned for an unknown team stays valid after the call.
  static const std::vector<teamOpponentRecord> empty;
  const auto it = records.find(id);
  return it == records.end() ? empty : it->second;
}

team::Options teamOptions(const TournamentState& state) {
  return team::ParseOptions(state.ScoringConfig.Options).WithDefaults();
}

teamScore primaryKind(const team::Options& opts) {
  return opts.PrimaryScore == team::PrimaryGame ? teamGame : teamMatch;
}

// Tells whether a round shows the team still taking part. Forfeit losses, requested byes and
// undecided matches do not.
bool teamIsNonVUR(const teamOpponentRecord& r) {
  return r.Played || r.Category == PABOrFullPoint || r.Category == ForfeitWin;
}

double teamAdjustedValue(std::string_view teamID, teamScore kind, const teamOpponentTable& table) {
  return lookup(kind == teamGame ? table.adjustedGame : table.adjustedMatch, teamID);
}

double teamDummyValue(std::string_view teamID, const teamOpponentRecord& r, teamScore kind,
                      const teamOpponentTable& table) {
  const double own = lookup(kind == teamGame ? table.gamePoints : table.matchPoints, teamID);
  double ceiling =
      static_cast<double>(table.totalRounds) * (kind == teamGame ? table.gameDraw : table.matchDraw);
  if (r.Category == ForfeitWin || r.Category == ForfeitLoss) {
    ceiling = teamAdjustedValue(r.OpponentID, kind, table);
    // A match against nobody: the opponent was one of the teams on the other side of such matches.
    if (const auto it = table.strayed.find(r.Round);
        r.OpponentID == team::EmptyBoard && it != table.strayed.end()) {
      // A winner looks at the absent teams, an absent team at the winners.
      const auto& others = r.Category == ForfeitWin ? it->second.second : it->second.first;
      for (std::size_t k = 0; k < others.size(); ++k) {
        const double value = teamAdjustedValue(others[k], kind, table);
        // The first value replaces the cap looked up for the empty board, and the lowest one
        // remains: adjusted scores 6 and 4 give 4.
        ceiling = k == 0 ? value : std::min(ceiling, value);
      }
    }
  }
  return ceiling < own ? ceiling : own;
}

teamOpponentTable buildTeamOpponentRecords(const TournamentState& state,
                                           const std::vector<PlayerScore>& scores) {
  const team::Options opts = teamOptions(state);
  const std::int64_t boards = team::BoardCount(state, opts);
  const auto teams = team::PlayerTeams(state);

  teamOpponentTable t;
  t.matchDraw = *opts.PointMatchDraw;
  // A drawn match in game points: 0.5 a board on 4 boards is 2.
  t.gameDraw = *opts.Standard.PointDraw * static_cast<double>(boards);
  t.totalRounds = static_cast<std::int64_t>(state.Rounds.size());
  t.roundRobin = state.PairingConfig.System == PairingRoundRobin;

  std::vector<std::string> ids;
  for (const auto& s : scores) {
    ids.push_back(s.PlayerID);
    // Creates the entry even when there are no rounds, so the final pass over t.records reaches
    // each team.
    t.records[s.PlayerID];
    // PlayerID holds a team's ID here. Without separate team scores, Score serves as both match
    // and game points.
    t.matchPoints[s.PlayerID] = s.Team ? s.Team->Match : s.Score;
    t.gamePoints[s.PlayerID] = s.Team ? s.Team->Game : s.Score;
  }

  for (const auto& round : state.Rounds) {
    std::map<std::string, teamOpponentRecord, std::less<>> recs;
    for (const auto& id : ids) recs[id] = unplayedTeamRound(round.Number);
    const auto store = [&](const std::string& id, const teamOpponentRecord& r) {
      // Teams outside the given scores get no record, though they still appear as opponents.
      if (auto it = recs.find(id); it != recs.end()) it->second = r;
    };
    for (const auto& m : team::RoundMatches(round, teams)) {
      const auto [homeGame, awayGame] = team::MatchGamePoints(m, opts.Standard, teams);
      const auto [homeMatch, awayMatch] = team::MatchPoints(m, homeGame, awayGame, opts);
      teamOpponentRecord home{round.Number, false, m.AwayID, homeMatch, homeGame, None, false};
      teamOpponentRecord away{round.Number, false, m.HomeID, awayMatch, awayGame, None, false};
      if (team::MatchIsForfeit(m)) {
        // A forfeited match with equal match points counts as played for both sides; otherwise the
        // higher match points decide who won by forfeit.
        if (homeMatch == awayMatch) {
          home.Played = away.Played = true;
        } else {
          auto& winner = homeMatch > awayMatch ? home : away;
          auto& loser = homeMatch > awayMatch ? away : home;
          winner.Category = ForfeitWin;
          loser.Category = ForfeitLoss;
          loser.IsVUR = true;
        }
      } else if (!team::MatchIsUndecided(m)) {
        home.Played = away.Played = true;
      }
      store(m.HomeID, home);
      store(m.AwayID, away);
    }
    for (const auto& bye : round.TeamByes) {
      // Stored after the matches, so a team's bye replaces its match record for the round.
      store(bye.PlayerID, teamByeRecord(round.Number, bye.Type, opts, boards));
    }
    // Must come before the records are copied into the table, or its changes would be lost.
    strayedAway(round, teams, recs, t);
    for (const auto& id : ids) t.records[id].push_back(recs[id]);
  }

  for (auto& [id, list] : t.records) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].Category != RequestedByeFinal) continue;
      // A bye in round 2 with a match played in round 5 is followed by play; one in the last round
      // stays final. The check depends on the records being in round order.
      if (std::any_of(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, list.end(), teamIsNonVUR)) {
        list[i].Category = RequestedByeFollowedByPlay;
      }
    }
    double adjMatch = t.matchPoints[id], adjGame = t.gamePoints[id];
    for (const auto& r : list) {
      if (r.Category != RequestedByeFinal) continue;
      // Needs the categories settled above. A final bye's own points are swapped for a draw: 8
      // match points with two such byes worth 0 and a draw worth 1 become 10.
      adjMatch += t.matchDraw - r.Match;
      adjGame += t.gameDraw - r.Game;
    }
    t.adjustedMatch[id] = adjMatch;
    t.adjustedGame[id] = adjGame;
  }
  return t;
}

}  // namespace matchloom::tiebreaker
