#pragma once
// Deterministic random tournaments for the Swiss pairers' tests: a seeded generator plays every round that
// a pairer makes, so that whole tournaments can be paired to the end.
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "algorithm/blossom/blossom.h"
#include "pairing/swisslib/color.h"
#include "pairing/swisslib/criteria.h"
#include "pairing/swisslib/player.h"
#include "pairing_numbers.h"
#include "test_records.h"
#include "tournament.h"

namespace matchloom::testing {

struct SimulationSettings {
  int players = 8;
  int rounds = 9;
  std::uint32_t seed = 1;
  double halfByeChance = 0.0;  // chance that a player asks for a half-point bye in a round
};

inline TournamentState newTournament(const SimulationSettings& s, const PairingSystem& system,
                                     OptionMap options) {
  std::mt19937 rng(s.seed);
  std::uniform_int_distribution<int> rating(1200, 2700);
  TournamentState t;
  for (int i = 1; i <= s.players; ++i) {
    PlayerEntry p;
    p.ID = std::to_string(i);
    p.DisplayName = "Player " + p.ID;
    p.Rating = rng() % 5 == 0 ? 0 : rating(rng);
    t.Players.push_back(p);
  }
  t.CurrentRound = 1;
  options["totalRounds"] = s.rounds;
  t.PairingConfig = {system, options};
  t.ScoringConfig.System = "standard";
  return t;
}

// Plays the games of a pairing: the stronger player wins more often; draws are common.
inline RoundData playRound(const TournamentState& t, const PairingResult& r, std::mt19937& rng) {
  std::map<std::string, std::int64_t> rating;
  for (const auto& p : t.Players) rating[p.ID] = p.Rating;
  std::uniform_real_distribution<double> u(0, 1);
  RoundData round;
  round.Number = t.CurrentRound;
  for (const auto& g : r.Pairings) {
    const double diff = static_cast<double>(rating[g.WhiteID] - rating[g.BlackID]);
    const double whiteShare = 1 / (1 + std::pow(10.0, -diff / 400));
    const double x = u(rng);
    GameData game{g.WhiteID, g.BlackID, "", false};
    if (x < 0.03) {
      game.Result = "1-0f";
      game.IsForfeit = true;
    } else if (x < 0.33) {
      game.Result = "0.5-0.5";
    } else {
      game.Result = u(rng) < whiteShare ? "1-0" : "0-1";
    }
    round.Games.push_back(game);
  }
  round.Byes = r.Byes;
  return round;
}

// Pre-assigned half-point byes of the round to pair (none in the last round).
inline std::vector<ByeEntry> drawHalfByes(const TournamentState& t, const SimulationSettings& s,
                                          std::mt19937& rng) {
  std::vector<ByeEntry> byes;
  if (s.halfByeChance <= 0 || t.CurrentRound >= s.rounds) return byes;
  std::uniform_real_distribution<double> u(0, 1);
  for (const auto& id : t.ActivePlayerIDs())
    if (u(rng) < s.halfByeChance) byes.push_back({id, ByeHalf});
  return byes;
}

// How far a tournament got: the rounds paired, and the error that stopped it, if any.
struct PlayOutcome {
  int roundsPaired = 0;
  std::string error;
  TournamentState state;  // as it stood when the error came (or after the last round)
};

// Pairs and plays every round; each result must pass ValidatePairing against the state it was made for.
inline PlayOutcome playTournament(matchloom::Pairer& pairer, const SimulationSettings& s, TournamentState t) {
  std::mt19937 rng(s.seed * 7919u + 13u);
  PlayOutcome out;
  for (int r = 1; r <= s.rounds; ++r) {
    t.PreAssignedByes = drawHalfByes(t, s, rng);
    PairingResult result;
    try {
      result = pairer.Pair(Context(), t);
      ValidatePairing(t, result);
    } catch (const std::exception& e) {
      out.error = e.what();
      out.state = t;
      return out;
    }
    t.Rounds.push_back(playRound(t, result, rng));
    t.PreAssignedByes.clear();
    t.CurrentRound++;
    out.roundsPaired = r;
  }
  out.state = t;
  return out;
}

// Whether any pairing of the state's players exists under the absolute criteria (no repeat, no two absolute
// preferences for one colour, a PAB only for an eligible player): a pairer may give up only when none does.
inline bool pairingExists(const TournamentState& t) {
  std::vector<ByeEntry> pre = t.PreAssignedByes;
  TournamentState rest = t;
  rest.Players.clear();
  for (const auto& p : t.Players) {
    bool held = false;
    for (const auto& b : pre) held |= b.PlayerID == p.ID;
    if (!held) rest.Players.push_back(p);
  }
  rest.PreAssignedByes.clear();
  const auto states = swisslib::BuildPlayerStates(rest);
  auto perfect = [&](std::size_t skip) {
    std::vector<blossom::BlossomEdge> edges;
    std::vector<std::int64_t> index(states.size(), -1);
    std::int64_t n = 0;
    for (std::size_t i = 0; i < states.size(); ++i)
      if (i != skip) index[i] = n++;
    for (std::size_t i = 0; i < states.size(); ++i) {
      for (std::size_t j = i + 1; j < states.size(); ++j) {
        if (i == skip || j == skip || swisslib::HasPlayed(states[i], states[j])) continue;
        const auto a = swisslib::ComputeColorPreference(states[i].ColorHistory);
        const auto b = swisslib::ComputeColorPreference(states[j].ColorHistory);
        if (a.AbsolutePreference && b.AbsolutePreference && a.Color == b.Color) continue;
        edges.push_back({index[i], index[j], 1});
      }
    }
    const auto mate = blossom::MaxWeightMatching(edges, true);
    if (static_cast<std::int64_t>(mate.size()) != n) return n == 0;
    for (auto m : mate)
      if (m < 0) return false;
    return true;
  };
  if (states.size() % 2 == 0) return perfect(states.size());
  for (std::size_t i = 0; i < states.size(); ++i)
    if (!states[i].ByeReceived() && perfect(i)) return true;
  return false;
}

// A player state for bracket-level tests: pairing number, score, colours and opponents.
inline swisslib::PlayerState ps(const std::string& id, std::int64_t tpn, double score = 0,
                                std::vector<swisslib::Color> colors = {},
                                std::vector<std::string> opponents = {}) {
  swisslib::PlayerState p;
  p.ID = id;
  p.TPN = p.PairingNumber = p.InitialRank = tpn;
  p.Score = p.PairingScore = score;
  p.ColorHistory = std::move(colors);
  p.Opponents = std::move(opponents);
  return p;
}

inline std::vector<const swisslib::PlayerState*> refs(const std::vector<swisslib::PlayerState>& players) {
  std::vector<const swisslib::PlayerState*> out;
  for (const auto& p : players) out.push_back(&p);
  return out;
}

inline std::vector<std::string> idsOf(const std::vector<const swisslib::PlayerState*>& players) {
  std::vector<std::string> out;
  for (const auto* p : players) out.push_back(p->ID);
  return out;
}

}  // namespace matchloom::testing
