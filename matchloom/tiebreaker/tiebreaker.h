#pragma once

// The tie-breaker catalogue: individual and team tie-breakers, found by identifier.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tournament.h"

namespace matchloom::tiebreaker {

using Constructor = std::function<std::unique_ptr<TieBreaker>()>;

// Store a constructor under an identifier; a later registration of the same identifier replaces it.
void Register(std::string id, Constructor fn);
void RegisterTeam(std::string id, Constructor fn);

// A new tie-breaker from the individual registry, else the team registry;
// throws Error "unknown tiebreaker: %q".
std::unique_ptr<TieBreaker> Get(std::string_view id);

// The identifiers of each registry (sorted).
std::vector<std::string> All();
std::vector<std::string> TeamAll();

// Whether every two members of a tied group have met over the board and, when not, the member (ID) whose
// direct-encounter value nobody else in the group can reach any more (empty when none).
struct directEncounterLead {
  std::string leader;
  bool complete = false;
};
directEncounterLead SwissDirectEncounterLeader(const TournamentState& state,
                                               const std::vector<PlayerScore>& group,
                                               const std::map<std::string, double, std::less<>>& values);

inline constexpr std::string_view DirectEncounterID = "direct-encounter";

}  // namespace matchloom::tiebreaker
