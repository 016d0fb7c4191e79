#pragma once
// The team side of the TRF-to-model conversion: team list, line-ups, matches and team byes.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "trf/document.h"

namespace matchloom::trf {

// The 013 lines, or the 310 lines when there are any (checked against 013 lines of the same number).
std::vector<TeamLine> effectiveTeams(const Document& doc);
// Whether the 801/802 results agree with the opponent of a 300 record.
bool teamOpponents(const Document& doc, const TeamRoundEntry& entry);
// (colour-preference type, primary score) hidden in a coded tournament type such as FIDE_TEAM_TYPEB_GP.
std::pair<std::string, std::string> codedTeamOptions(std::string_view coded);
bool teamBusyInRound(const RoundData& round, std::int64_t team);
// Player ID -> team ID for every roster member (a later team wins).
std::map<std::string, std::string, std::less<>> teamPlayerTeams(const std::vector<TeamLine>& teams);
// Fills Matches and TeamByes of the existing rounds from 801, 802 and 330 records and the players' cells;
// gives the boards of a match as the file tells them, 0 when it does not.
std::size_t buildTeamMatches(const Document& doc, const std::vector<TeamLine>& teams,
                             std::vector<RoundData>& rounds, const Options& scoringOptions);
// Adds the team pairing-allocated byes of the 320 records to rounds where the team is free.
void bridgeTeamPABs(const std::vector<TeamPABRecord>& pabs, std::vector<RoundData>& rounds);

}  // namespace matchloom::trf
