#include "tiebreaker/records/points.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "scoring/standard/options.h"

namespace matchloom::tiebreaker {

pointValues tournamentPoints(const TournamentState& state) {
  return standard::PointsOf(state.ScoringConfig, state.PairingConfig.System == PairingDoubleSwiss);
}

namespace {

enum gameOutcome {
  outcomePending = 0,
  outcomePlayedWin = 1,
  outcomePlayedDraw = 2,
  outcomePlayedLoss = 3,
  outcomeForfeitWin = 4,
  outcomeForfeitLoss = 5,
};

gameOutcome gameOutcomeOf(const std::string& result, bool white) {
  if (result == ResultWhiteWins) return white ? outcomePlayedWin : outcomePlayedLoss;
  if (result == ResultBlackWins) return white ? outcomePlayedLoss : outcomePlayedWin;
  if (result == ResultDraw) return outcomePlayedDraw;
  if (result == ResultWhiteForfeitWin) return white ? outcomeForfeitWin : outcomeForfeitLoss;
  if (result == ResultBlackForfeitWin) return white ? outcomeForfeitLoss : outcomeForfeitWin;
  if (result == ResultDoubleForfeit) return outcomeForfeitLoss;
  return outcomePending;
}

gameOutcome forfeitOutcome(gameOutcome o) {
  if (o == outcomePlayedWin) return outcomeForfeitWin;
  if (o == outcomePlayedLoss) return outcomeForfeitLoss;
  return o;
}

bool playerForfeitedGame(const std::string& result, bool white, gameOutcome outcome) {
  if (outcome == outcomeForfeitLoss) return true;
  return result == ResultDoubleForfeit || (result == ResultBlackForfeitWin && white) ||
         (result == ResultWhiteForfeitWin && !white);
}

struct sideGames {
  std::vector<gameOutcome> outcomes;
  std::size_t forfeited = 0;
};

OpponentRecord matchRecord(std::int64_t round, const std::string& opponent, std::int64_t oppRating,
                           const sideGames& side, const sideGames& other, const pointValues& pts) {
  OpponentRecord r;
  r.Round = round;
  r.OpponentID = opponent;
  r.OppRating = oppRating;
  r.Games = static_cast<std::int64_t>(side.outcomes.size());
  bool overTheBoard = false, forfeitWins = false, forfeitLosses = false;
  for (const auto o : side.outcomes) {
    switch (o) {
      case outcomePlayedWin:
        r.Points += pts.win;
        overTheBoard = true;
        break;
      case outcomePlayedDraw:
        r.Points += pts.draw;
        overTheBoard = true;
        break;
      case outcomePlayedLoss:
        r.Points += pts.loss;
        overTheBoard = true;
        break;
      case outcomeForfeitWin:
        r.Points += pts.forfeitWin;
        forfeitWins = true;
        break;
      case outcomeForfeitLoss:
        r.Points += pts.forfeitLoss;
        forfeitLosses = true;
        break;
      case outcomePending:
        break;
    }
  }
  const std::size_t games = side.outcomes.size();
  if (side.forfeited == games) {
    r.Category = ForfeitLoss;
    r.IsVUR = true;
  } else if (other.forfeited == games) {
    r.Category = ForfeitWin;
  } else if (overTheBoard || (forfeitWins && forfeitLosses)) {
    r.Played = true;
  } else if (forfeitWins) {
    r.Category = ForfeitWin;
  } else if (forfeitLosses) {
    r.Category = ForfeitLoss;
    r.IsVUR = true;
  }
  return r;
}

using roundRecords = std::map<std::string, OpponentRecord, std::less<>>;

class recordBuilder {
 public:
  recordBuilder(const TournamentState& state, const pointValues& pts) : pts_(pts) {
    for (const auto& p : state.Players) ratings_.emplace(p.ID, p.Rating);
  }

  // Stores the records of the round's games; a player keeps the first pairing it appears in.
  void storeRoundGames(const RoundData& round, roundRecords& recs) const {
    std::vector<std::pair<std::pair<std::string, std::string>, std::vector<const GameData*>>> pairings;
    for (const auto& g : round.Games) {
      auto key = std::minmax(g.WhiteID, g.BlackID);
      auto it = std::find_if(pairings.begin(), pairings.end(), [&](const auto& p) {
        return p.first.first == key.first && p.first.second == key.second;
      });
      if (it == pairings.end()) {
        pairings.push_back({{key.first, key.second}, {}});
        it = pairings.end() - 1;
      }
      it->second.push_back(&g);
    }
    std::map<std::string, bool, std::less<>> paired;
    for (const auto& [key, games] : pairings) {
      if (paired.count(key.first) || paired.count(key.second)) continue;
      storeMatchRecords(round.Number, games, recs);
      paired[key.first] = paired[key.second] = true;
    }
  }

 private:
  void storeMatchRecords(std::int64_t round, const std::vector<const GameData*>& games,
                         roundRecords& recs) const {
    const std::string& a = games.front()->WhiteID;
    const std::string& b = games.front()->BlackID;
    sideGames sideA, sideB;
    for (const GameData* g : games) {
      const bool aWhite = g->WhiteID == a;
      auto oa = gameOutcomeOf(g->Result, aWhite);
      auto ob = gameOutcomeOf(g->Result, !aWhite);
      if (g->IsForfeit) {
        oa = forfeitOutcome(oa);
        ob = forfeitOutcome(ob);
      }
      sideA.outcomes.push_back(oa);
      sideB.outcomes.push_back(ob);
      if (playerForfeitedGame(g->Result, aWhite, oa)) ++sideA.forfeited;
      if (playerForfeitedGame(g->Result, !aWhite, ob)) ++sideB.forfeited;
    }
    recs[a] = matchRecord(round, b, ratingOf(b), sideA, sideB, pts_);
    recs[b] = matchRecord(round, a, ratingOf(a), sideB, sideA, pts_);
  }

  std::int64_t ratingOf(const std::string& id) const {
    const auto it = ratings_.find(id);
    return it == ratings_.end() ? 0 : it->second;
  }

  const pointValues& pts_;
  std::map<std::string, std::int64_t, std::less<>> ratings_;
};

OpponentRecord byeRecord(std::int64_t round, ByeType type, const pointValues& pts, bool roundRobin) {
  OpponentRecord r;
  r.Round = round;
  // An odd round robin's rest, written as a zero-point bye: the schedule's, not the player's choice.
  if (roundRobin && type == ByeZero) {
    r.Points = pts.ForBye(type);
    r.Category = PABOrFullPoint;
    return r;
  }
  switch (type) {
    case ByePAB:
    case ByeFullPoint:
      r.Points = pts.bye;
      r.Category = PABOrFullPoint;
      break;
    case ByeHalf:
    case ByeZero:
    case ByeAbsent:
    case ByeExcused:
    case ByeClubCommitment:
      r.Points = pts.ForBye(type);
      r.Category = RequestedByeFinal;
      r.IsVUR = true;
      break;
    default:
      break;
  }
  return r;
}

OpponentRecord unplayedRound(std::int64_t round) {
  OpponentRecord r;
  r.Round = round;
  r.Category = RequestedByeFinal;
  r.IsVUR = true;
  return r;
}

}  // namespace

bool isNonVUR(const OpponentRecord& r) {
  return r.Played || r.Category == PABOrFullPoint || r.Category == ForfeitWin;
}

const recordList& opponentTable::recordsOf(std::string_view id) const {
  static const recordList empty;
  const auto it = records.find(id);
  return it == records.end() ? empty : it->second;
}

double opponentTable::scoreOf(std::string_view id) const {
  const auto it = scores.find(id);
  return it == scores.end() ? 0 : it->second;
}

double opponentTable::adjustedScoreOf(std::string_view id) const {
  const auto it = adjustedScores.find(id);
  return it == adjustedScores.end() ? 0 : it->second;
}

void opponentTable::computeAdjustedScores() {
  adjustedScores.clear();
  for (const auto& [id, list] : records) {
    double adjusted = scoreOf(id);
    for (const auto& r : list) {
      if (r.Category == RequestedByeFinal) adjusted += draw - r.Points;
    }
    adjustedScores[id] = adjusted;
  }
}

opponentTable buildOpponentRecords(const TournamentState& state, const std::vector<PlayerScore>& scores) {
  opponentTable t;
  const pointValues pts = tournamentPoints(state);
  t.totalRounds = static_cast<std::int64_t>(state.Rounds.size());
  t.draw = pts.draw;
  t.roundRobin = state.PairingConfig.System == PairingRoundRobin;
  for (const auto& p : state.Players) t.records[p.ID].reserve(state.Rounds.size());

  const recordBuilder builder(state, pts);
  for (const auto& round : state.Rounds) {
    roundRecords recs;
    for (const auto& [id, list] : t.records) recs[id] = unplayedRound(round.Number);
    builder.storeRoundGames(round, recs);
    for (const auto& bye : round.Byes)
      recs[bye.PlayerID] = byeRecord(round.Number, bye.Type, pts, t.roundRobin);
    for (auto& [id, list] : t.records) list.push_back(recs[id]);
  }

  for (const auto& p : state.Players) {
    if (!p.WithdrawnAfterRound || *p.WithdrawnAfterRound == 0) continue;
    for (auto& r : t.records[p.ID]) {
      if (r.Round > *p.WithdrawnAfterRound) r = unplayedRound(r.Round);
    }
  }

  // From the last round back, so that each player's rounds are visited once.
  for (auto& [id, list] : t.records) {
    bool playFollows = false;
    for (auto r = list.rbegin(); r != list.rend(); ++r) {
      if (r->Category == RequestedByeFinal && playFollows) r->Category = RequestedByeFollowedByPlay;
      playFollows = playFollows || isNonVUR(*r);
    }
  }

  for (const auto& s : scores) t.scores[s.PlayerID] = s.Score;
  for (const auto& [id, list] : t.records) {
    if (t.scores.count(id)) continue;
    double sum = 0;
    for (const auto& r : list) sum += r.Points;
    t.scores[id] = sum;
  }
  t.computeAdjustedScores();
  return t;
}

std::vector<PlayerScore> scoresForAllPlayers(const opponentTable& table) {
  std::vector<PlayerScore> out;
  for (const auto& [id, list] : table.records) out.push_back({id, table.scoreOf(id), 0, std::nullopt});
  return out;
}

recordList playedRecords(const recordList& records) {
  recordList out;
  std::copy_if(records.begin(), records.end(), std::back_inserter(out),
               [](const OpponentRecord& r) { return r.Played; });
  return out;
}

double roundToTwoDecimals(double x) { return std::round(x * 100) / 100; }

double roundHalfUp(double x) { return std::floor(x + 0.5); }

}  // namespace matchloom::tiebreaker
