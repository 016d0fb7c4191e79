/*
 * Pairs score groups from the top down, choosing for each bracket which players are paired there
 * and which float to the next. For a growing number of floaters, bestOf goes through the possible
 * sets, drops those that the lower players could not absorb, and compares the others by floater
 * scores, by the quality left to the next bracket, by colour conflicts and last by partner order.
 * Players are handled by their number in a Meetings table, so a table must cover everyone asked
 * about, and numbers from one table mean nothing in another.
 */
#include <algorithm>
#include <set>

#include "pairing/burstein/burstein.h"
#include "pairing/burstein/internal.h"
#include "pairing/burstein/meetings.h"
#include "pairing/swisslib/color.h"

namespace matchloom::burstein {

using namespace swisslib;

ForbiddenSet buildForbiddenPairSet(const std::vector<std::pair<std::string, std::string>>& pairs) {
  // Having no set at all lets forbiddenPair answer without building a key.
  if (pairs.empty()) return std::nullopt;
  std::set<PairKey> set;
  for (const auto& [a, b] : pairs) set.insert(CanonicalPairKey(a, b));
  return set;
}

namespace {

bool forbiddenPair(const std::string& a, const std::string& b, const ForbiddenSet& forbidden) {
  return forbidden && forbidden->contains(CanonicalPairKey(a, b));
}

// Two players may not meet twice, nor when both have an absolute preference for the same colour.
// Equal preferences that are not both absolute are allowed and merely cost a conflict in c8CostOf.
// The preferences are passed in so that a search can work them out once per player.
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

}  // namespace

bool compatible(const PlayerState& a, const PlayerState& b, const ForbiddenSet& forbidden) {
  return compatibleWith(a, b, ComputeColorPreference(a.ColorHistory), ComputeColorPreference(b.ColorHistory),
                        forbidden);
}

int c8Cost(const PlayerState& a, const PlayerState& b) {
  return c8CostOf(ComputeColorPreference(a.ColorHistory), ComputeColorPreference(b.ColorHistory));
}

namespace {

// The players of the lists, each once, in the order first met: the table of who may meet whom is built
// over them.
Bracket everyone(std::initializer_list<const Bracket*> lists) {
  Bracket out;
  std::set<std::string_view> seen;
  for (const Bracket* list : lists)
    for (const auto* p : *list)
      if (seen.insert(p->ID).second) out.push_back(p);
  return out;
}

// The numbers are positions in the universe, which must be the same list, in the same order, as
// the one the table was built from.
PairList playersOf(const Bracket& universe, const std::vector<std::pair<int, int>>& pairs) {
  PairList out;
  out.reserve(pairs.size());
  for (const auto& [a, b] : pairs)
    out.emplace_back(universe[static_cast<std::size_t>(a)], universe[static_cast<std::size_t>(b)]);
  return out;
}

}  // namespace

bool pairable(const Bracket& players, const ForbiddenSet& forbidden) {
  const Meetings m(players, forbidden);
  Mates mates(players.size(), -1);
  return completePairing(m, m.numbers(players), mates);
}

std::pair<std::int64_t, bool> minimumC8(const Bracket& players, const ForbiddenSet& forbidden) {
  const Meetings m(players, forbidden);
  Mates mates(players.size(), -1);
  return fewestConflicts(m, m.numbers(players), mates);
}

std::optional<PairList> orderedPairs(const Context& ctx, const Bracket& players,
                                     const ForbiddenSet& forbidden) {
  const Meetings m(players, forbidden);
  auto pairs = foldWithFewestConflicts(ctx, m, m.numbers(players));
  if (!pairs) return std::nullopt;
  return playersOf(players, *pairs);
}

// Sorted from the highest down, so that lexLess compares the highest floater first.
std::vector<double> floatScores(const Bracket& players) {
  std::vector<double> s;
  for (const auto* p : players) s.push_back(p->PairingScore);
  std::sort(s.begin(), s.end(), std::greater<>());
  return s;
}

// With {2, 0.5} against {2, 1} the first is less, by the second score. When one list is the start
// of the other, the shorter is less.
bool lexLess(const std::vector<double>& a, const std::vector<double>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return a[i] < b[i];
  return a.size() < b.size();
}

// The larger number wins at the first difference, the reverse of lexLess: {4, 3, 2, 1} comes
// before {3, 4, 1, 2}, so the top player meeting the lowest one is preferred.
bool orderBefore(const std::vector<std::int64_t>& a, const std::vector<std::int64_t>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return a[i] > b[i];
  return false;
}

// Gives for each place in the bracket the 1-based place of the partner, and 0 for a player who
// floats. In a bracket of five with pairs 1-4 and 2-3 the result is {4, 3, 2, 1, 0}. Both players
// of a pair must be in the bracket, as at() throws otherwise.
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

namespace {

// -1 when a is better than b by the criteria before the partner order, 1 when b is, 0 when they tie.
int compareBeforeOrder(const bracketCandidate& a, const bracketCandidate& b) {
  if (lexLess(a.c6, b.c6)) return -1;
  if (lexLess(b.c6, a.c6)) return 1;
  if (a.c7ok != b.c7ok) return a.c7ok ? -1 : 1;
  if (a.c7pair != b.c7pair) return a.c7pair > b.c7pair ? -1 : 1;
  if (lexLess(a.c7, b.c7)) return -1;
  if (lexLess(b.c7, a.c7)) return 1;
  if (a.c8 != b.c8) return a.c8 < b.c8 ? -1 : 1;
  return 0;
}

}  // namespace

// A full tie is false in both directions, so a caller replacing its best only on true keeps the
// earlier candidate.
bool candidateBetter(const bracketCandidate& a, const bracketCandidate& b) {
  const int byCriteria = compareBeforeOrder(a, b);
  return byCriteria < 0 || (byCriteria == 0 && orderBefore(a.order, b.order));
}

void sortBracket(Bracket& bracket, const OppositionIndices& idx) {
  auto indexOf = [&](const PlayerState* p) {
    auto it = idx.find(p->ID);
    // A player without an entry is ranked by a default index instead of failing.
    return it != idx.end() ? it->second : OppositionIndex{};
  };
  // Stable, so players the ranking calls equal stay in the order they came in.
  std::stable_sort(bracket.begin(), bracket.end(), [&](const PlayerState* a, const PlayerState* b) {
    return rankingCompare(indexOf(a), indexOf(b)) < 0;
  });
}

// Visits the sets of `needed` players in bracket order: for A, B, C and two needed, AB, AC, BC.
// With none needed, the empty set is visited once. The visitor returns false to stop, and going
// past the limit throws.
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
    // The bound stops as soon as too few players are left to complete the set.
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

// Visits complete pairings with exactly `needed` floaters. The first free player is tried with
// partners from the last upwards and then as a floater, so the same set of floaters can come up
// many times with different pairs. Returns false when the visitor stopped or the context was
// cancelled.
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
    // Everyone is placed; a wrong number of floaters is passed over and the search goes on.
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
    // Floating is tried after the partners, and only while there is room for another floater.
    if (floats.size() < needed) {
      floats.push_back(players[i]);
      const bool go = walk();
      floats.pop_back();
      if (!go) return false;
    }
    // Gives the player back to the level above, which goes on with another choice.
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

namespace {

// bracketQuality over the table, the players below given by their pairability.
std::optional<qualityResult> qualityOf(const Context& ctx, const Meetings& m, const Bracket& bracket,
                                       const Pairability& below, std::int64_t floaterLimit) {
  // Built once and then asked about each set of floaters, so the bracket is not set up anew for
  // each set.
  const Pairability self(m, m.numbers(bracket));
  // The parity of the bracket fixes the start and the step: five players try 1, 3 and 5 floaters,
  // so that those left are even in number.
  for (std::size_t nf = bracket.size() % 2; nf <= bracket.size(); nf += 2) {
    std::optional<std::vector<double>> best;
    enumerateFloats(
        ctx, bracket, nf,
        [&](const Bracket& f) {
          const std::vector<int> floats = m.numbers(f);
          if (self.withRemoved(floats) && below.withAdded(floats)) {
            auto scores = floatScores(f);
            // An optional, because zero floaters give an empty score list, which must differ from
            // nothing found.
            if (!best || lexLess(scores, *best)) best = std::move(scores);
          }
          // Always continues, since a later set of the same size may have lower scores.
          return true;
        },
        floaterLimit);
    ctx.Check();
    // The smallest number of floaters that works ends the search, as more floaters mean fewer
    // pairs.
    if (best) return qualityResult{static_cast<std::int64_t>((bracket.size() - nf) / 2), std::move(*best)};
  }
  return std::nullopt;
}

// A candidate whose pairs are worked out only when its partner order is needed: against a candidate
// equal by every other criterion, or once it is the best.
struct Candidate {
  bracketCandidate c;
  std::vector<int> rest;  // the players paired, by number, in bracket order
  bool ordered = false;
};

// False when the search was cancelled.
bool order(const Context& ctx, const Meetings& m, const Bracket& universe, const Bracket& bracket,
           Candidate& cand) {
  if (cand.ordered) return true;
  auto pairs = foldWithFewestConflicts(ctx, m, cand.rest);
  if (!pairs) return false;
  cand.c.pairs = playersOf(universe, *pairs);
  // Places are counted in the bracket and not in the universe, so orders of candidates for one
  // bracket can be compared.
  cand.c.order = partnerOrder(bracket, cand.c.pairs);
  cand.ordered = true;
  return true;
}

// bestBracket over the table built on `universe`.
std::optional<bestResult> bestOf(const Context& ctx, const Meetings& m, const Bracket& universe,
                                 const Bracket& bracket, const Bracket& lower, const ForbiddenSet& forbidden,
                                 const Bracket& next, const Bracket& afterNext, std::int64_t floaterLimit) {
  // Both tables of pairability depend only on the players below, so they are built once and reused
  // for each candidate.
  const Pairability lowerPairs(m, m.numbers(lower));
  std::optional<Pairability> afterNextPairs;
  if (!next.empty()) afterNextPairs.emplace(m, m.numbers(afterNext));
  // With nobody below, no one may float; a last bracket of odd size therefore never enters the
  // loop and gives no result.
  for (std::size_t nf = bracket.size() % 2; nf <= bracket.size() && (!lower.empty() || nf == 0); nf += 2) {
    ctx.Check();
    std::optional<Candidate> best;
    std::set<std::string> evaluated;
    bool cancelled = false;
    auto visit = [&](const Bracket& f) -> bool {
      std::string key;
      // The zero byte ends each ID, so that "1", "23" and "12", "3" give different keys.
      for (const auto* p : f) key += p->ID + '\0';
      if (!evaluated.insert(key).second) return true;
      if (!lowerPairs.withAdded(m.numbers(f))) return true;
      Candidate cand;
      cand.rest = m.numbers(swisslib::WithoutIDs(bracket, f));
      // Sized for the whole table and not for the bracket, because the numbers in rest come from
      // the table.
      Mates mates(static_cast<std::size_t>(m.size()), -1);
      const auto [c8, possible] = fewestConflicts(m, cand.rest, mates);
      if (!possible) return !ctx.Cancelled();
      cand.c.floats = f;
      cand.c.c6 = floatScores(f);
      cand.c.c7ok = true;
      cand.c.c8 = c8;
      if (!next.empty()) {
        auto q = qualityOf(ctx, m, joined(f, next), *afterNextPairs, floaterLimit);
        // These floaters would leave the next bracket without any valid pairing, so the set is
        // dropped. That is why c7ok can be set to true beforehand.
        if (!q) return true;
        cand.c.c7pair = q->pairs;
        cand.c.c7 = std::move(q->scores);
      }
      // The first candidate counts as better than nothing.
      const int byCriteria = best ? compareBeforeOrder(cand.c, best->c) : -1;
      if (byCriteria == 0) {
        // Only a tie needs the pairs worked out. The best keeps its order afterwards, so a later
        // tie does not fold it again.
        if (!order(ctx, m, universe, bracket, *best) || !order(ctx, m, universe, bracket, cand)) {
          cancelled = true;
          return false;
        }
        if (!orderBefore(cand.c.order, best->c.order)) return true;
      } else if (byCriteria > 0) {
        return true;
      }
      best = std::move(cand);
      return true;
    };
    // Ten players without floaters have at most 9*7*5*3 = 945 pairings, so small brackets are
    // walked pair by pair. Larger ones go through sets of floaters, where the limit applies.
    if (bracket.size() > 10) {
      enumerateFloats(ctx, bracket, nf, visit, floaterLimit);
    } else {
      enumerateBracket(ctx, bracket, nf, forbidden,
                       [&](const PairList&, const Bracket& f) { return visit(f); });
    }
    ctx.Check();
    if (cancelled) throw Canceled();
    // Larger numbers of floaters are not tried once one number works, so fewer floaters outrank
    // the other criteria.
    if (best) {
      if (!order(ctx, m, universe, bracket, *best)) ctx.Check();
      return bestResult{std::move(best->c.pairs), std::move(best->c.floats)};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<qualityResult> bracketQuality(const Context& ctx, const Bracket& bracket, const Bracket& below,
                                            const ForbiddenSet& forbidden, std::int64_t floaterLimit) {
  // One table for both lists, so that floaters of the bracket can be looked up among the players
  // below.
  const Meetings m(everyone({&bracket, &below}), forbidden);
  return qualityOf(ctx, m, bracket, Pairability(m, m.numbers(below)), floaterLimit);
}

std::optional<bestResult> bestBracket(const Context& ctx, const Bracket& bracket, const Bracket& lower,
                                      const ForbiddenSet& forbidden, const Bracket& next,
                                      const Bracket& afterNext, std::int64_t floaterLimit) {
  // `lower` may contain the players of `next` and `afterNext`; everyone() takes each ID once, so
  // the overlap does no harm.
  const Bracket universe = everyone({&bracket, &lower, &next, &afterNext});
  const Meetings m(universe, forbidden);
  return bestOf(ctx, m, universe, bracket, lower, forbidden, next, afterNext, floaterLimit);
}

PairList pairPostSeedingBrackets(const Context& ctx, const std::vector<ScoreGroup>& groups,
                                 const OppositionIndices& idx, const ForbiddenSet& forbidden,
                                 std::int64_t floaterLimit) {
  // A single table serves the whole run, since floaters move between brackets but keep their
  // numbers.
  Bracket universe;
  for (const auto& g : groups) universe.insert(universe.end(), g.Players.begin(), g.Players.end());
  const Meetings m(universe, forbidden);
  PairList result;
  Bracket incoming;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    ctx.Check();
    // Floaters from the bracket above are put in front and then ranked together with the group's
    // own players.
    Bracket bracket = incoming;
    bracket.insert(bracket.end(), groups[g].Players.begin(), groups[g].Players.end());
    sortBracket(bracket, idx);
    // With three groups and g = 0, lower holds groups 1 and 2, next holds group 1 and afterNext
    // group 2. For the last group the three stay empty.
    Bracket lower, next, afterNext;
    for (std::size_t h = g + 1; h < groups.size(); ++h) {
      lower.insert(lower.end(), groups[h].Players.begin(), groups[h].Players.end());
      Bracket& part = h == g + 1 ? next : afterNext;
      part.insert(part.end(), groups[h].Players.begin(), groups[h].Players.end());
    }
    auto best = bestOf(ctx, m, universe, bracket, lower, forbidden, next, afterNext, floaterLimit);
    if (!best) throw NoPairingPossible();
    result.insert(result.end(), best->pairs.begin(), best->pairs.end());
    incoming = std::move(best->floats);
  }
  // Floaters still waiting after the last group would vanish from the result unnoticed.
  if (!incoming.empty()) throw NoPairingPossible();
  return result;
}

}  // namespace matchloom::burstein
