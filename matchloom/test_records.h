#pragma once
// Model records for tests, built field by field: designated initialisers warn about the fields left out.
#include <string>
#include <vector>

#include "tournament.h"

namespace matchloom::testing {

inline PlayerEntry entry(std::string id, std::int64_t number = 0, std::string name = "") {
  PlayerEntry p;
  p.ID = std::move(id);
  p.PairingNumber = number;
  p.DisplayName = std::move(name);
  return p;
}
inline RoundData roundOf(std::int64_t number, std::vector<GameData> games = {},
                         std::vector<ByeEntry> byes = {}) {
  RoundData r;
  r.Number = number;
  r.Games = std::move(games);
  r.Byes = std::move(byes);
  return r;
}
inline ScoringConfig scoring(std::string system, matchloom::Options options = {}) {
  ScoringConfig c;
  c.System = std::move(system);
  c.Options = std::move(options);
  return c;
}

// Players "1".."n" with pairing numbers 1..n and falling ratings, round 1 to pair.
inline TournamentState smallTournament(int n, const PairingSystem& system, OptionMap options = {}) {
  TournamentState t;
  for (int i = 1; i <= n; ++i) {
    PlayerEntry p;
    p.ID = std::to_string(i);
    p.PairingNumber = i;
    p.Rating = 2500 - 10 * i;
    t.Players.push_back(p);
  }
  t.CurrentRound = 1;
  t.PairingConfig = {system, options};
  return t;
}

// Appends a played round (results as texts) and moves to the next round.
inline void addRound(TournamentState& t, const std::vector<GameData>& games,
                     const std::vector<ByeEntry>& byes = {}) {
  RoundData r;
  r.Number = static_cast<std::int64_t>(t.Rounds.size()) + 1;
  r.Games = games;
  r.Byes = byes;
  for (auto& g : r.Games)
    if (IsForfeit(g.Result)) g.IsForfeit = true;
  t.Rounds.push_back(r);
  t.CurrentRound = r.Number + 1;
}

}  // namespace matchloom::testing
