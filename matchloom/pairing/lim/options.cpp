/*
 * Reads the Lim settings from the tournament's option map, leaving what is absent unset, and fills
 * in defaults as a separate step on a copy.
 */
#include "pairing/lim/options.h"

#include "pairing/swisslib/criteria.h"

namespace matchloom::lim {

Options Options::WithDefaults() const {
  Options o = *this;
  if (!o.TopSeedColor) o.TopSeedColor = "auto";
  if (!o.MaxiTournament) o.MaxiTournament = false;
  return o;
}

Options ParseOptions(const matchloom::Options& m) {
  Options o;
  if (!m) return o;
  o.TopSeedColor = GetString(*m, "topSeedColor");
  o.MaxiTournament = GetBool(*m, "maxiTournament");
  // Zero or a negative number is dropped, so TotalRounds keeps its "not set" value of 0.
  if (auto total = GetInt(*m, "totalRounds"); total && *total > 0) o.TotalRounds = *total;
  o.ForbiddenPairs = swisslib::ParseForbiddenPairs(*m);
  return o;
}

}  // namespace matchloom::lim
