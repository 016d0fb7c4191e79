/*
 * Reads the team pairing options from the generic option map and fills in defaults as a separate
 * step, so that after ParseOptions alone a caller can still tell an unset option from a chosen
 * one.
 */
#include "pairing/team/options.h"

#include "pairing/lexswiss/bye.h"

namespace matchloom::pairing::team {

Options ParseOptions(const matchloom::Options& m) {
  Options o;
  o.TopSeedColor = GetString(m, "topSeedColor");
  o.ForbiddenPairs = lexswiss::readForbiddenPairs(m);
  o.TotalRounds = GetInt(m, "totalRounds");
  o.ColorPreferenceType = GetString(m, "colorPreferenceType");
  o.PrimaryScore = GetString(m, "primaryScore");
  o.SecondaryScoreForColour = GetBool(m, "secondaryScoreForColour");
  return o;
}

// Works on a copy and replaces only unset values; the remaining options stay as parsed.
Options Options::WithDefaults() const {
  Options o = *this;
  if (!o.ColorPreferenceType) o.ColorPreferenceType = "A";
  if (!o.PrimaryScore) o.PrimaryScore = "match";
  if (!o.TopSeedColor) o.TopSeedColor = "white";
  return o;
}

}  // namespace matchloom::pairing::team
