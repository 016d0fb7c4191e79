#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "context.h"
#include "errors.h"
#include "scoring/standard/standard.h"
#include "text.h"
#include "trf/conversion/state.h"
#include "trf/document.h"
#include "trf/text/fields.h"

namespace matchloom::trf {

namespace {

struct Issues {
  std::vector<ValidationIssue> list;
  void error(std::string field, std::string message) {
    list.push_back({std::move(field), SeverityError, std::move(message)});
  }
  void warning(std::string field, std::string message) {
    list.push_back({std::move(field), SeverityWarning, std::move(message)});
  }
};

void checkStructure(const Document& d, Issues& issues) {
  if (d.Players.empty()) issues.error("001", "no player lines");
  std::unordered_set<std::int64_t> seen;
  for (const auto& p : d.Players) {
    // 0 is the opponent of nobody: a player numbered so is nobody's opponent and no pairing number.
    if (p.StartNumber <= 0) {
      issues.error("001.startNumber", fmt::format("start number {} is not positive", p.StartNumber));
    } else if (!seen.insert(p.StartNumber).second) {
      issues.error("001.startNumber", fmt::format("duplicate start number {}", p.StartNumber));
    }
  }
  auto lines = static_cast<std::int64_t>(d.Players.size());
  if (d.NumPlayers > 0 && d.NumPlayers != lines) {
    issues.warning("062", fmt::format("NumPlayers={} but {} player lines", d.NumPlayers, lines));
  }
  // The reader keeps such lines aside: whatever they hold (a mistyped player line) plays no part.
  for (const auto& line : d.Other) {
    if (line.Code.find_first_not_of(" \t") == std::string::npos) continue;
    issues.warning(line.Code, fmt::format("unknown record code {}: the line is ignored", Quote(line.Code)));
  }
}

void checkTotalRounds(const Document& d, Issues& issues) {
  if (d.EffectiveTotalRounds() == 0) issues.error("XXR/142", "total rounds not set (need XXR or 142)");
  if (d.TotalRoundsRepeated > 0)
    issues.warning("XXR", fmt::format("total rounds given {} times, {} each time: one XXR line is enough",
                                      d.TotalRoundsRepeated + 1, d.TotalRounds));
}

// Other engines refuse the match points of a 250 record in an individual tournament: its virtual points
// are game points.
void checkAccelerationMatchPoints(const Document& d, Issues& issues) {
  if (!d.Teams.empty() || !d.NewTeams.empty() || pairingSystemOf(d) == PairingTeam) return;
  const auto matchPoints = [](const AccelerationRecord& r) {
    return r.Raw.empty() ? r.MatchPoints != 0 : !trimmedCols(r.Raw, 1, 4).empty();
  };
  if (std::any_of(d.Accelerations26.begin(), d.Accelerations26.end(), matchPoints))
    issues.warning(
        "250",
        "match points (columns 5-8) in a 250 record of an individual tournament: other engines "
        "refuse the file; leave them blank, the virtual points are the game points (columns 10-13)");
}

// What pairing says of the 250 records: left aside beside Baku's acceleration, the last one taken where two
// name the same player and round.
void checkAccelerations(const Document& d, Issues& issues) {
  if (d.Accelerations26.empty()) return;
  checkAccelerationMatchPoints(d, issues);
  if (!d.Acceleration.empty() || bakuCodedType(d.CodedTournamentType)) {
    issues.warning("250", std::string(bakuBeside250));
    return;
  }
  for (auto& overlap : d.AccelerationOverlaps()) issues.warning("250", std::move(overlap));
}

// A full-point bye announced for a round in which the player has a game: one of the two is wrong.
void checkAbsences(const Document& d, Issues& issues) {
  std::unordered_map<std::int64_t, const PlayerLine*> byNumber;
  for (const auto& p : d.Players) byNumber[p.StartNumber] = &p;
  for (const auto& a : d.Absences) {
    if (a.Type != "F" || a.Round < 1) continue;
    const auto r = static_cast<std::size_t>(a.Round - 1);
    for (auto player : a.Players) {
      const auto it = byNumber.find(player);
      if (it == byNumber.end() || r >= it->second->Rounds.size() || it->second->Rounds[r].Opponent == 0)
        continue;
      issues.warning("240", fmt::format("player {} holds a full-point bye (240 F) in round {} and has a game "
                                        "in that round against {}",
                                        player, a.Round, it->second->Rounds[r].Opponent));
    }
  }
}

// The Swiss systems refuse to pair past the total rounds.
void checkRoundsPlayed(const Document& d, Issues& issues) {
  const std::int64_t total = d.EffectiveTotalRounds();
  std::size_t played = 0;
  for (const auto& p : d.Players) played = std::max(played, p.Rounds.size());
  if (total > 0 && static_cast<std::size_t>(total) < played)
    issues.error("XXR/142", fmt::format("total rounds {} is below the {} rounds played", total, played));
}

// A round-robin player who lost his last games by forfeit may have withdrawn: the round-robin standings
// annul his results only when the file says so. One forfeit is a missed game; two running are named.
void checkRoundRobinWithdrawals(const Document& d, Issues& issues) {
  // Written by hand, the type may be "Round robin": the standings are asked for a round robin all the same.
  if (pairingSystemOf(d) != PairingRoundRobin &&
      ToLower(d.TournamentType).find("round robin") == std::string::npos)
    return;
  std::size_t played = 0;
  for (const auto& p : d.Players) played = std::max(played, p.Rounds.size());
  for (const auto& p : d.Players) {
    const std::string id = std::to_string(p.StartNumber);
    const bool declared =
        std::any_of(d.MatchloomDirectives.begin(), d.MatchloomDirectives.end(), [&](const Directive& dir) {
          const auto player = dir.Params.find("player");
          return dir.Verb == "withdrawn" && player != dir.Params.end() && player->second == id;
        });
    if (declared || p.Rounds.size() < played) continue;
    std::size_t first = played;
    while (first > 0 && p.Rounds[first - 1].Result == ForfeitLoss && p.Rounds[first - 1].Opponent != 0)
      --first;
    if (first == 0 || played - first < 2) continue;
    issues.warning(fmt::format("player.{}.withdrawn", p.StartNumber),
                   fmt::format("player {} lost every game from round {} on by forfeit: if he withdrew, the "
                               "round-robin standings annul his results only with the line \"### "
                               "matchloom:withdrawn player={} after-round={}\"",
                               p.StartNumber, first + 1, p.StartNumber, first));
  }
}

// Without a colour for the top seed, pair and check give it White; one they cannot read, they refuse.
void checkInitialColor(const Document& d, Issues& issues) {
  const auto color = d.EffectiveInitialColor();
  if (color.empty()) {
    issues.warning("XXC/152", std::string(missingInitialColor));
    return;
  }
  try {
    normalizeInitialColor(color);
  } catch (const Error& e) {
    issues.error("XXC/152", e.Message());
  }
}

// A player's points as the engine's standings count them: his line with the cells of his opponents that
// answer it (a double forfeit or a game both lost counts for both sides), through the conversion and the
// standard scorer under the 162 values. None when the engine refuses the line (its own opponent, named
// already); where two cells contradict each other (named too) each player is taken at his own.
std::optional<double> scoredPoints(const Document& d, const PlayerLine& p,
                                   const std::unordered_map<std::int64_t, const PlayerLine*>& byNumber,
                                   std::size_t rounds) {
  Document alone;
  alone.TournamentType = d.TournamentType;
  alone.CodedTournamentType = d.CodedTournamentType;
  alone.ScoringSystem = d.ScoringSystem;
  alone.Players.push_back(p);
  // A short line is absent from the rounds after it, as in the standings.
  alone.Players[0].Rounds.resize(rounds);
  std::unordered_map<std::int64_t, std::size_t> opponents;
  for (std::size_t r = 0; r < p.Rounds.size(); ++r) {
    const auto& cell = p.Rounds[r];
    const auto it = byNumber.find(cell.Opponent);
    if (cell.Opponent == 0 || cell.Opponent == p.StartNumber || it == byNumber.end() ||
        r >= it->second->Rounds.size())
      continue;
    const auto& theirs = it->second->Rounds[r];
    if (theirs.Opponent != p.StartNumber || !areResultsConsistent(cell.Result, theirs.Result)) continue;
    const auto [at, fresh] = opponents.try_emplace(cell.Opponent, alone.Players.size());
    if (fresh) {
      PlayerLine opponent;
      opponent.StartNumber = cell.Opponent;
      opponent.Rounds.resize(rounds);
      alone.Players.push_back(std::move(opponent));
    }
    alone.Players[at->second].Rounds[r] = theirs;
  }
  try {
    const auto state = alone.ToTournamentState();
    const std::string id = std::to_string(p.StartNumber);
    for (const auto& s : standard::NewFromMap(state.ScoringConfig.Options)->Score(Context(), state))
      if (s.PlayerID == id) return s.Score;
  } catch (const Error&) {
  }
  return std::nullopt;
}

// The points column of a Swiss or round-robin player against what the engine makes of his results. Not
// checked when the column is left at 0 throughout; a Keizer, double-Swiss or team file counts otherwise.
void checkPoints(const Document& d, Issues& issues) {
  const PairingSystem system = pairingSystemOf(d);
  if (system == PairingKeizer || system == PairingDoubleSwiss || system == PairingTeam) return;
  if (std::all_of(d.Players.begin(), d.Players.end(), [](const PlayerLine& p) { return p.Points == 0; }))
    return;
  std::unordered_map<std::int64_t, const PlayerLine*> byNumber;  // the last line of each start number
  std::size_t rounds = 0;
  for (const auto& p : d.Players) {
    byNumber[p.StartNumber] = &p;
    rounds = std::max(rounds, p.Rounds.size());
  }
  for (const auto& p : d.Players) {
    const auto points = scoredPoints(d, p, byNumber, rounds);
    if (points && std::abs(*points - p.Points) > 1e-6) {
      issues.warning(
          fmt::format("player.{}.points", p.StartNumber),
          fmt::format("player {} has {} points but his results give {}", p.StartNumber, p.Points, *points));
    }
  }
}

void checkPairings(const Document& d, Issues& issues) {
  std::unordered_map<std::int64_t, const PlayerLine*> byNumber;  // the last line of each start number
  for (const auto& p : d.Players) byNumber[p.StartNumber] = &p;
  for (const auto& p : d.Players) {
    if (p.StartNumber <= 0) continue;  // named already: every cell of it would disagree
    for (std::size_t r = 0; r < p.Rounds.size(); ++r) {
      const auto& cell = p.Rounds[r];
      const std::int64_t P = p.StartNumber, O = cell.Opponent;
      if (O == 0) continue;
      std::string field = fmt::format("player.{}.round.{}", P, r + 1);
      if (O == P) {
        issues.error(field, fmt::format("player {} is listed as his own opponent", P));
        continue;
      }
      auto it = byNumber.find(O);
      if (it == byNumber.end()) {
        issues.error(field, fmt::format("opponent {} does not exist", O));
        continue;
      }
      // A game has a cell on both lines: the other line ends before it, cut in its round blocks.
      if (r >= it->second->Rounds.size()) {
        issues.error(field, fmt::format("player {} played {} in round {}, but the line of player {} is cut "
                                        "before that round",
                                        P, O, r + 1, O));
        continue;
      }
      const auto& theirs = it->second->Rounds[r];
      if (theirs.Opponent != P) {
        issues.error(field, fmt::format("opponent mismatch: player {} played {}, but player {} played {}", P,
                                        O, O, theirs.Opponent));
        continue;
      }
      if (P > O) continue;
      if (cell.Color != ColorNone && theirs.Color != ColorNone && cell.Color == theirs.Color) {
        issues.error(field, fmt::format("color conflict: players {} and {} both have color {}", P, O,
                                        String(cell.Color)));
      }
      if (!areResultsConsistent(cell.Result, theirs.Result)) {
        issues.error(field, fmt::format("result conflict: player {} has {}, player {} has {}", P,
                                        String(cell.Result), O, String(theirs.Result)));
      }
    }
  }
}

void checkStrict(const Document& d, Issues& issues) {
  if (d.Name.empty()) issues.error("012", "tournament name not set");
  if (d.StartDate.empty()) issues.error("042", "start date not set");
  if (d.EndDate.empty()) issues.error("052", "end date not set");
  if (d.TimeControl.empty()) issues.error("122", "time control not set");
  for (const auto& p : d.Players) {
    const auto P = p.StartNumber;
    if (p.Name.empty())
      issues.warning(fmt::format("player.{}.name", P), fmt::format("player {} has no name", P));
    if (p.Federation.empty()) {
      issues.warning(fmt::format("player.{}.federation", P), fmt::format("player {} has no federation", P));
    }
    if (p.Rating > 0 && p.FideID.empty()) {
      issues.warning(fmt::format("player.{}.fideID", P),
                     fmt::format("player {} is rated ({}) but has no FIDE ID", P, p.Rating));
    }
  }
}

}  // namespace

std::vector<ValidationIssue> Document::Validate(ValidationProfile profile) const {
  Issues issues;
  checkStructure(*this, issues);
  if (profile < ProfileStandard) return issues.list;
  checkTotalRounds(*this, issues);
  checkInitialColor(*this, issues);
  if (TournamentType.empty()) issues.error("092", "tournament type not set");
  if (auto unknown = unknownTeamType(*this); !unknown.empty()) issues.warning("092", std::move(unknown));
  checkPairings(*this, issues);
  checkPoints(*this, issues);
  checkRoundsPlayed(*this, issues);
  checkRoundRobinWithdrawals(*this, issues);
  checkAccelerations(*this, issues);
  checkAbsences(*this, issues);
  if (profile < ProfileStrict) return issues.list;
  checkStrict(*this, issues);
  return issues.list;
}

std::vector<std::string> Document::AccelerationOverlaps() const {
  // A player's span: an open bound (0) reaches every round; a record without a last player names one.
  auto span = [](std::int64_t first, std::int64_t last, std::int64_t top) {
    return std::pair{first == 0 ? std::int64_t{1} : first, last == 0 ? top : last};
  };
  std::int64_t rounds = std::max<std::int64_t>(EffectiveTotalRounds(), 1), players = 0;
  for (const auto& p : Players) players = std::max(players, p.StartNumber);
  for (const auto& r : Accelerations26) rounds = std::max({rounds, r.FirstRound, r.LastRound});
  std::vector<std::string> overlaps;
  for (std::size_t a = 0; a < Accelerations26.size(); ++a) {
    for (std::size_t b = a + 1; b < Accelerations26.size(); ++b) {
      const auto &x = Accelerations26[a], &y = Accelerations26[b];
      const auto [xr1, xr2] = span(x.FirstRound, x.LastRound, rounds);
      const auto [yr1, yr2] = span(y.FirstRound, y.LastRound, rounds);
      const auto [xp1, xp2] = span(x.FirstPlayer, x.LastPlayer != 0 ? x.LastPlayer : x.FirstPlayer, players);
      const auto [yp1, yp2] = span(y.FirstPlayer, y.LastPlayer != 0 ? y.LastPlayer : y.FirstPlayer, players);
      const std::int64_t round = std::max(xr1, yr1), player = std::max(xp1, yp1);
      if (round > std::min(xr2, yr2) || player > std::min(xp2, yp2)) continue;
      overlaps.push_back(fmt::format(
          "player {} in round {} is named by two 250 records ({} and {} points): the last one's are taken",
          player, round, x.GamePoints != 0 ? x.GamePoints : x.MatchPoints,
          y.GamePoints != 0 ? y.GamePoints : y.MatchPoints));
    }
  }
  return overlaps;
}

std::vector<ValidationIssue> Document::PairingErrors() const {
  Issues issues;
  checkStructure(*this, issues);
  checkTotalRounds(*this, issues);
  checkInitialColor(*this, issues);
  checkPairings(*this, issues);
  std::vector<ValidationIssue> errors;
  for (auto& i : issues.list)
    if (i.Severity == SeverityError) errors.push_back(std::move(i));
  return errors;
}

}  // namespace matchloom::trf
