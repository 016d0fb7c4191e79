#pragma once
// Baku acceleration (FIDE C.04.7): virtual points for the top of the field in the first half of the event.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "pairing/swisslib/player.h"

namespace matchloom::swisslib {

using GroupA = std::set<std::string, std::less<>>;

// Throws Error when the scoring does not meet C.04.7 1.1.
void BakuPremise(const ScoringConfig& cfg);
// The IDs of group A, sized on the players to be paired in round 1 (C.04.5.1): those who played it or
// had the pairing-allocated bye once it is recorded, before that the active players without a
// pre-assigned bye of another kind. Every player numbered up to the last of them is in the group, late
// entrants and players absent from round 1 included. Throws the error of AssignPairingNumbers unchanged.
GroupA BakuGroupA(const TournamentState& state);
// 2 x ceil(n / 4), at most n.
int BakuGASize(int initialPlayers);
// Accelerated rounds, rounds with full virtual points, rounds with half.
std::tuple<int, int, int> BakuAccelerationRounds(int totalRounds);
double BakuVirtualPoints(double winPoints, int totalRounds, std::int64_t round, bool inGroupA);
// Whether `vp` gives every player of the state, in rounds 1 to `rounds`, Baku's own points: in the rounds
// whose pairing he takes part in, the others being his alone.
bool GivesBakuPoints(const TournamentState& state, int totalRounds, std::int64_t rounds,
                     const VirtualPointsFunc& vp);
// PairingScore only gains the virtual points of `round`; the order is left as it is.
void ApplyVirtualPoints(std::vector<PlayerState>& players, std::int64_t round, const VirtualPointsFunc& vp);
void ApplyBakuAcceleration(double winPoints, std::vector<PlayerState>& players, std::int64_t round,
                           int totalRounds, const GroupA& groupA);
// The fictitious points of the "virtualPoints" option: a list of maps "points", "firstRound", "lastRound",
// "firstPlayer", "lastPlayer" (start numbers), a bound of 0 leaving that side open; a player in several
// entries for a round gains the last one's points. Empty when the option is absent or holds no entry.
VirtualPointsFunc ParseVirtualPoints(const OptionMap& m);
// Score and PairingScore both gain the virtual points; the list is re-ranked and TPN reassigned.
void AddVirtualPoints(std::vector<PlayerState>& players, const std::function<double(const std::string&)>& vp);

}  // namespace matchloom::swisslib
