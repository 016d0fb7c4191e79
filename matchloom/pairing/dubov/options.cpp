/*
 * Reads Dubov options from a general option map, where an absent map leaves everything unset, and
 * fills in the default top seed colour on a copy.
 */
#include "pairing/dubov/options.h"

#include "pairing/swisslib/criteria.h"

namespace matchloom::dubov {

Options Options::WithDefaults() const {
  Options o = *this;
  if (!o.TopSeedColor) o.TopSeedColor = "auto";
  return o;
}

Options ParseOptions(const matchloom::Options& m) {
  Options o;
  if (!m) return o;
  o.TopSeedColor = GetString(*m, "topSeedColor");
  o.TotalRounds = GetInt(*m, "totalRounds");
  o.ForbiddenPairs = swisslib::ParseForbiddenPairs(*m);
  return o;
}

}  // namespace matchloom::dubov
