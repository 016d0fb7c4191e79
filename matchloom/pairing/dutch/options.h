#pragma once
// Options of the Dutch system.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pairing/swisslib/player.h"
#include "tournament.h"

namespace matchloom::dutch {

struct Options {
  std::optional<std::string> Acceleration;  // only "baku" accelerates
  std::optional<std::string> TopSeedColor;
  std::optional<std::int64_t> TotalRounds;
  bool totalRoundsInvalid = false;  // present with an unusable value
  std::vector<std::pair<std::string, std::string>> ForbiddenPairs;
  // A caller's own fictitious points, or those of the "virtualPoints" option, in place of Baku's.
  swisslib::VirtualPointsFunc VirtualPoints;

  // Acceleration "none" and TopSeedColor "auto" where absent.
  Options WithDefaults() const;
};

Options ParseOptions(const matchloom::Options& m);

// Black inverts the no-preference colours; absent or white-like values do not. Throws Error
// "invalid top seed color %q" for anything else.
std::optional<swisslib::Color> parseTopSeedColor(const std::optional<std::string>& text);

}  // namespace matchloom::dutch
