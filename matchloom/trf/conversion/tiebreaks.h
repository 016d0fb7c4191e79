#pragma once
// FIDE tie-break codes of records 202 and 212, translated into the engine's tie-breaker identifiers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace matchloom::trf {

// The identifiers of one code ("/P" removed, case ignored), or nothing for an unknown code.
std::optional<std::vector<std::string>> trfTiebreakID(std::string_view code);
// The identifiers of a comma-separated definition; throws Error for an unknown code, or SSSC outside a
// team tournament.
std::vector<std::string> parseTiebreakers(std::string_view definition, bool team);

}  // namespace matchloom::trf
