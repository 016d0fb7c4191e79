#pragma once
// How the lexicographic Swiss pairers hand their outcome over: the final check, and pairing errors that
// name the system.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tournament.h"

namespace matchloom::lexswiss {

// ValidatePairing against the state the pairer received; a failure names the system, and an incomplete
// pairing carries the result as Partial.
void validateResult(const std::string& system, const TournamentState& state, const PairingResult& result);

// `first` followed by `then`.
std::vector<ByeEntry> concatByes(std::vector<ByeEntry> first, const std::vector<ByeEntry>& then);

[[noreturn]] void throwPairingError(const std::string& system, PairingErrorKind kind,
                                    std::shared_ptr<const Error> cause,
                                    std::optional<PairingResult> partial = std::nullopt);

}  // namespace matchloom::lexswiss
