/*
 * Folds board games, recorded matches and byes into one participant state per team, so that the
 * lexicographic Swiss code can pair teams as if they were players. buildParticipantStatesWithTPNs
 * drives the work: it numbers the teams, copies one player's state as the base of each team, then
 * walks the history rounds adding points and bye flags. After that addMatchHistory replaces the
 * copied colours and opponents with the team's own, and the list is sorted. One player-to-team map
 * decides which side a board counts for, so it has to cover players who have left too.
 */
#include "pairing/team/state.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "pairing_numbers.h"

namespace matchloom::pairing::team {

namespace {

namespace scoring = matchloom::team;

bool matchIsForfeit(const MatchData& m) { return scoring::MatchIsForfeit(m); }

std::int64_t pendingBoards(const MatchData& m) {
  return std::count_if(m.Boards.begin(), m.Boards.end(),
                       [](const GameData& g) { return g.Result == ResultPending; });
}

std::string teamIn(const PlayerTeamMap& playerTeams, const std::string& playerID) {
  auto it = playerTeams.find(playerID);
  return it == playerTeams.end() ? playerID : it->second;
}

std::vector<MatchData> roundMatches(const RoundData& round, const PlayerTeamMap& playerTeams) {
  return scoring::RoundMatches(round, playerTeams);
}

// Every player the tournament knows, withdrawn or not, books its games to its team: a history game of a
// player who left must still count for the team it was played for.
PlayerTeamMap knownPlayerTeams(const TournamentState& state, const std::vector<PlayerEntry>& tpnPlayers) {
  // try_emplace keeps the first entry, so when a player is in both lists the team given in
  // state.Players wins.
  PlayerTeamMap m;
  for (const auto* list : {&state.Players, &tpnPlayers})
    for (const auto& p : *list) m.try_emplace(p.ID, teamOf(p));
  return m;
}

double primary(const TeamPoints& t, const std::string& primaryScore) {
  return primaryScore == scoring::PrimaryGame ? t.Game : t.Match;
}

// Match and game points of a team bye, and the flag it sets.
void addTeamBye(TeamPoints& t, PABIneligibility& flags, ByeType type, std::int64_t boards,
                const ScoringOptions& o) {
  const auto& s = o.Standard;
  const auto b = static_cast<double>(boards);
  switch (type) {
    case ByePAB: {
      flags.PriorPAB = true;
      const auto [match, game] = scoring::TeamPABPoints(o, boards);
      t.Match += match;
      t.Game += game;
      break;
    }
    // A half bye is worth a drawn match with each board drawn: on 4 boards at 0.5 a draw it adds 2
    // game points, plus the points of one match draw.
    case ByeHalf:
      t.Match += *o.PointMatchDraw;
      t.Game += b * *s.PointDraw;
      break;
    case ByeZero:
      t.Game += *s.PointLoss;
      break;
    case ByeAbsent:
      t.Game += *s.PointAbsent;
      break;
    case ByeExcused:
      t.Game += *s.PointExcused;
      break;
    case ByeClubCommitment:
      t.Game += *s.PointClubCommitment;
      break;
    case ByeFullPoint:
      flags.FullPointUnplayed = true;
      t.Match += *o.PointMatchWin;
      t.Game += b * *s.PointWin;
      break;
    default:
      break;
  }
}

}  // namespace

std::string teamOf(const PlayerEntry& p) { return p.TeamID.empty() ? p.ID : p.TeamID; }

std::map<std::string, std::int64_t> initialTeamTPNs(const std::vector<PlayerEntry>& players) {
  std::map<std::string, std::int64_t> smallest;
  for (const auto& p : AssignPairingNumbers(players)) {
    auto [it, fresh] = smallest.try_emplace(teamOf(p), p.PairingNumber);
    if (!fresh) it->second = std::min(it->second, p.PairingNumber);
  }
  // Pairs sort by number first and identifier second, and the rank becomes the TPN: smallest
  // numbers 2, 3, 5 and 1 for T1 to T4 give TPNs 2, 3, 4 and 1, without gaps.
  std::vector<std::pair<std::int64_t, std::string>> order;
  for (const auto& [team, number] : smallest) order.emplace_back(number, team);
  std::sort(order.begin(), order.end());
  std::map<std::string, std::int64_t> tpns;
  for (std::size_t i = 0; i < order.size(); ++i) tpns[order[i].second] = static_cast<std::int64_t>(i) + 1;
  return tpns;
}

std::vector<MatchData> gameMatches(const std::vector<GameData>& games, const PlayerTeamMap& playerTeams) {
  return scoring::GameMatches(games, playerTeams);
}

void addMatchPoints(std::map<std::string, TeamPoints>& totals, double homeGame, double awayGame,
                    const MatchData& match, const ScoringOptions& opts) {
  TeamPoints home = totals[match.HomeID], away = totals[match.AwayID];
  auto [homeMatch, awayMatch] = scoring::MatchPoints(match, homeGame, awayGame, opts);
  home.Game += homeGame;
  away.Game += awayGame;
  // A match with unfinished boards counts as drawn for both sides, whatever the finished boards
  // say. Without a recorded match result each pending board also adds a drawn game to either side:
  // one pending board at 0.5 raises 0-1 to 0.5-1.5.
  if (const std::int64_t pending = pendingBoards(match); pending > 0) {
    homeMatch = awayMatch = *opts.PointMatchDraw;
    if (!match.Result) {
      home.Game += static_cast<double>(pending) * *opts.Standard.PointDraw;
      away.Game += static_cast<double>(pending) * *opts.Standard.PointDraw;
    }
  }
  home.Match += homeMatch;
  away.Match += awayMatch;
  totals[match.HomeID] = home;
  totals[match.AwayID] = away;
}

// Needs historyRounds no larger than the number of stored rounds, as the index is unchecked. The
// old lists are cleared first, since each state arrives with the colours and opponents of one
// player.
void addMatchHistory(std::vector<ParticipantState>& teams, const TournamentState& state,
                     std::size_t historyRounds, const PlayerTeamMap& playerTeams) {
  std::map<std::string, ParticipantState*, std::less<>> byID;
  for (auto& t : teams) {
    t.ColorHistory.clear();
    t.Opponents.clear();
    t.MatchesPlayed = 0;
    byID[t.ID] = &t;
  }
  for (std::size_t r = 0; r < historyRounds; ++r) {
    const RoundData& round = state.Rounds[r];
    std::set<std::string> recorded;
    for (const auto& m : roundMatches(round, playerTeams)) {
      // A match forfeited as a whole leaves no opponent and no colour; its teams are not marked as
      // recorded here, so the padding below can give them ColorNone.
      if (matchIsForfeit(m)) continue;
      // A board neither player came to has no colours to hold a team to.
      if (!m.Boards.empty() && !m.AwayID.empty() && m.FirstBoard == 0 &&
          m.Boards.front().Result != ResultDoubleForfeit) {
        // The home team is booked as White below, so a first board that says otherwise would
        // falsify the colour history and is refused. A White player missing from the map is let
        // through.
        auto it = playerTeams.find(m.Boards.front().WhiteID);
        if (it != playerTeams.end() && it->second == m.AwayID) {
          PairingError e(
              PairingInvalidInput, {},
              std::make_shared<Error>(fmt::format("round {}: match {}-{} has the away team White on board 1",
                                                  round.Number, m.HomeID, m.AwayID)));
          e.System = "team";
          throw e;
        }
      }
      for (const auto& [self, other, color] :
           {std::tuple{m.HomeID, m.AwayID, ColorWhite}, std::tuple{m.AwayID, m.HomeID, ColorBlack}}) {
        if (auto it = byID.find(self); it != byID.end()) {
          it->second->Opponents.push_back(other);
          it->second->ColorHistory.push_back(color);
          ++it->second->MatchesPlayed;
        }
        recorded.insert(self);
      }
    }
    // Pads the history of teams that had a bye, a forfeit or no game, so that entries stay aligned
    // with rounds.
    for (auto& t : teams)
      if (!recorded.contains(t.ID)) t.ColorHistory.push_back(ColorNone);
  }
}

// `state` decides which teams appear, `tpnPlayers` how they are numbered. Passing the full player
// list with a reduced state keeps TPNs fixed while some teams sit out, and still books the games
// of the removed players to their teams.
std::vector<ParticipantState> buildParticipantStatesWithTPNs(const TournamentState& state,
                                                             const std::vector<PlayerEntry>& tpnPlayers,
                                                             const std::string& primaryScore) {
  const auto tpns = initialTeamTPNs(tpnPlayers);
  const auto individuals = lexswiss::BuildParticipantStates(state);
  const PlayerTeamMap playerTeams = knownPlayerTeams(state, tpnPlayers);
  // A player's own bye counts for its team only when the player is a team of one.
  const auto teamByes = TeamByeIDs(tpnPlayers);

  // Points into `individuals`, which has to stay unchanged while the map is used. The strict
  // comparison below keeps the earlier state when ratings tie, so the order of `individuals`
  // settles equal ratings.
  std::map<std::string, const ParticipantState*> representative;
  for (const auto& s : individuals) {
    const std::string team = teamIn(playerTeams, s.ID);
    auto [it, fresh] = representative.try_emplace(team, &s);
    if (!fresh && s.Rating > it->second->Rating) it->second = &s;
  }
  std::vector<ParticipantState> teams;
  std::map<std::string, std::size_t> at;
  std::set<std::string> members;
  for (const auto* list : {&state.Players, &tpnPlayers})
    for (const auto& p : *list)
      if (!p.TeamID.empty()) members.insert(p.ID);
  for (const auto& [id, rep] : representative) {
    // The copy carries over fields such as the display name; ID, TPN, score, floater flag and
    // histories are overwritten for the team.
    ParticipantState t = *rep;
    t.ID = id;
    // A team's bye flags come from its own byes and matches: one board won by forfeit is no full point
    // unplayed for the team. Only a team of one takes its player's.
    if (members.contains(rep->ID)) t.PABIneligible = {};
    auto tpn = tpns.find(id);
    t.TPN = tpn == tpns.end() ? 0 : tpn->second;
    // An index stays valid while `teams` grows, where a pointer might not; it holds until the
    // final sort.
    at[id] = teams.size();
    teams.push_back(std::move(t));
  }

  const ScoringOptions opts = scoring::ParseOptions(state.ScoringConfig.Options).WithDefaults();
  std::map<std::string, TeamPoints> totals;
  std::map<std::string, double> before;
  std::map<std::string, std::string> lastOpponent;
  const std::size_t end = lexswiss::historyRounds(state);
  const std::int64_t boards = end > 0 ? scoring::BoardCount(state, opts) : 0;
  for (std::size_t r = 0; r < end; ++r) {
    const RoundData& round = state.Rounds[r];
    // Snapshot of the scores before the last history round, needed for the floater test at the
    // end. With a single round played they are all 0, so nobody counts as a floater.
    if (r + 1 == end) {
      for (const auto& t : teams) before[t.ID] = 0;
      for (const auto& [id, points] : totals) before[id] = primary(points, primaryScore);
    }
    lastOpponent.clear();
    for (const auto& m : roundMatches(round, playerTeams)) {
      const auto [homeGame, awayGame] = scoring::MatchGamePoints(m, opts.Standard, playerTeams);
      addMatchPoints(totals, homeGame, awayGame, m, opts);
      if (matchIsForfeit(m)) {
        const auto [homeMatch, awayMatch] = scoring::MatchPoints(m, homeGame, awayGame, opts);
        // Equal match points, as in a 1-1 split of forfeited boards, mean that neither side got a
        // full point unplayed.
        if (homeMatch != awayMatch) {
          auto winner = at.find(homeMatch > awayMatch ? m.HomeID : m.AwayID);
          if (winner != at.end()) teams[winner->second].PABIneligible.FullPointUnplayed = true;
        }
      } else {
        lastOpponent[m.HomeID] = m.AwayID;
        lastOpponent[m.AwayID] = m.HomeID;
      }
    }
    std::vector<ByeEntry> byes = round.TeamByes;
    for (const auto& b : round.Byes)
      if (at.contains(b.PlayerID) && teamByes.contains(b.PlayerID)) byes.push_back(b);
    for (const auto& b : byes) {
      auto it = at.find(b.PlayerID);
      PABIneligibility ignored;
      addTeamBye(totals[b.PlayerID], it == at.end() ? ignored : teams[it->second].PABIneligible, b.Type,
                 boards, opts);
    }
  }
  for (auto& t : teams) {
    t.Score = primary(totals[t.ID], primaryScore);
    t.WasFloater = false;
    if (auto opp = lastOpponent.find(t.ID); opp != lastOpponent.end()) {
      auto scoreBefore = [&](const std::string& id) {
        auto it = before.find(id);
        return it == before.end() ? 0.0 : it->second;
      };
      // A team floated when it and its last-round opponent had different scores going into that
      // round: 2 against 1 marks both. A bye or a forfeited match leaves no opponent and so no
      // float.
      t.WasFloater = scoreBefore(opp->second) != scoreBefore(t.ID);
    }
  }
  addMatchHistory(teams, state, end, playerTeams);
  lexswiss::SortParticipants(teams);
  return teams;
}

std::vector<ParticipantState> buildParticipantStates(const TournamentState& state,
                                                     const std::string& primaryScore) {
  return buildParticipantStatesWithTPNs(state, state.Players, primaryScore);
}

}  // namespace matchloom::pairing::team
