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
  // Keys worked out before sorting: the recompositions sort large brackets over and over.
  struct keyed {
    std::int64_t aro, number;
    const PlayerState* player;
  };
  std::vector<keyed> keys;
  keys.reserve(players.size());
  for (const auto* p : players) keys.push_back({ComputeARO(*p, ratings), EffectivePairingNumber(*p), p});
  std::stable_sort(keys.begin(), keys.end(), [](const keyed& a, const keyed& b) {
    if (a.aro != b.aro) return a.aro < b.aro;
    return a.number < b.number;
  });
  for (std::size_t i = 0; i < keys.size(); ++i) players[i] = keys[i].player;
}

}  // namespace matchloom::dubov
