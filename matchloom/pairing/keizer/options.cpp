/*
 * Reads the Keizer pairing options from a map, along with the scoring options that may travel in
 * it. ParseOptionsStrict refuses unknown keys, lets the scoring parser check the merged scoring
 * map, and then checks the two textual choices. parseOptions makes no such checks of its own;
 * absent or unreadable values stay unset until WithDefaults.
 */
#include "pairing/keizer/options.h"

#include <array>
#include <string_view>

#include <fmt/format.h>

namespace matchloom::pairing::keizer {

namespace {

// "topSeedColor" and "totalRounds" are listed so that strict parsing accepts them, although
// parseOptions does not read them.
const std::array<std::string_view, 10> optionKeys = {
    "allowRepeatPairings", "minRoundsBetweenRepeats", "initialOrder",       "scoringOptions", "byePolicy",
    "periodLength",        "noRepeatWithinPeriod",    "forfeitCountsAsMet", "topSeedColor",   "totalRounds"};

bool isOwnKey(std::string_view key) {
  for (auto k : optionKeys)
    if (k == key) return true;
  return false;
}

}  // namespace

void validateOptionKeys(const matchloom::Options& m) {
  if (!m) return;
  // The map is ordered by byte, so the first unknown key met is the one to report.
  for (const auto& [key, value] : *m)
    if (!isOwnKey(key) && !matchloom::keizer::IsPairingLevelKey(key))
      throw Error(fmt::format("unknown Keizer pairing option {}", Quote(key)));
}

OptionMap scoringOptionsMap(const matchloom::Options& m) {
  OptionMap out;
  if (!m) return out;
  for (const auto& [key, value] : *m)
    if (matchloom::keizer::IsPairingLevelKey(key)) out[key] = value;
  // The nested map is copied last, so it wins over the top level: "winFraction" 1.0 outside and
  // 0.5 inside gives 0.5.
  if (auto it = m->find("scoringOptions"); it != m->end()) {
    if (const auto* sub = it->second.get<OptionMap>())
      for (const auto& [key, value] : *sub) out[key] = value;
  }
  return out;
}

Options parseOptions(const matchloom::Options& m) {
  Options o;
  o.allowRepeatPairings = GetBool(m, "allowRepeatPairings");
  o.minRoundsBetweenRepeats = GetInt(m, "minRoundsBetweenRepeats");
  o.initialOrder = GetString(m, "initialOrder");
  o.byePolicy = GetString(m, "byePolicy");
  o.periodLength = GetInt(m, "periodLength");
  o.noRepeatWithinPeriod = GetBool(m, "noRepeatWithinPeriod");
  o.forfeitCountsAsMet = GetBool(m, "forfeitCountsAsMet");
  const ScoringOptions scoring = matchloom::keizer::ParseOptions(matchloom::Options(scoringOptionsMap(m)));
  // Left unset when no scoring option was given; rankPlayers then scores with a default
  // ScoringOptions.
  if (scoring.AnySet()) o.scoringOptions = scoring;
  return o;
}

Options ParseOptionsStrict(const matchloom::Options& m) {
  validateOptionKeys(m);
  // Called only for the exceptions it throws; parseOptions builds the scoring options again.
  matchloom::keizer::ParseOptionsStrict(matchloom::Options(scoringOptionsMap(m)));
  Options o = parseOptions(m);
  if (o.initialOrder && *o.initialOrder != "rating-name" && *o.initialOrder != "rating-entry")
    throw Error(fmt::format("invalid Keizer initialOrder {}", Quote(*o.initialOrder)));
  if (o.byePolicy && *o.byePolicy != "lowest" && *o.byePolicy != "lowest-without-bye")
    throw Error(fmt::format("invalid Keizer byePolicy {}", Quote(*o.byePolicy)));
  return o;
}

// Gives a value to each optional that the pairing code dereferences unchecked. scoringOptions may
// stay empty, as its reader supplies a fallback.
Options Options::WithDefaults() const {
  Options o = *this;
  o.allowRepeatPairings = allowRepeatPairings.value_or(true);
  o.minRoundsBetweenRepeats = minRoundsBetweenRepeats.value_or(3);
  o.initialOrder = initialOrder.value_or("rating-name");
  o.byePolicy = byePolicy.value_or("lowest");
  o.periodLength = periodLength.value_or(0);
  o.noRepeatWithinPeriod = noRepeatWithinPeriod.value_or(false);
  o.forfeitCountsAsMet = forfeitCountsAsMet.value_or(false);
  return o;
}

}  // namespace matchloom::pairing::keizer
