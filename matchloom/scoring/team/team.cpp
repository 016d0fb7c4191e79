/*
 * Turns rounds of board games and team matches into ranked team standings. A round yields its
 * matches through RoundMatches, a match yields game points from its boards or its stored result,
 * and those are compared to give match points. Scorer::Score first settles which teams are listed,
 * then adds up their matches and byes and sorts by the primary score. BoardPoints, MatchPoints and
 * the bye helpers dereference optional values, so Score completes the options before calling them.
 * Player IDs resolve to teams through one PlayerTeamMap.
 */
#include "scoring/team/team.h"

#include <algorithm>
#include <map>
#include <set>

namespace matchloom::team {

namespace {

// A double forfeit counts as undecided like a pending board, so a match of nothing but double
// forfeits, without a stored result, earns no match points instead of a draw.
bool boardDecided(const GameData& b) { return b.Result != ResultPending && b.Result != ResultDoubleForfeit; }

bool matchBoardsDecided(const MatchData& m) {
  // all_of is true for no boards; the first test keeps a match without boards undecided here, so
  // its stored result is used.
  return !m.Boards.empty() && std::all_of(m.Boards.begin(), m.Boards.end(), boardDecided);
}

// Whether white's points go to the home side.
bool whiteIsHome(const GameData& b, const std::string& homeID, const PlayerTeamMap& teams) {
  // The second test covers a White player who is not known to be home's: if Black is not home's
  // either, White is taken as home.
  return BelongsToTeam(b.WhiteID, homeID, teams) || !BelongsToTeam(b.BlackID, homeID, teams);
}

}  // namespace

std::pair<double, double> BoardPoints(const GameData& board, const standard::Options& o) {
  const auto& r = board.Result;
  if (r == ResultDoubleForfeit || r == ResultPending) return {0, 0};
  // The result text alone is enough for a forfeit here, so "1-0f" without the flag still takes the
  // forfeit values. A flagged draw gives 0 to both.
  if (board.IsForfeit || r == ResultBlackForfeitWin || r == ResultWhiteForfeitWin) {
    if (r == ResultBlackWins || r == ResultBlackForfeitWin) return {*o.PointForfeitLoss, *o.PointForfeitWin};
    if (r == ResultWhiteWins || r == ResultWhiteForfeitWin) return {*o.PointForfeitWin, *o.PointForfeitLoss};
    return {0, 0};
  }
  if (r == ResultWhiteWins) return {*o.PointWin, *o.PointLoss};
  if (r == ResultBlackWins) return {*o.PointLoss, *o.PointWin};
  if (r == ResultDraw) return {*o.PointDraw, *o.PointDraw};
  return {0, 0};
}

// The pointer refers into the game passed in and is valid only as long as that game lives. The
// result must credit the empty side; a win for the real player gives null.
const std::string* LostAgainstNobody(const GameData& g) {
  if (g.WhiteID == EmptyBoard && (g.Result == ResultWhiteForfeitWin || g.Result == ResultWhiteWins))
    return &g.BlackID;
  if (g.BlackID == EmptyBoard && (g.Result == ResultBlackForfeitWin || g.Result == ResultBlackWins))
    return &g.WhiteID;
  return nullptr;
}

PlayerTeamMap PlayerTeams(const TournamentState& state) {
  PlayerTeamMap teams;
  for (const auto& p : state.Players) {
    if (!p.TeamID.empty()) teams[p.ID] = p.TeamID;
  }
  // Only when nobody has a TeamID does a player become a team. If some have one, the others stay
  // out of the map.
  if (teams.empty()) {
    for (const auto& p : state.Players) teams[p.ID] = p.ID;
  }
  return teams;
}

bool BelongsToTeam(const std::string& playerID, const std::string& teamID, const PlayerTeamMap& teams) {
  const auto it = teams.find(playerID);
  return it == teams.end() ? playerID == teamID : it->second == teamID;
}

std::vector<MatchData> GameMatches(const std::vector<GameData>& games, const PlayerTeamMap& teams) {
  auto teamIn = [&](const std::string& id) {
    const auto it = teams.find(id);
    return it == teams.end() ? id : it->second;
  };
  std::vector<MatchData> matches;
  std::map<std::pair<std::string, std::string>, std::size_t> index;
  auto add = [&](const GameData& g) {
    const std::string white = teamIn(g.WhiteID), black = teamIn(g.BlackID);
    // The key is the pair in sorted order, so boards with colours reversed fall into the same
    // match. For a new pair the stored index is where the match is about to be pushed.
    auto [it, fresh] = index.try_emplace(std::minmax(white, black), matches.size());
    if (fresh) matches.push_back({white, black, {}, std::nullopt, ""});
    matches[it->second].Boards.push_back(g);
  };
  // Held back until the other games have formed their matches, as an empty board may be listed
  // before its team's first real one.
  std::vector<const GameData*> emptyBoards;
  for (const auto& g : games) {
    if (g.WhiteID == EmptyBoard || g.BlackID == EmptyBoard)
      emptyBoards.push_back(&g);
    else
      add(g);
  }
  // A board the other team left empty belongs to the one match its team plays in the round. Only a team
  // with no match of its own (its opponents all absent) keeps its boards apart, a match forfeited on every
  // board and so no meeting.
  const std::size_t played = matches.size();
  for (const GameData* g : emptyBoards) {
    const std::string team = teamIn(g->WhiteID == EmptyBoard ? g->BlackID : g->WhiteID);
    MatchData* found = nullptr;
    std::size_t count = 0;
    // Keeps a pointer only while exactly one match fits; a second one clears it, and the board
    // then goes to a match apart. The pointer is used before `matches` can grow, which could move
    // its elements.
    for (std::size_t k = 0; k < played; ++k)
      if (matches[k].HomeID == team || matches[k].AwayID == team)
        found = ++count == 1 ? &matches[k] : nullptr;
    if (found != nullptr)
      found->Boards.push_back(*g);
    else
      add(*g);
  }
  return matches;
}

std::vector<MatchData> RoundMatches(const RoundData& round, const PlayerTeamMap& teams) {
  return round.Matches.empty() ? GameMatches(round.Games, teams) : round.Matches;
}

bool MatchIsForfeit(const MatchData& m) {
  if (!m.Forfeit.empty()) return true;
  return !m.Boards.empty() && std::all_of(m.Boards.begin(), m.Boards.end(), [](const GameData& g) {
    return g.IsForfeit || IsForfeit(g.Result);
  });
}

std::pair<double, double> MatchGamePoints(const MatchData& match, const standard::Options& opts,
                                          const PlayerTeamMap& teams) {
  // A stored result stands while any board is pending or doubly forfeited: 2.5-1.5 with one
  // pending board is returned as it is. Once all boards are decided, their sum replaces it.
  if (match.Result && !matchBoardsDecided(match)) return {match.Result->HomeGame, match.Result->AwayGame};
  const auto full = opts.WithDefaults();
  double home = 0, away = 0;
  for (const auto& b : match.Boards) {
    const auto [white, black] = BoardPoints(b, full);
    if (whiteIsHome(b, match.HomeID, teams)) {
      home += white;
      away += black;
    } else {
      home += black;
      away += white;
    }
  }
  return {home, away};
}

bool MatchIsUndecided(const MatchData& match) {
  // none_of is also true for no boards, so a match without boards or stored result is undecided.
  return !match.Result && std::none_of(match.Boards.begin(), match.Boards.end(), boardDecided);
}

std::pair<double, double> MatchPoints(const MatchData& match, double homeGame, double awayGame,
                                      const Options& o) {
  // Must come first: an unplayed match has 0-0 game points and would otherwise score as a draw.
  if (MatchIsUndecided(match)) return {0, 0};
  if (homeGame > awayGame) return {*o.PointMatchWin, *o.PointMatchLoss};
  if (awayGame > homeGame) return {*o.PointMatchLoss, *o.PointMatchWin};
  return {*o.PointMatchDraw, *o.PointMatchDraw};
}

std::int64_t BoardCount(const TournamentState& state, const Options& opts) {
  if (opts.BoardCount) return *opts.BoardCount;
  const PlayerTeamMap teams = PlayerTeams(state);
  std::size_t largest = 0;
  for (const auto& round : state.Rounds) {
    for (const auto& m : RoundMatches(round, teams)) largest = std::max(largest, m.Boards.size());
  }
  if (largest > 0) return static_cast<std::int64_t>(largest);
  // Without any match boards, team sizes are counted from TeamIDs alone, so a field of players
  // without teams gives 0.
  std::map<std::string, std::int64_t, std::less<>> sizes;
  std::int64_t biggest = 0;
  for (const auto& p : state.Players) {
    if (!p.TeamID.empty()) biggest = std::max(biggest, ++sizes[p.TeamID]);
  }
  return biggest;
}

namespace {

bool teamIsActive(const std::string& teamID, const TournamentState& state, const PlayerTeamMap& teams) {
  for (const auto& p : state.Players) {
    const auto it = teams.find(p.ID);
    // The ID test lets a player without a map entry count as a team of one.
    const bool member = p.ID == teamID || (it != teams.end() && it->second == teamID);
    if (member && state.IsActiveInRound(p.ID, state.CurrentRound)) return true;
  }
  return false;
}

struct teamStanding {
  TeamPoints points;
  std::int64_t rating = 0;  // the best rating among the team's players
};

// Match points and game points of a team bye.
TeamPoints teamByePoints(ByeType type, std::int64_t boards, const Options& o) {
  const auto& s = o.Standard;
  const auto b = static_cast<double>(boards);
  switch (type) {
    case ByePAB: {
      const auto [match, game] = TeamPABPoints(o, boards);
      return {match, game};
    }
    case ByeHalf:
      // With four boards and default values: 1 match point and 4 * 0.5 = 2 game points.
      return {*o.PointMatchDraw, b * *s.PointDraw};
    case ByeZero:
      return {0, *s.PointLoss};
    case ByeAbsent:
      return {0, *s.PointAbsent};
    case ByeExcused:
      return {0, *s.PointExcused};
    case ByeClubCommitment:
      return {0, *s.PointClubCommitment};
    case ByeFullPoint:
      return {*o.PointMatchWin, b * *s.PointWin};
    default:
      return {0, 0};
  }
}

}  // namespace

std::vector<PlayerScore> Scorer::Score(const Context&, const TournamentState& state) {
  const Options opts = opts_.WithDefaults();
  const PlayerTeamMap teams = PlayerTeams(state);

  std::map<std::string, teamStanding, std::less<>> standings;
  std::set<std::string, std::less<>> active;
  for (const auto& p : state.Players) {
    const auto it = teams.find(p.ID);
    // Players left out of the map get no standing here; they can still be listed below through a
    // match or a bye under their own ID.
    if (it == teams.end()) continue;
    auto& rating = standings[it->second].rating;
    rating = std::max(rating, p.Rating);
    if (state.IsActiveInRound(p.ID, state.CurrentRound)) active.insert(it->second);
  }
  for (const auto& round : state.Rounds) {
    for (const auto& m : RoundMatches(round, teams)) {
      if (m.HomeID.empty() || m.AwayID.empty()) continue;
      if (teamIsActive(m.HomeID, state, teams) && teamIsActive(m.AwayID, state, teams)) {
        active.insert(m.HomeID);
        active.insert(m.AwayID);
      }
    }
    for (const auto& bye : round.TeamByes) {
      if (teamIsActive(bye.PlayerID, state, teams)) active.insert(bye.PlayerID);
    }
  }
  std::vector<std::string> listed(active.begin(), active.end());
  // With no active team at all, the active players are listed under their own IDs.
  if (listed.empty()) listed = state.ActivePlayerIDs();
  const std::set<std::string, std::less<>> isListed(listed.begin(), listed.end());
  for (const auto& id : listed) standings[id];

  const std::int64_t boards = BoardCount(state, opts);
  for (const auto& round : state.Rounds) {
    for (const auto& m : RoundMatches(round, teams)) {
      if (m.HomeID.empty() || m.AwayID.empty()) continue;
      const bool home = isListed.count(m.HomeID) > 0, away = isListed.count(m.AwayID) > 0;
      if (!home && !away) continue;
      // A listed team keeps what it won against a team that has left since.
      const auto [homeGame, awayGame] = MatchGamePoints(m, opts.Standard, teams);
      const auto [homeMatch, awayMatch] = MatchPoints(m, homeGame, awayGame, opts);
      if (home) {
        standings[m.HomeID].points.Match += homeMatch;
        standings[m.HomeID].points.Game += homeGame;
      }
      if (away) {
        standings[m.AwayID].points.Match += awayMatch;
        standings[m.AwayID].points.Game += awayGame;
      }
    }
    // Thrown for a round with byes even if the bye's team is not listed; without team byes a zero
    // count is accepted.
    if (!round.TeamByes.empty() && boards == 0) throw Error("cannot infer board count for team byes");
    for (const auto& bye : round.TeamByes) {
      if (!isListed.count(bye.PlayerID)) continue;
      const TeamPoints add = teamByePoints(bye.Type, boards, opts);
      standings[bye.PlayerID].points.Match += add.Match;
      standings[bye.PlayerID].points.Game += add.Game;
    }
  }

  const bool byGame = opts.PrimaryScore == PrimaryGame;
  const auto primary = [&](const std::string& id) {
    const auto& p = standings[id].points;
    return byGame ? p.Game : p.Match;
  };
  // IDs compare as text, so "10" comes before "9". Ranks are then positions, and ties do not share
  // one.
  std::stable_sort(listed.begin(), listed.end(), [&](const std::string& a, const std::string& b) {
    if (primary(a) != primary(b)) return primary(a) > primary(b);
    if (standings[a].rating != standings[b].rating) return standings[a].rating > standings[b].rating;
    return a < b;
  });

  std::vector<PlayerScore> out;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const auto& st = standings[listed[i]];
    out.push_back(
        {listed[i], byGame ? st.points.Game : st.points.Match, static_cast<std::int64_t>(i) + 1, st.points});
  }
  return out;
}

double Scorer::PointsForResult(const GameResult& result, const ResultContext&) const {
  // White's points for a board under the options.
  GameData board;
  // A bye named in the context is not looked at; only the result counts.
  board.Result = result;
  return BoardPoints(board, opts_.WithDefaults().Standard).first;
}

}  // namespace matchloom::team
