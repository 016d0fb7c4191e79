/*
 * Checks the quick answers about who can be paired against slow ones worked out by a full blossom
 * matching per question. The reference functions build on each other: matchingOf solves the
 * matching, pairableByMatching and fewestByMatching read it, and foldByMatching asks
 * fewestByMatching again for each compatible opponent it tries. Both tests draw random players
 * from a fixed seed and compare the two sides. One generator runs through all the rounds of a
 * test, so a round can't be replayed without those before it.
 */
#include "pairing/burstein/meetings.h"

#include <gtest/gtest.h>

#include <random>

#include "algorithm/blossom/blossom.h"
#include "pairing/swisslib/simulation_test_support.h"

namespace matchloom::burstein {
namespace {

using swisslib::Color;
using swisslib::ColorBlack;
using swisslib::ColorWhite;
using testing::ps;
using testing::refs;

// The questions answered as their definitions say: a maximum-cardinality weighted matching of the
// compatible pairs, solved afresh for each set.
std::vector<std::int64_t> matchingOf(const Bracket& players, bool weighted) {
  // Nodes are positions in `players`. With weights of 100 minus the cost, the heaviest of several
  // equally large matchings has the lowest cost sum: three pairs costing 0, 0 and 1 weigh 299 and
  // beat costs 0, 1 and 1 at 298.
  std::vector<blossom::BlossomEdge> edges;
  for (std::size_t i = 0; i < players.size(); ++i)
    for (std::size_t j = i + 1; j < players.size(); ++j)
      if (compatible(*players[i], *players[j], std::nullopt))
        edges.push_back({static_cast<std::int64_t>(i), static_cast<std::int64_t>(j),
                         weighted ? 100 - c8Cost(*players[i], *players[j]) : 1});
  return blossom::MaxWeightMatching(edges, true);
}

bool perfect(const std::vector<std::int64_t>& mate, std::size_t n) {
  // A negative mate marks a player left over. A vector shorter than n fails as well, since it says
  // nothing about the remaining players.
  return mate.size() == n && std::none_of(mate.begin(), mate.end(), [](auto m) { return m < 0; });
}

bool pairableByMatching(const Bracket& players) {
  if (players.size() % 2 == 1) return false;
  return players.empty() || perfect(matchingOf(players, false), players.size());
}

std::pair<std::int64_t, bool> fewestByMatching(const Bracket& players) {
  if (players.empty()) return {0, true};
  const auto mate = matchingOf(players, true);
  // The tests compare the whole pair, so the 0 matters even when no complete pairing exists.
  if (!perfect(mate, players.size())) return {0, false};
  std::int64_t sum = 0;
  // Each pair shows up twice in `mate` and is counted from its lower position only: with mates {2,
  // 3, 0, 1} the costs are added at 0 and 1 and skipped at 2 and 3.
  for (std::size_t i = 0; i < players.size(); ++i)
    if (static_cast<std::size_t>(mate[i]) > i) sum += c8Cost(*players[i], *players[mate[i]]);
  return {sum, true};
}

// Pairs the first remaining player with the last opponent that still lets the others reach the
// minimum, then repeats with those others. No players give an empty list, not nullopt.
std::optional<PairList> foldByMatching(const Bracket& players) {
  Bracket remaining = players;
  auto [target, ok] = fewestByMatching(remaining);
  if (!ok) return std::nullopt;
  PairList pairs;
  while (!remaining.empty()) {
    bool taken = false;
    for (std::size_t j = remaining.size() - 1; j >= 1 && !taken; --j) {
      if (!compatible(*remaining[0], *remaining[j], std::nullopt)) continue;
      Bracket rest;
      for (std::size_t k = 1; k < remaining.size(); ++k)
        if (k != j) rest.push_back(remaining[k]);
      auto [c, possible] = fewestByMatching(rest);
      // With a target of 1, an opponent costing 1 is taken only if the rest can be paired at cost
      // 0; if the rest needs 1, the sum is 2 and the next opponent up the list is tried.
      if (!possible || c + c8Cost(*remaining[0], *remaining[j]) != target) continue;
      pairs.emplace_back(remaining[0], remaining[j]);
      remaining = rest;
      target = c;
      taken = true;
    }
    // A reachable target always has a fitting opponent, so this only keeps the outer loop from
    // running forever should the reference functions disagree.
    if (!taken) return std::nullopt;
  }
  return pairs;
}

// Random players: colour histories with and without absolute preferences, some without any, and games
// played between a share of the pairs.
std::vector<PlayerState> randomPlayers(std::mt19937& rng, int n, double metShare) {
  const std::vector<std::vector<Color>> histories = {{},
                                                     {ColorWhite},
                                                     {ColorBlack},
                                                     {ColorWhite, ColorWhite},
                                                     {ColorBlack, ColorBlack},
                                                     {ColorWhite, ColorBlack},
                                                     {ColorBlack, ColorWhite},
                                                     {ColorWhite, ColorBlack, ColorBlack}};
  std::vector<PlayerState> players;
  for (int i = 0; i < n; ++i)
    players.push_back(ps(std::to_string(i + 1), i + 1, 0, histories[rng() % histories.size()]));
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (unit(rng) < metShare) {
        // The meeting is entered for both players, so it is found whichever of the two is asked.
        // Colour histories are left as drawn and need not agree with the number of opponents.
        players[static_cast<std::size_t>(i)].Opponents.push_back(players[static_cast<std::size_t>(j)].ID);
        players[static_cast<std::size_t>(j)].Opponents.push_back(players[static_cast<std::size_t>(i)].ID);
      }
  return players;
}

// Nullopt and an empty list both come out empty here, which is why the caller compares has_value()
// separately.
std::vector<std::pair<std::string, std::string>> idsOf(const std::optional<PairList>& pairs) {
  std::vector<std::pair<std::string, std::string>> out;
  if (pairs)
    for (const auto& [a, b] : *pairs) out.emplace_back(a->ID, b->ID);
  return out;
}

TEST(BursteinMeetings, SameAnswersAsAMatchingSolvedAfresh) {
  std::mt19937 rng(79);
  for (int round = 0; round < 600; ++round) {
    // Gives 2 to 18 players, odd numbers included, so that sets without a complete pairing are
    // covered too.
    const int n = 2 + static_cast<int>(rng() % 17);
    const double metShare = std::vector<double>{0.05, 0.3, 0.6}[rng() % 3];
    const auto players = randomPlayers(rng, n, metShare);
    const Bracket all = refs(players);
    SCOPED_TRACE(::testing::Message() << "round " << round << ", " << n << " players");
    EXPECT_EQ(pairable(all, std::nullopt), pairableByMatching(all));
    EXPECT_EQ(minimumC8(all, std::nullopt), fewestByMatching(all));
    const auto fold = orderedPairs(Context(), all, std::nullopt);
    const auto expected = foldByMatching(all);
    EXPECT_EQ(fold.has_value(), expected.has_value());
    EXPECT_EQ(idsOf(fold), idsOf(expected));
  }
}

TEST(BursteinMeetings, PairabilityWithPlayersAddedOrTakenOut) {
  std::mt19937 rng(7979);
  for (int round = 0; round < 400; ++round) {
    const int n = 3 + static_cast<int>(rng() % 16);
    const auto players = randomPlayers(rng, n, std::vector<double>{0.1, 0.4, 0.7}[rng() % 3]);
    const Bracket all = refs(players);
    // The table covers all the players, because those added later need numbers although they are
    // not in the set.
    const Meetings m(all, std::nullopt);
    // The first players are the ones added; the set is the others.
    const std::size_t extra = 1 + rng() % 2;
    const Bracket set(all.begin() + static_cast<long>(extra), all.end());
    // One object answers all the questions of a round. Adding or removing one or two players
    // covers both parities: a set of 5 can pair after losing one player, but never after losing
    // two.
    const Pairability pairability(m, m.numbers(set));
    SCOPED_TRACE(::testing::Message() << "round " << round << ", " << n << " players");
    for (std::size_t k = 1; k <= extra; ++k) {
      const Bracket added(all.begin(), all.begin() + static_cast<long>(k));
      Bracket with = added;
      with.insert(with.end(), set.begin(), set.end());
      EXPECT_EQ(pairability.withAdded(m.numbers(added)), pairableByMatching(with));
    }
    for (std::size_t i = 0; i < set.size(); ++i) {
      Bracket without = set;
      without.erase(without.begin() + static_cast<long>(i));
      EXPECT_EQ(pairability.withRemoved(m.numbers({set[i]})), pairableByMatching(without)) << "out: " << i;
      if (i + 1 < set.size()) {
        // The first erase moved the next player into position i, so erasing there again takes out
        // set[i + 1]: from {a, b, c, d} with i = 1, b goes first, then c, leaving {a, d}.
        without.erase(without.begin() + static_cast<long>(i));
        EXPECT_EQ(pairability.withRemoved(m.numbers({set[i], set[i + 1]})), pairableByMatching(without))
            << "out: " << i << " and " << i + 1;
      }
    }
  }
}

}  // namespace
}  // namespace matchloom::burstein
