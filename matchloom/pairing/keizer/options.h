#pragma once
// Options of the Keizer pairing system. The pairer's namespace is nested under `pairing` because the
// Keizer scorer already owns matchloom::keizer.
#include <cstdint>
#include <optional>
#include <string>

#include "scoring/keizer/options.h"
#include "tournament.h"

namespace matchloom::pairing::keizer {

using ScoringOptions = matchloom::keizer::Options;

struct Options {
  std::optional<bool> allowRepeatPairings;              // default true
  std::optional<std::int64_t> minRoundsBetweenRepeats;  // default 3
  std::optional<std::string> initialOrder;              // "rating-name" (default) or "rating-entry"
  std::optional<ScoringOptions> scoringOptions;         // unset: the scorer's defaults
  std::optional<std::string> byePolicy;                 // "lowest" (default) or "lowest-without-bye"
  std::optional<std::int64_t> periodLength;             // default 0: no periods
  std::optional<bool> noRepeatWithinPeriod;             // default false
  std::optional<bool> forfeitCountsAsMet;               // default false: a double forfeit is no meeting

  // Every field but scoringOptions at its default where unset.
  Options WithDefaults() const;
};

// Refuses unknown keys ("unknown Keizer pairing option %q"), unknown scoring keys (the scorer's error) and
// values of initialOrder or byePolicy outside their two words. No defaults.
Options ParseOptionsStrict(const matchloom::Options& m);
// Tolerant reading: ill-typed values stay unset. Never fails.
Options parseOptions(const matchloom::Options& m);
// Throws on the first unknown top-level key in byte order.
void validateOptionKeys(const matchloom::Options& m);
// The scorer's keys found at the top level, then the entries of "scoringOptions".
OptionMap scoringOptionsMap(const matchloom::Options& m);

}  // namespace matchloom::pairing::keizer
