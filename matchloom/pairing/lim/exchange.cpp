// The exchange procedure of one score group: upper half against lower half, repaired by exchanges in a
// fixed order.
#include <algorithm>

#include "pairing/lim/internal.h"

namespace matchloom::lim {

namespace {

bool containsID(const Players& list, const std::string& id) {
  return std::any_of(list.begin(), list.end(), [&](const PlayerState* p) { return p->ID == id; });
}

void appendUniqueFloaters(Players& floaters, const Players& more) {
  for (const auto* p : more)
    if (!containsID(floaters, p->ID)) floaters.push_back(p);
}

// A proposal maps each index to its partner's index and must hold in both directions; the pairs
// given here have to cover every index once.
std::vector<std::size_t> proposalFromPairs(std::initializer_list<std::pair<std::size_t, std::size_t>> pairs) {
  std::vector<std::size_t> prop(2 * pairs.size());
  for (const auto& [a, b] : pairs) {
    prop[a] = b;
    prop[b] = a;
  }
  return prop;
}

// Lists whom p, in the upper half, may be exchanged with: first its own opposite and those below,
// then the rest of the lower half from its top, then the upper half from the bottom up. With h = 4
// and p = 1 that is 5, 6, 7, 4, 3, 2, 0.
std::vector<std::size_t> downwardOrder(std::size_t p, std::size_t h, bool allowException) {
  if (allowException && h == 3 && p == 1) return {3, 4, 2, 5, 0};
  std::vector<std::size_t> order;
  for (std::size_t i = h + p; i < 2 * h; ++i) order.push_back(i);
  for (std::size_t i = h; i < h + p; ++i) order.push_back(i);
  for (std::size_t i = h; i-- > 0;)
    if (i != p) order.push_back(i);
  return order;
}

}  // namespace

// Pairing upward mirrors the indices, takes the downward order without the six-player exception,
// and mirrors back; p must then lie in the lower half. With h = 3 and p = 4, the order 4, 5, 3, 2,
// 0 for index 1 becomes 1, 0, 2, 3, 5.
std::vector<std::size_t> exchangeOrderFor(std::size_t p, std::size_t h, bool downward) {
  if (downward) return downwardOrder(p, h, true);
  const std::size_t m = 2 * h - 1 - p;
  auto order = downwardOrder(m, h, false);
  for (auto& x : order) x = 2 * h - 1 - x;
  return order;
}

std::vector<std::size_t> fideExchangedProposal(const std::vector<std::size_t>& proposal, std::size_t p,
                                               std::size_t c) {
  // Six players have fixed results for some exchanges of the top two. From 0-3, 1-4, 2-5,
  // exchanging 0 with 1 gives 0-1, 2-4, 3-5, where the plain swap below would give 0-1, 3-4, 2-5.
  if (proposal.size() == 6) {
    const auto special = proposalFromPairs({{0, 5}, {1, 3}, {2, 4}});
    if (p == 0 && c == 1) return proposalFromPairs({{0, 1}, {2, 4}, {3, 5}});
    if (p == 0 && c == 5) return special;
    if (p == 1 && c == 0 && proposal == special) return proposalFromPairs({{0, 1}, {2, 4}, {3, 5}});
    if (p == 1 && c == 5 && proposal == special) return proposalFromPairs({{0, 2}, {1, 5}, {3, 4}});
  }
  // The plain swap joins p to c and their former partners to each other, so everyone still has one
  // partner. From 0-4 and 1-5, p = 0 and c = 5 give 0-5 and 1-4.
  std::vector<std::size_t> next = proposal;
  const std::size_t partnerP = proposal[p], partnerC = proposal[c];
  next[p] = c;
  next[c] = p;
  next[partnerP] = partnerC;
  next[partnerC] = partnerP;
  return next;
}

Pairs proposalPairs(const Players& ranked, const std::vector<std::size_t>& proposal, Players& floaters,
                    const CompatTest& test) {
  Pairs pairs;
  for (std::size_t i = 0; i < proposal.size(); ++i) {
    const std::size_t q = proposal[i];
    if (q <= i) continue;
    if (containsID(floaters, ranked[i]->ID) || containsID(floaters, ranked[q]->ID)) continue;
    if (test(*ranked[i], *ranked[q]))
      pairs.emplace_back(ranked[i], ranked[q]);
    else
      appendUniqueFloaters(floaters, {ranked[i], ranked[q]});  // never drop a pair silently
  }
  return pairs;
}

// Sets aside players with no possible partner, floats one if the rest is odd, then settles the
// halves player by player. When a player gets stuck, the settled pairs are kept and the remainder
// goes through this function again.
exchangeResult exchangeMatchWithFloaterSelector(const Players& players, bool pairingDownward,
                                                const CompatTest& test, const FloaterSelector& selector) {
  Players ranked = players;
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const PlayerState* a, const PlayerState* b) { return a->TPN < b->TPN; });
  exchangeResult out;
  Players pl;
  for (const auto* p : ranked) {
    const bool any = std::any_of(ranked.begin(), ranked.end(),
                                 [&](const PlayerState* q) { return q->ID != p->ID && test(*p, *q); });
    (any ? pl : out.floaters).push_back(p);
  }
  const PlayerState* initialFloater = nullptr;
  if (pl.size() % 2 == 1) {
    initialFloater = selector ? selector(pl) : nullptr;
    // Without a selector, or when it returns null, the lowest-ranked player floats downward and
    // the highest-ranked upward.
    if (!initialFloater) initialFloater = pairingDownward ? pl.back() : pl.front();
    const std::string id = initialFloater->ID;
    pl.erase(std::find_if(pl.begin(), pl.end(), [&](const PlayerState* p) { return p->ID == id; }));
    out.floaters.push_back(initialFloater);
  }
  if (pl.empty()) return out;

  const std::size_t n = pl.size(), h = n / 2;
  std::vector<std::size_t> proposal(n);
  for (std::size_t i = 0; i < h; ++i) {
    proposal[i] = h + i;
    proposal[h + i] = i;
  }
  // Index k runs from the top when pairing downward and from the bottom when pairing upward, so
  // the first h steps cover one half.
  auto processed = [&](std::size_t k) { return pairingDownward ? k : n - 1 - k; };
  auto ok = [&](std::size_t i, const std::vector<std::size_t>& prop) { return test(*pl[i], *pl[prop[i]]); };

  std::size_t stop = h;
  for (std::size_t k = 0; k < h && stop == h; ++k) {
    const std::size_t p = processed(k);
    if (ok(p, proposal)) continue;
    bool accepted = false;
    for (std::size_t c : exchangeOrderFor(p, h, pairingDownward)) {
      if (c == p || c == proposal[p]) continue;
      auto next = fideExchangedProposal(proposal, p, c);
      if (!ok(p, next)) continue;
      bool earlier = true;
      // An exchange may give earlier players new partners, so all of them are tested again before
      // it is accepted.
      for (std::size_t j = 0; j < k && earlier; ++j) earlier = ok(processed(j), next);
      if (!earlier) continue;
      proposal = std::move(next);
      accepted = true;
      break;
    }
    if (!accepted) stop = k;
  }
  if (stop == h) {
    out.pairs = proposalPairs(pl, proposal, out.floaters, test);
    return out;
  }

  // Repair: keep the pairs fixed before the stop, float the stuck player, and pair the rest afresh.
  const std::size_t p = processed(stop);
  std::vector<bool> retained(n, false);
  for (std::size_t j = 0; j < stop; ++j) {
    retained[processed(j)] = true;
    retained[proposal[processed(j)]] = true;
  }
  // The stuck player replaces the first floater, who returns to the pool. With no first floater a
  // second player must float too, the lowest-ranked one not retained. Either way the number left
  // to pair stays even.
  if (initialFloater) {
    const std::string id = initialFloater->ID;
    out.floaters.erase(std::find_if(out.floaters.begin(), out.floaters.end(),
                                    [&](const PlayerState* q) { return q->ID == id; }));
    appendUniqueFloaters(out.floaters, {pl[p]});
  } else {
    appendUniqueFloaters(out.floaters, {pl[p]});
    for (std::size_t i = n; i-- > 0;) {
      if (i != p && !retained[i]) {
        appendUniqueFloaters(out.floaters, {pl[i]});
        break;
      }
    }
  }
  for (std::size_t i = 0; i < n; ++i)
    if (retained[i] && i < proposal[i]) out.pairs.emplace_back(pl[i], pl[proposal[i]]);
  Players remaining;
  for (std::size_t i = 0; i < n; ++i)
    if (!retained[i] && !containsID(out.floaters, pl[i]->ID)) remaining.push_back(pl[i]);
  if (initialFloater) remaining.push_back(initialFloater);
  // The recursion ends because this list is shorter than the one received: at least one player has
  // floated for good. It runs without the selector, so any further floater is chosen by rank.
  exchangeResult sub = exchangeMatchWithFloaterSelector(remaining, pairingDownward, test, nullptr);
  out.pairs.insert(out.pairs.end(), sub.pairs.begin(), sub.pairs.end());
  appendUniqueFloaters(out.floaters, sub.floaters);
  return out;
}

}  // namespace matchloom::lim
