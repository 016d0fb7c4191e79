#pragma once
// Options of the Lim system.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tournament.h"

namespace matchloom::lim {

struct Options {
  std::optional<std::string> TopSeedColor;  // exactly "white" or "black"; anything else means White
  std::vector<std::pair<std::string, std::string>> ForbiddenPairs;
  std::optional<bool> MaxiTournament;  // rating limits of 100 on floaters and colour exchanges
  std::int64_t TotalRounds = 0;        // 0: not set

  // TopSeedColor "auto" and MaxiTournament false where absent.
  Options WithDefaults() const;
};

// Never fails: values of an unexpected kind count as missing.
Options ParseOptions(const matchloom::Options& m);

}  // namespace matchloom::lim
