#pragma once
// Pairing numbers and the check every pairer runs on its result before returning it.
#include <memory>
#include <optional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tournament.h"

namespace matchloom {

// A copy of the players, same order, with PairingNumber filled in; throws Error on a negative or duplicate
// number, or when numbers are partially set on players who did not join late.
std::vector<PlayerEntry> AssignPairingNumbers(const std::vector<PlayerEntry>& players);

// Throws PairingError (kind 4 for an invalid result, kind 1 with Missing when active players are left out);
// System and Partial are left empty for the caller. Null arguments give kind 4 as well.
void ValidatePairing(const TournamentState* state, const PairingResult* result);
void ValidatePairing(const TournamentState& state, const PairingResult& result);

// In a team event, the identifiers under which a bye is a whole team's: the teams' identifiers that are no
// start number of a team member (team 1's first player may well be number 1). A player without a team is a
// team of one, whose own bye is its team's.
std::set<std::string> TeamByeIDs(const std::vector<PlayerEntry>& players);

// In a team event, the teams that rest in the round, by the byes of their players in the round among
// `byes`: with the team's full-point bye when all of them, or a line-up's worth, hold a full point; else,
// when every one of them is absent, with the half-point bye when all hold one, else the zero bye.
std::map<std::string, ByeType> TeamRests(const TournamentState& state, const std::vector<ByeEntry>& byes);

// The message of a failed pairing as the user reads it. A pairer leaves players out only when no pairing
// of the round keeps the absolute criteria: an incomplete pairing is told so, naming the earlier meetings or
// forbidden pairs when they are what rules out every game among the players left.
std::string NoPairingMessage(const PairingError& e, const TournamentState& state);

// Whether the two (players, or teams in a team event) met before the current round, as ValidatePairing
// counts a meeting: a forfeited game, or a match forfeited on every board, is none.
bool MetBefore(const TournamentState& state, const std::string& a, const std::string& b);

// ValidatePairing on behalf of a pairing system: a failure names the system, and an incomplete pairing
// carries the rejected result as Partial. With emptyIsImpossible an incomplete result without a single
// game is reported as impossible instead: there is nothing in it for the arbiter to complete.
void validateResult(const std::string& system, const TournamentState& state, const PairingResult& result,
                    bool emptyIsImpossible = false);

// Throws a PairingError of `kind` naming `system`.
[[noreturn]] void throwPairingError(const std::string& system, PairingErrorKind kind,
                                    std::shared_ptr<const Error> cause,
                                    std::optional<PairingResult> partial = std::nullopt);

// 1 (GM) to 8 (WCM), 9 for any other title.
int titleRank(std::string_view title);

}  // namespace matchloom
