#include "pairing/lexswiss/topdown.h"

#include <algorithm>
#include <set>

namespace matchloom::lexswiss {

namespace {

constexpr std::int64_t enumerationLimit = 100'000;

std::vector<Ref> topScoreGroup(const std::vector<Ref>& participants) {
  std::vector<Ref> group;
  for (Ref p : participants) {
    if (p->Score != participants.front()->Score) break;
    group.push_back(p);
  }
  return group;
}

std::vector<Ref> concat(std::vector<Ref> a, const std::vector<Ref>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::int64_t floaterCount(const std::vector<Ref>& set, bool apply) {
  if (!apply) return 0;
  return std::count_if(set.begin(), set.end(), [](Ref p) { return p->WasFloater; });
}

// Whether `first` has the smaller TPN at the first position where the two sets differ.
bool compareSetOrder(const std::vector<Ref>& first, const std::vector<Ref>& second) {
  for (std::size_t i = 0; i < first.size() && i < second.size(); ++i)
    if (first[i]->TPN != second[i]->TPN) return first[i]->TPN < second[i]->TPN;
  return false;
}

Pairing pairBracket(const Context& ctx, const std::vector<Ref>& participants, const ForbiddenMap& forbidden,
                    const CriteriaFunc& criteria, const PairCostFunc& cost, std::int64_t& budget) {
  spend(ctx, budget);
  return PairBracketMinimizing(ctx, participants, forbidden, criteria, cost, budget);
}

// One profile's sets: the combinations of the chosen counts of each group, highest group slowest.
class profileSets {
 public:
  profileSets(const std::vector<std::vector<Ref>>& groups, const std::vector<std::size_t>& counts,
              std::int64_t& setsVisited)
      : groups_(groups), counts_(counts), setsVisited_(setsVisited) {}

  bool forEach(const Context& ctx, const std::function<bool(const std::vector<Ref>&)>& visit) {
    std::vector<Ref> chosen;
    return fromGroup(ctx, 0, 0, chosen, visit);
  }

 private:
  bool fromGroup(const Context& ctx, std::size_t g, std::size_t start, std::vector<Ref>& chosen,
                 const std::function<bool(const std::vector<Ref>&)>& visit) {
    ctx.Check();
    while (g < groups_.size() && taken(g, chosen) == counts_[g]) {
      ++g;
      start = 0;
    }
    if (g == groups_.size()) {
      if (++setsVisited_ > enumerationLimit) throw PairingSearchLimit();
      return visit(chosen);
    }
    const auto& members = groups_[g];
    const std::size_t missing = counts_[g] - taken(g, chosen);
    for (std::size_t i = start; i + missing <= members.size(); ++i) {
      chosen.push_back(members[i]);
      const bool more = fromGroup(ctx, g, i + 1, chosen, visit);
      chosen.pop_back();
      if (!more) return false;
    }
    return true;
  }

  std::size_t taken(std::size_t g, const std::vector<Ref>& chosen) const {
    std::size_t before = 0;
    for (std::size_t h = 0; h < g; ++h) before += counts_[h];
    return chosen.size() - before;
  }

  const std::vector<std::vector<Ref>>& groups_;
  const std::vector<std::size_t>& counts_;
  std::int64_t& setsVisited_;
};

using setVisitor = std::function<bool(const std::vector<Ref>&)>;
// Gets a profile's sets enumerator; returns false to stop.
using profileVisitor = std::function<bool(const std::function<bool(const setVisitor&)>&)>;

void upfloaterSetProfiles(const Context& ctx, const std::vector<Ref>& potential, std::size_t k,
                          const profileVisitor& visitProfile) {
  std::vector<Ref> sorted = potential;
  std::stable_sort(sorted.begin(), sorted.end(), [](Ref a, Ref b) {
    if (a->Score != b->Score) return a->Score > b->Score;
    return a->TPN < b->TPN;
  });
  std::vector<std::vector<Ref>> groups;
  for (Ref p : sorted) {
    if (groups.empty() || groups.back().front()->Score != p->Score) groups.emplace_back();
    groups.back().push_back(p);
  }
  std::vector<std::size_t> above(groups.size(), 0);
  for (std::size_t g = 1; g < groups.size(); ++g) above[g] = above[g - 1] + groups[g - 1].size();

  std::int64_t profiles = 0, sets = 0;
  std::vector<std::size_t> counts(groups.size(), 0);
  auto visit = [&]() {
    if (++profiles > enumerationLimit) throw PairingSearchLimit();
    profileSets enumerator(groups, counts, sets);
    return visitProfile([&](const setVisitor& v) { return enumerator.forEach(ctx, v); });
  };
  if (groups.empty()) {
    if (k == 0) visit();
    return;
  }
  // From the lowest group upwards; the highest takes what is still missing.
  std::function<bool(std::size_t, std::size_t)> recurse = [&](std::size_t g, std::size_t missing) -> bool {
    ctx.Check();
    if (g == 0) {
      if (missing > groups[0].size()) return true;
      counts[0] = missing;
      return visit();
    }
    for (std::size_t c = 0; c <= std::min(groups[g].size(), missing); ++c) {
      if (above[g] < missing - c) continue;
      counts[g] = c;
      if (!recurse(g - 1, missing - c)) return false;
    }
    counts[g] = 0;
    return true;
  };
  recurse(groups.size() - 1, k);
}

struct workingSet {
  std::vector<Ref> set;
  Pairing pairs;
  bool c6 = false;
  std::int64_t c6Count = 0;
  std::int64_t c7 = 0;
};

class roundPairing {
 public:
  roundPairing(const Context& ctx, const ForbiddenMap& forbidden, const TopDownOptions& options)
      : ctx_(ctx), forbidden_(forbidden), options_(options) {}

  std::int64_t budget = SearchBudget;

  // The winning upfloater set and the bracket's pairs.
  std::pair<std::vector<Ref>, Pairing> selectUpfloaterSet(const std::vector<Ref>& residents,
                                                          const std::vector<Ref>& potential) {
    for (std::size_t k = 0; k <= potential.size(); ++k) {
      if ((residents.size() + k) % 2 == 1) continue;
      std::vector<workingSet> working;
      upfloaterSetProfiles(ctx_, potential, k, [&](const auto& sets) {
        sets([&](const std::vector<Ref>& set) {
          tryWorkingSet(residents, potential, set, working);
          return true;
        });
        return working.empty();
      });
      if (working.empty()) continue;
      applyC6(potential, working);
      std::stable_sort(working.begin(), working.end(), [](const workingSet& a, const workingSet& b) {
        if (a.c6 != b.c6) return a.c6;
        if (a.c7 != b.c7) return a.c7 < b.c7;
        return compareSetOrder(a.set, b.set);
      });
      workingSet& winner = working.front();
      if (options_.CostForBracket) {
        if (PairCostFunc cost = options_.CostForBracket(winner.set))
          winner.pairs = pairSet(residents, winner.set, cost);
      }
      return {winner.set, winner.pairs};
    }
    throw NoCompletePairing();
  }

 private:
  void tryWorkingSet(const std::vector<Ref>& residents, const std::vector<Ref>& potential,
                     const std::vector<Ref>& set, std::vector<workingSet>& working) {
    Pairing pairs;
    try {
      pairs = pairSet(residents, set, nullptr);
    } catch (const NoCompletePairing&) {
      return;
    }
    if (!completable(ctx_, without(potential, set), forbidden_, budget)) return;
    working.push_back({set, std::move(pairs), false, 0, floaterCount(set, options_.ApplyC7)});
  }

  void applyC6(const std::vector<Ref>& potential, std::vector<workingSet>& working) {
    std::int64_t best = -1;
    for (auto& w : working) {
      try {
        w.c6Count = c6UpfloaterCount(potential, w.set);
      } catch (const NoCompletePairing&) {
        w.c6Count = static_cast<std::int64_t>(potential.size()) + 1;
      }
      if (w.c6Count >= 0 && (best < 0 || w.c6Count < best)) best = w.c6Count;
    }
    for (auto& w : working) w.c6 = w.c6Count < 0 || w.c6Count == best;
  }

  Pairing pairSet(const std::vector<Ref>& residents, const std::vector<Ref>& set, const PairCostFunc& cost) {
    const std::vector<Ref> bracket = concat(residents, set);
    const CriteriaFunc criteria =
        options_.CriteriaForBracket ? options_.CriteriaForBracket(options_.Criteria, set) : options_.Criteria;
    try {
      return pairBracket(ctx_, bracket, forbidden_, criteria, cost, budget);
    } catch (const NoCompletePairing&) {
      if (!options_.RelaxCriteriaForC3) throw;
    }
    if (options_.CriteriaForBracket) {
      try {
        return pairBracket(ctx_, bracket, forbidden_, options_.Criteria, cost, budget);
      } catch (const NoCompletePairing&) {
        if (!options_.Criteria) throw;
      }
    } else if (!options_.Criteria) {
      throw NoCompletePairing();
    }
    return pairBracket(ctx_, bracket, forbidden_, nullptr, cost, budget);
  }

  // How many upfloaters the next bracket would need if `selected` went up; -1 when it needs none to
  // think about. Throws NoCompletePairing when no number works.
  std::int64_t c6UpfloaterCount(const std::vector<Ref>& potential, const std::vector<Ref>& selected) {
    if (potential.empty()) return -1;
    const std::vector<Ref> following = topScoreGroup(potential);
    std::set<Ref> chosen(selected.begin(), selected.end());
    if (std::all_of(following.begin(), following.end(), [&](Ref p) { return chosen.contains(p); })) return -1;
    const std::vector<Ref> remaining = without(potential, selected);
    const std::vector<Ref> nextResidents = topScoreGroup(remaining);
    const std::vector<Ref> outside = without(remaining, nextResidents);
    for (std::size_t k = 0; k <= outside.size(); ++k) {
      if ((nextResidents.size() + k) % 2 == 1) continue;
      bool found = false;
      upfloaterSets(ctx_, outside, k, [&](const std::vector<Ref>& set) {
        spend(ctx_, budget);
        try {
          PairBracket(ctx_, concat(nextResidents, set), forbidden_, nullptr);
        } catch (const NoCompletePairing&) {
          return true;
        }
        found = completable(ctx_, without(outside, set), forbidden_, budget);
        return !found;
      });
      if (found) return static_cast<std::int64_t>(k);
    }
    throw NoCompletePairing();
  }

  const Context& ctx_;
  const ForbiddenMap& forbidden_;
  const TopDownOptions& options_;
};

}  // namespace

std::vector<Ref> without(const std::vector<Ref>& participants, const std::vector<Ref>& removed) {
  std::set<std::string_view> ids;
  for (Ref r : removed) ids.insert(r->ID);
  std::vector<Ref> out;
  for (Ref p : participants)
    if (!ids.contains(p->ID)) out.push_back(p);
  return out;
}

bool completable(const Context& ctx, const std::vector<Ref>& participants, const ForbiddenMap& forbidden,
                 std::int64_t& budget) {
  if (participants.size() % 2 == 1) return false;
  spend(ctx, budget);
  try {
    PairBracket(ctx, participants, forbidden, nullptr);
  } catch (const NoCompletePairing&) {
    return false;
  }
  return true;
}

void upfloaterSets(const Context& ctx, const std::vector<Ref>& potential, std::size_t k,
                   const std::function<bool(const std::vector<Ref>&)>& visit) {
  upfloaterSetProfiles(ctx, potential, k, [&](const auto& sets) { return sets(visit); });
}

void PairTopDown(const Context& ctx, const std::vector<ScoreGroup>& scoreGroups,
                 const ForbiddenMap& forbidden, const TopDownOptions& options, Pairing& out) {
  std::vector<Ref> remaining;
  for (const auto& g : scoreGroups)
    remaining.insert(remaining.end(), g.Participants.begin(), g.Participants.end());
  roundPairing round(ctx, forbidden, options);
  while (!remaining.empty()) {
    const std::vector<Ref> residents = topScoreGroup(remaining);
    const std::vector<Ref> potential(remaining.begin() + static_cast<std::ptrdiff_t>(residents.size()),
                                     remaining.end());
    auto [set, pairs] = round.selectUpfloaterSet(residents, potential);
    remaining = without(remaining, concat(residents, set));
    out.insert(out.end(), pairs.begin(), pairs.end());
  }
}

}  // namespace matchloom::lexswiss
