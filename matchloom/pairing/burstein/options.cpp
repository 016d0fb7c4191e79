/*
 * Reads the options from the generic map and fills in defaults as a separate step: parsing leaves
 * absent values empty, and WithDefaults works on a copy.
 */
#include "pairing/burstein/options.h"

#include "pairing/swisslib/acceleration.h"
#include "pairing/swisslib/criteria.h"

namespace matchloom::burstein {

Options Options::WithDefaults() const {
  Options o = *this;
  if (!o.Acceleration) o.Acceleration = "none";
  if (!o.TopSeedColor) o.TopSeedColor = "auto";
  return o;
}

Options ParseOptions(const matchloom::Options& m) {
  Options o;
  // Without a map nothing is set, and defaults are not applied.
  if (!m) return o;
  o.Acceleration = GetString(*m, "acceleration");
  o.TopSeedColor = GetString(*m, "topSeedColor");
  o.TotalRounds = GetInt(*m, "totalRounds");
  o.ForbiddenPairs = swisslib::ParseForbiddenPairs(*m);
  o.VirtualPoints = swisslib::ParseVirtualPoints(*m);
  return o;
}

}  // namespace matchloom::burstein
