/*
 * Computes one round of a round robin directly from the pairing numbers, with no look at earlier
 * rounds. Pair checks the players, lays them out as slots, rotates the slots by the round's index
 * within its cycle and pairs the two ends of the row inwards. An odd count gets a dummy slot whose
 * opponent rests. Games with withdrawn players become notes instead of pairings, so the final
 * validation has to tolerate the players those games leave over.
 */
#include "pairing/roundrobin/roundrobin.h"

#include <algorithm>
#include <optional>
#include <set>

#include <fmt/format.h>

#include "pairing_numbers.h"

namespace matchloom::roundrobin {

std::unique_ptr<Pairer> New(const Options& opts) { return std::make_unique<Pairer>(opts); }
std::unique_ptr<Pairer> NewFromMap(const matchloom::Options& m) { return New(ParseOptions(m)); }

namespace {

// Slot k holds the player whose pairing number is k + 1.
std::vector<std::string> buildRoster(const std::vector<PlayerEntry>& numbered) {
  // A number above the count throws at once. One below 1 is skipped here and a repeated one
  // overwrites its slot; either way some slot stays empty, and the second loop reports it.
  const auto count = static_cast<std::int64_t>(numbered.size());
  std::vector<std::string> roster(numbered.size());
  for (const auto& p : numbered) {
    if (p.PairingNumber > count)
      throw Error(fmt::format("roundrobin: pairing number {} is out of range for {} players", p.PairingNumber,
                              count));
    if (p.PairingNumber >= 1) roster[static_cast<std::size_t>(p.PairingNumber - 1)] = p.ID;
  }
  for (std::size_t k = 0; k < roster.size(); ++k)
    if (roster[k].empty()) throw Error(fmt::format("roundrobin: pairing number {} is missing", k + 1));
  return roster;
}

// The % of C++ keeps the sign of the dividend: -1 % 3 is -1, and adding 3 before the second %
// gives 2, a valid slot.
std::int64_t floorMod(std::int64_t a, std::int64_t m) { return ((a % m) + m) % m; }

// Whether every missing player wins by forfeit against a withdrawn opponent.
bool onlyForfeitWinners(const PairingError& e, const std::set<std::string>& winners) {
  // Also true for an empty list, so the caller tests the error's kind as well.
  return std::all_of(e.Missing.begin(), e.Missing.end(),
                     [&](const std::string& id) { return winners.contains(id); });
}

// The only bye fixed before a round-robin round is the rest its schedule gives.
void refuseByes(const TournamentState& state, const std::optional<std::string>& rest) {
  const auto& byes = state.PreAssignedByes;
  // With an even count rest is unset, so a single recorded bye is enough to be refused.
  if (byes.empty() || (byes.size() == 1 && rest && byes.front().PlayerID == *rest)) return;
  throw Error(fmt::format(
      "roundrobin pairer does not support PreAssignedByes (Berger schedule is fixed); got {} entries",
      byes.size()));
}

}  // namespace

PairingResult Pairer::Pair(const Context& ctx, const TournamentState& state) {
  ctx.Check();
  if (std::any_of(state.Players.begin(), state.Players.end(),
                  [](const PlayerEntry& p) { return p.JoinedRound > 1; }))
    throw Error("roundrobin: late entries are not possible in a round robin (the Berger table is fixed)");
  std::vector<PlayerEntry> numbered;
  try {
    numbered = AssignPairingNumbers(state.Players);
  } catch (const Error& e) {
    // The prefix names the system, and the original error is passed along as the cause.
    throw Error(fmt::format("roundrobin: {}", e.Message()), e);
  }
  PairingResult result;
  // Must come before the range check: with no players n would be 0 and perCycle -1.
  if (numbered.empty()) {
    refuseByes(state, std::nullopt);
    return result;
  }

  std::vector<std::string> roster = buildRoster(numbered);
  const auto players = static_cast<std::int64_t>(roster.size());
  // Rounded up to even: 5 players use the table of 6, and slot 5 is the dummy.
  const std::int64_t n = players + players % 2;
  // The constructor stored WithDefaults(), so the optionals read here hold values.
  const std::int64_t cycles = *opts_.cycles;
  const std::int64_t perCycle = n - 1;
  const std::int64_t totalRounds = cycles * perCycle;
  const std::int64_t roundNum = state.CurrentRound;
  if (roundNum < 1 || roundNum > totalRounds)
    throw Error(fmt::format("round {} is out of range for {}-player {}-cycle round-robin (1-{})", roundNum,
                            players, cycles, totalRounds));
  const std::int64_t cycleIdx = (roundNum - 1) / perCycle;
  std::int64_t roundInCycle = (roundNum - 1) % perCycle;
  // Every cycle but the last ends with its last two rounds swapped: else the colours reversed in the next
  // cycle give a player the same colour three rounds running at the junction.
  if (*opts_.swapLastTwoRounds && cycleIdx < cycles - 1 && perCycle >= 2) {
    // With 4 players indices 1 and 2 change places, so round 2 plays the table's round 3. The
    // perCycle test keeps out two players, whose only index 0 would become -1.
    if (roundInCycle == n - 3)
      roundInCycle = n - 2;
    else if (roundInCycle == n - 2)
      roundInCycle = n - 3;
  }

  std::vector<std::int64_t> positions(static_cast<std::size_t>(n));
  // Each round turns the first n - 1 slots by n / 2 - 1 places while the last slot stays put. For
  // n = 4 and index 1 the row is 2, 0, 1, 3; its ends give players 3 and 4, its middle 1 and 2.
  for (std::int64_t j = 0; j < n - 1; ++j) positions[j] = floorMod(j - roundInCycle * (n / 2 - 1), n - 1);
  positions[n - 1] = n - 1;

  // The dummy has no roster entry, so idOf must not be called with it. With an even count -1
  // matches no position.
  const std::int64_t dummy = players % 2 == 1 ? n - 1 : -1;
  auto idOf = [&](std::int64_t slot) { return roster[static_cast<std::size_t>(slot)]; };
  std::optional<std::string> rest;
  // The rest is found before any game is built, because refuseByes needs it to judge the recorded
  // byes.
  for (std::int64_t l = 0; l < n / 2 && dummy >= 0; ++l)
    if (positions[l] == dummy || positions[n - 1 - l] == dummy)
      rest = idOf(positions[l] == dummy ? positions[n - 1 - l] : positions[l]);
  refuseByes(state, rest);
  auto active = [&](const std::string& id) { return state.IsActiveInRound(id, roundNum); };
  std::set<std::string> forfeitWinners;
  bool omittedInactiveGame = false;
  for (std::int64_t l = 0; l < n / 2; ++l) {
    std::int64_t white = positions[l], black = positions[n - 1 - l];
    // The last slot always sits at the right end, which is Black; swapping in odd table rounds
    // makes its colour alternate.
    if (l == 0 && roundInCycle % 2 == 1) std::swap(white, black);
    if (*opts_.colorBalance && cycleIdx % 2 == 1) std::swap(white, black);
    if (white == dummy || black == dummy) {
      // After refuseByes a non-empty list holds just this rest. It is kept even if the player has
      // withdrawn.
      if (!state.PreAssignedByes.empty()) {
        // The rest already recorded, with the value the arbiter gave it.
        result.Byes.push_back(state.PreAssignedByes.front());
      } else if (active(*rest)) {
        result.Byes.push_back({*rest, ByeZero});
        result.Notes.push_back(
            fmt::format("{} receives a zero-point rest round (round {})", *rest, roundNum));
      } else {
        result.Notes.push_back(fmt::format(
            "round robin: {} is withdrawn; the dummy slot is not recorded as a rest round (round {})", *rest,
            roundNum));
      }
      continue;
    }
    const std::string w = idOf(white), b = idOf(black);
    const bool wActive = active(w), bActive = active(b);
    if (wActive && bActive) {
      // Boards are numbered by the games kept, so an omitted game leaves no gap.
      result.Pairings.push_back({static_cast<std::int64_t>(result.Pairings.size()) + 1, w, b});
    } else if (wActive || bActive) {
      const std::string& winner = wActive ? w : b;
      forfeitWinners.insert(winner);
      omittedInactiveGame = true;
      result.Notes.push_back(fmt::format("round robin: {} wins by forfeit against withdrawn {} (C.05 6.6)",
                                         winner, wActive ? b : w));
    } else {
      omittedInactiveGame = true;
      result.Notes.push_back(fmt::format(
          "round robin: {} and {} are withdrawn; record the game as a double forfeit (C.05 6.6)", w, b));
    }
  }
  // The round within the cycle is the table's, after the swap, and may differ from the order of
  // play.
  result.Notes.push_back(fmt::format("Round-robin round {} (cycle {}, round {} of {})", roundNum,
                                     cycleIdx + 1, roundInCycle + 1, perCycle));
  try {
    ValidatePairing(state, result);
  } catch (PairingError& e) {
    // A forfeit winner is active but has neither game nor bye, so an incomplete pairing is
    // accepted when nobody else is missing.
    if (e.Kind == PairingIncomplete && omittedInactiveGame && onlyForfeitWinners(e, forfeitWinners))
      return result;
    // The error is caught by reference, so the bare throw passes on these additions.
    e.System = "roundrobin";
    e.Partial = result;
    throw;
  }
  return result;
}

}  // namespace matchloom::roundrobin
