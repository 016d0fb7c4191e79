#pragma once
// Options of the double-Swiss system, read tolerantly from the pairing option map.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tournament.h"

namespace matchloom::doubleswiss {

struct Options {
  // Only the exact text "black" means black.
  std::optional<std::string> TopSeedColor;
  std::vector<std::vector<std::string>> ForbiddenPairs;
  std::optional<std::int64_t> TotalRounds;
  // Points a PAB adds to the pairing score; unset: win plus draw points.
  std::optional<double> PABPoints;

  // TopSeedColor "auto" where unset.
  Options WithDefaults() const;
};

// Keys of another type are left unset, unknown keys ignored; never fails.
Options ParseOptions(const matchloom::Options& m);

}  // namespace matchloom::doubleswiss
