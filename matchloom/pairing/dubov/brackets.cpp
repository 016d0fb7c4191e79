// Score brackets from the top down, each completed with the fewest and best upfloaters.
#include <algorithm>
#include <cmath>
#include <set>

#include "pairing/dubov/completion.h"
#include "pairing/dubov/dubov.h"
#include "pairing/dubov/internal.h"
#include "pairing/swisslib/bracket.h"

namespace matchloom::dubov {

using namespace swisslib;

// Integer division: 9 rounds give 9 / 5 + 2 = 3, and 0 to 4 rounds give 2.
std::int64_t MaxT(std::int64_t totalRounds) { return totalRounds / 5 + 2; }

std::int64_t UpfloatCount(const PlayerState& p) {
  return std::count(p.FloatHistory.begin(), p.FloatHistory.end(), FloatUp);
}

// The result holds each score key once, highest first, and under each key its players by pairing
// number. processBrackets takes the front score as the next bracket, so this order drives the
// top-down pass.
scoreGroups groupPlayers(const Players& players) {
  scoreGroups g;
  for (const auto* p : players) {
    const double key = ScoreGroupKey(p->Score);
    auto [it, fresh] = g.byScore.try_emplace(key);
    if (fresh) g.scores.push_back(key);
    it->second.push_back(p);
  }
  std::sort(g.scores.begin(), g.scores.end(), std::greater<>());
  for (auto& [key, list] : g.byScore) {
    std::stable_sort(list.begin(), list.end(), [](const PlayerState* a, const PlayerState* b) {
      return EffectivePairingNumber(*a) < EffectivePairingNumber(*b);
    });
  }
  return g;
}

Players lowerPlayers(const scoreGroups& groups, double top) {
  Players out;
  for (double s : groups.scores) {
    if (s == top) continue;
    const auto& list = groups.byScore.at(s);
    out.insert(out.end(), list.begin(), list.end());
  }
  return out;
}

// Lists each way to draw count scores from the lower players, without telling apart players on the
// same score. With scores 2, 1, 1 and a count of 2 it yields {1, 2} then {1, 1}. A count of 0
// yields one empty multiset, which lets selectBracket try a bracket without upfloaters.
std::vector<std::vector<double>> scoreMultisets(const Players& lower, std::size_t count) {
  std::map<double, std::size_t> levelCount;
  for (const auto* p : lower) ++levelCount[p->Score];
  const std::vector<std::pair<double, std::size_t>> levels(levelCount.begin(), levelCount.end());
  std::vector<std::vector<double>> found;
  std::vector<double> chosen;
  bool tooMany = false;
  std::function<void(std::size_t)> walk = [&](std::size_t level) {
    if (tooMany) return;
    if (chosen.size() == count) {
      found.push_back(chosen);
      if (static_cast<std::int64_t>(found.size()) > maxCombinations) tooMany = true;
      return;
    }
    if (level == levels.size()) return;
    for (std::size_t take = 0; take <= levels[level].second && chosen.size() + take <= count; ++take) {
      chosen.insert(chosen.end(), take, levels[level].first);
      walk(level + 1);
      chosen.resize(chosen.size() - take);
      if (tooMany) return;
    }
  };
  walk(0);
  if (tooMany) throw BracketTooLarge();
  // The multiset whose lowest upfloater score is highest comes first.
  std::stable_sort(found.begin(), found.end(),
                   [](const std::vector<double>& a, const std::vector<double>& b) {
                     // The levels come from an ordered map, so each multiset is ascending and
                     // index 0 is its lowest score.
                     for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
                       if (a[i] != b[i]) return a[i] > b[i];
                     return false;
                   });
  return found;
}

// Visits the sets in list order: with positions 0, 1, 2 on one score and two wanted, 0-1, 0-2,
// 1-2. Returns true as soon as the visitor does. The visitor gets the working list itself, which
// changes after the call, so it must copy what it keeps.
bool forEachSetWithScores(const Players& lower, const std::vector<double>& multiset,
                          const PlayersVisitor& visit) {
  std::map<double, std::int64_t> need;
  for (double s : multiset) ++need[s];
  // available[i][score]: players at positions i and after with that score.
  std::vector<std::map<double, std::int64_t>> available(lower.size() + 1);
  for (std::size_t i = lower.size(); i-- > 0;) {
    available[i] = available[i + 1];
    if (need.contains(lower[i]->Score)) ++available[i][lower[i]->Score];
  }
  Players chosen;
  std::function<bool(std::size_t)> walk = [&](std::size_t pos) -> bool {
    if (chosen.size() == multiset.size()) return visit(chosen);
    // Gives up this branch as soon as some score needs more players than are left from pos on.
    for (const auto& [score, n] : need) {
      auto it = available[pos].find(score);
      if (n > (it != available[pos].end() ? it->second : 0)) return false;
    }
    for (std::size_t i = pos; i < lower.size(); ++i) {
      auto it = need.find(lower[i]->Score);
      if (it == need.end() || it->second == 0) continue;
      --it->second;
      chosen.push_back(lower[i]);
      const bool stop = walk(i + 1);
      chosen.pop_back();
      ++it->second;
      if (stop) return true;
    }
    return false;
  };
  return walk(0);
}

// An empty set of floaters asks whether all the players can be paired; an odd number of them gives
// false.
bool completable(const Context& ctx, const Players& players, const ForbiddenSet& forbidden) {
  ctx.Check();
  const PairTable table(players, forbidden);
  return CompletionMatcher(ctx, players, table).completableWithout({});
}

candidateQuality qualityFor(const std::vector<proposedPairing>& pairs,
                            const std::map<std::string, bool>& upfloaters, bool lastRound,
                            std::int64_t maxT) {
  candidateQuality q;
  q.upfloaters = static_cast<std::int64_t>(upfloaters.size());
  auto isUp = [&](const PlayerState* p) {
    auto it = upfloaters.find(p->ID);
    return it != upfloaters.end() && it->second;
  };
  for (const auto& pr : pairs) {
    if (isUp(pr.white) || isUp(pr.black))
      q.differences.push_back(std::fabs(pr.white->Score - pr.black->Score));
    // A player without a game prefers Black, so two such players paired together cost exactly one
    // violation.
    if (preference(*pr.white).Color == ColorBlack) ++q.colorViolations;
    if (preference(*pr.black).Color == ColorWhite) ++q.colorViolations;
  }
  std::sort(q.differences.begin(), q.differences.end(), std::greater<>());
  if (lastRound) return q;
  for (const auto& pr : pairs) {
    for (const PlayerState* p : {pr.white, pr.black}) {
      if (!isUp(p)) continue;
      const std::int64_t c = UpfloatCount(*p);
      // With maxT 3, upfloaters with 3 and 4 past upfloats give 2 such players and 7 times in
      // total.
      if (c >= maxT) {
        ++q.maximumUpfloaters;
        q.maximumTimes += c;
      }
      if (!p->FloatHistory.empty() && p->FloatHistory.back() == FloatUp) ++q.previousUpfloaters;
    }
  }
  return q;
}

// Compares one criterion after another, and a later one counts only when those before it tie.
// Differences {1, 1} beat {1.5, 0.5} because 1 < 1.5 at the first entry, though the sums agree.
// Full equality returns false.
bool betterC6ToC10(const candidateQuality& left, const candidateQuality& right) {
  const auto& a = left.differences;
  const auto& b = right.differences;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) return a[i] < b[i];
  if (a.size() != b.size()) return a.size() < b.size();
  if (left.colorViolations != right.colorViolations) return left.colorViolations < right.colorViolations;
  if (left.maximumUpfloaters != right.maximumUpfloaters)
    return left.maximumUpfloaters < right.maximumUpfloaters;
  if (left.maximumTimes != right.maximumTimes) return left.maximumTimes < right.maximumTimes;
  return left.previousUpfloaters < right.previousUpfloaters;
}

// Pairs the residents with each set in turn and keeps the best result whose leftover lower players
// can still be paired among themselves. Returns nothing when no set passes both tests.
std::optional<std::pair<bracketResult, Players>> evaluateUpfloaterSets(const Context& ctx,
                                                                       const std::vector<Players>& sets,
                                                                       const Players& residents,
                                                                       const Players& lower, double score,
                                                                       const matchContext& mc) {
  std::optional<std::pair<bracketResult, Players>> best;
  // The matcher keeps a reference to the table, so this storage is declared before the matcher and
  // outlives it.
  std::optional<PairTable> ownTable;
  const PairTable& table = tableFor(mc, lower, ownTable);
  // Built on the first set whose bracket can be paired.
  std::optional<CompletionMatcher> below;
  for (const auto& set : sets) {
    ctx.Check();
    Bracket bracket;
    bracket.players = residents;
    bracket.players.insert(bracket.players.end(), set.begin(), set.end());
    bracket.originalScore = score;
    std::map<std::string, bool> ups;
    for (const auto* p : set) ups[p->ID] = true;
    auto result = matchBracket(bracket, mc);
    if (!result) continue;
    if (!below) below.emplace(ctx, lower, table);
    if (!below->completableWithout(set)) continue;
    result->quality = qualityFor(result->pairs, ups, mc.lastRound, MaxT(mc.totalRounds));
    // Only a strictly better result replaces the best, so among equals the earliest set wins and
    // the order of sets matters.
    if (!best || betterC6ToC10(result->quality, best->first.quality)) best.emplace(std::move(*result), set);
  }
  return best;
}

// Tries upfloater counts from the smallest, and for each count the multisets from the best down;
// the first with a usable result ends the search. Steps of two keep the bracket even: 3 residents
// try 1, 3, 5 upfloaters, 4 residents try 0, 2, 4.
std::pair<bracketResult, Players> selectBracket(const Context& ctx, const Players& residents,
                                                const Players& lower, double score, const matchContext& mc) {
  for (std::size_t count = residents.size() % 2; count <= lower.size(); count += 2) {
    ctx.Check();
    const auto multisets = scoreMultisets(lower, count);
    std::int64_t visited = 0;
    for (const auto& ms : multisets) {
      std::vector<Players> sets;
      forEachSetWithScores(lower, ms, [&](const Players& set) {
        ctx.Check();
        if (++visited > maxCombinations) throw BracketTooLarge();
        sets.push_back(set);
        return false;
      });
      if (auto best = evaluateUpfloaterSets(ctx, sets, residents, lower, score, mc)) return std::move(*best);
    }
  }
  throw NoPairingPossible();
}

// Pairs are appended bracket by bracket, so after an exception the list may already hold those of
// higher brackets.
void processBrackets(const Context& ctx, const Players& players, const matchContext& mc,
                     std::vector<proposedPairing>& pairs) {
  if (players.size() % 2 == 1) throw NoPairingPossible();
  ctx.Check();
  // One table for all the players is built here and shared by the brackets; the recursive call
  // finds it set and goes on.
  if (!mc.table) {
    matchContext withTable = mc;
    withTable.table = std::make_shared<const PairTable>(players, mc.forbidden);
    processBrackets(ctx, players, withTable, pairs);
    return;
  }
  Players remaining = players;
  while (!remaining.empty()) {
    ctx.Check();
    const scoreGroups groups = groupPlayers(remaining);
    const double top = groups.scores.front();
    const Players& residents = groups.byScore.at(top);
    const Players lower = lowerPlayers(groups, top);
    auto [chosen, ups] = selectBracket(ctx, residents, lower, top, mc);
    pairs.insert(pairs.end(), chosen.pairs.begin(), chosen.pairs.end());
    // Upfloaters leave with the residents, or they would be paired again in their own score group.
    // Residents are never empty, so the loop ends.
    Players gone = residents;
    gone.insert(gone.end(), ups.begin(), ups.end());
    remaining = WithoutIDs(remaining, gone);
  }
}

}  // namespace matchloom::dubov
