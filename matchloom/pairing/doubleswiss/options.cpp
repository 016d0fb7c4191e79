/*
 * Reads the double-Swiss options from the map key by key, and fills in the default colour on a
 * copy.
 */
#include "pairing/doubleswiss/options.h"

#include "pairing/lexswiss/bye.h"

namespace matchloom::doubleswiss {

Options ParseOptions(const matchloom::Options& m) {
  Options o;
  o.TopSeedColor = GetString(m, "topSeedColor");
  o.TotalRounds = GetInt(m, "totalRounds");
  o.PABPoints = GetFloat64(m, "pabPoints");
  o.ForbiddenPairs = lexswiss::readForbiddenPairs(m);
  return o;
}

Options Options::WithDefaults() const {
  Options o = *this;
  // The other options stay unset.
  if (!o.TopSeedColor) o.TopSeedColor = "auto";
  return o;
}

}  // namespace matchloom::doubleswiss
