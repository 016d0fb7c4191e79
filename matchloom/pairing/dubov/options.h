#pragma once
// Options of the Dubov system.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tournament.h"

namespace matchloom::dubov {

struct Options {
  std::optional<std::string> TopSeedColor;  // only "black" gives Black
  std::vector<std::pair<std::string, std::string>> ForbiddenPairs;
  std::optional<std::int64_t> TotalRounds;  // required by Pair

  // TopSeedColor "auto" where absent.
  Options WithDefaults() const;
};

// Never fails: values of an unexpected kind count as missing.
Options ParseOptions(const matchloom::Options& m);

}  // namespace matchloom::dubov
