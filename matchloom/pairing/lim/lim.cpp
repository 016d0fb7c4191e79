/*
 * Pairs one round by working through the score groups from both ends towards the median. Pair sets
 * aside the preassigned byes, picks a PAB receiver when the number of players is odd and runs
 * limRound, which drives roundPairing: each group first serves the floaters sent to it, then pairs
 * its own players and passes the rest on. The median group comes last, and pairs of the two halves
 * are broken up until nobody is left over. If that fails, a matching completes the round or the
 * PAB moves on. Pairs are pointers into the player list of their limRound, which must therefore
 * outlive them.
 */
#include "pairing/lim/lim.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "pairing/lim/internal.h"
#include "pairing/swisslib/board_order.h"
#include "pairing/swisslib/points.h"
#include "pairing/swisslib/preassigned.h"
#include "pairing_numbers.h"

namespace matchloom::lim {

using swisslib::ScoreGroup;

std::unique_ptr<Pairer> New(const Options& opts) { return std::make_unique<Pairer>(opts); }
std::unique_ptr<Pairer> NewFromMap(const matchloom::Options& m) { return New(ParseOptions(m)); }

namespace {

// fullProcedure: a result without games, or with two PABs, cannot be mended by the arbiter: impossible.
void checkResult(const TournamentState& state, const PairingResult& result, bool fullProcedure) {
  try {
    validateResult("lim", state, result, fullProcedure);
  } catch (PairingError& e) {
    const auto pabs = std::count_if(result.Byes.begin(), result.Byes.end(),
                                    [](const ByeEntry& b) { return b.Type == ByePAB; });
    if (fullProcedure && pabs >= 2) {
      e.Kind = PairingImpossible;
      e.Missing.clear();
      e.Partial.reset();
    }
    // Rethrows the exception caught by reference, so the changes made to it above reach the
    // caller.
    throw;
  }
}

// Relies on the groups running from the highest score to the lowest. The result is empty at either
// end, and also when no group has this score, as happens for a median score nobody holds.
Players adjacentScoreGroup(const std::vector<ScoreGroup>& groups, double score, FloatDirection dir) {
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (std::abs(groups[i].Score - score) >= 0.001) continue;
    if (dir == FloatDown)
      return i + 1 < groups.size() ? Players(groups[i + 1].Players.begin(), groups[i + 1].Players.end())
                                   : Players{};
    return i > 0 ? Players(groups[i - 1].Players.begin(), groups[i - 1].Players.end()) : Players{};
  }
  return {};
}

// Replaces the provisional board numbers with the final ones, from 1. Every player in the games
// must be in `states`, or the lookup throws; games that compare equal keep their order.
void sortBoards(std::vector<GamePairing>& games, const std::vector<PlayerState>& states) {
  std::map<std::string, const PlayerState*, std::less<>> byID;
  for (const auto& s : states) byID[s.ID] = &s;
  auto bp = [&](const std::string& id) { return swisslib::BoardPlayer(*byID.at(id)); };
  std::stable_sort(games.begin(), games.end(), [&](const GamePairing& x, const GamePairing& y) {
    return swisslib::BoardBefore(bp(x.WhiteID), bp(x.BlackID), bp(y.WhiteID), bp(y.BlackID));
  });
  for (std::size_t i = 0; i < games.size(); ++i) games[i].Board = static_cast<std::int64_t>(i) + 1;
}

// Only these exact lower-case words count. Anything else, "auto" and "Black" included, gives no
// colour and leaves the default to the allocation.
std::optional<Color> topSeedColorPtr(const std::optional<std::string>& option) {
  if (option == "black") return swisslib::ColorBlack;
  if (option == "white") return swisslib::ColorWhite;
  return std::nullopt;
}

// One round's working data: the groups, the pairs of each half and the floaters on their way.
struct roundPairing {
  // The references point to data owned by the caller, which has to stay alive for the whole run.
  const std::vector<ScoreGroup>& groups;
  const ForbiddenSet& forbidden;
  const CompatTest& test;
  const std::optional<IDSet>& previousFloaters;
  bool isMaxi;
  // Filled as groups send players on; players freed by crack() are not added.
  IDSet floatedIDs;
  Pairs upperPairs, lowerPairs;
  // Floaters waiting for the next group towards the median. Once both halves are done, they hold
  // what goes into the median group.
  std::vector<FloaterEntry> pendingDown, pendingUp;

  FloaterSelector selector(double score, bool downward, std::vector<FloaterEntry> earlier) {
    Players adjacent = adjacentScoreGroup(groups, score, downward ? FloatDown : FloatUp);
    // The neighbouring group and the earlier floaters are moved into the closure because they are
    // locals here. The rest is read through `this`, so the selector must not outlive this object.
    return [this, adjacent = std::move(adjacent), downward,
            earlier = std::move(earlier)](const Players& pairable) {
      return selectFloaterWithEarlier(pairable, adjacent, forbidden, floatedIDs, isMaxi, downward,
                                      previousFloaters, true, earlier, test);
    };
  }

  // One group of the upper (downward) or lower half.
  void pairGroup(const ScoreGroup& group, bool downward) {
    Players players(group.Players.begin(), group.Players.end());
    std::vector<FloaterEntry>& pending = downward ? pendingDown : pendingUp;
    Pairs& out = downward ? upperPairs : lowerPairs;
    std::vector<FloaterEntry> earlier;
    // Floaters from the previous group choose opponents first. Those who find none join the
    // group's remaining players: with five players and two floaters of whom one is paired, four
    // and one make five, so at least one must float on.
    if (!pending.empty()) {
      auto fp = PairFloaters(pending, players, downward, isMaxi, forbidden);
      out.insert(out.end(), fp.pairs.begin(), fp.pairs.end());
      players = fp.targets;
      for (const auto& f : fp.floaters) players.push_back(f.Player);
      earlier = fp.floaters;
      // Emptied before the exchange, so that the list carries on only the players this group fails
      // to pair.
      pending.clear();
    }
    auto ex =
        exchangeMatchWithFloaterSelector(players, downward, test, selector(group.Score, downward, earlier));
    ColourExchange(ex.pairs, forbidden, isMaxi);
    out.insert(out.end(), ex.pairs.begin(), ex.pairs.end());
    for (const auto* f : ex.floaters) {
      floatedIDs.insert(f->ID);
      // The score recorded is that of the group being left, not the player's own: somebody on 3
      // who also floats out of the 2.5 group is entered with 2.5.
      pending.push_back({f, downward ? FloatDown : FloatUp, group.Score});
    }
  }

  // How one try of the median step ended.
  struct medianTry {
    bool accepted = false;     // by the median rule of the Lim system
    std::size_t leftOver = 0;  // players of the median step in no pair
  };

  // The median group with everything that floated into it.
  medianTry pairMedian(const ScoreGroup* median, double medianScore, Pairs& medianPairs) {
    // Works on copies, so that a failed try leaves the pending lists whole for the next one, with
    // the players of a cracked pair added.
    std::vector<FloaterEntry> downs = pendingDown, ups = pendingUp;
    Players players;
    if (median) players.assign(median->Players.begin(), median->Players.end());
    const std::size_t total = downs.size() + ups.size() + players.size();
    medianPairs.clear();
    if (!downs.empty()) {
      auto fp = PairFloaters(downs, players, true, isMaxi, forbidden);
      medianPairs = fp.pairs;
      players = fp.targets;
      downs = fp.floaters;
    }
    // Players floating up choose second, among the median players that those floating down have
    // left free.
    if (!ups.empty()) {
      auto fp = PairFloaters(ups, players, false, isMaxi, forbidden);
      medianPairs.insert(medianPairs.end(), fp.pairs.begin(), fp.pairs.end());
      players = fp.targets;
      ups = fp.floaters;
    }
    // Floaters of both directions without an opponent join the remaining median players, so they
    // can still meet one another.
    for (const auto& f : downs) players.push_back(f.Player);
    for (const auto& f : ups) players.push_back(f.Player);
    auto ex = exchangeMatchWithFloaterSelector(players, true, test, selector(medianScore, true, {}));
    ColourExchange(ex.pairs, forbidden, isMaxi);
    medianPairs.insert(medianPairs.end(), ex.pairs.begin(), ex.pairs.end());
    medianTry out;
    out.leftOver = total - 2 * medianPairs.size();
    // With a median group it is enough that the exchange made a pair or left nobody floating.
    // Without one, everybody who floated in must be paired.
    out.accepted =
        median ? ex.floaters.empty() || !ex.pairs.empty() : ex.floaters.empty() && out.leftOver == 0;
    return out;
  }

  Pairs allPairs(const Pairs& medianPairs) const {
    Pairs all = upperPairs;
    all.insert(all.end(), lowerPairs.begin(), lowerPairs.end());
    all.insert(all.end(), medianPairs.begin(), medianPairs.end());
    return all;
  }

  // Breaks up the most recent pair of a neighbouring half; false when nothing is left to break up.
  bool crack() {
    // The last pair of a half comes from the group nearest the median that made any, because both
    // halves are worked towards it. Its players enter the median step with their own scores.
    auto breakUp = [](Pairs& pairs, std::vector<FloaterEntry>& pending, FloatDirection dir) {
      const PlayerPair last = pairs.back();
      pairs.pop_back();
      pending.push_back({last.first, dir, last.first->Score});
      pending.push_back({last.second, dir, last.second->Score});
    };
    // The lower half gives way only while fewer players float up than down, which keeps the two
    // sides balanced. Starting from none pending, the first crack takes an upper pair and the
    // second a lower one.
    if (pendingUp.size() < pendingDown.size() && !lowerPairs.empty())
      breakUp(lowerPairs, pendingUp, FloatUp);
    else if (!upperPairs.empty())
      breakUp(upperPairs, pendingDown, FloatDown);
    else if (!lowerPairs.empty())
      breakUp(lowerPairs, pendingUp, FloatUp);
    else
      return false;
    return true;
  }
};

// What every pairing attempt of one call shares.
struct callData {
  const Context& ctx;
  const ForbiddenSet& forbidden;
  const CompatTest& test;
  const std::optional<IDSet>& previousFloaters;
  double median;
  bool isMaxi;
};

// One run of the score-group procedure over the players left once the PAB receiver is out.
struct limRound {
  std::vector<PlayerState> players;  // the groups and pairs point into this list
  bool complete = false;
  Pairs pairs;                    // when complete: everybody is paired
  std::optional<Pairs> accepted;  // the first median try the median rule accepted with players left over
  Pairs closest;                  // the median try that left the fewest players over

  limRound(const std::vector<PlayerState>& states, const PlayerState* bye) {
    for (const auto& s : states)
      if (!bye || s.ID != bye->ID) players.push_back(s);
  }
  // A copy would have its own player list while its pairs still pointed into the original's.
  limRound(const limRound&) = delete;

  Players refs() const {
    Players out;
    for (const auto& p : players) out.push_back(&p);
    return out;
  }

  void run(const callData& call) {
    const std::vector<ScoreGroup> groups = swisslib::BuildScoreGroups(players);
    const ScoreGroup* medianGroup = nullptr;
    std::vector<const ScoreGroup*> upper, lower;
    for (const auto& g : groups) {
      // Scores are matched within 0.001. If no group is on the median, the pointer stays null and
      // the median step works with the floaters alone.
      if (std::abs(g.Score - call.median) < 0.001 && !medianGroup)
        medianGroup = &g;
      else if (g.Score > call.median)
        upper.push_back(&g);
      else
        lower.push_back(&g);
    }
    roundPairing rp{groups, call.forbidden, call.test, call.previousFloaters, call.isMaxi, {}, {}, {}, {},
                    {}};
    for (const auto* g : upper) {
      if (call.ctx.Cancelled()) throw Error("lim: context canceled", Canceled());
      rp.pairGroup(*g, true);
    }
    // Runs backwards, from the lowest group up, so that floaters of this half also move towards
    // the median.
    for (auto it = lower.rbegin(); it != lower.rend(); ++it) {
      if (call.ctx.Cancelled()) throw Error("lim: context canceled", Canceled());
      rp.pairGroup(**it, false);
    }
    Pairs medianPairs;
    // One more than can ever be left over, so the first try that falls short is recorded and
    // `closest` is set whenever the run ends incomplete.
    std::size_t fewest = players.size() + 1;
    for (;;) {
      const auto t = rp.pairMedian(medianGroup, call.median, medianPairs);
      if (t.accepted && t.leftOver == 0) {
        complete = true;
        pairs = rp.allPairs(medianPairs);
        return;
      }
      // The median rule accepts a try that pairs somebody even when it leaves players over, which would
      // leave the round without a pairing: such a try is cracked further like a refused one.
      if (t.accepted && !accepted) accepted = rp.allPairs(medianPairs);
      if (t.leftOver < fewest) {
        fewest = t.leftOver;
        closest = rp.allPairs(medianPairs);
      }
      // The loop ends because each crack takes a pair from one of the halves and nothing here puts
      // one back.
      if (!rp.crack()) return;
    }
  }
};

// The pairs of `all` that the Lim procedure did not make: those the maximum matching added to `fromLim`.
std::string matchingNote(const Pairs& all, const Pairs& fromLim) {
  std::set<std::pair<std::string, std::string>> made;
  // Each pair is stored with its IDs in text order, so 5-1 and 1-5 count as the same pair.
  for (const auto& [a, b] : fromLim) made.insert(std::minmax(a->ID, b->ID));
  std::vector<std::string> added;
  for (const auto& [a, b] : all)
    if (!made.contains(std::minmax(a->ID, b->ID))) added.push_back(a->ID + "-" + b->ID);
  return fmt::format("Pairs made by maximum matching, not by the Lim procedure: {}", fmt::join(added, ", "));
}

[[noreturn]] void throwCrackingFailed() {
  PairingError e(PairingImpossible, {},
                 std::make_shared<Error>("no pairing satisfies Lim scoregroup rules (cracking failed)"));
  e.System = "lim";
  throw e;
}

}  // namespace

PairingResult Pairer::Pair(const Context& ctx, const TournamentState& state) {
  ctx.Check();
  try {
    swisslib::ValidatePreAssignedPAB(state);
  } catch (const Error& e) {
    throw Error(fmt::format("lim: {}", e.Message()), e);
  }
  // Named, not a structured binding: the lambdas below capture them (clang 14 cannot).
  const auto filtered = swisslib::FilterPreAssignedByes(state);
  const TournamentState& toPair = filtered.first;
  const std::vector<ByeEntry>& preByes = filtered.second;
  PairingResult result;
  std::vector<ByeEntry> byes;
  std::vector<PlayerState> states = swisslib::BuildPlayerStates(toPair);
  if (states.size() < 2) {
    // A single player takes the PAB if eligible. A result without games is legitimate here, hence
    // the check without the full procedure.
    if (states.size() == 1) {
      if (states[0].PABIneligible.Any())
        throwPairingError("lim", PairingNoPABCandidate, swisslib::ErrNoPABCandidate());
      byes.push_back({states[0].ID, ByePAB});
    }
    result.Byes = preByes;
    result.Byes.insert(result.Byes.end(), byes.begin(), byes.end());
    checkResult(state, result, false);
    return result;
  }
  const ForbiddenSet forbidden = buildForbiddenMap(opts_.ForbiddenPairs);

  // A round number that does not fit the stored rounds falls back to their count: current round 5
  // with three rounds stored gives 3, not 4.
  std::int64_t played = toPair.CurrentRound - 1;
  if (played < 0 || played > static_cast<std::int64_t>(toPair.Rounds.size()))
    played = static_cast<std::int64_t>(toPair.Rounds.size());
  const double median = medianScoreFor(played, swisslib::PairingWinPoints(toPair.ScoringConfig));
  // With a total below 1 no round counts as the last, and no pair is exempt from the colour
  // limits.
  const bool lastRound = opts_.TotalRounds >= 1 && opts_.TotalRounds == toPair.CurrentRound;
  const CompatTest test = [&](const PlayerState& a, const PlayerState& b) {
    return IsCompatibleLastRound(a, b, forbidden, lastRound);
  };
  const std::optional<IDSet> previousFloaters = previousRoundFloaters(toPair);
  const callData call{ctx, forbidden, test, previousFloaters, median, opts_.MaxiTournament.value_or(false)};

  Players everyone;
  for (const auto& s : states) everyone.push_back(&s);
  const bool odd = states.size() % 2 == 1;
  // For an even number the list holds one null, meaning nobody sits out, so the code below serves
  // both cases. It is empty only when the number is odd and nobody may take the PAB.
  const Players receivers = odd ? byeCandidates(everyone) : Players{nullptr};
  if (receivers.empty()) throwPairingError("lim", PairingNoPABCandidate, swisslib::ErrNoPABCandidate());

  const std::optional<Color> topSeed = topSeedColorPtr(opts_.TopSeedColor);
  // Turns pairs into the final result: colours, boards, byes, then the check, which may throw. It
  // appends to the shared result, so it may run only once per call.
  auto finish = [&](const limRound& r, const Pairs& all, const PlayerState* bye) {
    for (std::size_t k = 0; k < all.size(); ++k) {
      const PlayerState& a = *all[k].first;
      // A player on the median counts as above it, within the same tolerance as the groups.
      const bool above = a.PairingScore > median || std::abs(a.PairingScore - median) < 0.001;
      const PlayerState& b = *all[k].second;
      auto [white, black] = AllocateColorWithinLimits(a, b, toPair.CurrentRound, above, topSeed,
                                                      colourLimitsExempt(a, b, lastRound));
      result.Pairings.push_back({static_cast<std::int64_t>(k) + 1, std::move(white), std::move(black)});
    }
    sortBoards(result.Pairings, r.players);
    if (bye) byes.push_back({bye->ID, ByePAB});
    result.Byes = preByes;
    result.Byes.insert(result.Byes.end(), byes.begin(), byes.end());
    checkResult(state, result, true);
    return result;
  };

  limRound first(states, receivers.front());
  first.run(call);
  if (first.complete) return finish(first, first.pairs, receivers.front());
  // Players the groups leave over, even after cracking every pair, are paired with as few of the pairs made
  // undone as possible; failing that, the PAB moves to the next player in line. Notes name what the Lim
  // procedure did not decide itself, for the arbiter to review.
  if (auto mended = completePairing(first.refs(), first.closest, test)) {
    result.Notes.push_back(matchingNote(*mended, first.closest));
    return finish(first, *mended, receivers.front());
  }
  // One test over all the candidates first, so that they are tried in turn only if one of them can
  // solve the round.
  if (odd && byeLeavesPairing(everyone, receivers, test)) {
    for (std::size_t i = 1; i < receivers.size(); ++i) {
      limRound next(states, receivers[i]);
      // Passes over a receiver whose absence still leaves no full pairing, before the score groups
      // are run for him.
      if (!completePairing(next.refs(), {}, test)) continue;
      result.Notes.push_back(
          fmt::format("{} receives PAB (bye) in place of {}: the others could not all be paired with {} out",
                      receivers[i]->ID, receivers.front()->ID, receivers.front()->ID));
      next.run(call);
      if (next.complete) return finish(next, next.pairs, receivers[i]);
      if (auto mended = completePairing(next.refs(), next.closest, test)) {
        result.Notes.push_back(matchingNote(*mended, next.closest));
        return finish(next, *mended, receivers[i]);
      }
      // Drops the note on this receiver, so that it does not appear beside the next one's.
      result.Notes.clear();
    }
  }
  // This pairing leaves players over, and the check in finish reports them. With four players
  // where only 1-3, 2-3 and 3-4 may meet, it holds 1-3, and the error names 2 and 4 as missing.
  if (first.accepted) return finish(first, *first.accepted, receivers.front());
  throwCrackingFailed();
}

}  // namespace matchloom::lim
