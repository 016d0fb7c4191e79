/*
 * Pairs one round: it checks the options, sets pre-assigned byes aside, adds virtual points if
 * asked, passes the score groups to the global matcher and turns its pairs into boards with
 * colours and byes. Real scores are saved before virtual points change them, because the last
 * round's top scorers are judged on real ones. Boards are sorted before colours are given, since
 * the board number is an input to that step. Fields of no players or one player return early, and
 * each returned result first goes through validateResult.
 */
#include "pairing/dutch/dutch.h"

#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>

#include "pairing/swisslib/acceleration.h"
#include "pairing/swisslib/board_order.h"
#include "pairing/swisslib/bracket.h"
#include "pairing/swisslib/color.h"
#include "pairing/swisslib/matching/global_matching.h"
#include "pairing/swisslib/points.h"
#include "pairing/swisslib/preassigned.h"
#include "pairing_numbers.h"

namespace matchloom::dutch {

using namespace swisslib;

std::unique_ptr<Pairer> New(const Options& opts) { return std::make_unique<Pairer>(opts); }
std::unique_ptr<Pairer> NewFromMap(const matchloom::Options& m) { return New(ParseOptions(m)); }

namespace {

// Prefixes the message with the package name and hands the caught error on to the new one.
[[noreturn]] void wrapAndThrow(const Error& e) { throw Error(fmt::format("dutch: {}", e.Message()), e); }

}  // namespace

PairingResult Pairer::Pair(const Context& ctx, const TournamentState& state) {
  ctx.Check();
  if (opts_.totalRoundsInvalid) throw Error("dutch: total rounds must be an integer");
  if (opts_.TotalRounds) {
    if (*opts_.TotalRounds < 1) throw Error("dutch: total rounds must be at least 1");
    if (*opts_.TotalRounds < state.CurrentRound)
      throw Error(fmt::format("dutch: current round {} exceeds total rounds {}", state.CurrentRound,
                              *opts_.TotalRounds));
  }
  // A caller's own virtual points function takes precedence over Baku, and with it the total
  // number of rounds is not required.
  const bool baku = !opts_.VirtualPoints && opts_.Acceleration == "baku";
  if (baku && !opts_.TotalRounds) throw Error("dutch: Baku acceleration requires total rounds");
  try {
    ValidatePreAssignedPAB(state);
  } catch (const Error& e) {
    wrapAndThrow(e);
  }
  auto [filtered, preByes] = FilterPreAssignedByes(state);

  PairingResult result;
  VirtualPointsFunc virtualPoints;
  GroupA groupA;
  const double win = PairingWinPoints(filtered.ScoringConfig);
  const int total = opts_.TotalRounds ? static_cast<int>(*opts_.TotalRounds) : 0;
  if (opts_.VirtualPoints) {
    virtualPoints = opts_.VirtualPoints;
  } else if (baku) {
    try {
      BakuPremise(filtered.ScoringConfig);
      // Group A comes from the full state, so players set aside with a pre-assigned bye are still
      // considered for it.
      groupA = BakuGroupA(state);
    } catch (const Error& e) {
      wrapAndThrow(e);
    }
    // The lambda captures by reference, which is why groupA is declared outside this block: the
    // function is called again after the block has ended.
    virtualPoints = [&](const std::string& id, std::int64_t round) {
      return BakuVirtualPoints(win, total, round, groupA.contains(id));
    };
    result.Notes.push_back(fmt::format("Baku acceleration: GA={} players, VP={:.1f}", groupA.size(),
                                       BakuVirtualPoints(win, total, state.CurrentRound, true)));
  }

  std::vector<PlayerState> states = BuildPlayerStatesWithVirtualPoints(filtered, virtualPoints);
  std::map<std::string, double> realScore;
  for (const auto& s : states) realScore[s.ID] = s.Score;
  if (virtualPoints) {
    AddVirtualPoints(states, [&](const std::string& id) { return virtualPoints(id, state.CurrentRound); });
  }

  if (states.empty()) {
    // With nobody left to pair, pre-assigned byes alone still make a valid round; without them
    // there is nothing to return.
    if (preByes.empty()) throw TooFewPlayers();
    result.Byes = preByes;
    validateResult("dutch", state, result, true);
    return result;
  }
  if (states.size() == 1) {
    // A lone player who already received a bye cannot take another, so this ends in an error and
    // not in a result.
    if (states[0].ByeReceived()) throwPairingError("dutch", PairingNoPABCandidate, ErrNoPABCandidate());
    result.Byes = preByes;
    result.Byes.push_back({states[0].ID, ByePAB});
    result.Notes = {states[0].ID + " receives a bye (only active player)"};
    validateResult("dutch", state, result, true);
    return result;
  }

  std::vector<PlayerState> copies = states;
  std::vector<ScoreGroup> groups = BuildScoreGroups(copies);
  std::map<std::string, PlayerState*, std::less<>> own;
  // These pointers go into `states`, so the vector must not grow or be reordered from here on. The
  // score groups are built from the separate `copies`.
  for (auto& s : states) own[s.ID] = &s;
  CriteriaContext cc;
  cc.Players = own;
  cc.TotalRounds = total;
  cc.CurrentRound = state.CurrentRound;
  // Without a total number of rounds no round counts as the last, and no top scorers are set.
  cc.IsLastRound = opts_.TotalRounds && *opts_.TotalRounds == state.CurrentRound;
  if (cc.IsLastRound) {
    std::set<std::string, std::less<>> top;
    // The threshold is half the points available in the rounds before this one, and must be
    // exceeded: in round 9 with 1 point a win it is 4, so 4.5 qualifies and 4 does not.
    const double threshold = static_cast<double>(state.CurrentRound - 1) * win / 2;
    for (const auto& s : states)
      if (realScore[s.ID] > threshold) top.insert(s.ID);
    cc.TopScorers = std::move(top);
  }
  if (!opts_.ForbiddenPairs.empty()) {
    std::set<PairKey> forbidden;
    for (const auto& [a, b] : opts_.ForbiddenPairs) forbidden.insert(CanonicalPairKey(a, b));
    cc.ForbiddenPairs = std::move(forbidden);
  }
  GlobalPairing global = PairBracketsGlobal(ctx, groups, cc, MatchingCriteria{true, false}, own);
  result.Notes.insert(result.Notes.end(), global.Notes.begin(), global.Notes.end());

  auto& pairs = global.Pairs;
  // The position after this sort becomes the board number below.
  std::stable_sort(pairs.begin(), pairs.end(), [](const ProposedPairing& x, const ProposedPairing& y) {
    return BoardBefore(BoardPlayer(*x.White), BoardPlayer(*x.Black), BoardPlayer(*y.White),
                       BoardPlayer(*y.Black));
  });
  const auto ranks = ColorParityRanks(state, states);
  std::optional<Color> topSeed;
  try {
    // The colour is parsed only at this point, so a field of one player or none returns without
    // looking at it.
    topSeed = parseTopSeedColor(opts_.TopSeedColor);
  } catch (const Error& e) {
    wrapAndThrow(e);
  }
  for (std::size_t b = 0; b < pairs.size(); ++b) {
    // Copies are used because their pairing numbers are replaced by the parity ranks, for colour
    // allocation only; the originals keep theirs.
    PlayerState a = *pairs[b].White, c = *pairs[b].Black;
    a.PairingNumber = ranks.at(a.ID);
    c.PairingNumber = ranks.at(c.ID);
    const auto board = static_cast<std::int64_t>(b) + 1;
    auto [white, black] = AllocateColor(a, c, cc.IsLastRound, board, topSeed, FixedNumberParity);
    result.Pairings.push_back({board, std::move(white), std::move(black)});
  }

  result.Byes = preByes;
  // A PAB only completes a pairing: it goes to the one player an odd field leaves over.
  const std::size_t left = states.size() - 2 * pairs.size();
  // With 7 players, 3 pairs leave one over, who gets the bye; 2 pairs would leave three, and none
  // of them gets one here.
  if (global.Unmatched && states.size() % 2 == 1 && left == 1) {
    if (global.Unmatched->ByeReceived())
      throwPairingError("dutch", PairingNoPABCandidate, ErrNoPABCandidate());
    result.Byes.push_back({global.Unmatched->ID, ByePAB});
    result.Notes.push_back(global.Unmatched->ID + " receives PAB (bye)");
  }
  result.Notes.push_back("Pairings generated by Dutch Swiss system (FIDE C.04.3)");
  validateResult("dutch", state, result, true);
  return result;
}

}  // namespace matchloom::dutch
