/*
 * Builds a pairer or a scorer from a system name and its options. NewPairer and NewScorer take the
 * same path: they replace absent options by an empty map, parse the name to its canonical form and
 * hand the options to the matching package.
 */
#include "factory/factory.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "pairing/burstein/burstein.h"
#include "pairing/doubleswiss/doubleswiss.h"
#include "pairing/dubov/dubov.h"
#include "pairing/dutch/dutch.h"
#include "pairing/keizer/keizer.h"
#include "pairing/lim/lim.h"
#include "pairing/roundrobin/roundrobin.h"
#include "pairing/team/team.h"
#include "scoring/football/football.h"
#include "scoring/keizer/keizer.h"
#include "scoring/standard/standard.h"
#include "scoring/team/team.h"

namespace matchloom::factory {

namespace {

std::vector<std::string> sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

std::string bracketed(const std::vector<std::string>& names) {
  return fmt::format("[{}]", fmt::join(names, " "));
}

}  // namespace

std::vector<std::string> PairerNames() { return sorted(AllPairingSystems()); }
std::vector<std::string> ScorerNames() { return sorted(AllScoringSystems()); }

std::unique_ptr<Pairer> NewPairer(std::string_view system, const Options& options) {
  const Options opts = options ? options : Options(OptionMap{});
  PairingSystem canonical;
  try {
    canonical = ParsePairingSystem(system);
  } catch (const Error& e) {
    // The message gains the sorted names, as in "...; available: [a b c]", and the parse error is
    // attached as the cause, so As and Is can still find its type.
    throw Error(fmt::format("{}; available: {}", e.Message(), bracketed(PairerNames())), e);
  }
  // The constructors run outside the try above, so an error about the options reaches the caller
  // unchanged, without the list of names.
  if (canonical == PairingDutch) return dutch::NewFromMap(opts);
  if (canonical == PairingBurstein) return burstein::NewFromMap(opts);
  if (canonical == PairingDubov) return dubov::NewFromMap(opts);
  if (canonical == PairingLim) return lim::NewFromMap(opts);
  if (canonical == PairingDoubleSwiss) return doubleswiss::NewFromMap(opts);
  // The pairing qualifier matters for team and keizer: the unqualified names are the scoring
  // packages used in NewScorer.
  if (canonical == PairingTeam) return pairing::team::NewFromMap(opts);
  if (canonical == PairingRoundRobin) return roundrobin::NewFromMap(opts);
  if (canonical == PairingKeizer) return pairing::keizer::New(pairing::keizer::ParseOptionsStrict(opts));
  // Reached only when the parser accepts a system that has no branch above, so a new system needs
  // a branch here as well as a name.
  throw Error(fmt::format("unhandled pairing system {} (factory needs updating)", Quote(canonical)));
}

std::unique_ptr<Scorer> NewScorer(std::string_view system, const Options& options) {
  const Options opts = options ? options : Options(OptionMap{});
  ScoringSystem canonical;
  try {
    canonical = ParseScoringSystem(system);
  } catch (const Error& e) {
    throw Error(fmt::format("{}; available: {}", e.Message(), bracketed(ScorerNames())), e);
  }
  if (canonical == ScoringStandard) return standard::NewFromMap(opts);
  if (canonical == ScoringFootball) return football::NewFromMap(opts);
  if (canonical == ScoringTeam) return team::NewFromMap(opts);
  // Keizer takes parsed options rather than the map, so the strict parse comes first and can throw
  // before a scorer exists.
  if (canonical == ScoringKeizer) return keizer::New(keizer::ParseOptionsStrict(opts));
  throw Error(fmt::format("unhandled scoring system {} (factory needs updating)", Quote(canonical)));
}

}  // namespace matchloom::factory
