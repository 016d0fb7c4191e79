/*
 * Pairs one round by ranking the available players and matching neighbours. Pair sets the
 * pre-assigned byes aside, gathers its lookups in a callData, ranks the candidates and hands them
 * to pairRankedWithNumbers. There an odd field gives up its bye first, then greedyPair runs and,
 * if it meets a dead end, fullSearch; colours are allocated last, board by board. Both passes take
 * the repeat rules from canPair. The ranks are filled in after ranking but before the bye is
 * removed, and feed the full search and the colours.
 */
#include "pairing/keizer/keizer.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include <fmt/format.h>

#include "pairing/keizer/rank_graph.h"
#include "pairing/swisslib/color.h"
#include "pairing_numbers.h"
#include "scoring/keizer/keizer.h"

namespace matchloom::pairing::keizer {

std::unique_ptr<Pairer> New(const Options& opts) { return std::make_unique<Pairer>(opts); }

std::vector<PlayerEntry> assignKeizerPairingNumbers(const std::vector<PlayerEntry>& players) {
  std::vector<PlayerEntry> numbered = AssignPairingNumbers(players);
  std::int64_t highest = 0;
  std::vector<PlayerEntry> late;
  std::vector<std::size_t> lateAt;
  for (std::size_t i = 0; i < players.size(); ++i) {
    highest = std::max(highest, players[i].PairingNumber);
    if (players[i].PairingNumber == 0 && players[i].JoinedRound > 1) {
      late.push_back(players[i]);
      lateAt.push_back(i);
    }
  }
  // If nobody has a number yet, or nobody came late, the ordinary numbering stands.
  if (highest <= 0 || late.empty()) return numbered;
  // Late entrants are numbered among themselves and then shifted past the highest number: with 12
  // as the highest, two of them get 13 and 14. The index loops below rely on AssignPairingNumbers
  // keeping the order of its input.
  const std::vector<PlayerEntry> lateNumbered = AssignPairingNumbers(late);
  for (std::size_t i = 0; i < players.size(); ++i) numbered[i].PairingNumber = players[i].PairingNumber;
  for (std::size_t k = 0; k < late.size(); ++k)
    numbered[lateAt[k]].PairingNumber = highest + lateNumbered[k].PairingNumber;
  return numbered;
}

pairingHistory buildHistory(const std::vector<RoundData>& rounds, bool forfeitCountsAsMet) {
  pairingHistory h;
  for (const auto& round : rounds) {
    for (const auto& g : round.Games) {
      // A one-sided forfeit does not count as a meeting even when forfeitCountsAsMet is set; the
      // flag decides only about double forfeits.
      const bool met = IsDoubleForfeit(g.Result) ? forfeitCountsAsMet : !(g.IsForfeit || IsForfeit(g.Result));
      if (!met) continue;
      // Stored in both directions, so that canPair finds the meeting whichever player it is given
      // first.
      h[g.WhiteID][g.BlackID].insert(round.Number);
      h[g.BlackID][g.WhiteID].insert(round.Number);
    }
  }
  return h;
}

// The options must have been through WithDefaults, because the optionals are dereferenced without
// a check. Two players who have not met pass at once; otherwise the ban on repeats, the minimum
// gap and the period are tested in that order.
bool canPair(const std::string& a, const std::string& b, const Options& opts, const pairingHistory& history,
             std::int64_t round) {
  const auto ia = history.find(a);
  if (ia == history.end()) return true;
  const auto ib = ia->second.find(b);
  if (ib == ia->second.end() || ib->second.empty()) return true;
  if (!*opts.allowRepeatPairings) return false;
  // The set is sorted, so its last element is the latest meeting. With a minimum gap of 3, a
  // meeting in round 5 bars round 7 (7 - 5 = 2) and allows round 8.
  const std::int64_t last = *ib->second.rbegin();
  if (round - last < *opts.minRoundsBetweenRepeats) return false;
  const std::int64_t period = *opts.periodLength;
  if (period <= 0 || !*opts.noRepeatWithinPeriod) return true;
  // Rounds count from 1, so one is subtracted before dividing into periods: with a length of 4,
  // rounds 5 to 8 all give 1 and round 9 gives 2.
  return std::none_of(ib->second.begin(), ib->second.end(),
                      [&](std::int64_t met) { return (met - 1) / period == (round - 1) / period; });
}

namespace {

using idPair = std::pair<std::string, std::string>;

// Lookups for a single Pair call, keyed by player ID. The entries must be in place before
// rankPlayers runs, and the ranks before anything that pairs or allocates colours, since these
// read them with at(), which throws for a missing ID.
struct callData {
  std::map<std::string, PlayerEntry> entries;
  std::map<std::string, std::int64_t> entryOrder;
  std::map<std::string, std::int64_t> pairingNumbers;
  std::map<std::string, std::int64_t> ranks;
  pairingHistory history;
  std::map<std::string, std::vector<swisslib::Color>> colorHistories;
  std::map<std::string, std::int64_t> priorByes;
};

std::vector<std::string> rankPlayers(const Context& ctx, const Options& opts,
                                     std::vector<std::string> candidates, const TournamentState& state,
                                     const callData& d) {
  std::map<std::string, double> scores;
  if (!state.Rounds.empty()) {
    try {
      matchloom::keizer::Scorer scorer(opts.scoringOptions.value_or(ScoringOptions{}));
      for (const auto& s : scorer.Score(ctx, state)) scores[s.PlayerID] = s.Score;
    } catch (const Error&) {
      scores.clear();  // ranked as a first round would be, without a message
    }
  }
  // A player the scorer did not list, or everyone when there are no scores, counts as 0.
  auto scoreOf = [&](const std::string& id) {
    auto it = scores.find(id);
    return it == scores.end() ? 0.0 : it->second;
  };
  const bool byEntry = *opts.initialOrder == "rating-entry";
  // Score and rating both sort downwards. std::sort is not stable, so ties go on to the entry
  // order, or to the name and then the pairing number, to keep the ranking reproducible.
  std::sort(candidates.begin(), candidates.end(), [&](const std::string& a, const std::string& b) {
    const double sa = scoreOf(a), sb = scoreOf(b);
    if (sa != sb) return sa > sb;
    const PlayerEntry& pa = d.entries.at(a);
    const PlayerEntry& pb = d.entries.at(b);
    if (pa.Rating != pb.Rating) return pa.Rating > pb.Rating;
    if (byEntry) return d.entryOrder.at(a) < d.entryOrder.at(b);
    if (pa.DisplayName != pb.DisplayName) return pa.DisplayName < pb.DisplayName;
    return pa.PairingNumber < pb.PairingNumber;
  });
  return candidates;
}

std::string byeNote(const std::string& id, const Options& opts) {
  return id + (*opts.byePolicy == "lowest-without-bye"
                   ? " receives a bye (lowest ranked with the fewest byes)"
                   : " receives a bye (lowest ranked)");
}

// The lowest-ranked player, or under "lowest-without-bye" the lowest-ranked of those with the fewest byes.
std::size_t selectBye(const std::vector<std::string>& ranked, const Options& opts, const callData& d) {
  if (*opts.byePolicy != "lowest-without-bye") return ranked.size() - 1;
  auto byes = [&](const std::string& id) {
    auto it = d.priorByes.find(id);
    return it == d.priorByes.end() ? std::int64_t{0} : it->second;
  };
  std::int64_t fewest = byes(ranked.front());
  for (const auto& id : ranked) fewest = std::min(fewest, byes(id));
  // Scanning from the bottom finds the lowest ranked among equals: with 0, 1, 0, 1 byes from the
  // top down, the third player is chosen.
  for (std::size_t i = ranked.size(); i-- > 0;)
    if (byes(ranked[i]) == fewest) return i;
  return ranked.size() - 1;
}

// Goes down the list once without backtracking, on its own copy because swaps reorder it. Each top
// player takes his neighbour or, failing that, the nearest lower player he may meet. On false,
// pairs and notes are left partly filled and the caller must discard them.
bool greedyPair(std::vector<std::string> w, const Options& opts, const callData& d, std::int64_t round,
                std::vector<idPair>& pairs, std::vector<std::string>& notes) {
  for (std::size_t i = 0; i + 1 < w.size(); i += 2) {
    const std::string& top = w[i];
    if (canPair(top, w[i + 1], opts, d.history, round)) {
      pairs.emplace_back(top, w[i + 1]);
      continue;
    }
    std::size_t j = i + 2;
    while (j < w.size() && !canPair(top, w[j], opts, d.history, round)) ++j;
    if (j == w.size()) return false;
    // Copied because the swap overwrites this slot. The displaced player moves down to place j: if
    // A may not meet B, then A, B, C, D becomes A, C, B, D.
    const std::string former = w[i + 1];
    std::swap(w[j], w[i + 1]);
    notes.push_back("Swapped " + w[i + 1] + " for " + former + " to avoid repeat pairing with " + top);
    pairs.emplace_back(top, w[i + 1]);
  }
  return true;
}

// The players of the list that each one may not meet, by their places in it.
std::vector<std::vector<int>> keptApart(const std::vector<std::string>& list, const Options& opts,
                                        const callData& d, std::int64_t round) {
  // The keys are views into list, which outlives the map. Past opponents who are not in the list,
  // such as the player with the bye, are not found and so impose nothing.
  std::unordered_map<std::string_view, int> at;
  for (std::size_t i = 0; i < list.size(); ++i) at.emplace(list[i], static_cast<int>(i));
  std::vector<std::vector<int>> apart(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto met = d.history.find(list[i]);
    if (met == d.history.end()) continue;
    for (const auto& [opponent, rounds] : met->second) {
      // A game of a player against himself, in a damaged file, keeps nobody apart.
      const auto j = at.find(opponent);
      if (j == at.end() || j->second == static_cast<int>(i)) continue;
      if (!canPair(list[i], opponent, opts, d.history, round)) apart[i].push_back(j->second);
    }
    // The history runs in order of opponent ID, not of place in the list, hence the sort.
    std::sort(apart[i].begin(), apart[i].end());
  }
  return apart;
}

// Matches the whole list at once and gives nothing unless everybody gets a partner. Real ranks are
// passed rather than places, because the bye can leave a gap: if the third of five sits out, the
// ranks are 1, 2, 4, 5.
std::optional<std::vector<idPair>> fullSearch(const std::vector<std::string>& list, const Options& opts,
                                              const callData& d, std::int64_t round) {
  const auto n = static_cast<std::int64_t>(list.size());
  std::vector<std::int64_t> rank;
  rank.reserve(list.size());
  for (const auto& id : list) rank.push_back(d.ranks.at(id));
  const auto mate = matchByRank(std::move(rank), keptApart(list, opts, d, round));
  if (mate.empty()) return std::nullopt;
  if (static_cast<std::int64_t>(mate.size()) < n) return std::nullopt;
  std::vector<idPair> pairs;
  for (std::int64_t i = 0; i < n; ++i) {
    if (mate[i] < 0) return std::nullopt;
    // Each pair shows up from both ends in mate, so only the end with the smaller place records
    // it.
    if (i < mate[i]) pairs.emplace_back(list[i], list[mate[i]]);
  }
  std::stable_sort(pairs.begin(), pairs.end(), [&](const idPair& a, const idPair& b) {
    return std::min(d.ranks.at(a.first), d.ranks.at(a.second)) <
           std::min(d.ranks.at(b.first), d.ranks.at(b.second));
  });
  return pairs;
}

// Expects the higher-ranked player as a. The rank stands in as the TPN, and a player without a
// colour history keeps an empty one.
std::pair<std::string, std::string> allocateColor(const std::string& a, const std::string& b,
                                                  const callData& d, std::int64_t board) {
  auto state = [&](const std::string& id) {
    swisslib::PlayerState p;
    p.ID = id;
    p.PairingNumber = d.pairingNumbers.at(id);
    p.TPN = d.ranks.at(id);
    if (auto it = d.colorHistories.find(id); it != d.colorHistories.end()) p.ColorHistory = it->second;
    return p;
  };
  return swisslib::AllocateColor(state(a), state(b), false, board, std::nullopt, swisslib::AlternateByBoard);
}

PairingResult pairRankedWithNumbers(std::vector<std::string> ranked, const Options& options, callData& d,
                                    std::int64_t round) {
  const Options opts = options.WithDefaults();
  PairingResult result;
  if (ranked.empty()) return result;
  if (ranked.size() == 1) {
    result.Byes.push_back({ranked.front(), ByePAB});
    result.Notes.push_back(ranked.front() + " receives a bye (only player)");
    return result;
  }
  // Ranks start at 1 and are set before the bye is taken out, so the remaining players keep their
  // true ranks.
  for (std::size_t i = 0; i < ranked.size(); ++i) d.ranks[ranked[i]] = static_cast<std::int64_t>(i) + 1;
  if (ranked.size() % 2 == 1) {
    const std::size_t at = selectBye(ranked, opts, d);
    result.Byes.push_back({ranked[at], ByePAB});
    result.Notes.push_back(byeNote(ranked[at], opts));
    ranked.erase(ranked.begin() + static_cast<std::ptrdiff_t>(at));
  }
  std::vector<idPair> pairs;
  std::vector<std::string> notes;
  if (!greedyPair(ranked, opts, d, round, pairs, notes)) {
    // The swaps described here belong to the abandoned pass; its pairs are replaced below.
    notes.clear();
    auto found = fullSearch(ranked, opts, d, round);
    if (!found) {
      PairingError e(PairingImpossible, {},
                     std::make_shared<Error>("no pairing satisfies the repeat restrictions"));
      e.System = "keizer";
      throw e;
    }
    pairs = std::move(*found);
  }
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    auto [a, b] = pairs[i];
    // A greedy swap can leave the lower-ranked player first: if A has to take D, the list becomes
    // A, D, C, B, and C-B must be turned round to B-C.
    if (d.ranks.at(b) < d.ranks.at(a)) std::swap(a, b);
    const auto board = static_cast<std::int64_t>(i) + 1;
    auto [white, black] = allocateColor(a, b, d, board);
    result.Pairings.push_back({board, white, black});
  }
  result.Notes.insert(result.Notes.end(), notes.begin(), notes.end());
  return result;
}

}  // namespace

PairingResult Pairer::Pair(const Context& ctx, const TournamentState& state) {
  ctx.Check();
  const std::vector<ByeEntry> preAssigned = state.PreAssignedByes;
  std::set<std::string> held;
  // Players who already have a bye for this round are neither ranked nor paired.
  for (const auto& b : preAssigned) held.insert(b.PlayerID);
  std::vector<std::string> candidates;
  for (const auto& id : state.ActivePlayerIDs())
    if (!held.contains(id)) candidates.push_back(id);

  PairingResult result;
  if (candidates.size() < 2) {
    if (candidates.size() == 1) {
      result.Byes.push_back({candidates.front(), ByePAB});
      result.Notes.push_back(candidates.front() + " receives a bye (only player)");
    }
  } else {
    callData d;
    const auto numbered = assignKeizerPairingNumbers(state.Players);
    for (std::size_t i = 0; i < numbered.size(); ++i) {
      const auto& p = numbered[i];
      // With try_emplace the first entry wins if an ID occurs twice.
      d.entries.try_emplace(p.ID, p);
      d.entryOrder.try_emplace(p.ID, static_cast<std::int64_t>(i));
      d.pairingNumbers.try_emplace(p.ID, p.PairingNumber);
    }
    const auto ranked = rankPlayers(ctx, opts_, candidates, state, d);
    d.history = buildHistory(state.Rounds, *opts_.forfeitCountsAsMet);
    for (const auto& round : state.Rounds) {
      for (const auto& g : round.Games) {
        // A forfeited game gives neither player a colour, while a bye below adds an explicit
        // ColorNone.
        if (g.IsForfeit) continue;
        d.colorHistories[g.WhiteID].push_back(swisslib::ColorWhite);
        d.colorHistories[g.BlackID].push_back(swisslib::ColorBlack);
      }
      for (const auto& b : round.Byes) {
        d.colorHistories[b.PlayerID].push_back(swisslib::ColorNone);
        // Only pairing-allocated and full-point byes weigh in "lowest-without-bye"; a half-point
        // bye or an absence does not.
        if (b.Type == ByePAB || b.Type == ByeFullPoint) ++d.priorByes[b.PlayerID];
      }
    }
    result = pairRankedWithNumbers(ranked, opts_, d, state.CurrentRound);
  }
  // Must come after the pairing, whose assignment replaces the whole result. Pre-assigned byes go
  // in front of the allocated one.
  result.Byes.insert(result.Byes.begin(), preAssigned.begin(), preAssigned.end());
  try {
    // The complete result is checked, pre-assigned byes included. The exception is caught by
    // reference, so the rethrow carries the system name and the rejected pairing.
    ValidatePairing(state, result);
  } catch (PairingError& e) {
    e.System = "keizer";
    e.Partial = result;
    throw;
  }
  return result;
}

}  // namespace matchloom::pairing::keizer
