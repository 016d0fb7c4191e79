// One Dubov bracket: white and black seekers, recompositions between them, and the first legal transposition.
#include <algorithm>
#include <set>

#include "pairing/dubov/dubov.h"
#include "pairing/dubov/internal.h"

namespace matchloom::dubov {

using namespace swisslib;

// The counter rises before the test, so node 1,000,000 still passes and the next one throws.
void searchBudget::consume() {
  if (++nodes > maxSearchNodes) throw BracketTooLarge();
}

namespace {

// A null budget lifts the node limit; forEachCombination still applies its own cap on sets.
void consume(searchBudget* budget) {
  if (budget) budget->consume();
}

void sortByNumber(Players& players) {
  std::stable_sort(players.begin(), players.end(), [](const PlayerState* a, const PlayerState* b) {
    return EffectivePairingNumber(*a) < EffectivePairingNumber(*b);
  });
}

}  // namespace

// Once anyone in the bracket has played, the split follows colour preference and the halves may
// differ in size, even down to an empty one. Otherwise it is by pairing number, with the extra
// player of an odd list going to g2: 5 players give 2 and 3.
std::pair<Players, Players> SplitG1G2(const Players& players, bool /*unused*/) {
  Players g1, g2;
  const bool anyPlayed =
      std::any_of(players.begin(), players.end(), [](auto* p) { return GamesPlayed(*p) > 0; });
  if (anyPlayed) {
    // A preference without a colour compares unequal to White, so that player joins the Black
    // seekers.
    for (const auto* p : players) (preference(*p).Color == ColorWhite ? g1 : g2).push_back(p);
    return {g1, g2};
  }
  Players sorted = players;
  sortByNumber(sorted);
  const std::size_t half = sorted.size() / 2;
  g1.assign(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(half));
  g2.assign(sorted.begin() + static_cast<std::ptrdiff_t>(half), sorted.end());
  return {g1, g2};
}

// Keeps the input order. After a split by colour, this filter also stops players moved over in the
// first stage from being sent straight back, because they still prefer the colour of the group
// they left.
Players shiftersIn(const Players& players, bool whiteSeekers) {
  const Color wanted = whiteSeekers ? ColorWhite : ColorBlack;
  Players out;
  for (const auto* p : players)
    if (preference(*p).Color == wanted) out.push_back(p);
  return out;
}

// The order matters because forEachCombination tries sets of early entries first. White seekers
// are ranked by ARO and Black seekers by pairing number, then the middle of what remains is taken
// each time, the lower middle when the number is even: a b c d becomes b c a d, and a b c d e
// becomes c b d a e.
Players shifterOrder(const Players& players, const Ratings& ratings, bool whiteSeekers) {
  Players ordered = players;
  if (whiteSeekers)
    SortByAROAscending(ordered, ratings);
  else
    sortByNumber(ordered);
  Players out;
  while (!ordered.empty()) {
    const std::size_t i = (ordered.size() - 1) / 2;
    out.push_back(ordered[i]);
    ordered.erase(ordered.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return out;
}

// Visits the sets of `count` players in lexicographic order of their positions and returns true as
// soon as a visitor does. A count that is negative or larger than the list visits nothing and
// returns false, while zero visits one empty set. The maxCombinations cap applies to each call
// separately, unlike the budget, which callers share.
bool forEachCombination(const Players& players, std::int64_t count, searchBudget* budget,
                        const PlayersVisitor& visit) {
  if (count < 0 || count > static_cast<std::int64_t>(players.size())) return false;
  if (count == 0) {
    consume(budget);
    return visit({});
  }
  const auto k = static_cast<std::size_t>(count);
  std::int64_t seen = 0;
  Players chosen;
  std::function<bool(std::size_t)> walk = [&](std::size_t from) -> bool {
    if (chosen.size() == k) {
      if (++seen > maxCombinations) throw BracketTooLarge();
      consume(budget);
      // The visitor sees the working vector itself, which changes as soon as the walk goes on, so
      // it must copy whatever it wants to keep.
      return visit(chosen);
    }
    // The bound leaves enough players to fill the set: choosing 2 of 4, the first pick stops at
    // index 2.
    for (std::size_t i = from; i + (k - chosen.size()) <= players.size(); ++i) {
      chosen.push_back(players[i]);
      const bool stop = walk(i + 1);
      chosen.pop_back();
      if (stop) return true;
    }
    return false;
  };
  return walk(0);
}

// Moves half the size difference from the larger group to the smaller, once for each choice of
// shifters. If too few players in the larger group seek its colour, nothing is visited and the
// result is false.
bool equaliseRecompositions(const Players& g1, const Players& g2, const Ratings& ratings,
                            searchBudget* budget, const RecompositionVisitor& visit) {
  if (g1.size() == g2.size()) {
    consume(budget);
    recomposition r{g1, g2};
    return visit(r);
  }
  const bool f = g1.size() > g2.size();
  const Players& larger = f ? g1 : g2;
  const Players& smaller = f ? g2 : g1;
  const Players candidates = shifterOrder(shiftersIn(larger, f), ratings, f);
  // Sizes 5 and 1 move 2 players and give 3 and 3. An odd difference would leave the groups
  // unequal, and firstLegalTransposition rejects those; matchBracket avoids that by refusing odd
  // brackets.
  const auto count = static_cast<std::int64_t>((larger.size() - smaller.size()) / 2);
  return forEachCombination(candidates, count, budget, [&](const Players& set) {
    Players remaining = WithoutIDs(larger, set);
    Players grown = set;
    grown.insert(grown.end(), smaller.begin(), smaller.end());
    recomposition r = f ? recomposition{remaining, grown} : recomposition{grown, remaining};
    // With a budget, each set costs two nodes: one in forEachCombination and one here.
    consume(budget);
    return visit(r);
  });
}

bool forEachFirstStageSet(const Players& smaller, std::size_t count, bool smallerIsG1, const Ratings& ratings,
                          searchBudget* budget, const PlayersVisitor& visit) {
  // Moving nobody is the starting case and costs no node by itself.
  if (count == 0) return visit({});
  return forEachCombination(shifterOrder(smaller, ratings, smallerIsG1), static_cast<std::int64_t>(count),
                            budget, visit);
}

// Works in two stages: s players first leave the smaller group for the larger, then
// equaliseRecompositions moves enough back to level the sizes. Groups of 2 and 4 with s = 1 become
// 1 and 5, and 2 players then return to make 3 and 3. Small s is tried first, so the visitor meets
// the fewest exchanges against colour preference before the others.
void forEachRecomposition(const Players& g1, const Players& g2, const Ratings& ratings, searchBudget* budget,
                          const RecompositionVisitor& visit) {
  const bool smallerIsG1 = !(g2.size() < g1.size());
  const Players& smaller = smallerIsG1 ? g1 : g2;
  const Players& larger = smallerIsG1 ? g2 : g1;
  for (std::size_t s = 0; s <= smaller.size(); ++s) {
    const bool stop =
        forEachFirstStageSet(smaller, s, smallerIsG1, ratings, budget, [&](const Players& shifted) {
          Players newSmaller = WithoutIDs(smaller, shifted);
          Players newLarger = larger;
          newLarger.insert(newLarger.end(), shifted.begin(), shifted.end());
          return smallerIsG1 ? equaliseRecompositions(newSmaller, newLarger, ratings, budget, visit)
                             : equaliseRecompositions(newLarger, newSmaller, ratings, budget, visit);
        });
    if (stop) return;
  }
}

// A depth-first search gives each g1 player in turn the first free g2 player allowed, and
// backtracks when someone is left without an opponent. The first complete assignment is therefore
// the lexicographically earliest in the sorted order. Both arguments are reordered in place, and
// two empty groups give a result without pairs.
std::optional<bracketResult> firstLegalTransposition(Players& g1, Players& g2, const matchContext& mc,
                                                     double bracketScore, searchBudget* budget) {
  if (g1.size() != g2.size()) return std::nullopt;
  SortByAROAscending(g1, mc.ratings);
  sortByNumber(g2);
  Players both = g1;
  both.insert(both.end(), g2.begin(), g2.end());
  std::optional<PairTable> ownTable;
  const PairTable& table = tableFor(mc, both, ownTable);
  // These table positions run parallel to the sorted g1 and g2, so the sorting above must come
  // first; otherwise the search would check one player and pair another.
  const std::vector<std::uint32_t> white = table.indicesOf(g1).value(), black = table.indicesOf(g2).value();
  std::vector<bool> used(g2.size(), false);
  std::vector<std::size_t> assigned(g1.size(), 0);
  std::optional<bracketResult> found;
  std::function<bool(std::size_t)> search = [&](std::size_t p) -> bool {
    if (mc.ctx) mc.ctx->Check();
    consume(budget);
    if (p == g2.size()) {
      bracketResult r;
      // Only the pairs are filled in; `quality` keeps its default values.
      for (std::size_t i = 0; i < g1.size(); ++i) r.pairs.push_back({g1[i], g2[assigned[i]], bracketScore});
      found = std::move(r);
      return true;
    }
    for (std::size_t j = 0; j < g2.size(); ++j) {
      if (used[j] || !table.mayMeet(white[p], black[j])) continue;
      used[j] = true;
      assigned[p] = j;
      if (search(p + 1)) return true;
      used[j] = false;
    }
    return false;
  };
  search(0);
  return found;
}

// One budget covers all recompositions of the bracket, so the node limit bounds the whole search
// and not each attempt. The first recomposition with a legal transposition wins.
std::optional<bracketResult> matchBracket(const Bracket& bracket, const matchContext& mc) {
  if (bracket.players.empty() || bracket.players.size() % 2 == 1) return std::nullopt;
  auto [g1, g2] = SplitG1G2(bracket.players, bracket.homogeneous);
  searchBudget budget;
  std::optional<bracketResult> found;
  forEachRecomposition(g1, g2, mc.ratings, &budget, [&](recomposition& r) {
    if (mc.ctx) mc.ctx->Check();
    found = firstLegalTransposition(r.g1, r.g2, mc, bracket.originalScore, &budget);
    return found.has_value();
  });
  return found;
}

}  // namespace matchloom::dubov
