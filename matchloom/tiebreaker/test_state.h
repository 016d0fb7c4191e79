#pragma once

// Small builders of tournament states for the scoring, tie-breaker and standings tests.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tiebreaker/tiebreaker.h"
#include "tournament.h"

namespace matchloom::testing {

inline PlayerEntry player(std::string id, std::int64_t rating = 0, std::string name = "",
                          std::string team = "") {
  PlayerEntry p;
  p.ID = std::move(id);
  p.Rating = rating;
  p.DisplayName = std::move(name);
  p.TeamID = std::move(team);
  return p;
}

// Players "1" .. "n", rated 2000, 1990, ... so that the list order is also the rating order.
inline std::vector<PlayerEntry> players(int n) {
  std::vector<PlayerEntry> out;
  for (int i = 1; i <= n; ++i)
    out.push_back(player(std::to_string(i), 2010 - 10 * i, "P" + std::to_string(i)));
  return out;
}

inline GameData game(std::string white, std::string black, std::string result, bool forfeit = false) {
  return {std::move(white), std::move(black), std::move(result), forfeit};
}

inline RoundData round(std::int64_t number, std::vector<GameData> games, std::vector<ByeEntry> byes = {}) {
  RoundData r;
  r.Number = number;
  r.Games = std::move(games);
  r.Byes = std::move(byes);
  return r;
}

// A state whose rounds are numbered 1, 2, ... in the given order, with the next round current.
inline TournamentState state(std::vector<PlayerEntry> ps, std::vector<std::vector<GameData>> rounds,
                             std::string system = "dutch") {
  TournamentState s;
  s.Players = std::move(ps);
  for (std::size_t i = 0; i < rounds.size(); ++i)
    s.Rounds.push_back(round(static_cast<std::int64_t>(i) + 1, rounds[i]));
  s.CurrentRound = static_cast<std::int64_t>(s.Rounds.size()) + 1;
  s.PairingConfig.System = std::move(system);
  return s;
}

inline std::vector<PlayerScore> scores(std::vector<std::pair<std::string, double>> list) {
  std::vector<PlayerScore> out;
  for (auto& [id, score] : list) out.push_back({id, score, 0, std::nullopt});
  return out;
}

inline std::map<std::string, double> byPlayer(const std::vector<TieBreakValue>& values) {
  std::map<std::string, double> out;
  for (const auto& v : values) out[v.PlayerID] = v.Value;
  return out;
}

// The values of one registered tie-breaker, by player.
inline std::map<std::string, double> compute(std::string_view id, const TournamentState& s,
                                             const std::vector<PlayerScore>& sc) {
  return byPlayer(tiebreaker::Get(id)->Compute(Context(), s, sc));
}

// Teams "10", "20", "30", "40" of four players each ("10" has players 1-4, "20" players 5-8, ...).
inline TournamentState teams(int rounds, std::string system = "team") {
  TournamentState s;
  for (int i = 1; i <= 16; ++i) {
    s.Players.push_back(player(std::to_string(i), 2000 - i, "", std::to_string((i + 3) / 4 * 10)));
  }
  for (int r = 1; r <= rounds; ++r) s.Rounds.push_back(round(r, {}));
  s.CurrentRound = rounds + 1;
  s.PairingConfig.System = std::move(system);
  s.ScoringConfig.System = "team";
  return s;
}

// A four-board match with the home team White on every board; results as White's.
inline MatchData teamMatch(const std::string& home, const std::string& away, std::vector<std::string> results,
                           bool forfeit = false) {
  MatchData m{home, away, {}, std::nullopt, ""};
  const int h = std::stoi(home) / 10 * 4 - 3, a = std::stoi(away) / 10 * 4 - 3;
  for (std::size_t b = 0; b < 4; ++b) {
    m.Boards.push_back(game(std::to_string(h + static_cast<int>(b)), std::to_string(a + static_cast<int>(b)),
                            results[b], forfeit));
  }
  return m;
}

// The message of the error a tie-breaker raises, or "" when it computes.
inline std::string errorOf(std::string_view id, const TournamentState& s,
                           const std::vector<PlayerScore>& sc) {
  try {
    compute(id, s, sc);
  } catch (const Error& e) {
    return e.Message();
  }
  return "";
}

}  // namespace matchloom::testing
