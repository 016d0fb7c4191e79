// Average rating of opponents: the order in which white seekers are offered their opponents.
#include <algorithm>

#include "pairing/dubov/internal.h"

namespace matchloom::dubov {

using namespace swisslib;

Ratings BuildRatingMapFromState(const TournamentState& state) {
  Ratings r;
  for (const auto& p : state.Players) r[p.ID] = p.Rating;
  return r;
}

std::int64_t ComputeARO(const PlayerState& p, const Ratings& ratings) {
  const auto n = static_cast<std::int64_t>(p.Opponents.size());
  if (n == 0) return 0;
  std::int64_t total = 0;
  for (const auto& id : p.Opponents) {
    auto it = ratings.find(id);
    if (it != ratings.end()) total += it->second;
  }
  return (n + 2 * total) / (2 * n);
}

void SortByAROAscending(Players& players, const Ratings& ratings) {
  std::map<std::string, std::int64_t, std::less<>> aro;
  for (const auto* p : players) aro.try_emplace(p->ID, ComputeARO(*p, ratings));
  std::stable_sort(players.begin(), players.end(), [&](const PlayerState* a, const PlayerState* b) {
    const auto x = aro.at(a->ID), y = aro.at(b->ID);
    if (x != y) return x < y;
    return EffectivePairingNumber(*a) < EffectivePairingNumber(*b);
  });
}

}  // namespace matchloom::dubov
