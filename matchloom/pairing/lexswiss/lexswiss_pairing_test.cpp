/*
 * Checks the bracket search, the top-down pairing of score groups and the choice of the bye on
 * small fields built in memory. Field owns the participants and hands out pointers to them, so a
 * test can record meetings or change flags between two calls and see the effect. Results are
 * mostly compared as text, which fixes the order of the pairs as well as their members. For
 * brackets of up to ten, bestPairing enumerates the complete pairings and serves as the reference
 * for the real searches.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>

#include <fmt/format.h>

#include "pairing/lexswiss/bracket.h"
#include "pairing/lexswiss/bye.h"
#include "pairing/lexswiss/topdown.h"

namespace matchloom::lexswiss {
namespace {

// Participants that live as long as the fixture; TPN n has ID "n".
class Field {
 public:
  Ref add(std::int64_t tpn, double score = 0) {
    ParticipantState p;
    p.ID = std::to_string(tpn);
    p.TPN = p.PairingNumber = tpn;
    p.Score = score;
    states_.push_back(p);
    return &states_.back();
  }
  // Returns the stored participant itself, so a change made here is seen through pointers that add
  // or refs gave out earlier. A TPN that was not added throws.
  ParticipantState& at(std::int64_t tpn) {
    for (auto& p : states_)
      if (p.TPN == tpn) return p;
    throw std::runtime_error("missing");
  }
  // Records the meeting on both sides, by ID, so the two opponent lists agree.
  void met(std::int64_t a, std::int64_t b) {
    at(a).Opponents.push_back(std::to_string(b));
    at(b).Opponents.push_back(std::to_string(a));
  }
  std::vector<Ref> refs() const {
    std::vector<Ref> out;
    for (const auto& p : states_) out.push_back(&p);
    return out;
  }
  // Groups a copy of the present state: changes made through at or met afterwards do not reach
  // groups already built.
  std::vector<ScoreGroup> groups() const {
    std::vector<ParticipantState> copy(states_.begin(), states_.end());
    keep_.push_back(std::move(copy));
    return BuildScoreGroups(keep_.back());
  }

 private:
  // A deque keeps its elements in place when one is appended, so pointers from earlier add calls
  // stay valid; a vector could move them.
  std::deque<ParticipantState> states_;
  // Score groups refer to participants by pointer, so the copies they were built from are kept as
  // long as the fixture. Mutable because groups is const.
  mutable std::deque<std::vector<ParticipantState>> keep_;
};

// Keeps the order of the pairs and of the two members, so "(1,3)(2,4)" and "(2,4)(1,3)" differ.
std::string str(const Pairing& p) {
  std::string out;
  for (const auto& [a, b] : p) out += "(" + a->ID + "," + b->ID + ")";
  return out;
}

// The identifier lists the first members of the pairs and then the second ones. The three pairings
// of four give 1,2,3,4, then 1,2,4,3, then 1,3,2,4, and each recorded meeting rules out the
// smallest one left.
TEST(LexSwissBracket, SmallestIdentifier) {
  Field f;
  for (int i = 1; i <= 4; ++i) f.add(i);
  EXPECT_EQ(str(PairBracket(Context(), f.refs(), {}, nullptr)), "(1,3)(2,4)");
  f.met(1, 3);
  EXPECT_EQ(str(PairBracket(Context(), f.refs(), {}, nullptr)), "(1,4)(2,3)");
  f.met(1, 4);
  EXPECT_EQ(str(PairBracket(Context(), f.refs(), {}, nullptr)), "(1,2)(3,4)");
}

// A bracket of one gives an empty pairing without an error, while two participants who have met
// have no complete pairing and throw.
TEST(LexSwissBracket, TrivialAndImpossible) {
  Field f;
  f.add(1);
  EXPECT_TRUE(PairBracket(Context(), f.refs(), {}, nullptr).empty());
  f.add(2);
  f.met(1, 2);
  EXPECT_THROW(PairBracket(Context(), f.refs(), {}, nullptr), NoCompletePairing);
}

TEST(LexSwissBracket, ForbiddenEitherOrderAndCriteria) {
  Field f;
  for (int i = 1; i <= 4; ++i) f.add(i);
  // Only the order 3, 1 is entered, yet the pair of 1 and 3 must be refused.
  const ForbiddenMap forbidden = {{"3", "1"}};
  EXPECT_EQ(str(PairBracket(Context(), f.refs(), forbidden, nullptr)), "(1,4)(2,3)");
  // Rejects 2 against 4 in this argument order only, so the expected result also depends on the
  // lower TPN being passed first.
  const CriteriaFunc noTwoFour = [](const ParticipantState& a, const ParticipantState& b) {
    return !(a.ID == "2" && b.ID == "4");
  };
  EXPECT_EQ(str(PairBracket(Context(), f.refs(), {}, noTwoFour)), "(1,4)(2,3)");
  // Of the three entries just the first has two IDs, and it is stored in both orders, hence size
  // 2.
  EXPECT_EQ(buildForbiddenMap({{"1", "2"}, {"3"}, {"4", "5", "6"}}).size(), 2u);
}

TEST(LexSwissBracket, LeastCostThenSmallestIdentifier) {
  Field f;
  for (int i = 1; i <= 4; ++i) f.add(i);
  // The pairing (1,2)(3,4) costs 0 and the other two cost 2 each, so cost must win over the
  // smaller identifier of (1,3)(2,4).
  const PairCostFunc cost = [](const ParticipantState& a, const ParticipantState& b) -> std::int64_t {
    return (a.ID == "1" && b.ID == "2") || (a.ID == "3" && b.ID == "4") ? 0 : 1;
  };
  std::int64_t budget = SearchBudget;
  EXPECT_EQ(str(PairBracketMinimizing(Context(), f.refs(), {}, nullptr, cost, budget)), "(1,2)(3,4)");
  // With equal costs the identifier alone decides, and the result is that of the search without
  // costs.
  const PairCostFunc flat = [](const ParticipantState&, const ParticipantState&) -> std::int64_t {
    return 0;
  };
  EXPECT_EQ(str(PairBracketMinimizing(Context(), f.refs(), {}, nullptr, flat, budget)), "(1,3)(2,4)");
  std::int64_t none = 0;
  EXPECT_THROW(PairBracketMinimizing(Context(), f.refs(), {}, nullptr, flat, none), PairingSearchLimit);
  // A budget of 1 allows one spend; the next one must throw.
  std::int64_t one = 1;
  spend(Context(), one);
  EXPECT_THROW(spend(Context(), one), PairingSearchLimit);
}

// Every complete pairing of a small bracket, to hold the searches to their definition.
struct Exhaustive {
  bool found = false;
  std::int64_t cost = 0;
  // TPNs of the first members in pair order, followed by those of the second members.
  std::vector<std::int64_t> identifier;
  std::string text;
};

// Takes the lowest unused participant as the top and tries each higher unused one as its partner.
// As the top is fixed at each level, a pairing is reached once and not in several orders; ten
// participants without restrictions give 9*7*5*3*1 = 945 pairings.
Exhaustive bestPairing(std::vector<Ref> p, const ForbiddenMap& forbidden, const PairCostFunc& cost) {
  std::sort(p.begin(), p.end(), [](Ref a, Ref b) { return a->TPN < b->TPN; });
  Exhaustive best;
  std::vector<char> used(p.size(), 0);
  Pairing current;
  // A std::function, because the lambda has to call itself.
  std::function<void()> visit = [&] {
    std::size_t top = 0;
    while (top < p.size() && used[top]) ++top;
    // Nobody is left over, so current is complete. An empty field gets here at once and counts as
    // found, with cost 0.
    if (top == p.size()) {
      Exhaustive e{true, 0, {}, str(current)};
      for (const auto& [a, b] : current) {
        e.cost += cost ? cost(*a, *b) : 0;
        e.identifier.push_back(a->TPN);
      }
      // A second pass, since the bottoms may only follow once the tops are all listed: (1,4)(2,3)
      // becomes 1,2,4,3.
      for (const auto& pair : current) e.identifier.push_back(pair[1]->TPN);
      // Lower cost first; at equal cost the vectors compare element by element, which is the order
      // of identifiers.
      if (!best.found || e.cost < best.cost || (e.cost == best.cost && e.identifier < best.identifier))
        best = e;
      return;
    }
    // If no partner fits, the loop ends without a visit and the branch yields no pairing. The
    // marks and current are restored on the way back, so the next branch starts from the same
    // state.
    used[top] = 1;
    for (std::size_t j = top + 1; j < p.size(); ++j) {
      if (used[j] || !canPair(*p[top], *p[j], forbidden, nullptr)) continue;
      used[j] = 1;
      current.push_back({p[top], p[j]});
      visit();
      current.pop_back();
      used[j] = 0;
    }
    used[top] = 0;
  };
  visit();
  return best;
}

// Random brackets of up to ten with earlier meetings and forbidden pairs, under costs shaped like the
// pairers': none, flat, a floater's few dear pairs, and weighted colour clashes.
TEST(LexSwissBracket, SearchesAgreeWithEveryPairing) {
  // A fixed seed makes the sequence of brackets the same in each run, so a failing round can be
  // repeated.
  std::mt19937 random(79);
  const std::vector<std::pair<std::string, PairCostFunc>> costs = {
      {"none", nullptr},
      {"flat", [](const ParticipantState&, const ParticipantState&) -> std::int64_t { return 3; }},
      {"floater",
       [](const ParticipantState& a, const ParticipantState& b) -> std::int64_t {
         // Costs 1 when participant 2 meets someone who floated before, in either argument order,
         // and 0 otherwise.
         return (a.TPN == 2 && b.WasFloater) + (b.TPN == 2 && a.WasFloater);
       }},
      {"clashes",
       [](const ParticipantState& a, const ParticipantState& b) -> std::int64_t {
         // Ratings 3 and 3 give 121 + 11, as 6 is divisible by 3 and 9 leaves 1 when divided by 4.
         // The last term looks at a alone, so swapping the arguments can change the cost.
         return 121 * ((a.Rating + b.Rating) % 3 == 0) + 11 * ((a.Rating * b.Rating) % 4 == 1) + a.WasFloater;
       }},
  };
  for (int round = 0; round < 400; ++round) {
    // Runs through the sizes 2, 4, 6, 8 and 10.
    const int n = 2 * (1 + round % 5);
    Field f;
    for (int i = 1; i <= n; ++i) f.add(i);
    ForbiddenMap forbidden;
    for (int i = 1; i <= n; ++i) {
      f.at(i).WasFloater = random() % 3 == 0;
      f.at(i).Rating = static_cast<std::int64_t>(random() % 7);
      for (int j = i + 1; j <= n; ++j) {
        if (random() % 4 == 0) f.met(i, j);
        // Stored with the higher number first and in that order only, so the searches must test
        // both orders.
        if (random() % 16 == 0) forbidden.insert({std::to_string(j), std::to_string(i)});
      }
    }
    // The same bracket is searched under each cost, so a difference between two traces of a round
    // comes from the cost.
    for (const auto& [name, cost] : costs) {
      SCOPED_TRACE(fmt::format("bracket {}, cost {}", round, name));
      const Exhaustive expected = bestPairing(f.refs(), forbidden, cost);
      EXPECT_EQ(Pairable(Context(), f.refs(), forbidden, nullptr), expected.found);
      // Fresh for each search, so earlier ones cannot use it up.
      std::int64_t budget = SearchBudget;
      // Both outcomes are checked: a returned pairing needs one found by the reference, and the
      // exception needs none found.
      try {
        const Pairing got = cost
                                ? PairBracketMinimizing(Context(), f.refs(), forbidden, nullptr, cost, budget)
                                : PairBracket(Context(), f.refs(), forbidden, nullptr);
        EXPECT_TRUE(expected.found);
        EXPECT_EQ(str(got), expected.text);
      } catch (const NoCompletePairing&) {
        EXPECT_FALSE(expected.found);
      }
    }
  }
}

// The prescribed order of candidates would try every top as a bottom of every top before it: 101,250
// cost computations for 900 participants, past the round's budget.
TEST(LexSwissBracket, LargeFlatBracketWithinTheBudget) {
  Field f;
  for (int i = 1; i <= 900; ++i) f.add(i);
  const PairCostFunc flat = [](const ParticipantState&, const ParticipantState&) -> std::int64_t {
    return 0;
  };
  std::int64_t budget = SearchBudget;
  const Pairing got = PairBracketMinimizing(Context(), f.refs(), {}, nullptr, flat, budget);
  // An assertion that stops the test, because the loop below relies on the 450 pairs: 1 meets 451,
  // and so on up to 450 against 900.
  ASSERT_EQ(got.size(), 450u);
  for (std::size_t k = 0; k < got.size(); ++k) {
    EXPECT_EQ(got[k][0]->TPN, static_cast<std::int64_t>(k) + 1);
    EXPECT_EQ(got[k][1]->TPN, static_cast<std::int64_t>(k) + 451);
  }
}

// The context is cancelled before the call, so the search has to notice it even in a bracket of
// four.
TEST(LexSwissBracket, Cancelled) {
  Field f;
  for (int i = 1; i <= 4; ++i) f.add(i);
  const auto ctx = Context::WithCancel();
  ctx.Cancel();
  EXPECT_THROW(PairBracket(ctx, f.refs(), {}, nullptr), Canceled);
}

// Equal scores form one group, whose upper half meets its lower half in order. No groups at all
// give an empty pairing and no error.
TEST(LexSwissTopDown, FirstRoundIsOneBracket) {
  Field f;
  for (int i = 1; i <= 6; ++i) f.add(i);
  Pairing out;
  PairTopDown(Context(), f.groups(), {}, {}, out);
  EXPECT_EQ(str(out), "(1,4)(2,5)(3,6)");
  Pairing none;
  PairTopDown(Context(), {}, {}, {}, none);
  EXPECT_TRUE(none.empty());
}

TEST(LexSwissTopDown, LowestUpfloaterThatWorks) {
  Field f;
  f.add(1, 2), f.add(2, 2), f.add(3, 2);
  f.add(4, 1), f.add(5, 1), f.add(6, 1), f.add(7, 1);
  f.add(8, 0);
  f.met(1, 4);
  Pairing out;
  PairTopDown(Context(), f.groups(), {}, {}, out);
  // 4 is the lowest TPN below, but any single upfloater works; C6 prefers leaving the rest pairable
  // without further floats, then the lowest TPN: 4 goes up and meets 2 or 3.
  EXPECT_EQ(out.size(), 4u);
  // Only the first bracket is compared. Since 1 has met 4, (1,3)(2,4) is its smallest pairing; the
  // other two pairs hold 5, 6, 7 and 8.
  EXPECT_EQ(str(Pairing(out.begin(), out.begin() + 2)), "(1,3)(2,4)");
}

TEST(LexSwissTopDown, C6BeatsTheTPNOrder) {
  Field f;
  f.add(1, 2), f.add(2, 1), f.add(3, 1), f.add(4, 1), f.add(5, 0), f.add(6, 0);
  // With 2 floated up, 3 and 4 (who met) would need two upfloaters; with 3 floated up, 2 and 4 need none.
  f.met(3, 4);
  Pairing out;
  PairTopDown(Context(), f.groups(), {}, {}, out);
  EXPECT_EQ(str(out), "(1,3)(2,4)(5,6)");
}

// 1 needs an upfloater from 2 and 3. With the option set, 2 is passed over because it floated
// before and 3 goes up; without it the lower TPN, 2, is taken.
TEST(LexSwissTopDown, C7AvoidsRepeatedFloaters) {
  Field f;
  f.add(1, 2), f.add(2, 1), f.add(3, 1), f.add(4, 0);
  f.at(2).WasFloater = true;
  TopDownOptions c7;
  c7.ApplyC7 = true;
  Pairing with, without;
  PairTopDown(Context(), f.groups(), {}, c7, with);
  EXPECT_EQ(str(with), "(1,3)(2,4)");
  PairTopDown(Context(), f.groups(), {}, {}, without);
  EXPECT_EQ(str(without), "(1,2)(3,4)");
}

TEST(LexSwissTopDown, CostPicksTheFinalBracketPairing) {
  Field f;
  for (int i = 1; i <= 4; ++i) f.add(i);
  TopDownOptions opts;
  // The factory receives the members of a bracket and returns the cost for it. Here (1,2)(3,4)
  // costs 0 and (1,3)(2,4) costs 10, so the usual first choice loses.
  opts.CostForBracket = [](const std::vector<Ref>&) -> PairCostFunc {
    return [](const ParticipantState& a, const ParticipantState& b) -> std::int64_t {
      return a.ID == "1" && b.ID == "2" ? 0 : a.ID == "3" && b.ID == "4" ? 0 : 5;
    };
  };
  Pairing out;
  PairTopDown(Context(), f.groups(), {}, opts, out);
  EXPECT_EQ(str(out), "(1,2)(3,4)");
}

TEST(LexSwissTopDown, UnpairableRestIsNeverChosen) {
  Field f;
  f.add(1, 1), f.add(2, 0), f.add(3, 0), f.add(4, 0);
  // 2 and 3 would be left together if 4 floated, but they met: 2 or 3 must float.
  f.met(2, 3);
  Pairing out;
  PairTopDown(Context(), f.groups(), {}, {}, out);
  // 2 goes up as the lower TPN of the two, which leaves 3 and 4, who have not met.
  EXPECT_EQ(str(out), "(1,2)(3,4)");
}

TEST(LexSwissTopDown, FailureKeepsBracketsAbove) {
  Field f;
  f.add(1, 2), f.add(2, 2), f.add(3, 0), f.add(4, 0);
  // After these meetings 1 against 2 is the one pair still allowed, so 3 and 4 cannot be placed
  // however the brackets are formed.
  f.met(3, 4), f.met(1, 3), f.met(1, 4), f.met(2, 3), f.met(2, 4);
  Pairing out;
  EXPECT_THROW(PairTopDown(Context(), f.groups(), {}, {}, out), NoCompletePairing);
}

TEST(LexSwissTopDown, ProfileOrder) {
  Field f;
  f.add(2, 3), f.add(3, 3), f.add(4, 3), f.add(5, 2), f.add(6, 2), f.add(7, 1), f.add(8, 1);
  std::vector<std::string> seen;
  // Returning true asks for the next set, so the callback sees all 21 ways to choose 2 of the 7
  // participants.
  upfloaterSets(Context(), f.refs(), 2, [&](const std::vector<Ref>& set) {
    std::string s;
    for (Ref r : set) s += r->ID;
    seen.push_back(s);
    return true;
  });
  // Profiles (2,0,0), (1,1,0), (0,2,0), (1,0,1), (0,1,1), (0,0,2); sets within a profile in TPN order.
  const std::vector<std::string> expected = {"23", "24", "34", "25", "26", "35", "36", "45", "46", "56", "27",
                                             "28", "37", "38", "47", "48", "57", "58", "67", "68", "78"};
  EXPECT_EQ(seen, expected);
}

// 2 and 3 share the lowest score, and 2 has played more matches, so it comes first. Once 1 and 3
// have met, leaving 2 out would strand them, and the bye passes to 3. In the second field score
// and matches are equal, so the highest TPN decides.
TEST(LexSwissBye, LowestScoreMostMatchesHighestTPN) {
  Field f;
  Ref a = f.add(1, 2);
  Ref b = f.add(2, 1);
  Ref c = f.add(3, 1);
  f.at(2).MatchesPlayed = 2;
  f.at(3).MatchesPlayed = 1;
  EXPECT_EQ(AssignPAB(Context(), f.refs(), {}), b);
  f.met(1, 3);
  EXPECT_EQ(AssignPAB(Context(), f.refs(), {}), c);
  f.at(3).MatchesPlayed = 2;
  Field g;
  g.add(1, 0), g.add(2, 0), g.add(3, 0);
  EXPECT_EQ(AssignPAB(Context(), g.refs(), {})->ID, "3");
  (void)a;
}

// Either flag alone excludes a participant, and with nobody left the result is null. When 3
// becomes eligible again, its absence would leave 1 and 2, who have met, so the call throws
// instead.
TEST(LexSwissBye, NobodyEligibleOrNoCompletableRest) {
  Field f;
  for (int i = 1; i <= 3; ++i) f.add(i);
  f.at(1).PABIneligible.PriorPAB = true;
  f.at(2).PABIneligible.FullPointUnplayed = true;
  f.at(3).PABIneligible.PriorPAB = true;
  EXPECT_EQ(AssignPAB(Context(), f.refs(), {}), nullptr);
  f.at(3).PABIneligible.PriorPAB = false;
  f.met(1, 2);
  EXPECT_THROW(AssignPAB(Context(), f.refs(), {}), NoCompletePairing);
  EXPECT_TRUE(NeedsBye(f.refs()));
}

TEST(LexSwissBye, PreAssignedByesSetAside) {
  TournamentState s;
  for (const char* id : {"1", "2", "3"}) {
    PlayerEntry p;
    p.ID = id;
    s.Players.push_back(p);
  }
  // Without pre-assigned byes the players are all kept and the list is empty.
  auto [same, none] = FilterPreAssignedByes(s);
  EXPECT_EQ(same.Players.size(), 3u);
  EXPECT_TRUE(none.empty());
  s.PreAssignedByes = {{"2", ByeHalf}};
  auto [copy, byes] = FilterPreAssignedByes(s);
  ASSERT_EQ(copy.Players.size(), 2u);
  EXPECT_EQ(copy.Players[1].ID, "3");
  // The returned state no longer lists the bye, while the input keeps it, as the last check shows.
  EXPECT_TRUE(copy.PreAssignedByes.empty());
  ASSERT_EQ(byes.size(), 1u);
  EXPECT_EQ(byes[0].PlayerID, "2");
  EXPECT_EQ(s.PreAssignedByes.size(), 1u);
}

}  // namespace
}  // namespace matchloom::lexswiss
