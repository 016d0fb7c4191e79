#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "../../options.h"  // the engine's option maps (this folder has its own options.h)

namespace matchloom::keizer {

// Keizer scoring options; an absent value takes its default in WithDefaults.
struct Options {
  std::optional<std::int64_t> ValueNumberBase;
  std::optional<std::int64_t> ValueNumberStep;
  std::optional<double> WinFraction;
  std::optional<double> DrawFraction;
  std::optional<double> LossFraction;
  std::optional<double> ForfeitWinFraction;
  std::optional<double> ForfeitLossFraction;
  std::optional<double> DoubleForfeitFraction;
  std::optional<double> ByeValueFraction;
  std::optional<double> HalfByeFraction;
  std::optional<double> ZeroByeFraction;
  std::optional<double> AbsentPenaltyFraction;
  std::optional<double> ExcusedAbsentFraction;
  std::optional<double> ClubCommitmentFraction;
  std::optional<std::int64_t> ByeFixedValue;
  std::optional<std::int64_t> HalfByeFixedValue;
  std::optional<std::int64_t> ZeroByeFixedValue;
  std::optional<std::int64_t> AbsentFixedValue;
  std::optional<std::int64_t> ExcusedAbsentFixedValue;
  std::optional<std::int64_t> ClubCommitmentFixedValue;
  std::optional<bool> SelfVictory;
  std::optional<std::int64_t> AbsenceLimit;
  std::optional<bool> AbsenceDecay;
  std::optional<std::string> Method;
  std::optional<bool> Frozen;
  std::optional<bool> WithdrawnAsAbsent;
  std::optional<bool> ForfeitCountsAsMet;
  std::optional<double> LateJoinHandicap;

  // A completed copy; playerCount is the default value number of the first place.
  Options WithDefaults(std::int64_t playerCount) const;
  // Value number of the given place (counted from 1); needs completed options.
  std::int64_t ValueNumber(std::int64_t place) const;
  // Whether any option is set.
  bool AnySet() const;
};

// Throws "unknown Keizer scoring option %q" naming the first unknown key in byte order.
Options ParseOptionsStrict(const matchloom::Options& m);
// As ParseOptionsStrict, but ignores unknown keys; never fails.
Options ParseOptions(const matchloom::Options& m);

// Whether `key` names a scoring option.
bool IsOptionKey(std::string_view key);
// Whether the Keizer pairer takes `key` as a scoring option at the top level of its own options: every
// scoring key but "method" and "withdrawnAsAbsent" (only inside its "scoringOptions") and
// "forfeitCountsAsMet" (the pairer's own option there).
bool IsPairingLevelKey(std::string_view key);

}  // namespace matchloom::keizer
