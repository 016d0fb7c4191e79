// The last resort of a round whose score groups, even after cracking, leave players unpaired: a maximum
// matching under the same compatibility test, which dissolves as few of the pairs already made as it can.
#include <algorithm>
#include <cmath>

#include "algorithm/blossom/blossom.h"
#include "pairing/lim/internal.h"

namespace matchloom::lim {

namespace {

using blossom::BlossomEdge;

// The higher score first, then the higher-ranked player, as the exchange procedure orders its pairs.
PlayerPair ordered(const PlayerState* a, const PlayerState* b) {
  if (a->PairingScore != b->PairingScore)
    return a->PairingScore > b->PairingScore ? PlayerPair{a, b} : PlayerPair{b, a};
  return a->TPN <= b->TPN ? PlayerPair{a, b} : PlayerPair{b, a};
}

bool perfect(const std::vector<std::int64_t>& mate, std::size_t vertices) {
  if (vertices == 0) return true;
  return mate.size() == vertices &&
         std::none_of(mate.begin(), mate.end(), [](std::int64_t m) { return m < 0; });
}

}  // namespace

std::optional<Pairs> completePairing(const Players& players, const Pairs& keep, const CompatTest& test) {
  const std::size_t n = players.size();
  if (n % 2 == 1) return std::nullopt;
  std::map<std::pair<std::string, std::string>, PlayerPair> kept;
  for (const auto& pr : keep) {
    kept[{pr.first->ID, pr.second->ID}] = pr;
    kept[{pr.second->ID, pr.first->ID}] = pr;
  }
  struct candidateEdge {
    std::size_t i, j;
    std::int64_t diff;
    bool kept;
  };
  std::vector<candidateEdge> candidates;
  std::int64_t widest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      const auto [a, b] = ordered(players[i], players[j]);
      if (!test(*a, *b)) continue;
      const std::int64_t diff = std::llround(std::abs(a->PairingScore - b->PairingScore) * 1000);
      widest = std::max(widest, diff);
      candidates.push_back({i, j, diff, kept.contains({a->ID, b->ID})});
    }
  }
  // One more pair kept outweighs any gain in closeness over the whole round.
  const std::int64_t span = widest + 1;
  const std::int64_t keptBonus = (static_cast<std::int64_t>(n) / 2 + 1) * span;
  std::vector<BlossomEdge> edges;
  for (const auto& c : candidates)
    edges.push_back({static_cast<std::int64_t>(c.i), static_cast<std::int64_t>(c.j),
                     span - c.diff + (c.kept ? keptBonus : 0)});
  const auto mate = blossom::MaxWeightMatching(edges, true);
  if (!perfect(mate, n)) return std::nullopt;

  auto indexOf = [&](const PlayerState* p) {
    return std::find(players.begin(), players.end(), p) - players.begin();
  };
  Pairs out;
  for (const auto& pr : keep) {
    const auto i = static_cast<std::size_t>(indexOf(pr.first));
    if (i < n && mate[i] == indexOf(pr.second)) out.push_back(pr);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const auto j = static_cast<std::size_t>(mate[i]);
    if (j < i) continue;
    const auto pr = ordered(players[i], players[j]);
    if (!kept.contains({pr.first->ID, pr.second->ID})) out.push_back(pr);
  }
  return out;
}

bool byeLeavesPairing(const Players& players, const Players& candidates, const CompatTest& test) {
  const std::size_t n = players.size();
  std::vector<BlossomEdge> edges;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      const auto [a, b] = ordered(players[i], players[j]);
      if (test(*a, *b)) edges.push_back({static_cast<std::int64_t>(i), static_cast<std::int64_t>(j), 1});
    }
    // One extra vertex stands for the bye.
    if (std::find(candidates.begin(), candidates.end(), players[i]) != candidates.end())
      edges.push_back({static_cast<std::int64_t>(i), static_cast<std::int64_t>(n), 1});
  }
  return perfect(blossom::MaxWeightMatching(edges, true), n + 1);
}

}  // namespace matchloom::lim
