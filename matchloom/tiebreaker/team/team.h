#pragma once

// Team opponent records: one record per team and round, the base of the team tie-breakers.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "scoring/team/team.h"
#include "tiebreaker/records/points.h"

namespace matchloom::tiebreaker {

enum teamScore : std::int64_t {
  teamMatch = 0,
  teamGame = 1,
};

struct teamOpponentRecord {
  std::int64_t Round = 0;
  bool Played = false;
  std::string OpponentID;
  double Match = 0;
  double Game = 0;
  UnplayedCategory Category = None;
  bool IsVUR = false;

  double value(teamScore kind) const { return kind == teamGame ? Game : Match; }
};

struct teamOpponentTable {
  std::map<std::string, std::vector<teamOpponentRecord>, std::less<>> records;
  std::map<std::string, double, std::less<>> matchPoints;
  std::map<std::string, double, std::less<>> gamePoints;
  std::map<std::string, double, std::less<>> adjustedMatch;  // final unplayed rounds as drawn matches
  std::map<std::string, double, std::less<>> adjustedGame;
  double matchDraw = 0;
  double gameDraw = 0;
  std::int64_t totalRounds = 0;
  bool roundRobin = false;
  // Round -> the teams winning boards against nobody in it, and the teams that stayed away from them.
  std::map<std::int64_t, std::pair<std::vector<std::string>, std::vector<std::string>>> strayed;

  const std::vector<teamOpponentRecord>& recordsOf(std::string_view id) const;
};

// The team options of the state, completed.
team::Options teamOptions(const TournamentState& state);

teamOpponentTable buildTeamOpponentRecords(const TournamentState& state,
                                           const std::vector<PlayerScore>& scores);

double teamAdjustedValue(std::string_view teamID, teamScore kind, const teamOpponentTable& table);
double teamDummyValue(std::string_view teamID, const teamOpponentRecord& r, teamScore kind,
                      const teamOpponentTable& table);
bool teamIsNonVUR(const teamOpponentRecord& r);

// The kind a team event ranks by.
teamScore primaryKind(const team::Options& opts);

}  // namespace matchloom::tiebreaker
