#pragma once
// Options of the team Swiss system, read tolerantly from the pairing option map.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tournament.h"

namespace matchloom::pairing::team {

struct Options {
  std::optional<std::string> TopSeedColor;  // only "black" means black; default "white"
  std::vector<std::vector<std::string>> ForbiddenPairs;
  std::optional<std::int64_t> TotalRounds;
  std::optional<std::string> ColorPreferenceType;  // "b" / "none" (any case), else type A; default "A"
  std::optional<std::string> PrimaryScore;         // "game" exactly, else match points; default "match"
  std::optional<bool> SecondaryScoreForColour;     // unset counts as true

  Options WithDefaults() const;
};

// Never fails; ill-typed values stay unset.
Options ParseOptions(const matchloom::Options& m);

}  // namespace matchloom::pairing::team
