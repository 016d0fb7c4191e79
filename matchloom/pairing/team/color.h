#pragma once
// Colour preferences of teams (type A or B), the colour allocation of a match and the colour costs that
// the bracket pairing minimises (C8, C9, C10).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pairing/lexswiss/bracket.h"
#include "pairing/team/state.h"

namespace matchloom::pairing::team {

enum ColorPrefType : int { ColorPrefTypeA = 0, ColorPrefTypeB = 1, ColorPrefTypeNone = 2 };
// Lower-cased: "b" is B, "none" is none, anything else A.
ColorPrefType resolveColorPrefType(const std::string& text);

enum ColorPref : int {
  ColorPrefNone = 0,
  ColorPrefWhite = 1,
  ColorPrefBlack = 2,
  ColorPrefStrongWhite = 3,
  ColorPrefStrongBlack = 4,
  ColorPrefMildWhite = 5,
  ColorPrefMildBlack = 6,
};
bool IsWhite(ColorPref p);
bool IsBlack(ColorPref p);
bool IsStrong(ColorPref p);

// White entries minus Black entries.
std::int64_t colorDifference(const ParticipantState& t);

ColorPref ComputeColorPreference(const ParticipantState& t, ColorPrefType type, bool lastRound);

// The team that the last difference of the two played-colour lists gives White, or "".
std::string findAlternation(const ParticipantState& a, const ParticipantState& b);

// Team ID to its score under the other primary score; null when colours ignore it.
using SecondaryScores = std::map<std::string, double>;

// (white ID, black ID).
std::pair<std::string, std::string> AllocateColor(const ParticipantState& a, const ParticipantState& b,
                                                  ColorPrefType type, bool lastRound,
                                                  const std::string& topSeedColor,
                                                  const SecondaryScores* secondary);

std::int64_t C8Cost(const ParticipantState& a, const ParticipantState& b, ColorPrefType type, bool lastRound);
std::int64_t C9Cost(const ParticipantState& a, const ParticipantState& b, ColorPrefType type, bool lastRound);
std::int64_t C10Cost(const ParticipantState& a, const ParticipantState& b,
                     const std::set<std::string>& upfloaterIDs, bool lastTwoRounds);

// C10 + W²·C8 + W·C9 with W = teams + 1 (at least 2). Throws Error when the weights overflow 64 bits.
lexswiss::PairCostFunc BracketPairCost(std::int64_t teams, const std::vector<lexswiss::Ref>& upfloaters,
                                       ColorPrefType type, bool lastTwoRounds, bool lastRound);

}  // namespace matchloom::pairing::team
