/*
 * Compares pabPrematching with pabMatching on hand-made and random odd fields and expects both to
 * lead to the same choice of bracket for the bye. A field builds the players, groups, admissible
 * pairs and weight parameters once, in its constructor, so that quick() and best() work on
 * identical input. Their matchings may differ, so decision() and unmatched() reduce each one to
 * the facts that have to agree.
 */
#include <gtest/gtest.h>

#include <random>

#include "pairing/swisslib/matching/global_run.h"

namespace matchloom::swisslib {
namespace {

// An odd field in score groups, highest first; `met` lists the pairs (by index) that may not meet.
struct field {
  std::vector<PlayerState> storage;
  std::vector<ScoreGroup> groups;
  std::vector<const PlayerState*> players;
  std::vector<int> groupOf;
  detail::pairFlags admissible;
  EdgeWeightParams params;

  field(const std::vector<double>& scores, const std::vector<std::pair<int, int>>& met,
        const std::vector<int>& hadBye = {}) {
    const int n = static_cast<int>(scores.size());
    storage.resize(n);
    for (int i = 0; i < n; ++i) {
      storage[i].ID = std::to_string(i + 1);
      storage[i].TPN = i + 1;
      storage[i].Score = storage[i].PairingScore = scores[i];
    }
    // Set before the groups and parameters are built, as both are worked out from storage.
    for (int i : hadBye) storage[i].PABIneligible.PriorPAB = true;
    groups = BuildScoreGroups(storage);
    for (std::size_t g = 0; g < groups.size(); ++g)
      for (const PlayerState* p : groups[g].Players) {
        players.push_back(p);
        groupOf.push_back(static_cast<int>(g));
      }
    // The met pairs name players by index into scores, the flags by place in players. IDs are
    // index + 1, so the player with ID "3" at place k gives at[2] = k.
    std::vector<int> at(n);
    for (int k = 0; k < n; ++k) at[std::stoi(players[k]->ID) - 1] = k;
    admissible.reset(n);
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j) admissible.set(i, j, true);
    for (auto [a, b] : met) admissible.set(at[a], at[b], false);
    params = ComputeEdgeWeightParams(groups, 2);
  }

  std::vector<std::int64_t> quick() const {
    return pabPrematching(players, admissible, params, {true}, top());
  }
  std::vector<std::int64_t> best() const { return pabMatching(players, admissible, params, {true}, top()); }
  double top() const { return groups[0].Score; }

  // The group of the first player left out and, when that is the top group, whether its players all meet
  // inside it: what the pairing reads of the matching.
  std::pair<int, bool> decision(const std::vector<std::int64_t>& mates) const {
    // With groups {0,0,0,1,1}, mates {1,0,-1,4,3} give {0, true}. A top player matched to place 3
    // would make it {0, false}; below the top group the flag is false whatever the mates are.
    int left = -1;
    bool inside = true;
    for (int i = 0; i < static_cast<int>(players.size()); ++i) {
      if (mates[i] < 0 && left < 0) left = groupOf[i];
      if (groupOf[i] == 0 && mates[i] >= 0 && groupOf[mates[i]] != 0) inside = false;
    }
    return {left, left == 0 && inside};
  }
  // Also checks that each pair is admissible and that the mates point back at each other. An empty
  // matching counts as 0 left out.
  int unmatched(const std::vector<std::int64_t>& mates) const {
    int count = 0;
    for (std::size_t i = 0; i < mates.size(); ++i) {
      if (mates[i] < 0) {
        ++count;
        continue;
      }
      EXPECT_TRUE(admissible(static_cast<int>(i), static_cast<int>(mates[i]))) << i;
      EXPECT_EQ(mates[mates[i]], static_cast<std::int64_t>(i));
    }
    return count;
  }
};

TEST(PabPrematching, LeavesOutTheLowestPlayerOrFallsBackToTheBestMatching) {
  struct Case {
    const char* name;
    std::vector<double> scores;
    std::vector<std::pair<int, int>> met;
    std::vector<int> hadBye;
    // Used directly as a place in mates, so a case must list its scores highest first.
    int leftOut;  // index into scores, or -1: any
  };
  const std::vector<Case> cases = {
      {"plain", {1, 1, 1, 1, 0}, {}, {}, 4},
      {"two left over swap with a pair", {1, 1, 1, 1, 0}, {{2, 3}}, {}, 4},
      {"a bye passes the lowest over", {1, 1, 0, 0, 0}, {}, {4}, 3},
      {"the top group gives the bye, its players meeting the others", {1, 1, 1, 0, 0}, {}, {3, 4}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const field f(c.scores, c.met, c.hadBye);
    const auto mates = f.quick();
    EXPECT_EQ(f.unmatched(mates), 1);
    if (c.leftOut >= 0) {
      EXPECT_LT(mates[static_cast<std::size_t>(c.leftOut)], 0);
    }
    EXPECT_EQ(f.decision(mates), f.decision(f.best()));
  }
  // The lowest cannot be left out with all others paired: the top group gives the bye.
  const field f({1, 1, 0}, {{0, 1}});
  // The whole matchings must be equal here, not just the decision. Players 0 and 1 may not meet,
  // so one of them takes player 2 and the other is left.
  EXPECT_EQ(f.quick(), f.best());
  EXPECT_EQ(f.decision(f.quick()).first, 0);
}

TEST(PabPrematching, DecidesAsTheBestMatchingOnRandomFields) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    // The generator's sequence is fixed by the standard and is read with plain remainders, not
    // library distributions, so a failing seed gives the same field everywhere.
    std::mt19937 rng(seed);
    // Odd sizes from 3 to 29.
    const int n = 2 * static_cast<int>(rng() % 14) + 3;
    const int groups = 1 + static_cast<int>(rng() % 4);
    std::vector<double> scores(n);
    for (double& s : scores) s = 0.5 * static_cast<double>(rng() % groups);
    std::sort(scores.rbegin(), scores.rend());
    std::vector<std::pair<int, int>> met;
    const int density = 1 + static_cast<int>(rng() % 3);  // in tenths: some fields leave no one out cleanly
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j)
        if (static_cast<int>(rng() % 10) < density) met.emplace_back(i, j);
    std::vector<int> hadBye;
    for (int i = 0; i < n; ++i)
      if (rng() % 6 == 0) hadBye.push_back(i);
    const field f(scores, met, hadBye);
    const auto quick = f.quick(), best = f.best();
    // Barred pairs can leave more than one player out, so the counts are compared with each other
    // and not with 1.
    EXPECT_EQ(f.unmatched(quick), f.unmatched(best));
    EXPECT_EQ(f.decision(quick), f.decision(best));
  }
}

}  // namespace
}  // namespace matchloom::swisslib
