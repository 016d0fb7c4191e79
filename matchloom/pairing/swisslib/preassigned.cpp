/*
 * Separates players with a pre-assigned bye from those still to be paired, and checks that
 * pre-assigned PABs go to eligible players. Both functions leave the given state unchanged, and
 * neither calls the other, so the caller must run both.
 */
#include "pairing/swisslib/preassigned.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "pairing/swisslib/player.h"

namespace matchloom::swisslib {

std::pair<TournamentState, std::vector<ByeEntry>> FilterPreAssignedByes(const TournamentState& state) {
  if (state.PreAssignedByes.empty()) return {state, {}};
  std::set<std::string, std::less<>> holders;
  for (const auto& b : state.PreAssignedByes) holders.insert(b.PlayerID);
  TournamentState filtered = state;
  filtered.Players.clear();
  for (const auto& p : state.Players)
    if (!holders.contains(p.ID)) filtered.Players.push_back(p);
  // Cleared so that the filtered state no longer names byes for players it does not contain.
  filtered.PreAssignedByes.clear();
  return {std::move(filtered), state.PreAssignedByes};
}

void ValidatePreAssignedPAB(const TournamentState& state) {
  const bool anyPAB = std::any_of(state.PreAssignedByes.begin(), state.PreAssignedByes.end(),
                                  [](const ByeEntry& b) { return b.Type == ByePAB; });
  // Skips the walk through the history when no bye is a PAB; half-point and other byes are not
  // restricted here.
  if (!anyPAB) return;
  const auto ineligible = ComputePABIneligibility(state);
  for (const auto& b : state.PreAssignedByes) {
    if (b.Type != ByePAB) continue;
    auto it = ineligible.find(b.PlayerID);
    if (it != ineligible.end() && it->second.Any())
      throw Error(fmt::format("player {} is ineligible for pairing-allocated bye under C2 (C.04.3 2.1.2)",
                              b.PlayerID));
  }
}

}  // namespace matchloom::swisslib
