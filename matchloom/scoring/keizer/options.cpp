/*
 * Reads Keizer scoring options from a loosely typed map and completes them with defaults. Parsing
 * leaves missing values unset, so AnySet can still tell what was given; WithDefaults then fills
 * the gaps, and ValueNumber may be used only after that. One key table serves both the strict
 * parser's check and the question of which keys the pairer takes at its own top level. A new
 * option has to be added to the table, parseOptions and AnySet, and to WithDefaults if it has a
 * default.
 */
#include "scoring/keizer/options.h"

#include <array>
#include <string_view>

#include "errors.h"

namespace matchloom::keizer {

namespace {

// The scorer's keys; `besidePairing`: the Keizer pairer also takes it at the top level of its own options.
struct optionKey {
  std::string_view name;
  // True unless an entry says otherwise, so the table spells out only the exceptions.
  bool besidePairing = true;
};

// The size is written by hand and must grow with the list; too many entries do not compile.
constexpr std::array<optionKey, 28> optionKeys = {{{"valueNumberBase"},
                                                   {"valueNumberStep"},
                                                   {"winFraction"},
                                                   {"drawFraction"},
                                                   {"lossFraction"},
                                                   {"forfeitWinFraction"},
                                                   {"forfeitLossFraction"},
                                                   {"doubleForfeitFraction"},
                                                   {"byeValueFraction"},
                                                   {"halfByeFraction"},
                                                   {"zeroByeFraction"},
                                                   {"absentPenaltyFraction"},
                                                   {"excusedAbsentFraction"},
                                                   {"clubCommitmentFraction"},
                                                   {"byeFixedValue"},
                                                   {"halfByeFixedValue"},
                                                   {"zeroByeFixedValue"},
                                                   {"absentFixedValue"},
                                                   {"excusedAbsentFixedValue"},
                                                   {"clubCommitmentFixedValue"},
                                                   {"selfVictory"},
                                                   {"absenceLimit"},
                                                   {"absenceDecay"},
                                                   {"frozen"},
                                                   {"method", false},
                                                   {"withdrawnAsAbsent", false},
                                                   {"forfeitCountsAsMet", false},
                                                   {"lateJoinHandicap"}}};

// Compares names exactly, including case. The pointer refers to the constant table and stays valid
// for the life of the program.
const optionKey* findKey(std::string_view key) {
  for (const auto& k : optionKeys) {
    if (k.name == key) return &k;
  }
  return nullptr;
}

// Unknown keys are not looked at here, and a value of the wrong kind leaves its option unset, as a
// missing key does. No defaults are applied, so that the caller can still see what was configured.
Options parseOptions(const matchloom::Options& m) {
  Options o;
  o.ValueNumberBase = GetInt(m, "valueNumberBase");
  o.ValueNumberStep = GetInt(m, "valueNumberStep");
  o.WinFraction = GetFloat64(m, "winFraction");
  o.DrawFraction = GetFloat64(m, "drawFraction");
  o.LossFraction = GetFloat64(m, "lossFraction");
  o.ForfeitWinFraction = GetFloat64(m, "forfeitWinFraction");
  o.ForfeitLossFraction = GetFloat64(m, "forfeitLossFraction");
  o.DoubleForfeitFraction = GetFloat64(m, "doubleForfeitFraction");
  o.ByeValueFraction = GetFloat64(m, "byeValueFraction");
  o.HalfByeFraction = GetFloat64(m, "halfByeFraction");
  o.ZeroByeFraction = GetFloat64(m, "zeroByeFraction");
  o.AbsentPenaltyFraction = GetFloat64(m, "absentPenaltyFraction");
  o.ExcusedAbsentFraction = GetFloat64(m, "excusedAbsentFraction");
  o.ClubCommitmentFraction = GetFloat64(m, "clubCommitmentFraction");
  o.ByeFixedValue = GetInt(m, "byeFixedValue");
  o.HalfByeFixedValue = GetInt(m, "halfByeFixedValue");
  o.ZeroByeFixedValue = GetInt(m, "zeroByeFixedValue");
  o.AbsentFixedValue = GetInt(m, "absentFixedValue");
  o.ExcusedAbsentFixedValue = GetInt(m, "excusedAbsentFixedValue");
  o.ClubCommitmentFixedValue = GetInt(m, "clubCommitmentFixedValue");
  o.SelfVictory = GetBool(m, "selfVictory");
  o.AbsenceLimit = GetInt(m, "absenceLimit");
  o.AbsenceDecay = GetBool(m, "absenceDecay");
  o.Method = GetString(m, "method");
  o.Frozen = GetBool(m, "frozen");
  o.WithdrawnAsAbsent = GetBool(m, "withdrawnAsAbsent");
  o.ForfeitCountsAsMet = GetBool(m, "forfeitCountsAsMet");
  o.LateJoinHandicap = GetFloat64(m, "lateJoinHandicap");
  return o;
}

}  // namespace

// Works on a copy and keeps values already set, including 0 and false. Completing a completed copy
// again with another player count therefore changes nothing. The six fixed values get no default:
// unset is what tells the scorer to use the matching fraction instead.
Options Options::WithDefaults(std::int64_t playerCount) const {
  Options o = *this;
  // With ten players and the default step of 1, the places are worth 10 down to 1.
  o.ValueNumberBase = ValueNumberBase.value_or(playerCount);
  o.ValueNumberStep = ValueNumberStep.value_or(1);
  o.WinFraction = WinFraction.value_or(1);
  o.DrawFraction = DrawFraction.value_or(0.5);
  o.LossFraction = LossFraction.value_or(0);
  o.ForfeitWinFraction = ForfeitWinFraction.value_or(1);
  o.ForfeitLossFraction = ForfeitLossFraction.value_or(0);
  o.DoubleForfeitFraction = DoubleForfeitFraction.value_or(0);
  o.ByeValueFraction = ByeValueFraction.value_or(0.5);
  o.HalfByeFraction = HalfByeFraction.value_or(0.5);
  o.ZeroByeFraction = ZeroByeFraction.value_or(0);
  o.AbsentPenaltyFraction = AbsentPenaltyFraction.value_or(0.35);
  o.ExcusedAbsentFraction = ExcusedAbsentFraction.value_or(0.35);
  o.ClubCommitmentFraction = ClubCommitmentFraction.value_or(0.7);
  o.SelfVictory = SelfVictory.value_or(true);
  o.AbsenceLimit = AbsenceLimit.value_or(5);
  o.AbsenceDecay = AbsenceDecay.value_or(false);
  o.Frozen = Frozen.value_or(false);
  // Needs o.Frozen filled in by the line above, since it is dereferenced here. The flag matters
  // only when no method was named.
  o.Method = Method.value_or(*o.Frozen ? "frozen" : "iterative");
  o.WithdrawnAsAbsent = WithdrawnAsAbsent.value_or(false);
  o.ForfeitCountsAsMet = ForfeitCountsAsMet.value_or(true);
  o.LateJoinHandicap = LateJoinHandicap.value_or(0);
  return o;
}

std::int64_t Options::ValueNumber(std::int64_t place) const {
  // The first place gets the base itself. With base 10 and step 1, the third place gets 10 - 2 x 1
  // = 8. Both optionals are read unchecked, so the options must be completed first.
  return *ValueNumberBase - (place - 1) * *ValueNumberStep;
}

Options ParseOptionsStrict(const matchloom::Options& m) {
  // A missing map has no keys to check and goes straight on to parsing.
  if (m) {
    // The map is ordered by key, so the first unknown key met is the first in byte order.
    for (const auto& [key, value] : *m) {
      // Only the name is checked: a known key with a value of the wrong kind does not throw here
      // and is left unset by parseOptions.
      if (!IsOptionKey(key)) throw Error("unknown Keizer scoring option " + Quote(key));
    }
  }
  return parseOptions(m);
}

Options ParseOptions(const matchloom::Options& m) { return parseOptions(m); }

bool Options::AnySet() const {
  // Tests presence, not value, so an explicit false or 0 counts as set. On a copy from
  // WithDefaults this is always true, so ask it of the parsed options.
  return ValueNumberBase || ValueNumberStep || WinFraction || DrawFraction || LossFraction ||
         ForfeitWinFraction || ForfeitLossFraction || DoubleForfeitFraction || ByeValueFraction ||
         HalfByeFraction || ZeroByeFraction || AbsentPenaltyFraction || ExcusedAbsentFraction ||
         ClubCommitmentFraction || ByeFixedValue || HalfByeFixedValue || ZeroByeFixedValue ||
         AbsentFixedValue || ExcusedAbsentFixedValue || ClubCommitmentFixedValue || SelfVictory ||
         AbsenceLimit || AbsenceDecay || Method || Frozen || WithdrawnAsAbsent || ForfeitCountsAsMet ||
         LateJoinHandicap;
}

bool IsOptionKey(std::string_view key) { return findKey(key) != nullptr; }

bool IsPairingLevelKey(std::string_view key) {
  const optionKey* k = findKey(key);
  // An unknown key gives false, just like a known one reserved for the nested options: "frozen"
  // passes, while "method" does not.
  return k && k->besidePairing;
}

}  // namespace matchloom::keizer
