#pragma once
// The one place that knows every pairing and scoring system: builds a pairer or scorer from a system
// name and an option map.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tournament.h"

namespace matchloom::factory {

// Throws Error "%w; available: [...]" for an unknown or empty name (the parse error stays the cause),
// or the system's own option error.
std::unique_ptr<Pairer> NewPairer(std::string_view system, const Options& options);
std::unique_ptr<Scorer> NewScorer(std::string_view system, const Options& options);

// The names in byte order.
std::vector<std::string> PairerNames();
std::vector<std::string> ScorerNames();

}  // namespace matchloom::factory
