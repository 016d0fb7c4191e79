// Which player of an odd score group floats towards the median.
#include <algorithm>
#include <cstdlib>

#include "pairing/lim/internal.h"
#include "pairing/swisslib/color.h"

namespace matchloom::lim {

std::string_view String(FloaterType t) {
  switch (t) {
    case FloaterTypeA:
      return "A";
    case FloaterTypeB:
      return "B";
    case FloaterTypeC:
      return "C";
    case FloaterTypeD:
      return "D";
  }
  return "?";
}

// A larger number floats sooner, giving the order D, B, C, A.
int floaterPriority(FloaterType t) {
  switch (t) {
    case FloaterTypeD:
      return 4;
    case FloaterTypeB:
      return 3;
    case FloaterTypeC:
      return 2;
    case FloaterTypeA:
      return 1;
  }
  return 0;
}

namespace {

struct candidate {
  const PlayerState* player = nullptr;
  FloaterType floaterType = FloaterTypeA;
  std::optional<Color> dueColor;
};

// Two questions make the type: has the player floated already, and is there a compatible opponent
// among those available? Not floated is D with an opponent and C without; floated is B with and A
// without.
FloaterType classifyFloaterWithCompatibility(const PlayerState& p, const Players& available,
                                             const IDSet& floatedIDs, const CompatTest& test) {
  const bool floated = floatedIDs.contains(p.ID);
  const bool hasOpponent =
      std::any_of(available.begin(), available.end(), [&](const PlayerState* q) { return test(p, *q); });
  if (floated) return hasOpponent ? FloaterTypeB : FloaterTypeA;
  return hasOpponent ? FloaterTypeD : FloaterTypeC;
}

// Whether an earlier floater would float before the proposed player (scores compared exactly).
bool floaterPrecedes(const FloaterEntry& e, const PlayerState& p, bool downward) {
  // Equal scores fall back to TPN, lower first downward and higher first upward, which matches how
  // sortFloaters orders floaters of one direction.
  if (downward) return e.SourceScore > p.Score || (e.SourceScore == p.Score && e.Player->TPN < p.TPN);
  return e.SourceScore < p.Score || (e.SourceScore == p.Score && p.TPN < e.Player->TPN);
}

}  // namespace

// A trial run: earlier floaters who go before the proposed player take their opponents first, and
// only the targets left over are returned. The pairs made here are discarded.
Players adjacentAfterEarlierFloaters(const PlayerState& proposed, const Players& adjacent,
                                     const std::vector<FloaterEntry>& earlier, bool downward,
                                     bool maxiTournament, const ForbiddenSet& forbidden) {
  std::vector<FloaterEntry> preceding;
  for (const auto& e : earlier)
    if (floaterPrecedes(e, proposed, downward)) preceding.push_back(e);
  if (preceding.empty()) return adjacent;
  return PairFloaters(preceding, adjacent, downward, maxiTournament, forbidden).targets;
}

// Pairs the group as if this player had floated, and returns the number of pairs with the players
// still left over. Nothing is committed, so candidates can be compared.
std::pair<std::int64_t, Players> pairingAfterFloating(const Players& players, const PlayerState& floater,
                                                      bool downward, const CompatTest& test,
                                                      const FloaterSelector& selector) {
  Players rest;
  for (const auto* p : players)
    if (p->ID != floater.ID) rest.push_back(p);
  auto r = exchangeMatchWithFloaterSelector(rest, downward, test, selector);
  return {static_cast<std::int64_t>(r.pairs.size()), r.floaters};
}

bool hasABCFloater(const Players& floaters, const Players& adjacent, const IDSet& floatedIDs,
                   const CompatTest& test) {
  return std::any_of(floaters.begin(), floaters.end(), [&](const PlayerState* f) {
    return classifyFloaterWithCompatibility(*f, adjacent, floatedIDs, test) != FloaterTypeD;
  });
}

std::pair<std::int64_t, std::int64_t> countDueColors(const Players& players) {
  std::int64_t white = 0, black = 0;
  for (const auto* p : players) {
    const auto c = swisslib::ComputeColorPreference(p->ColorHistory).Color;
    if (!c) continue;
    (*c == swisslib::ColorWhite ? white : black)++;
  }
  return {white, black};
}

// Ranks the players as floaters, then lets two later steps overrule the first choice: protection
// of previous floaters, and the maxi rating limit. Returns null only for an empty group.
const PlayerState* selectFloaterWithEarlier(const Players& players, const Players& adjacent,
                                            const ForbiddenSet& forbidden, const IDSet& floatedIDs,
                                            bool maxiTournament, bool downward,
                                            const std::optional<IDSet>& previousFloaters,
                                            bool protectPrevious, const std::vector<FloaterEntry>& earlier,
                                            const CompatTest& givenTest) {
  if (players.empty()) return nullptr;
  const CompatTest test = givenTest ? givenTest : CompatTest([&](const PlayerState& a, const PlayerState& b) {
    return IsCompatible(a, b, forbidden);
  });
  const auto [dueWhite, dueBlack] = countDueColors(players);
  // Stays empty when as many are due White as Black; colour then plays no part in the sort.
  std::optional<Color> due;
  if (dueWhite > dueBlack)
    due = swisslib::ColorWhite;
  else if (dueBlack > dueWhite)
    due = swisslib::ColorBlack;

  std::vector<candidate> cands;
  for (const auto* p : players) {
    const Players available =
        adjacentAfterEarlierFloaters(*p, adjacent, earlier, downward, maxiTournament, forbidden);
    cands.push_back({p, classifyFloaterWithCompatibility(*p, available, floatedIDs, test),
                     swisslib::ComputeColorPreference(p->ColorHistory).Color});
  }
  // Type comes first, then the colour most of the group is due, then rank. With three players due
  // White and two Black, going downward, a type D due White with TPN 12 floats before a type D due
  // Black with TPN 15.
  std::stable_sort(cands.begin(), cands.end(), [&](const candidate& a, const candidate& b) {
    const int pa = floaterPriority(a.floaterType), pb = floaterPriority(b.floaterType);
    if (pa != pb) return pa > pb;
    const bool ma = due && a.dueColor == due, mb = due && b.dueColor == due;
    if (ma != mb) return ma;
    return downward ? a.player->TPN > b.player->TPN : a.player->TPN < b.player->TPN;
  });
  const PlayerState* selected = cands.front().player;

  // A selected player found in previousFloaters is spared only for a type D player outside that
  // set whose floating leaves at least as many pairs and no further floater of type A, B or C. If
  // nobody qualifies, the first choice stands.
  if (protectPrevious && previousFloaters && previousFloaters->contains(selected->ID)) {
    // Lets the trial pairing choose its own floater by these same rules. One player is removed
    // before each trial, so the groups shrink and the recursion ends.
    const FloaterSelector self = [&](const Players& rest) {
      return selectFloaterWithEarlier(rest, adjacent, forbidden, floatedIDs, maxiTournament, downward,
                                      previousFloaters, protectPrevious, earlier, test);
    };
    // Trials are run only on demand, as each may recurse. A std::map keeps its elements in place,
    // so a returned reference survives later insertions.
    std::map<std::string, std::pair<std::int64_t, Players>, std::less<>> outcomes;
    auto outcome = [&](const PlayerState& p) -> const std::pair<std::int64_t, Players>& {
      auto it = outcomes.find(p.ID);
      if (it == outcomes.end())
        it = outcomes.emplace(p.ID, pairingAfterFloating(players, p, downward, test, self)).first;
      return it->second;
    };
    const std::int64_t selectedPairs = outcome(*selected).first;
    // Candidates are still in sorted order, so the first that qualifies is also the best placed.
    for (const auto& c : cands) {
      if (c.player == selected || c.floaterType != FloaterTypeD || previousFloaters->contains(c.player->ID))
        continue;
      const auto& o = outcome(*c.player);
      if (o.first >= selectedPairs && !hasABCFloater(o.second, adjacent, floatedIDs, test)) {
        selected = c.player;
        break;
      }
    }
  }

  // The reference is the lowest-ranked player downward and the highest-ranked upward. A choice
  // more than 100 rating points away gives way to it, even one made by the protection above: 1800
  // against 1900 stands, 1800 against 1901 does not.
  if (maxiTournament) {
    const PlayerState* ref = players.front();
    for (const auto* p : players)
      if (downward ? p->TPN > ref->TPN : p->TPN < ref->TPN) ref = p;
    if (ref != selected && std::llabs(ref->Rating - selected->Rating) > 100) return ref;
  }
  return selected;
}

}  // namespace matchloom::lim
