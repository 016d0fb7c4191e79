/*
 * Converts the loosely typed option map into the Dutch options, fills in the two textual defaults
 * and reads the top seed colour. ParseOptions leaves absent keys unset; the defaults come in when
 * Pairer's constructor calls WithDefaults.
 */
#include "pairing/dutch/options.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "pairing/swisslib/acceleration.h"
#include "pairing/swisslib/criteria.h"

namespace matchloom::dutch {

Options Options::WithDefaults() const {
  Options o = *this;
  if (!o.Acceleration) o.Acceleration = "none";
  if (!o.TopSeedColor) o.TopSeedColor = "auto";
  return o;
}

Options ParseOptions(const matchloom::Options& m) {
  Options o;
  if (!m) return o;
  o.Acceleration = GetString(*m, "acceleration");
  o.TopSeedColor = GetString(*m, "topSeedColor");
  // An absent key leaves TotalRounds empty, and so does a value GetInt cannot read; the flag tells
  // the two cases apart.
  if (m->contains("totalRounds")) {
    o.TotalRounds = GetInt(*m, "totalRounds");
    o.totalRoundsInvalid = !o.TotalRounds;
  }
  o.ForbiddenPairs = swisslib::ParseForbiddenPairs(*m);
  o.VirtualPoints = swisslib::ParseVirtualPoints(*m);
  return o;
}

std::optional<swisslib::Color> parseTopSeedColor(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::string lower = *text;
  // The unsigned char parameter matters: std::tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "b" || lower == "black" || lower == "black1") return swisslib::ColorBlack;
  if (lower == "w" || lower == "white" || lower == "white1" || lower == "auto") return std::nullopt;
  throw Error(fmt::format("invalid top seed color {}", Quote(*text)));
}

}  // namespace matchloom::dutch
