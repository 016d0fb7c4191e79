/*
 * Pairs a round from the top score downwards, one bracket at a time. The highest remaining score
 * group stays, the smallest workable number of upfloaters is sought among those below it, and the
 * candidate sets are ranked before the winner's bracket is paired. A set is a candidate only if
 * its bracket can be paired and everyone left over can be too, so that a bracket does not strand
 * the rest. One matching, one budget and one progress report serve all brackets of a call. The
 * list of remaining participants must stay in descending score order, since score groups are read
 * off its front.
 */
#include "pairing/lexswiss/topdown.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <unordered_map>

#include <fmt/format.h>

#include "pairing/lexswiss/matching.h"

namespace matchloom::lexswiss {

namespace {

// Applies separately to profiles and to sets within one call of upfloaterSetProfiles. Choosing 10
// from a single group of 20 gives 184,756 sets, so a visitor that never stops would end in
// PairingSearchLimit.
constexpr std::int64_t enumerationLimit = 100'000;

// Takes the leading run of equal scores, so the list must be sorted by score; an empty list gives
// an empty group.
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

// With `apply` false every set counts 0, which makes this step of the ranking a tie.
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

// One profile's sets: the combinations of the chosen counts of each group, highest group slowest.
class profileSets {
 public:
  // The set counter belongs to the caller and runs on across profiles, so the limit covers them
  // together.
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
    // Skips groups that are filled or have a count of 0. The start index goes back to 0 because it
    // refers to positions in the group just left.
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
    // Stops where too few members remain to fill the count: with 4 members and 2 missing, the last
    // starting index is 2.
    for (std::size_t i = start; i + missing <= members.size(); ++i) {
      chosen.push_back(members[i]);
      const bool more = fromGroup(ctx, g, i + 1, chosen, visit);
      chosen.pop_back();
      // A false from the visitor unwinds the whole recursion, not just this group.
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

// Splits k over the score groups of `potential` and visits the profiles that take fewest from the
// lowest groups first. With a top group of 1, a lower group of 3 and k = 2, the counts are (1, 1)
// and then (0, 2).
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
  // How many participants sit in the groups higher than g: sizes 2, 3 and 4 give 0, 2 and 5.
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
    // With nobody to choose from, the empty set is the one answer, and only for k = 0.
    if (k == 0) visit();
    return;
  }
  // From the lowest group upwards; the highest takes what is still missing.
  std::function<bool(std::size_t, std::size_t)> recurse = [&](std::size_t g, std::size_t missing) -> bool {
    ctx.Check();
    if (g == 0) {
      // Reached with too many missing only when there is a single group; otherwise the test
      // against `above` has already ruled this out.
      if (missing > groups[0].size()) return true;
      counts[0] = missing;
      return visit();
    }
    for (std::size_t c = 0; c <= std::min(groups[g].size(), missing); ++c) {
      // The higher groups could not supply what this choice leaves missing, so the profile cannot
      // be filled.
      if (above[g] < missing - c) continue;
      counts[g] = c;
      if (!recurse(g - 1, missing - c)) return false;
    }
    counts[g] = 0;
    return true;
  };
  recurse(groups.size() - 1, k);
}

// Whether subsets of the round's participants can be paired completely under the absolute criteria alone,
// answered on one matching of the round kept from question to question: the subsets asked about differ
// by a few participants, so each answer costs a few augmenting paths.
class roundMatching {
 public:
  roundMatching(const std::vector<Ref>& participants, const ForbiddenMap& forbidden)
      : matching_(neighbours(participants, forbidden)) {
    // Lookup is by pointer, so later subsets must hold the very Refs given here; a different
    // pointer to an equal state makes at() throw.
    for (std::size_t i = 0; i < participants.size(); ++i) index_[participants[i]] = static_cast<int>(i);
  }

  bool pairable(const std::vector<Ref>& subset) {
    members_.clear();
    for (Ref p : subset) members_.push_back(index_.at(p));
    return matching_.perfectOn(members_);
  }

 private:
  static std::vector<std::vector<int>> neighbours(const std::vector<Ref>& p, const ForbiddenMap& forbidden) {
    std::vector<std::vector<int>> out(p.size());
    for (std::size_t i = 0; i < p.size(); ++i)
      for (std::size_t j = i + 1; j < p.size(); ++j) {
        // The participant with the smaller TPN is passed first whatever the list order, so a pair
        // is judged the same way round however it is met. The null criteria leave only the
        // absolute ones.
        const bool ok = p[i]->TPN < p[j]->TPN ? canPair(*p[i], *p[j], forbidden, nullptr)
                                              : canPair(*p[j], *p[i], forbidden, nullptr);
        if (!ok) continue;
        // Filling both lists in this loop order leaves each of them ascending, as roleMatching
        // documents its neighbours.
        out[i].push_back(static_cast<int>(j));
        out[j].push_back(static_cast<int>(i));
      }
    return out;
  }

  std::unordered_map<Ref, int> index_;
  roleMatching matching_;
  std::vector<int> members_;
};

// The progress of a round, told through the caller's function every few seconds once the round has run
// for a few.
class roundProgress {
 public:
  using clock = std::chrono::steady_clock;
  static constexpr auto interval = std::chrono::seconds(3);

  roundProgress(const std::function<void(const std::string&)>& tell, std::size_t participants)
      : tell_(tell), participants_(participants), start_(clock::now()), next_(start_ + interval) {}

  // `residents` must not be empty, as its front gives the score to report.
  void bracket(std::size_t paired, const std::vector<Ref>& residents) {
    paired_ = paired;
    residents_ = residents.size();
    score_ = residents.front()->Score;
  }
  void upfloaters(std::size_t k) {
    upfloaters_ = k;
    sets_ = 0;
  }
  void setTried() {
    ++sets_;
    if (due()) tell(fmt::format("{} sets tried", sets_));
  }
  void c6Weighed(std::size_t done, std::size_t sets) {
    if (due()) tell(fmt::format("{} of {} working sets weighed for the next bracket", done, sets));
  }
  void step(std::int64_t done, std::int64_t steps) {
    if (due()) tell(fmt::format("{} of {} steps of the final pairing", done, steps));
  }

 private:
  // Without a listener the clock is not even read. The next report is timed from this one, so a
  // long silent stretch is followed by one message and not by a burst.
  bool due() {
    if (!tell_) return false;
    const auto now = clock::now();
    if (now < next_) return false;
    next_ = now + interval;
    return true;
  }
  void tell(const std::string& detail) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(clock::now() - start_).count();
    tell_(fmt::format(
        "{} of {} participants paired; bracket at score {} ({} residents, {} floating up): {}; {} s", paired_,
        participants_, score_, residents_, upfloaters_, detail, seconds));
  }

  const std::function<void(const std::string&)>& tell_;
  std::size_t participants_, paired_ = 0, residents_ = 0, upfloaters_ = 0;
  std::int64_t sets_ = 0;
  double score_ = 0;
  clock::time_point start_, next_;
};

// A candidate upfloater set with its ranking values. An empty `criteria` means that the bracket
// pairs under the absolute criteria alone.
struct workingSet {
  std::vector<Ref> set;
  // The criteria under which the bracket pairs; its pairing is worked out for the winner only.
  CriteriaFunc criteria;
  bool c6 = false;
  std::int64_t c6Count = 0;
  std::int64_t c7 = 0;
};

class roundPairing {
 public:
  roundPairing(const Context& ctx, const ForbiddenMap& forbidden, const TopDownOptions& options,
               const std::vector<Ref>& participants)
      : ctx_(ctx),
        forbidden_(forbidden),
        options_(options),
        matching_(participants, forbidden),
        progress_(options.Progress, participants.size()) {}

  // Runs on from bracket to bracket, because PairTopDown uses one roundPairing for the whole call.
  std::int64_t budget = SearchBudget;

  // The winning upfloater set and the bracket's pairs.
  std::pair<std::vector<Ref>, Pairing> selectUpfloaterSet(const std::vector<Ref>& residents,
                                                          const std::vector<Ref>& potential,
                                                          std::size_t paired) {
    progress_.bracket(paired, residents);
    for (std::size_t k = 0; k <= potential.size(); ++k) {
      // A bracket needs an even number of participants: 5 residents try k = 1, 3, 5 and so on.
      if ((residents.size() + k) % 2 == 1) continue;
      progress_.upfloaters(k);
      std::vector<workingSet> working;
      upfloaterSetProfiles(ctx_, potential, k, [&](const auto& sets) {
        sets([&](const std::vector<Ref>& set) {
          progress_.setTried();
          tryWorkingSet(residents, potential, set, working);
          // Going on after a hit lets all sets of the profile compete in the ranking.
          return true;
        });
        // The first profile with a candidate ends the search, so profiles taking more from lower
        // groups are not looked at.
        return working.empty();
      });
      if (working.empty()) continue;
      applyC6(potential, working);
      // Sets that do best for the next bracket come first, then those with fewer earlier floaters,
      // then the one with the smaller TPN at the first difference.
      std::stable_sort(working.begin(), working.end(), [](const workingSet& a, const workingSet& b) {
        if (a.c6 != b.c6) return a.c6;
        if (a.c7 != b.c7) return a.c7 < b.c7;
        return compareSetOrder(a.set, b.set);
      });
      const workingSet& winner = working.front();
      // Only the winner is actually paired. With a cost function the pairing is minimised by
      // pairSet; without one the criteria found during the search are used directly.
      if (PairCostFunc cost = options_.CostForBracket ? options_.CostForBracket(winner.set) : nullptr)
        return {winner.set, pairSet(residents, winner.set, cost)};
      return {winner.set, PairBracket(ctx_, concat(residents, winner.set), forbidden_, winner.criteria)};
    }
    throw NoCompletePairing();
  }

 private:
  void tryWorkingSet(const std::vector<Ref>& residents, const std::vector<Ref>& potential,
                     const std::vector<Ref>& set, std::vector<workingSet>& working) {
    // The bracket is tested first, and the rest only if it passes, which saves budget on sets that
    // fail anyway.
    auto criteria = pairableUnder(residents, set);
    if (!criteria) return;
    if (!completable(without(potential, set))) return;
    working.push_back({set, std::move(*criteria), false, 0, floaterCount(set, options_.ApplyC7)});
  }

  // The criteria under which pairSet without cost would pair the bracket, spending as it would; nothing
  // when it would not.
  std::optional<CriteriaFunc> pairableUnder(const std::vector<Ref>& residents, const std::vector<Ref>& set) {
    const std::vector<Ref> bracket = concat(residents, set);
    auto pairable = [&](const CriteriaFunc& criteria) {
      spend(ctx_, budget);
      // The kept matching knows the absolute criteria only, so further criteria need a fresh
      // search.
      return criteria ? Pairable(ctx_, bracket, forbidden_, criteria) : matching_.pairable(bracket);
    };
    const CriteriaFunc criteria =
        options_.CriteriaForBracket ? options_.CriteriaForBracket(options_.Criteria, set) : options_.Criteria;
    // The criteria are loosened in steps: those for this bracket, then the general ones, then none
    // beyond the absolute. Without RelaxCriteriaForC3 only the first step is tried.
    if (pairable(criteria)) return criteria;
    if (!options_.RelaxCriteriaForC3) return std::nullopt;
    if (options_.CriteriaForBracket) {
      if (pairable(options_.Criteria)) return options_.Criteria;
      // Empty general criteria already were the loosest step, so trying none again would only
      // spend budget.
      if (!options_.Criteria) return std::nullopt;
    } else if (!options_.Criteria) {
      return std::nullopt;
    }
    // An optional holding an empty function means pairable under the absolute criteria; nullopt
    // means not pairable at all.
    if (pairable(nullptr)) return CriteriaFunc();
    return std::nullopt;
  }

  // As the free `completable`, on the round's matching.
  bool completable(const std::vector<Ref>& participants) {
    // An odd number is refused before any budget is spent.
    if (participants.size() % 2 == 1) return false;
    spend(ctx_, budget);
    return matching_.pairable(participants);
  }

  void applyC6(const std::vector<Ref>& potential, std::vector<workingSet>& working) {
    // -1 means that no set has produced a count yet.
    std::int64_t best = -1;
    std::size_t weighed = 0;
    for (auto& w : working) {
      progress_.c6Weighed(weighed++, working.size());
      try {
        w.c6Count = c6UpfloaterCount(potential, w.set);
      } catch (const NoCompletePairing&) {
        // One more than any count that could be found, so the set loses to those with a real
        // count; if all sets fail, they tie and none is preferred.
        w.c6Count = static_cast<std::int64_t>(potential.size()) + 1;
      }
      if (w.c6Count >= 0 && (best < 0 || w.c6Count < best)) best = w.c6Count;
    }
    // Negative counts had nothing to weigh and pass as well. Counts of 2, 0 and -1 give a best of
    // 0, and the second and third set are kept.
    for (auto& w : working) w.c6 = w.c6Count < 0 || w.c6Count == best;
  }

  // Goes through the same steps of loosening as pairableUnder, but finds the pairs; the two must
  // stay in step, or a set accepted there could fail here.
  Pairing pairSet(const std::vector<Ref>& residents, const std::vector<Ref>& set, const PairCostFunc& cost) {
    const std::vector<Ref> bracket = concat(residents, set);
    const CriteriaFunc criteria =
        options_.CriteriaForBracket ? options_.CriteriaForBracket(options_.Criteria, set) : options_.Criteria;
    auto pair = [&](const CriteriaFunc& c) {
      spend(ctx_, budget);
      return PairBracketMinimizing(
          ctx_, bracket, forbidden_, c, cost, budget,
          [&](std::int64_t done, std::int64_t steps) { progress_.step(done, steps); });
    };
    try {
      return pair(criteria);
    } catch (const NoCompletePairing&) {
      if (!options_.RelaxCriteriaForC3) throw;
    }
    if (options_.CriteriaForBracket) {
      try {
        return pair(options_.Criteria);
      } catch (const NoCompletePairing&) {
        // Empty general criteria have just failed as the loosest step, so the failure is passed
        // on.
        if (!options_.Criteria) throw;
      }
    } else if (!options_.Criteria) {
      throw NoCompletePairing();
    }
    return pair(nullptr);
  }

  // How many upfloaters the next bracket would need if `selected` went up; -1 when it needs none to
  // think about. Throws NoCompletePairing when no number works.
  std::int64_t c6UpfloaterCount(const std::vector<Ref>& potential, const std::vector<Ref>& selected) {
    if (potential.empty()) return -1;
    const std::vector<Ref> following = topScoreGroup(potential);
    std::set<Ref> chosen(selected.begin(), selected.end());
    // If the whole next score group floats up, it has no residents left to weigh.
    if (std::all_of(following.begin(), following.end(), [&](Ref p) { return chosen.contains(p); })) return -1;
    const std::vector<Ref> remaining = without(potential, selected);
    const std::vector<Ref> nextResidents = topScoreGroup(remaining);
    const std::vector<Ref> outside = without(remaining, nextResidents);
    // Counts are tried upwards, so the first that works is the smallest.
    for (std::size_t k = 0; k <= outside.size(); ++k) {
      if ((nextResidents.size() + k) % 2 == 1) continue;
      bool found = false;
      upfloaterSets(ctx_, outside, k, [&](const std::vector<Ref>& set) {
        spend(ctx_, budget);
        // The look ahead uses the absolute criteria alone, unlike tryWorkingSet. Returning true
        // moves on to the next set; a hit returns false and ends the enumeration.
        if (!matching_.pairable(concat(nextResidents, set))) return true;
        found = completable(without(outside, set));
        return !found;
      });
      if (found) return static_cast<std::int64_t>(k);
    }
    throw NoCompletePairing();
  }

  const Context& ctx_;
  const ForbiddenMap& forbidden_;
  const TopDownOptions& options_;
  roundMatching matching_;
  roundProgress progress_;
};

}  // namespace

// Compares by ID and keeps the order of `participants`, which callers need because topScoreGroup
// reads the front. The views point into the removed states' IDs, so these must live through the
// call.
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
  return Pairable(ctx, participants, forbidden, nullptr);
}

void upfloaterSets(const Context& ctx, const std::vector<Ref>& potential, std::size_t k,
                   const std::function<bool(const std::vector<Ref>&)>& visit) {
  // Passing on the result of `sets` lets one false from the visitor stop the remaining profiles
  // too.
  upfloaterSetProfiles(ctx, potential, k, [&](const auto& sets) { return sets(visit); });
}

// Expects the groups in descending score, as BuildScoreGroups returns them. Pairs of finished
// brackets are already in `out` if a later bracket throws.
void PairTopDown(const Context& ctx, const std::vector<ScoreGroup>& scoreGroups,
                 const ForbiddenMap& forbidden, const TopDownOptions& options, Pairing& out) {
  std::vector<Ref> remaining;
  for (const auto& g : scoreGroups)
    remaining.insert(remaining.end(), g.Participants.begin(), g.Participants.end());
  // Built once over all participants, so the matching and the budget carry over between brackets.
  roundPairing round(ctx, forbidden, options, remaining);
  const std::size_t before = out.size();
  while (!remaining.empty()) {
    const std::vector<Ref> residents = topScoreGroup(remaining);
    // The residents are exactly the front of the list, so the rest are the possible upfloaters.
    const std::vector<Ref> potential(remaining.begin() + static_cast<std::ptrdiff_t>(residents.size()),
                                     remaining.end());
    // Pairs that were in `out` before the call are left out of the progress count.
    auto [set, pairs] = round.selectUpfloaterSet(residents, potential, 2 * (out.size() - before));
    // The residents always leave the list, so it shrinks with each bracket and the loop ends.
    remaining = without(remaining, concat(residents, set));
    out.insert(out.end(), pairs.begin(), pairs.end());
  }
}

}  // namespace matchloom::lexswiss
