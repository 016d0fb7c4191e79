/*
 * Checks whether two players may be paired at all: a lookup among forbidden pairs, a search of
 * past opponents and a comparison of colour preferences. These checks change neither the players
 * nor the context they read.
 */
#include "pairing/swisslib/criteria.h"

#include <algorithm>

#include "pairing/swisslib/color.h"

namespace matchloom::swisslib {

bool CriteriaContext::DeadlineExceeded() const {
  if (Deadline == std::chrono::system_clock::time_point{}) return false;
  return std::chrono::system_clock::now() > Deadline;
}

PairKey CanonicalPairKey(const std::string& a, const std::string& b) {
  return a < b ? PairKey{a, b} : PairKey{b, a};
}

bool IsPairForbiddenByID(const std::string& a, const std::string& b, const CriteriaContext& ctx) {
  // The lookup orders the two IDs itself, so an entry is found only if it was stored smaller ID
  // first.
  return ctx.ForbiddenPairs && !ctx.ForbiddenPairs->empty() &&
         ctx.ForbiddenPairs->contains(CanonicalPairKey(a, b));
}

bool HasPlayed(const PlayerState& a, const PlayerState& b) {
  return std::find(a.Opponents.begin(), a.Opponents.end(), b.ID) != a.Opponents.end();
}

bool C3AbsoluteColorConflict(const ProposedPairing& pair, const CriteriaContext& ctx) {
  const ColorPreference pw = ComputeColorPreference(pair.White->ColorHistory);
  const ColorPreference pb = ComputeColorPreference(pair.Black->ColorHistory);
  if (!pw.AbsolutePreference || !pb.AbsolutePreference) return true;
  if (pw.Color != pb.Color) return true;
  // Both now need the same colour absolutely. One top scorer among the two is enough to admit
  // them, but just in the last round.
  if (!ctx.IsLastRound || !ctx.TopScorers) return false;
  return ctx.TopScorers->contains(pair.White->ID) || ctx.TopScorers->contains(pair.Black->ID);
}

std::vector<PairKey> ParseForbiddenPairs(const OptionMap& m) {
  std::vector<PairKey> pairs;
  auto it = m.find("forbiddenPairs");
  if (it == m.end()) return pairs;
  const auto* list = it->second.get<OptionList>();
  if (!list) return pairs;
  for (const auto& elem : *list) {
    const auto* pair = elem.get<OptionList>();
    if (!pair || pair->size() != 2) continue;
    const auto* a = (*pair)[0].get<std::string>();
    const auto* b = (*pair)[1].get<std::string>();
    // The order is kept as given, so a pair must go through CanonicalPairKey before it can serve
    // in ForbiddenPairs.
    if (a && b) pairs.emplace_back(*a, *b);
  }
  return pairs;
}

}  // namespace matchloom::swisslib
