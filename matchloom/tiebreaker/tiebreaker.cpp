/*
 * Finds tie-breakers by identifier in two ordered maps of constructors, individual and team, and
 * builds a new object for each successful lookup. Lookups and listings reach the maps through a
 * function that first runs the register functions once, while registration writes to the maps
 * directly.
 */
#include "tiebreaker/tiebreaker.h"

#include <algorithm>
#include <map>

#include "tiebreaker/registry.h"

namespace matchloom::tiebreaker {

namespace {

using registryMap = std::map<std::string, Constructor, std::less<>>;

struct registries {
  registryMap individual;
  registryMap team;
};

registries& rawRegistries() {
  static registries r;
  return r;
}

// The registries, filled by every tie-breaker unit on first use (thread-safe static initialisation).
registries& filledRegistries() {
  static const bool filled = [] {
    registerBuchholz();
    registerSonnebornBerger();
    registerProgressive();
    registerKoya();
    registerARO();
    registerPerformance();
    registerPlayerRating();
    registerDirectEncounter();
    registerCounting();
    registerStandardPoints();
    registerExtendedDirectEncounter();
    registerTeamStrength();
    registerTeamBoards();
    return true;
  }();
  (void)filled;
  return rawRegistries();
}

std::vector<std::string> idsOf(const registryMap& m) {
  std::vector<std::string> ids;
  for (const auto& [id, fn] : m) ids.push_back(id);
  return ids;
}

}  // namespace

// Writes to the raw maps because a call made while filledRegistries is still initialising would
// otherwise re-enter that static's initialisation, which C++ leaves undefined.
void Register(std::string id, Constructor fn) { rawRegistries().individual[std::move(id)] = std::move(fn); }

void RegisterTeam(std::string id, Constructor fn) { rawRegistries().team[std::move(id)] = std::move(fn); }

std::unique_ptr<TieBreaker> Get(std::string_view id) {
  const auto& r = filledRegistries();
  if (auto it = r.individual.find(id); it != r.individual.end()) return it->second();
  // Reached only when the individual map lacks the identifier, so an individual entry hides a team
  // entry of the same name.
  if (auto it = r.team.find(id); it != r.team.end()) return it->second();
  throw Error("unknown tiebreaker: " + Quote(id));
}

std::vector<std::string> All() { return idsOf(filledRegistries().individual); }

std::vector<std::string> TeamAll() { return idsOf(filledRegistries().team); }

}  // namespace matchloom::tiebreaker
