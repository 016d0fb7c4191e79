#pragma once
// Byes settled before a lexicographic Swiss round is paired: pre-assigned byes set aside and checked, and
// the pairing-allocated bye of an odd round given so that everybody else can still be paired.
#include <utility>
#include <vector>

#include "pairing/lexswiss/bracket.h"

namespace matchloom::lexswiss {

bool NeedsBye(const std::vector<Ref>& participants);

// The participant who receives the PAB, or null when nobody may receive one (rule C2). Throws
// NoCompletePairing when candidates exist but none leaves the others pairable, PairingSearchLimit or
// Canceled.
Ref AssignPAB(const Context& ctx, const std::vector<Ref>& participants, const ForbiddenMap& forbidden);
// The PAB of an odd field (null when the field is even), as AssignPAB chooses it; a failure, or nobody
// allowed a PAB, is thrown as the system's pairing error.
Ref choosePAB(const Context& ctx, const std::string& system, const std::vector<Ref>& participants,
              const ForbiddenMap& forbidden);

// The state to pair (without the holders of a pre-assigned bye) and those byes, in order.
std::pair<TournamentState, std::vector<ByeEntry>> FilterPreAssignedByes(const TournamentState& state);

// Throws Error "participant %s is ineligible for pairing-allocated bye under C2 (C.04.5 2.1.2)" for the
// first pre-assigned PAB given to a participant who already had a PAB or a full point unplayed.
void ValidatePreAssignedPAB(const TournamentState& state);

// The forbidden map of configured pairs; pairs of another length are left out.
ForbiddenMap buildForbiddenMap(const std::vector<std::vector<std::string>>& pairs);
// Reads "forbiddenPairs": each element that is a list of exactly two texts.
std::vector<std::vector<std::string>> readForbiddenPairs(const Options& options);

}  // namespace matchloom::lexswiss
