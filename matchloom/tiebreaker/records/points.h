#pragma once

// Point values and opponent records: the round-by-round view of each player's tournament that most
// individual tie-breakers are computed from.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "scoring/standard/options.h"
#include "tournament.h"

namespace matchloom::tiebreaker {

using pointValues = standard::Points;

// The point values of the state's scoring, as the individual tie-breakers count them.
pointValues tournamentPoints(const TournamentState& state);

enum UnplayedCategory : std::int64_t {
  None = 0,
  PABOrFullPoint = 1,
  ForfeitWin = 2,
  RequestedByeFollowedByPlay = 3,
  ForfeitLoss = 4,
  RequestedByeFinal = 5,
};

struct OpponentRecord {
  std::int64_t Round = 0;
  bool Played = false;
  std::string OpponentID;
  double Points = 0;
  UnplayedCategory Category = None;
  bool IsVUR = false;
  std::int64_t OppRating = 0;
  std::int64_t Games = 0;
};

using recordList = std::vector<OpponentRecord>;

struct opponentTable {
  std::map<std::string, recordList, std::less<>> records;
  std::map<std::string, double, std::less<>> scores;
  std::map<std::string, double, std::less<>> adjustedScores;  // final unplayed rounds counted as draws
  std::int64_t totalRounds = 0;
  double draw = 0.5;
  bool roundRobin = false;

  // Lookups that read a player outside the table as empty or 0.
  const recordList& recordsOf(std::string_view id) const;
  double scoreOf(std::string_view id) const;
  double adjustedScoreOf(std::string_view id) const;
  // Recomputes adjustedScores from scores and the records.
  void computeAdjustedScores();
};

opponentTable buildOpponentRecords(const TournamentState& state, const std::vector<PlayerScore>& scores);

// A played, pairing-allocated or forfeit-won round: what turns earlier unplayed rounds into VURs
// followed by play.
bool isNonVUR(const OpponentRecord& r);

// Every player of the table with its table score (order irrelevant).
std::vector<PlayerScore> scoresForAllPlayers(const opponentTable& table);
recordList playedRecords(const recordList& records);

double roundToTwoDecimals(double x);
double roundHalfUp(double x);

// One value per score entry, in its order.
template <typename ValueOf>
std::vector<TieBreakValue> valuesFor(const std::vector<PlayerScore>& scores, ValueOf valueOf) {
  std::vector<TieBreakValue> out;
  out.reserve(scores.size());
  for (const auto& s : scores) out.push_back({s.PlayerID, valueOf(s)});
  return out;
}

}  // namespace matchloom::tiebreaker
