#pragma once
// How the lexicographic Swiss pairers hand their outcome over; the final check and the pairing errors
// that name the system are the engine's own (pairing_numbers.h).
#include <vector>

#include "pairing_numbers.h"
#include "tournament.h"

namespace matchloom::lexswiss {

// `first` followed by `then`.
std::vector<ByeEntry> concatByes(std::vector<ByeEntry> first, const std::vector<ByeEntry>& then);

}  // namespace matchloom::lexswiss
