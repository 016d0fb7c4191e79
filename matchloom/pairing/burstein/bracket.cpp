#include <algorithm>
#include <set>

#include "algorithm/blossom/blossom.h"
#include "pairing/burstein/burstein.h"
#include "pairing/burstein/internal.h"
#include "pairing/swisslib/color.h"

namespace matchloom::burstein {

using namespace swisslib;

ForbiddenSet buildForbiddenPairSet(const std::vector<std::pair<std::string, std::string>>& pairs) {
  if (pairs.empty()) return std::nullopt;
  std::set<PairKey> set;
  for (const auto& [a, b] : pairs) set.insert(CanonicalPairKey(a, b));
  return set;
}

namespace {

bool forbiddenPair(const std::string& a, const std::string& b, const ForbiddenSet& forbidden) {
  return forbidden && forbidden->contains(CanonicalPairKey(a, b));
}

bool compatibleWith(const PlayerState& a, const PlayerState& b, const ColorPreference& pa,
                    const ColorPreference& pb, const ForbiddenSet& forbidden) {
  if (HasPlayed(a, b)) return false;
  if (forbiddenPair(a.ID, b.ID, forbidden)) return false;
  return !(pa.AbsolutePreference && pb.AbsolutePreference && pa.Color && pb.Color && *pa.Color == *pb.Color);
}

int c8CostOf(const ColorPreference& pa, const ColorPreference& pb) {
  return pa.Color && pb.Color && *pa.Color == *pb.Color ? 1 : 0;
}

std::vector<ColorPreference> prefsOf(const Bracket& players) {
  std::vector<ColorPreference> prefs;
  prefs.reserve(players.size());
  for (const auto* p : players) prefs.push_back(ComputeColorPreference(p->ColorHistory));
  return prefs;
}

// A maximum-cardinality matching over the compatible pairs; weight(i, j) gives each edge its weight.
template <class Weight>
std::vector<std::int64_t> matchCompatible(const Bracket& players, const ForbiddenSet& forbidden,
                                          Weight weight) {
  const auto prefs = prefsOf(players);
  std::vector<blossom::BlossomEdge> edges;
  for (std::size_t i = 0; i < players.size(); ++i)
    for (std::size_t j = i + 1; j < players.size(); ++j)
      if (compatibleWith(*players[i], *players[j], prefs[i], prefs[j], forbidden))
        edges.push_back(
            {static_cast<std::int64_t>(i), static_cast<std::int64_t>(j), weight(prefs[i], prefs[j])});
  return blossom::MaxWeightMatching(edges, true);
}

bool perfect(const std::vector<std::int64_t>& mate, std::size_t n) {
  if (mate.size() != n) return false;
  return std::none_of(mate.begin(), mate.end(), [](std::int64_t m) { return m < 0; });
}

}  // namespace

bool compatible(const PlayerState& a, const PlayerState& b, const ForbiddenSet& forbidden) {
  return compatibleWith(a, b, ComputeColorPreference(a.ColorHistory), ComputeColorPreference(b.ColorHistory),
                        forbidden);
}

int c8Cost(const PlayerState& a, const PlayerState& b) {
  return c8CostOf(ComputeColorPreference(a.ColorHistory), ComputeColorPreference(b.ColorHistory));
}

bool pairable(const Bracket& players, const ForbiddenSet& forbidden) {
  if (players.size() % 2 == 1) return false;
  if (players.empty()) return true;
  auto mate =
      matchCompatible(players, forbidden, [](const ColorPreference&, const ColorPreference&) { return 1; });
  return perfect(mate, players.size());
}

std::pair<std::int64_t, bool> minimumC8(const Bracket& players, const ForbiddenSet& forbidden) {
  if (players.empty()) return {0, true};
  auto mate = matchCompatible(players, forbidden, [](const ColorPreference& a, const ColorPreference& b) {
    return 100 - c8CostOf(a, b);
  });
  if (!perfect(mate, players.size())) return {0, false};
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < players.size(); ++i)
    if (static_cast<std::size_t>(mate[i]) > i)
      sum += c8Cost(*players[i], *players[static_cast<std::size_t>(mate[i])]);
  return {sum, true};
}

std::optional<PairList> orderedPairs(const Context& ctx, const Bracket& players,
                                     const ForbiddenSet& forbidden) {
  Bracket remaining = players;
  auto [target, ok] = minimumC8(remaining, forbidden);
  if (!ok) return std::nullopt;
  PairList pairs;
  while (!remaining.empty()) {
    if (ctx.Cancelled()) return std::nullopt;
    const PlayerState* a = remaining[0];
    bool taken = false;
    for (std::size_t j = remaining.size() - 1; j >= 1; --j) {
      if (!compatible(*a, *remaining[j], forbidden)) continue;
      Bracket rest;
      rest.reserve(remaining.size() - 2);
      for (std::size_t k = 1; k < remaining.size(); ++k)
        if (k != j) rest.push_back(remaining[k]);
      auto [c, possible] = minimumC8(rest, forbidden);
      if (!possible || c + c8Cost(*a, *remaining[j]) != target) continue;
      pairs.emplace_back(a, remaining[j]);
      remaining = std::move(rest);
      target = c;
      taken = true;
      break;
    }
    if (!taken) return std::nullopt;
  }
  return pairs;
}

std::vector<double> floatScores(const Bracket& players) {
  std::vector<double> s;
  for (const auto* p : players) s.push_back(p->PairingScore);
  std::sort(s.begin(), s.end(), std::greater<>());
  return s;
}

bool lexLess(const std::vector<double>& a, const std::vector<double>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return a[i] < b[i];
  return a.size() < b.size();
}

bool orderBefore(const std::vector<std::int64_t>& a, const std::vector<std::int64_t>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return a[i] > b[i];
  return false;
}

std::vector<std::int64_t> partnerOrder(const Bracket& bracket, const PairList& pairs) {
  std::map<const PlayerState*, std::int64_t> bsn;
  for (std::size_t i = 0; i < bracket.size(); ++i) bsn[bracket[i]] = static_cast<std::int64_t>(i) + 1;
  std::vector<std::int64_t> order(bracket.size(), 0);
  for (const auto& [a, b] : pairs) {
    const auto ia = bsn.at(a), ib = bsn.at(b);
    order[static_cast<std::size_t>(ia - 1)] = ib;
    order[static_cast<std::size_t>(ib - 1)] = ia;
  }
  return order;
}

bool candidateBetter(const bracketCandidate& a, const bracketCandidate& b) {
  if (lexLess(a.c6, b.c6)) return true;
  if (lexLess(b.c6, a.c6)) return false;
  if (a.c7ok != b.c7ok) return a.c7ok;
  if (a.c7pair != b.c7pair) return a.c7pair > b.c7pair;
  if (lexLess(a.c7, b.c7)) return true;
  if (lexLess(b.c7, a.c7)) return false;
  if (a.c8 != b.c8) return a.c8 < b.c8;
  return orderBefore(a.order, b.order);
}

void sortBracket(Bracket& bracket, const OppositionIndices& idx) {
  auto indexOf = [&](const PlayerState* p) {
    auto it = idx.find(p->ID);
    return it != idx.end() ? it->second : OppositionIndex{};
  };
  std::stable_sort(bracket.begin(), bracket.end(), [&](const PlayerState* a, const PlayerState* b) {
    return rankingCompare(indexOf(a), indexOf(b)) < 0;
  });
}

void enumerateFloats(const Context& ctx, const Bracket& players, std::size_t needed,
                     const std::function<bool(const Bracket&)>& visit, std::int64_t limit) {
  std::int64_t visited = 0;
  Bracket chosen;
  // Returns false when the enumeration must stop.
  std::function<bool(std::size_t)> walk = [&](std::size_t from) -> bool {
    ctx.Check();
    if (chosen.size() == needed) {
      if (++visited > limit) throw BracketTooLarge();
      return visit(chosen);
    }
    for (std::size_t i = from; i + (needed - chosen.size()) <= players.size(); ++i) {
      chosen.push_back(players[i]);
      const bool go = walk(i + 1);
      chosen.pop_back();
      if (!go) return false;
    }
    return true;
  };
  if (needed > players.size()) return;
  walk(0);
}

bool enumerateBracket(const Context& ctx, const Bracket& players, std::size_t needed,
                      const ForbiddenSet& forbidden,
                      const std::function<bool(const PairList&, const Bracket&)>& visit) {
  const auto prefs = prefsOf(players);
  std::vector<bool> taken(players.size(), false);
  PairList pairs;
  Bracket floats;
  std::function<bool()> walk = [&]() -> bool {
    if (ctx.Cancelled()) return false;
    std::size_t i = 0;
    while (i < players.size() && taken[i]) ++i;
    if (i == players.size()) return floats.size() == needed ? visit(pairs, floats) : true;
    taken[i] = true;
    for (std::size_t j = players.size() - 1; j > i; --j) {
      if (taken[j] || !compatibleWith(*players[i], *players[j], prefs[i], prefs[j], forbidden)) continue;
      taken[j] = true;
      pairs.emplace_back(players[i], players[j]);
      const bool go = walk();
      pairs.pop_back();
      taken[j] = false;
      if (!go) return false;
    }
    if (floats.size() < needed) {
      floats.push_back(players[i]);
      const bool go = walk();
      floats.pop_back();
      if (!go) return false;
    }
    taken[i] = false;
    return true;
  };
  return walk();
}

namespace {

Bracket joined(const Bracket& a, const Bracket& b) {
  Bracket out = a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

}  // namespace

std::optional<qualityResult> bracketQuality(const Context& ctx, const Bracket& bracket, const Bracket& below,
                                            const ForbiddenSet& forbidden, std::int64_t floaterLimit) {
  for (std::size_t nf = bracket.size() % 2; nf <= bracket.size(); nf += 2) {
    std::optional<std::vector<double>> best;
    enumerateFloats(
        ctx, bracket, nf,
        [&](const Bracket& f) {
          if (pairable(swisslib::WithoutIDs(bracket, f), forbidden) &&
              pairable(joined(f, below), forbidden)) {
            auto scores = floatScores(f);
            if (!best || lexLess(scores, *best)) best = std::move(scores);
          }
          return true;
        },
        floaterLimit);
    ctx.Check();
    if (best) return qualityResult{static_cast<std::int64_t>((bracket.size() - nf) / 2), std::move(*best)};
  }
  return std::nullopt;
}

std::optional<bestResult> bestBracket(const Context& ctx, const Bracket& bracket, const Bracket& lower,
                                      const ForbiddenSet& forbidden, const Bracket& next,
                                      const Bracket& afterNext, std::int64_t floaterLimit) {
  for (std::size_t nf = bracket.size() % 2; nf <= bracket.size() && (!lower.empty() || nf == 0); nf += 2) {
    ctx.Check();
    std::optional<bracketCandidate> best;
    std::set<std::string> evaluated;
    auto visit = [&](const Bracket& f) -> bool {
      std::string key;
      for (const auto* p : f) key += p->ID + '\0';
      if (!evaluated.insert(key).second) return true;
      if (!pairable(joined(f, lower), forbidden)) return true;
      const Bracket rest = swisslib::WithoutIDs(bracket, f);
      auto pairs = orderedPairs(ctx, rest, forbidden);
      if (!pairs) return !ctx.Cancelled();
      bracketCandidate cand;
      cand.pairs = std::move(*pairs);
      cand.floats = f;
      cand.c6 = floatScores(f);
      cand.c7ok = true;
      cand.order = partnerOrder(bracket, cand.pairs);
      if (!next.empty()) {
        auto q = bracketQuality(ctx, joined(f, next), afterNext, forbidden, floaterLimit);
        if (!q) return true;
        cand.c7pair = q->pairs;
        cand.c7 = std::move(q->scores);
      }
      for (const auto& [a, b] : cand.pairs) cand.c8 += c8Cost(*a, *b);
      if (!best || candidateBetter(cand, *best)) best = std::move(cand);
      return true;
    };
    if (bracket.size() > 10) {
      enumerateFloats(ctx, bracket, nf, visit, floaterLimit);
    } else {
      enumerateBracket(ctx, bracket, nf, forbidden,
                       [&](const PairList&, const Bracket& f) { return visit(f); });
    }
    ctx.Check();
    if (best) return bestResult{std::move(best->pairs), std::move(best->floats)};
  }
  return std::nullopt;
}

PairList pairPostSeedingBrackets(const Context& ctx, const std::vector<ScoreGroup>& groups,
                                 const OppositionIndices& idx, const ForbiddenSet& forbidden,
                                 std::int64_t floaterLimit) {
  PairList result;
  Bracket incoming;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    ctx.Check();
    Bracket bracket = incoming;
    bracket.insert(bracket.end(), groups[g].Players.begin(), groups[g].Players.end());
    sortBracket(bracket, idx);
    Bracket lower, next, afterNext;
    for (std::size_t h = g + 1; h < groups.size(); ++h) {
      lower.insert(lower.end(), groups[h].Players.begin(), groups[h].Players.end());
      Bracket& part = h == g + 1 ? next : afterNext;
      part.insert(part.end(), groups[h].Players.begin(), groups[h].Players.end());
    }
    auto best = bestBracket(ctx, bracket, lower, forbidden, next, afterNext, floaterLimit);
    if (!best) throw NoPairingPossible();
    result.insert(result.end(), best->pairs.begin(), best->pairs.end());
    incoming = std::move(best->floats);
  }
  if (!incoming.empty()) throw NoPairingPossible();
  return result;
}

}  // namespace matchloom::burstein
