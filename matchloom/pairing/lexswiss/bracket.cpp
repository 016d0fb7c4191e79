/*
 * Pairs one bracket by way of a graph whose vertices are the members in TPN order and whose edges
 * are the admissible pairs. An odd bracket goes through a depth-first search, an even one through
 * a role matching that settles the tops first and then each top's bottom. With a cost, the same
 * greedy choice runs on the cheapest pairs alone when they cover the bracket. Otherwise a weighted
 * matching finds the least total, and a backtracking search keeps only choices that can still
 * reach it.
 */
#include "pairing/lexswiss/bracket.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "algorithm/blossom/blossom.h"
#include "pairing/lexswiss/matching.h"

namespace matchloom::lexswiss {

std::shared_ptr<const Error> ErrNoCompletePairing() { return std::make_shared<NoCompletePairing>(); }
std::shared_ptr<const Error> ErrPairingSearchLimit() { return std::make_shared<PairingSearchLimit>(); }

void spend(const Context& ctx, std::int64_t& budget) {
  ctx.Check();
  if (--budget < 0) throw PairingSearchLimit();
}

bool isForbidden(const ForbiddenMap& forbidden, const std::string& a, const std::string& b) {
  return !forbidden.empty() && (forbidden.contains({a, b}) || forbidden.contains({b, a}));
}

// Needs strictly rising TPNs, so two members with equal TPNs are inadmissible in either order. The
// system's criteria run last, only on pairs that passed the other tests.
bool canPair(const ParticipantState& top, const ParticipantState& bottom, const ForbiddenMap& forbidden,
             const CriteriaFunc& criteria) {
  return top.TPN < bottom.TPN && !HasPlayed(top, bottom) && !isForbidden(forbidden, top.ID, bottom.ID) &&
         (!criteria || criteria(top, bottom));
}

namespace {

// The bracket sorted by TPN, with the admissible pairs precomputed: index order is TPN order.
class bracketSearch {
 public:
  bracketSearch(const Context& ctx, const std::vector<Ref>& participants, const ForbiddenMap& forbidden,
                const CriteriaFunc& criteria)
      : ctx_(ctx), p_(participants), n_(static_cast<int>(participants.size())) {
    // Sorts the copy in p_, not the caller's list. The searches try indices upward and so meet the
    // smallest TPN first.
    std::stable_sort(p_.begin(), p_.end(), [](Ref a, Ref b) { return a->TPN < b->TPN; });
    ok_.assign(static_cast<std::size_t>(n_) * n_, 0);
    for (int i = 0; i < n_; ++i)
      for (int j = i + 1; j < n_; ++j) ok_[idx(i, j)] = canPair(*p_[i], *p_[j], forbidden, criteria);
  }

  int size() const { return n_; }
  bool ok(int i, int j) const { return i < j && ok_[idx(i, j)]; }
  Ref at(int i) const { return p_[i]; }

  // ----- odd bracket: depth-first, lowest unpaired first -----
  bool pairRecursive(std::vector<char>& paired, int left, Pairing& out) {
    ctx_.Check();
    // With an odd count, left falls by 2 down to 1 and whoever is still unpaired stays out: 5
    // members give 5, 3, 1 and two pairs.
    if (left <= 1) return true;
    int top = 0;
    while (paired[top]) ++top;
    paired[top] = 1;
    for (int j = top + 1; j < n_; ++j) {
      ctx_.Check();
      if (paired[j] || !ok(top, j)) continue;
      paired[j] = 1;
      out.push_back({p_[top], p_[j]});
      if (pairRecursive(paired, left - 2, out)) return true;
      out.pop_back();
      paired[j] = 0;
    }
    paired[top] = 0;
    return false;
  }

  // The admissible pairs as neighbour lists, those of `cost` only when it is given.
  std::vector<std::vector<int>> neighbours(const std::vector<std::int64_t>* costs = nullptr,
                                           std::int64_t cost = 0) const {
    // Each list comes out in increasing order: vertex 2 is given 0 and 1 while i is below it, then
    // 3 and up when i reaches it.
    std::vector<std::vector<int>> out(n_);
    for (int i = 0; i < n_; ++i)
      for (int j = i + 1; j < n_; ++j)
        if (ok(i, j) && (!costs || (*costs)[idx(i, j)] == cost)) {
          out[i].push_back(j);
          out[j].push_back(i);
        }
    return out;
  }

  // ----- least cost -----
  struct costState {
    const PairCostFunc* cost;
    // Null while the first minimum is worked out, since PairBracketMinimizing has charged that
    // unit already; set afterwards.
    std::int64_t* budget;
    std::vector<char> active;
    std::vector<pairMemberState> role;
    std::vector<std::int64_t> costs;  // n*n, top-major
    std::int64_t minimum = 0;
    std::int64_t least = 0;  // the cheapest admissible pair: a bound on every pair still to come
  };

  void initCosts(costState& cs) const {
    cs.active.assign(n_, 1);
    cs.role.assign(n_, memberFree);
    cs.costs.assign(static_cast<std::size_t>(n_) * n_, 0);
    for (int i = 0; i < n_; ++i)
      for (int j = i + 1; j < n_; ++j)
        if (ok(i, j)) cs.costs[idx(i, j)] = (*cs.cost)(*p_[i], *p_[j]);
    bool any = false;
    for (int i = 0; i < n_; ++i)
      for (int j = i + 1; j < n_; ++j)
        if (ok(i, j)) {
          cs.least = any ? std::min(cs.least, cs.costs[idx(i, j)]) : cs.costs[idx(i, j)];
          any = true;
        }
  }

  // The least cost of a complete matching of the active participants under their roles, or nothing.
  std::optional<std::int64_t> minimumPairingCost(costState& cs) const {
    if (cs.budget)
      spend(ctx_, *cs.budget);
    else
      ctx_.Check();
    // Renumbers the active members without gaps; a removed one left in the numbering would come
    // back unmatched and look like a failure.
    std::vector<int> number(n_, -1);
    int count = 0;
    for (int i = 0; i < n_; ++i)
      if (cs.active[i]) number[i] = count++;
    if (count == 0) return 0;
    std::vector<blossom::BlossomEdge> edges;
    std::vector<std::int64_t> edgeCost;
    std::int64_t maxCost = 0;
    // A free member may take either side, so a pair is dropped only when its lower end is held as
    // a bottom or its upper end as a top.
    for (int i = 0; i < n_; ++i) {
      if (!cs.active[i] || cs.role[i] == memberBottom) continue;
      for (int j = i + 1; j < n_; ++j) {
        if (!cs.active[j] || cs.role[j] == memberTop || !ok(i, j)) continue;
        const std::int64_t c = cs.costs[idx(i, j)];
        maxCost = std::max(maxCost, c);
        edges.push_back({number[i], number[j], 0});
        edgeCost.push_back(c);
      }
    }
    if (edges.empty()) return std::nullopt;
    // Turns least cost into greatest weight: costs 3 and 5 give weights 2 and 0. Complete
    // matchings all have count / 2 pairs, so the shift by maxCost changes each total alike.
    for (std::size_t e = 0; e < edges.size(); ++e) edges[e].Weight = maxCost - edgeCost[e];
    const auto mate = blossom::MaxWeightMatching(edges, true);
    // The matcher's result ends at the last vertex an edge names, so a short one means that a
    // trailing member has no admissible partner left.
    if (static_cast<int>(mate.size()) != count) return std::nullopt;
    if (std::any_of(mate.begin(), mate.end(), [](std::int64_t m) { return m < 0; })) return std::nullopt;
    std::int64_t total = 0;
    for (std::size_t e = 0; e < edges.size(); ++e)
      if (mate[edges[e].I] == edges[e].J) total += edgeCost[e];
    return total;
  }

  // Chooses the tops in ascending order, prev being the last one chosen; a failed branch restores
  // the roles it set.
  bool firstMinimumIdentifier(costState& cs, std::vector<int>& tops, int prev, int needed, Pairing& out) {
    if (needed == 0) {
      std::vector<int> freed;
      for (int i = 0; i < n_; ++i)
        if (cs.role[i] == memberFree) {
          cs.role[i] = memberBottom;
          freed.push_back(i);
        }
      if (chooseMinimumBottoms(cs, tops, 0, 0, out)) return true;
      for (int i : freed) cs.role[i] = memberFree;
      return false;
    }
    for (int i = prev + 1; i <= n_ - needed; ++i) {
      // Passing over a member makes it a bottom: with prev 0 and i 2, member 1 is held, so the
      // cost below covers only pairings whose next top is i.
      std::vector<int> held;
      for (int s = prev + 1; s < i; ++s)
        if (cs.role[s] == memberFree) {
          cs.role[s] = memberBottom;
          held.push_back(s);
        }
      cs.role[i] = memberTop;
      const auto c = minimumPairingCost(cs);
      // The minimum is taken over the whole bracket, so a larger cost means that these tops cannot
      // belong to a cheapest pairing.
      if (c && *c <= cs.minimum) {
        tops.push_back(i);
        if (firstMinimumIdentifier(cs, tops, i, needed - 1, out)) return true;
        tops.pop_back();
      }
      cs.role[i] = memberFree;
      for (int s : held) cs.role[s] = memberFree;
    }
    return false;
  }

  bool chooseMinimumBottoms(costState& cs, const std::vector<int>& tops, std::size_t k, std::int64_t sofar,
                            Pairing& out) {
    if (k == tops.size()) return sofar == cs.minimum;
    const int top = tops[k];
    const auto pairsAfter = static_cast<std::int64_t>(tops.size() - k - 1);
    for (int j = 0; j < n_; ++j) {
      // A top cannot be a bottom, and a pair dearer than the minimum leaves can be ruled out unsolved.
      if (!cs.active[j] || !ok(top, j) || cs.role[j] == memberTop) continue;
      const std::int64_t pairCost = cs.costs[idx(top, j)];
      // With minimum 10, sofar 4, this pair at 5 and two pairs to come at 1 or more each, 4 + 5 +
      // 2 is 11, so no unit is spent on it.
      if (sofar + pairCost + pairsAfter * cs.least > cs.minimum) continue;
      // Takes the pair out so that the matching below costs the remaining members alone; both
      // flags must return before the next j is tried.
      cs.active[top] = cs.active[j] = 0;
      const auto rest = minimumPairingCost(cs);
      if (rest && sofar + pairCost + *rest <= cs.minimum) {
        out.push_back({p_[top], p_[j]});
        if (chooseMinimumBottoms(cs, tops, k + 1, sofar + pairCost, out)) return true;
        out.pop_back();
      }
      cs.active[top] = cs.active[j] = 1;
    }
    return false;
  }

 private:
  std::size_t idx(int i, int j) const { return static_cast<std::size_t>(i) * n_ + j; }

  const Context& ctx_;
  std::vector<Ref> p_;
  int n_;
  std::vector<char> ok_;
};

// The smallest identifier among the perfect matchings `m` can reach: each top the first member that
// still leaves a perfect matching, then each top's bottom the same way. Searching from a feasible state, a
// member refused as a top is a bottom already, so the choices never backtrack. `step` runs before each
// candidate.
bool smallestIdentifier(roleMatching& m, const bracketSearch& search, const std::function<void()>& step,
                        const ProgressFunc& progress, Pairing& out) {
  // With four members where 0 may meet only 1 and all other pairs are allowed, 0 becomes a top, 1
  // is refused as one and becomes a bottom, 2 becomes a top and 3 a bottom: pairs 0-1 and 2-3.
  const int n = m.size();
  std::vector<int> tops;
  auto done = [&] {
    // Counts both halves of the work, so out must come in empty: a bracket of 8 reports 1 to 4 as
    // tops are held and 5 to 8 as pairs are fixed.
    if (progress) progress(static_cast<std::int64_t>(tops.size() + out.size()), n);
  };
  int next = 0;
  while (static_cast<int>(tops.size()) * 2 < n) {
    for (;; ++next) {
      if (next >= n) return false;
      step();
      if (m.hold(next, memberTop)) break;
      if (!m.hold(next, memberBottom)) return false;
    }
    tops.push_back(next++);
    done();
  }
  for (int v = next; v < n; ++v)
    if (!m.hold(v, memberBottom)) return false;
  for (int t : tops) {
    bool found = false;
    for (int j : m.neighbours(t)) {
      if (j < t || !m.active(j) || m.role(j) != memberBottom) continue;
      step();
      if (m.fix(t, j)) {
        out.push_back({search.at(t), search.at(j)});
        done();
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

}  // namespace

Pairing PairBracket(const Context& ctx, const std::vector<Ref>& participants, const ForbiddenMap& forbidden,
                    const CriteriaFunc& criteria) {
  if (participants.size() < 2) return {};
  bracketSearch search(ctx, participants, forbidden, criteria);
  Pairing out;
  const int n = search.size();
  bool found;
  if (n % 2 == 1) {
    std::vector<char> paired(n, 0);
    found = search.pairRecursive(paired, n, out);
  } else {
    roleMatching m(search.neighbours());
    found = m.complete() && smallestIdentifier(
                                m, search, [&] { ctx.Check(); }, {}, out);
  }
  if (!found) throw NoCompletePairing();
  return out;
}

bool Pairable(const Context& ctx, const std::vector<Ref>& participants, const ForbiddenMap& forbidden,
              const CriteriaFunc& criteria) {
  ctx.Check();
  if (participants.size() % 2 == 1) {
    // Only the lack of a pairing becomes false; a cancellation passes through to the caller.
    try {
      PairBracket(ctx, participants, forbidden, criteria);
    } catch (const NoCompletePairing&) {
      return false;
    }
    return true;
  }
  return perfectlyMatchable(bracketSearch(ctx, participants, forbidden, criteria).neighbours());
}

Pairing PairBracketMinimizing(const Context& ctx, const std::vector<Ref>& participants,
                              const ForbiddenMap& forbidden, const CriteriaFunc& criteria,
                              const PairCostFunc& cost, std::int64_t& budget, const ProgressFunc& progress) {
  if (!cost || participants.size() % 2 == 1) return PairBracket(ctx, participants, forbidden, criteria);
  bracketSearch search(ctx, participants, forbidden, criteria);
  bracketSearch::costState cs{&cost, nullptr, {}, {}, {}, 0, 0};
  search.initCosts(cs);
  // The least cost, worked out once.
  spend(ctx, budget);
  Pairing out;
  if (search.size() == 0) return out;
  // When every pair can be the cheapest one, the pairings of least cost are the perfect matchings of the
  // cheapest pairs: no weights needed.
  roleMatching cheapest(search.neighbours(&cs.costs, cs.least));
  // A bracket of 6 whose cheapest pair costs 2 cannot cost less than 6 in total, so a complete
  // matching of such pairs reaches the minimum.
  if (cheapest.complete()) {
    if (!smallestIdentifier(
            cheapest, search, [&] { spend(ctx, budget); }, progress, out))
      throw NoCompletePairing();
    return out;
  }
  const auto minimum = search.minimumPairingCost(cs);
  if (!minimum) throw NoCompletePairing();
  cs.minimum = *minimum;
  // From here each cost computation charges the caller's budget, so a long search ends in
  // PairingSearchLimit.
  cs.budget = &budget;
  std::vector<int> tops;
  if (!search.firstMinimumIdentifier(cs, tops, -1, search.size() / 2, out)) throw NoCompletePairing();
  return out;
}

}  // namespace matchloom::lexswiss
