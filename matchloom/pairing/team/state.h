#pragma once
// Teams as participants of the lexicographic Swiss machinery: pairing numbers, match and game points,
// colour histories and bye flags from board games, team matches and team byes.
#include <map>
#include <string>
#include <vector>

#include "pairing/lexswiss/participant.h"
#include "scoring/team/team.h"

namespace matchloom::pairing::team {

using lexswiss::Color;
using lexswiss::ColorBlack;
using lexswiss::ColorNone;
using lexswiss::ColorWhite;
using lexswiss::PABIneligibility;
using lexswiss::ParticipantState;
using PlayerTeamMap = matchloom::team::PlayerTeamMap;
using ScoringOptions = matchloom::team::Options;

// A player's team: its TeamID, or its own ID when it has none.
std::string teamOf(const PlayerEntry& p);

// Team states ordered by score descending then TPN; TPNs are drawn from `tpnPlayers`. Throws the errors of
// AssignPairingNumbers, or PairingError kind 4 for a match whose away team is White on board 1.
std::vector<ParticipantState> buildParticipantStatesWithTPNs(const TournamentState& state,
                                                             const std::vector<PlayerEntry>& tpnPlayers,
                                                             const std::string& primaryScore);
std::vector<ParticipantState> buildParticipantStates(const TournamentState& state,
                                                     const std::string& primaryScore);

// Team identifier to TPN: teams ordered by their players' smallest pairing number, then identifier.
std::map<std::string, std::int64_t> initialTeamTPNs(const std::vector<PlayerEntry>& players);

// The team matches of a round recorded as games only; White's team in a pair's first game is home.
std::vector<MatchData> gameMatches(const std::vector<GameData>& games, const PlayerTeamMap& playerTeams);

// Adds one match to both teams' running totals.
void addMatchPoints(std::map<std::string, TeamPoints>& totals, double homeGame, double awayGame,
                    const MatchData& match, const ScoringOptions& opts);

// Rebuilds colour histories, opponents and match counts from the first `historyRounds` rounds.
void addMatchHistory(std::vector<ParticipantState>& teams, const TournamentState& state,
                     std::size_t historyRounds, const PlayerTeamMap& playerTeams);

}  // namespace matchloom::pairing::team
