/*
 * Decides who belongs to group A, how many extra points a player has in a given round, and writes
 * those points into the players' scores. BakuGroupA selects the players of round 1 and hands them
 * as a filter to groupAOf, which numbers the whole field and draws the line; the resulting ID set
 * then feeds BakuVirtualPoints through ApplyBakuAcceleration or GivesBakuPoints. Points may
 * instead come from an option list, turned into a function of player ID and round. Nothing is kept
 * between calls.
 */
#include "pairing/swisslib/acceleration.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "pairing/swisslib/bracket.h"
#include "pairing/swisslib/points.h"
#include "pairing_numbers.h"

namespace matchloom::swisslib {

void BakuPremise(const ScoringConfig& cfg) {
  const auto& sys = cfg.System;
  // An empty System passes this test and is judged on its points alone.
  if (!sys.empty() && sys != ScoringStandard && sys != ScoringFootball)
    throw Error("Baku acceleration requires standard or football scoring (C.04.7 1.1 is checked on those)");
  const pairingPoints pts = pointsFor(cfg);
  // Win 1, draw 0.5, loss 0 passes; 3-1-0 leaves a difference of 1 and throws. The tolerance
  // absorbs floating-point noise.
  if (!(std::fabs(pts.win - 2 * pts.draw) < 1e-9 && std::fabs(pts.loss) < 1e-9))
    throw Error(
        "scoring does not meet C.04.7 1.1 for Baku acceleration: a win must score two draws and a loss zero");
}

int BakuGASize(int n) {
  // Adding 3 before the integer division rounds up: n = 10 gives 13 / 4 = 3, so 6.
  const int size = 2 * ((n + 3) / 4);
  // The cap matters for n = 1, where the formula gives 2.
  return std::min(size, n);
}

namespace {

GroupA groupAOf(const std::vector<PlayerEntry>& players,
                const std::function<bool(const PlayerEntry&)>& counted) {
  // The whole field is numbered before filtering, so players who are not counted still occupy
  // numbers.
  const std::vector<PlayerEntry> numbered = AssignPairingNumbers(players);
  std::vector<std::int64_t> initial;
  for (const auto& p : numbered)
    if (p.JoinedRound <= 1 && counted(p)) initial.push_back(p.PairingNumber);
  GroupA a;
  if (initial.empty()) return a;
  std::sort(initial.begin(), initial.end());
  const int size = BakuGASize(static_cast<int>(initial.size()));
  if (size <= 0) return a;
  // The size lies between 1 and the list's length here, so the index is valid. With initial
  // numbers 1, 2 and 4 to 10, nine players give size 6 and the sixth number is 7.
  const std::int64_t last = initial[static_cast<std::size_t>(size) - 1];
  // The limit is a number, not a head count: in that example number 3 enters too, and the group
  // has 7 members.
  for (const auto& p : numbered)
    if (p.PairingNumber <= last) a.insert(p.ID);
  return a;
}

std::set<std::string, std::less<>> pairedInRoundOne(const TournamentState& state) {
  std::set<std::string, std::less<>> ids;
  // Once a round is recorded, it alone decides; current activity and pre-assigned byes are no
  // longer consulted.
  if (!state.Rounds.empty()) {
    for (const auto& g : state.Rounds.front().Games) ids.insert({g.WhiteID, g.BlackID});
    for (const auto& b : state.Rounds.front().Byes)
      if (b.Type == ByePAB) ids.insert(b.PlayerID);
    return ids;
  }
  for (const auto& p : state.Players)
    if (state.IsActiveInRound(p.ID, 1)) ids.insert(p.ID);
  for (const auto& b : state.PreAssignedByes)
    if (b.Type != ByePAB) ids.erase(b.PlayerID);
  return ids;
}

bool within(std::int64_t v, std::int64_t first, std::int64_t last) {
  return (first == 0 || v >= first) && (last == 0 || v <= last);
}

}  // namespace

GroupA BakuGroupA(const TournamentState& state) {
  const auto paired = pairedInRoundOne(state);
  return groupAOf(state.Players, [&](const PlayerEntry& p) { return paired.contains(p.ID); });
}

std::tuple<int, int, int> BakuAccelerationRounds(int totalRounds) {
  // Both halvings round up: 9 rounds give 5 accelerated, 3 of them full and 2 half.
  const int accelerated = (totalRounds + 1) / 2;
  const int full = (accelerated + 1) / 2;
  return {accelerated, full, accelerated - full};
}

double BakuVirtualPoints(double winPoints, int totalRounds, std::int64_t round, bool inGroupA) {
  if (!inGroupA) return 0;
  const auto [accelerated, full, half] = BakuAccelerationRounds(totalRounds);
  // Full rounds are tested first because they also satisfy the next test. With 9 rounds and a win
  // worth 1, rounds 1 to 3 give 1, rounds 4 and 5 give 0.5, later ones 0.
  if (round <= full) return winPoints;
  if (round <= accelerated) return winPoints / 2;
  return 0;
}

namespace {

// Whether the player takes part in the pairing of round r: entered, not withdrawn, and no absence declared
// for it. A player left out of a round's pairing takes nothing from its virtual points.
bool pairedIn(const TournamentState& state, const std::string& id, std::int64_t r) {
  if (!state.IsActiveInRound(id, r)) return false;
  const auto declared = [&](const std::vector<ByeEntry>& byes) {
    return std::any_of(byes.begin(), byes.end(),
                       [&](const ByeEntry& b) { return b.PlayerID == id && b.Type != ByePAB; });
  };
  // Absences for the current round are read from the pre-assigned byes, those for other rounds
  // from the round's own record; a round without a record counts as having none.
  if (r == state.CurrentRound) return !declared(state.PreAssignedByes);
  const auto i = static_cast<std::size_t>(r - 1);
  return i >= state.Rounds.size() || !declared(state.Rounds[i].Byes);
}

}  // namespace

bool GivesBakuPoints(const TournamentState& state, int totalRounds, std::int64_t rounds,
                     const VirtualPointsFunc& vp) {
  GroupA groupA;
  try {
    groupA = BakuGroupA(state);
  } catch (const Error&) {
    return false;
  }
  const double win = PairingWinPoints(state.ScoringConfig);
  // An empty vp counts as 0 points, so it matches only where Baku owes nothing in the rounds
  // checked.
  for (const auto& p : state.Players)
    for (std::int64_t r = 1; r <= rounds; ++r)
      if (pairedIn(state, p.ID, r) &&
          (vp ? vp(p.ID, r) : 0) != BakuVirtualPoints(win, totalRounds, r, groupA.contains(p.ID)))
        return false;
  return true;
}

void ApplyVirtualPoints(std::vector<PlayerState>& players, std::int64_t round, const VirtualPointsFunc& vp) {
  // Starting from Score rather than the old PairingScore keeps repeated calls from piling up
  // points. An empty vp would throw here.
  for (auto& p : players) p.PairingScore = ScoreGroupKey(p.Score + vp(p.ID, round));
}

void ApplyBakuAcceleration(double winPoints, std::vector<PlayerState>& players, std::int64_t round,
                           int totalRounds, const GroupA& groupA) {
  ApplyVirtualPoints(players, round, [&](const std::string& id, std::int64_t r) {
    return BakuVirtualPoints(winPoints, totalRounds, r, groupA.contains(id));
  });
}

VirtualPointsFunc ParseVirtualPoints(const OptionMap& m) {
  struct Span {
    double points;
    std::int64_t firstRound, lastRound, firstPlayer, lastPlayer;
  };
  const auto it = m.find("virtualPoints");
  const auto* list = it == m.end() ? nullptr : it->second.get<OptionList>();
  // The result is an empty function, which callers must test for before calling it.
  if (list == nullptr) return {};
  std::vector<Span> spans;
  for (const auto& entry : *list) {
    const auto* fields = entry.get<OptionMap>();
    if (fields == nullptr) continue;
    auto bound = [&](std::string_view key) { return GetInt(*fields, key).value_or(0); };
    spans.push_back({GetFloat64(*fields, "points").value_or(0), bound("firstRound"), bound("lastRound"),
                     bound("firstPlayer"), bound("lastPlayer")});
  }
  if (spans.empty()) return {};
  // The spans are captured by copy because the returned function outlives this call.
  return [spans](const std::string& playerID, std::int64_t round) {
    // The records name start numbers, which are the players' IDs.
    std::int64_t number = 0;
    const auto [end, ec] = std::from_chars(playerID.data(), playerID.data() + playerID.size(), number);
    // The entire ID must be a number; "x" or "12a" gains nothing.
    if (ec != std::errc() || end != playerID.data() + playerID.size()) return 0.0;
    // Where two spans name the player and the round, the last one says it.
    for (auto s = spans.rbegin(); s != spans.rend(); ++s)
      if (within(round, s->firstRound, s->lastRound) && within(number, s->firstPlayer, s->lastPlayer))
        return s->points;
    return 0.0;
  };
}

void AddVirtualPoints(std::vector<PlayerState>& players,
                      const std::function<double(const std::string&)>& vp) {
  // Score itself changes here, so a second call would add the points again.
  for (auto& p : players) p.Score = p.PairingScore = ScoreGroupKey(p.Score + vp(p.ID));
  std::stable_sort(players.begin(), players.end(), [](const PlayerState& a, const PlayerState& b) {
    if (a.Score != b.Score) return a.Score > b.Score;
    return a.InitialRank < b.InitialRank;
  });
  for (std::size_t i = 0; i < players.size(); ++i) players[i].TPN = static_cast<std::int64_t>(i) + 1;
}

}  // namespace matchloom::swisslib
