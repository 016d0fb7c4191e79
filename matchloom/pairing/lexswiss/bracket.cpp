#include "pairing/lexswiss/bracket.h"

#include <algorithm>
#include <optional>

#include "algorithm/blossom/blossom.h"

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

bool canPair(const ParticipantState& top, const ParticipantState& bottom, const ForbiddenMap& forbidden,
             const CriteriaFunc& criteria) {
  return top.TPN < bottom.TPN && !HasPlayed(top, bottom) && !isForbidden(forbidden, top.ID, bottom.ID) &&
         (!criteria || criteria(top, bottom));
}

namespace {

// Roles held while the minimising search fixes the identifier.
enum pairMemberState : std::uint8_t { memberFree = 0, memberTop = 1, memberBottom = 2 };

// The bracket sorted by TPN, with the admissible pairs precomputed: index order is TPN order.
class bracketSearch {
 public:
  bracketSearch(const Context& ctx, const std::vector<Ref>& participants, const ForbiddenMap& forbidden,
                const CriteriaFunc& criteria)
      : ctx_(ctx), p_(participants), n_(static_cast<int>(participants.size())) {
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

  // ----- even bracket: smallest identifier -----
  bool enumerate(Pairing& out) {
    std::vector<int> tops;
    return selectTopMembers(tops, 0, out);
  }

  // Whether the tops can get distinct bottoms among the participants not blocked.
  bool canMatch(const std::vector<int>& tops, std::size_t from, const std::vector<char>& blocked) const {
    std::vector<int> holder(n_, -1);
    std::vector<char> visited(n_);
    for (std::size_t k = from; k < tops.size(); ++k) {
      std::fill(visited.begin(), visited.end(), 0);
      if (!augment(tops[k], blocked, holder, visited)) return false;
    }
    return true;
  }

  // ----- least cost -----
  struct costState {
    const PairCostFunc* cost;
    std::int64_t* budget;
    std::vector<char> active;
    std::vector<pairMemberState> role;
    std::vector<std::int64_t> costs;  // n*n, top-major
    std::int64_t minimum = 0;
  };

  void initCosts(costState& cs) const {
    cs.active.assign(n_, 1);
    cs.role.assign(n_, memberFree);
    cs.costs.assign(static_cast<std::size_t>(n_) * n_, 0);
    for (int i = 0; i < n_; ++i)
      for (int j = i + 1; j < n_; ++j)
        if (ok(i, j)) cs.costs[idx(i, j)] = (*cs.cost)(*p_[i], *p_[j]);
  }

  // The least cost of a complete matching of the active participants under their roles, or nothing.
  std::optional<std::int64_t> minimumPairingCost(costState& cs) const {
    if (cs.budget)
      spend(ctx_, *cs.budget);
    else
      ctx_.Check();
    std::vector<int> number(n_, -1);
    int count = 0;
    for (int i = 0; i < n_; ++i)
      if (cs.active[i]) number[i] = count++;
    if (count == 0) return 0;
    std::vector<blossom::BlossomEdge> edges;
    std::vector<std::int64_t> edgeCost;
    std::int64_t maxCost = 0;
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
    for (std::size_t e = 0; e < edges.size(); ++e) edges[e].Weight = maxCost - edgeCost[e];
    const auto mate = blossom::MaxWeightMatching(edges, true);
    if (static_cast<int>(mate.size()) != count) return std::nullopt;
    if (std::any_of(mate.begin(), mate.end(), [](std::int64_t m) { return m < 0; })) return std::nullopt;
    std::int64_t total = 0;
    for (std::size_t e = 0; e < edges.size(); ++e)
      if (mate[edges[e].I] == edges[e].J) total += edgeCost[e];
    return total;
  }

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
      std::vector<int> held;
      for (int s = prev + 1; s < i; ++s)
        if (cs.role[s] == memberFree) {
          cs.role[s] = memberBottom;
          held.push_back(s);
        }
      cs.role[i] = memberTop;
      const auto c = minimumPairingCost(cs);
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
    for (int j = 0; j < n_; ++j) {
      if (!cs.active[j] || !ok(top, j)) continue;
      cs.active[top] = cs.active[j] = 0;
      const std::int64_t pairCost = cs.costs[idx(top, j)];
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

  bool augment(int t, const std::vector<char>& blocked, std::vector<int>& holder,
               std::vector<char>& visited) const {
    for (int j = t + 1; j < n_; ++j) {
      if (blocked[j] || visited[j] || !ok_[idx(t, j)]) continue;
      visited[j] = 1;
      if (holder[j] < 0 || augment(holder[j], blocked, holder, visited)) {
        holder[j] = t;
        return true;
      }
    }
    return false;
  }

  bool selectTopMembers(std::vector<int>& tops, int start, Pairing& out) {
    ctx_.Check();
    if (static_cast<int>(tops.size()) * 2 == n_) {
      std::vector<char> taken(n_, 0);
      for (int t : tops) taken[t] = 1;
      return assignBottomMembers(tops, 0, taken, out);
    }
    const int needed = n_ / 2 - static_cast<int>(tops.size());
    for (int i = start; i <= n_ - needed; ++i) {
      tops.push_back(i);
      std::vector<char> blocked(n_, 0);
      for (int t : tops) blocked[t] = 1;
      if (canMatch(tops, 0, blocked) && selectTopMembers(tops, i + 1, out)) return true;
      tops.pop_back();
    }
    return false;
  }

  bool assignBottomMembers(const std::vector<int>& tops, std::size_t k, std::vector<char>& taken,
                           Pairing& out) {
    ctx_.Check();
    if (k == tops.size()) return true;
    const int top = tops[k];
    for (int j = top + 1; j < n_; ++j) {
      if (taken[j] || !ok_[idx(top, j)]) continue;
      taken[j] = 1;
      if (canMatch(tops, k + 1, taken)) {
        out.push_back({p_[top], p_[j]});
        if (assignBottomMembers(tops, k + 1, taken, out)) return true;
        out.pop_back();
      }
      taken[j] = 0;
    }
    return false;
  }

  const Context& ctx_;
  std::vector<Ref> p_;
  int n_;
  std::vector<char> ok_;
};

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
    found = search.enumerate(out);
  }
  if (!found) throw NoCompletePairing();
  return out;
}

Pairing PairBracketMinimizing(const Context& ctx, const std::vector<Ref>& participants,
                              const ForbiddenMap& forbidden, const CriteriaFunc& criteria,
                              const PairCostFunc& cost, std::int64_t& budget) {
  if (!cost || participants.size() % 2 == 1) return PairBracket(ctx, participants, forbidden, criteria);
  bracketSearch search(ctx, participants, forbidden, criteria);
  bracketSearch::costState cs{&cost, &budget, {}, {}, {}, 0};
  search.initCosts(cs);
  const auto minimum = search.minimumPairingCost(cs);
  if (!minimum) throw NoCompletePairing();
  cs.minimum = *minimum;
  std::vector<int> tops;
  Pairing out;
  if (!search.firstMinimumIdentifier(cs, tops, -1, search.size() / 2, out)) throw NoCompletePairing();
  return out;
}

}  // namespace matchloom::lexswiss
