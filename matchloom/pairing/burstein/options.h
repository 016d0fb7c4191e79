#pragma once
// Options of the Burstein system.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pairing/swisslib/player.h"
#include "tournament.h"

namespace matchloom::burstein {

struct Options {
  std::optional<std::string> Acceleration;  // only "baku" accelerates
  std::optional<std::string> TopSeedColor;  // post-seeding: only "black" changes anything
  std::vector<std::pair<std::string, std::string>> ForbiddenPairs;
  std::optional<std::int64_t> TotalRounds;
  // A caller's own fictitious points, or those of the "virtualPoints" option, in place of Baku's.
  swisslib::VirtualPointsFunc VirtualPoints;

  // Acceleration "none" and TopSeedColor "auto" where absent.
  Options WithDefaults() const;
};

// Never fails: values of an unexpected kind count as missing.
Options ParseOptions(const matchloom::Options& m);

}  // namespace matchloom::burstein
