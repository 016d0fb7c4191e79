/*
 * Pairs one round: early rounds go to the Dutch seeding pairer, later ones to brackets ranked by
 * opposition index. The later path sets aside pre-assigned byes, builds player states, adds
 * virtual points, picks a bye receiver when the count is odd, pairs the score groups, gives
 * colours and numbers the boards. Virtual points must be in place before the bye and the score
 * groups, since both work from the states they change. A failed bracket search leaves as a
 * PairingError naming the system.
 */
#include "pairing/burstein/burstein.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include <fmt/format.h>

#include "pairing/burstein/internal.h"
#include "pairing/swisslib/acceleration.h"
#include "pairing/swisslib/board_order.h"
#include "pairing/swisslib/color.h"
#include "pairing/swisslib/preassigned.h"
#include "pairing_numbers.h"

namespace matchloom::burstein {

using namespace swisslib;

std::unique_ptr<Pairer> New(const Options& opts) { return std::make_unique<Pairer>(opts); }
std::unique_ptr<Pairer> NewFromMap(const matchloom::Options& m) { return New(ParseOptions(m)); }

// Integer division rounds down: 5 rounds give 2 seeding rounds, 9 give 4, and 1 gives none, so a
// one-round event goes straight to the opposition-index path.
std::int64_t SeedingRounds(std::int64_t totalRounds) { return std::min<std::int64_t>(totalRounds / 2, 4); }

bool IsSeedingRound(std::int64_t round, std::int64_t totalRounds) {
  return round <= SeedingRounds(totalRounds);
}

namespace {

[[noreturn]] void wrapAndThrow(const Error& e) { throw Error(fmt::format("burstein: {}", e.Message()), e); }

// Any text but "black" gives nullopt, which allocateBursteinColor takes as White when neither
// player has a colour yet.
std::optional<Color> parseTopSeedColor(const std::optional<std::string>& text) {
  if (text && *text == "black") return ColorBlack;
  return std::nullopt;
}

}  // namespace

std::string formatBakuVP(double v) {
  std::string one = fmt::format("{:.1f}", v);
  // 0.5 reads back the same and stays "0.5", while 0.25 loses a digit at one decimal and is
  // written in full.
  if (std::strtod(one.c_str(), nullptr) == v) return one;
  return fmt::format("{}", v);
}

std::int64_t Pairer::totalRounds(const TournamentState& state) const {
  if (opts_.TotalRounds) return *opts_.TotalRounds;
  // Without a configured total this is an estimate that moves on with the event: round 3 after two
  // recorded rounds gives 3.
  return std::max<std::int64_t>(state.CurrentRound, static_cast<std::int64_t>(state.Rounds.size()) + 1);
}

PairingResult Pairer::Pair(const Context& ctx, const TournamentState& state) {
  ctx.Check();
  try {
    ValidatePreAssignedPAB(state);
  } catch (const Error& e) {
    wrapAndThrow(e);
  }
  if (baku()) {
    // The estimate from totalRounds can change between rounds, and the virtual points are worked
    // out from the total, so Baku insists on a configured one.
    if (!opts_.TotalRounds) throw Error("burstein: Baku acceleration requires total rounds");
    try {
      BakuPremise(state.ScoringConfig);
    } catch (const Error& e) {
      wrapAndThrow(e);
    }
  }
  if (IsSeedingRound(state.CurrentRound, totalRounds(state))) return dutchSeedingPair(ctx, state);
  return postSeedingPair(ctx, state);
}

PairingResult Pairer::postSeedingPair(const Context& ctx, const TournamentState& state) const {
  auto [filtered, preByes] = FilterPreAssignedByes(state);
  std::vector<PlayerState> states = BuildPlayerStates(filtered);
  PairingResult result;
  // Everyone may hold a pre-assigned bye, and then those byes alone are the result; with no byes
  // either there is nobody to pair.
  if (states.empty()) {
    if (preByes.empty()) throw TooFewPlayers();
    result.Byes = preByes;
    validateResult("burstein", state, result);
    return result;
  }
  // A lone player has no opponent and takes the PAB, unless an ineligibility is recorded, which
  // ends in an error.
  if (states.size() == 1) {
    if (states[0].PABIneligible.Any())
      throwPairingError("burstein", PairingNoPABCandidate, ErrNoPABCandidate());
    result.Byes = preByes;
    result.Byes.push_back({states[0].ID, ByePAB});
    validateResult("burstein", state, result);
    return result;
  }

  const std::int64_t total = totalRounds(state);
  std::optional<std::string> bakuNote;
  if (opts_.VirtualPoints) {
    ApplyVirtualPoints(states, state.CurrentRound, opts_.VirtualPoints);
  } else if (baku()) {
    GroupA groupA;
    try {
      groupA = BakuGroupA(state);
    } catch (const Error& e) {
      wrapAndThrow(e);
    }
    const double win = PairingWinPoints(state.ScoringConfig);
    ApplyBakuAcceleration(win, states, state.CurrentRound, static_cast<int>(total), groupA);
    bakuNote =
        fmt::format("Baku acceleration: GA={} players, VP={}", groupA.size(),
                    formatBakuVP(BakuVirtualPoints(win, static_cast<int>(total), state.CurrentRound, true)));
  }

  const OppositionIndices idx = computeOppositionIndices(states, filtered);
  const auto ranks = ColorParityRanks(state, states);
  const ForbiddenSet forbidden = buildForbiddenPairSet(opts_.ForbiddenPairs);

  std::vector<const PlayerState*> active;
  // These pointers lead into states, which must not be resized from here on; pab is one of them,
  // so the filter below can compare addresses.
  for (const auto& s : states) active.push_back(&s);
  const PlayerState* pab = nullptr;
  if (active.size() % 2 == 1) {
    pab = choosePAB(active, idx, forbidden, filtered);
    // With eligible players, it is the others that cannot be paired.
    const bool eligible = std::any_of(active.begin(), active.end(),
                                      [](const PlayerState* p) { return !p->PABIneligible.Any(); });
    if (!pab && eligible) throwPairingError("burstein", PairingImpossible, nullptr);
    if (!pab) throwPairingError("burstein", PairingNoPABCandidate, ErrNoPABCandidate());
  }
  std::vector<PlayerState> copies;
  for (const auto* p : active)
    if (p != pab) copies.push_back(*p);
  std::vector<ScoreGroup> groups = BuildScoreGroups(copies);

  PairList pairs;
  // Both search failures are kept as a cloned cause inside a PairingError; a cancellation is
  // neither type and passes through unchanged.
  try {
    pairs = pairPostSeedingBrackets(ctx, groups, idx, forbidden);
  } catch (const NoPairingPossible& e) {
    PairingError pe(PairingImpossible, {}, e.Clone());
    pe.System = "burstein";
    throw pe;
  } catch (const BracketTooLarge& e) {
    PairingError pe(PairingImpossible, {}, e.Clone());
    pe.System = "burstein";
    throw pe;
  }

  const std::optional<Color> topSeed = parseTopSeedColor(opts_.TopSeedColor);
  std::map<std::string, const PlayerState*, std::less<>> byID;
  for (const auto& c : copies) byID[c.ID] = &c;
  for (const auto& [a, b] : pairs) {
    auto [white, black] = allocateBursteinColor(*a, *b, idx, ranks, topSeed);
    // Board 0 is a placeholder until the sort below settles the order.
    result.Pairings.push_back({0, std::move(white), std::move(black)});
  }
  std::stable_sort(result.Pairings.begin(), result.Pairings.end(),
                   [&](const GamePairing& x, const GamePairing& y) {
                     return BoardBefore(BoardPlayer(*byID.at(x.WhiteID)), BoardPlayer(*byID.at(x.BlackID)),
                                        BoardPlayer(*byID.at(y.WhiteID)), BoardPlayer(*byID.at(y.BlackID)));
                   });
  for (std::size_t i = 0; i < result.Pairings.size(); ++i)
    result.Pairings[i].Board = static_cast<std::int64_t>(i) + 1;

  result.Byes = preByes;
  if (pab) result.Byes.push_back({pab->ID, ByePAB});
  result.Notes.push_back(fmt::format("Post-seeding round {} (opposition index ranking)", state.CurrentRound));
  if (bakuNote) result.Notes.push_back(*bakuNote);
  result.Notes.push_back("Pairings generated by Burstein Swiss system (C.04.4.2)");
  validateResult("burstein", state, result);
  return result;
}

}  // namespace matchloom::burstein
