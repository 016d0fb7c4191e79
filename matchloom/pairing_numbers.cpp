/*
 * Numbers the players of a tournament and checks a round's pairing against the tournament state.
 * Numbering ranks by rating, title and name, and slots late entrants in among numbers already
 * given. Checking takes one of two paths: team events are judged by team identifiers, other
 * systems by player identifiers, and both throw on bad input before they look for participants
 * left out. validateResult wraps that check for a pairing system, and NoPairingMessage later turns
 * an incomplete result into text by asking again which of the leftover games were ruled out.
 */
#include "pairing_numbers.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include <fmt/format.h>

#include "scoring/team/team.h"
#include "text.h"

namespace matchloom {

// The title is trimmed and uppercased first, so " fm" gives 4. An empty or unknown title gives 9
// and so sorts behind the listed ones.
int titleRank(std::string_view title) {
  static const std::vector<std::string_view> order = {"GM", "IM", "WGM", "FM", "WIM", "CM", "WFM", "WCM"};
  std::string t = ToUpper(TrimSpace(title));
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (t == order[i]) return static_cast<int>(i) + 1;
  }
  return 9;
}

namespace {

// Indices of `players` in ranking order: rating down, title rank up, name in byte order, list position.
std::vector<std::size_t> rankingOrder(const std::vector<PlayerEntry>& players, std::vector<std::size_t> idx) {
  // The closing comparison of indices makes the order total: two entries equal in rating, title
  // and name keep their list order, so numbering is repeatable.
  std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
    const auto& pa = players[a];
    const auto& pb = players[b];
    if (pa.Rating != pb.Rating) return pa.Rating > pb.Rating;
    int ta = titleRank(pa.Title), tb = titleRank(pb.Title);
    if (ta != tb) return ta < tb;
    if (pa.DisplayName != pb.DisplayName) return pa.DisplayName < pb.DisplayName;
    return a < b;
  });
  return idx;
}

bool ranksBefore(const std::vector<PlayerEntry>& players, std::size_t a, std::size_t b) {
  auto order = rankingOrder(players, {a, b});
  return order.front() == a;
}

}  // namespace

std::vector<PlayerEntry> AssignPairingNumbers(const std::vector<PlayerEntry>& players) {
  std::set<std::int64_t> seen;
  for (const auto& p : players) {
    // Zero stands for "not numbered yet". It is neither refused nor put in `seen`, so several
    // unnumbered players are no duplicates.
    if (p.PairingNumber < 0) throw Error(fmt::format("pairing number must be positive: {}", p.PairingNumber));
    if (p.PairingNumber > 0 && !seen.insert(p.PairingNumber).second) {
      throw Error(fmt::format("duplicate pairing number {}", p.PairingNumber));
    }
  }
  std::vector<PlayerEntry> out = players;
  // Everyone is numbered, or the list is empty: existing numbers are kept even when they disagree
  // with the ranking.
  if (seen.size() == out.size()) return out;

  if (seen.empty()) {
    std::vector<std::size_t> all(out.size());
    std::iota(all.begin(), all.end(), 0);
    std::int64_t n = 0;
    for (std::size_t i : rankingOrder(out, all)) out[i].PairingNumber = ++n;
    return out;
  }

  std::vector<std::size_t> late;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i].PairingNumber != 0) continue;
    // A gap beside numbered players is accepted for entrants of round 2 or later; anyone else
    // without a number makes the list inconsistent.
    if (out[i].JoinedRound < 2) throw Error("pairing numbers partially set");
    late.push_back(i);
  }
  // Late entrants go in one at a time, best first, so each is placed among the numbers already
  // shifted by the one before.
  for (std::size_t l : rankingOrder(out, late)) {
    std::int64_t pos = 1;
    // Start just past the highest number, which is where an entrant ranked behind everybody stays.
    for (const auto& p : out) pos = std::max(pos, p.PairingNumber + 1);
    for (std::size_t i = 0; i < out.size(); ++i) {
      // Settles on the lowest number held by someone the entrant outranks. With 2500, 2300 and
      // 2200 numbered 1 to 3, a 2400 entrant starts at 4 and drops to 2. Entrants still waiting
      // hold 0 and are passed over.
      if (i != l && out[i].PairingNumber > 0 && out[i].PairingNumber < pos && ranksBefore(out, l, i)) {
        pos = out[i].PairingNumber;
      }
    }
    // Make room before assigning: the entrant still holds 0 and is not shifted himself. In the
    // example 2 and 3 become 3 and 4, so numbers stay distinct.
    for (auto& p : out) {
      if (p.PairingNumber >= pos) ++p.PairingNumber;
    }
    out[l].PairingNumber = pos;
  }
  return out;
}

namespace {

[[noreturn]] void invalidPairing(std::string message) {
  throw PairingError(PairingInvalidInput, {}, std::make_shared<Error>(std::move(message)));
}

// Keizer permits rematches unless the option is present and false; a missing option therefore
// permits them. An empty system name is treated like a round robin.
bool repeatsForbidden(const TournamentState& state) {
  const auto& system = state.PairingConfig.System;
  if (system.empty() || system == PairingRoundRobin) return false;
  if (system == PairingKeizer) {
    auto allow = GetBool(state.PairingConfig.Options, "allowRepeatPairings");
    return allow.has_value() && !*allow;
  }
  return true;
}

bool previouslyMet(const TournamentState& state, const std::string& a, const std::string& b) {
  for (const auto& round : state.Rounds) {
    // Games stored for the current round are no earlier meeting, so they do not block pairing that
    // round again.
    if (round.Number >= state.CurrentRound) continue;
    for (const auto& g : round.Games) {
      // Either the flag or the result code is enough to make the game a forfeit.
      if (g.IsForfeit || IsForfeit(g.Result)) continue;
      if ((g.WhiteID == a && g.BlackID == b) || (g.WhiteID == b && g.BlackID == a)) return true;
    }
  }
  return false;
}

// A player without a team is keyed by his own identifier, which makes him a team of one throughout
// the team checks.
std::string teamKey(const PlayerEntry& p) { return p.TeamID.empty() ? p.ID : p.TeamID; }

// Pairs of teams that met in an earlier round, in a match not lost by forfeit on every board.
std::set<std::pair<std::string, std::string>> teamsMet(const TournamentState& state) {
  team::PlayerTeamMap teams;
  for (const auto& p : state.Players) teams.try_emplace(p.ID, teamKey(p));
  std::set<std::pair<std::string, std::string>> met;
  for (const auto& round : state.Rounds) {
    if (round.Number >= state.CurrentRound) continue;
    for (const auto& m : team::RoundMatches(round, teams)) {
      // A match with an empty side had no opponent and cannot count as a meeting.
      if (m.HomeID.empty() || m.AwayID.empty() || team::MatchIsForfeit(m)) continue;
      // The two identifiers are stored in byte order, so lookups must go through std::minmax as
      // well; then A-B and B-A find the same entry.
      met.insert(std::minmax(m.HomeID, m.AwayID));
    }
  }
  return met;
}

// Team numbers and start numbers are two name spaces: pairings and team byes name teams, the players'
// own byes name players, and a rematch is a meeting of the two teams, whoever sat on the boards.
void validateTeamPairing(const TournamentState& state, const PairingResult& result) {
  const auto teamByes = TeamByeIDs(state.Players);
  std::set<std::string> teamHeld, playerHeld;
  // An identifier that is both a team and a team member's start number is read as the player's, so
  // his bye does not hold the whole team.
  for (const auto& b : state.PreAssignedByes)
    (teamByes.count(b.PlayerID) ? teamHeld : playerHeld).insert(b.PlayerID);
  // A team can also rest through its members' byes, without any bye written under its own name.
  for (const auto& [team, type] : TeamRests(state, state.PreAssignedByes)) teamHeld.insert(team);
  std::set<std::string> knownTeams, knownPlayers, active, activePlayers;
  for (const auto& p : state.Players) {
    knownTeams.insert(teamKey(p));
    knownPlayers.insert(p.ID);
    // One available member without a bye is enough to make a team active, and an active team must
    // later appear in a pairing or a bye. The known sets are filled before this skip so that
    // absent names are still recognised.
    if (!state.IsActiveInRound(p.ID, state.CurrentRound) || playerHeld.count(p.ID)) continue;
    activePlayers.insert(p.ID);
    if (!teamHeld.count(teamKey(p))) active.insert(teamKey(p));
  }

  std::set<std::string> seen;
  // Collected once for the whole loop, since building the set walks all earlier rounds.
  const auto met = teamsMet(state);
  for (const auto& g : result.Pairings) {
    for (const auto* id : {&g.WhiteID, &g.BlackID}) {
      if (!active.count(*id)) invalidPairing(fmt::format("unknown or inactive player {}", *id));
      if (!seen.insert(*id).second) invalidPairing(fmt::format("player {} appears more than once", *id));
    }
    if (met.count(std::minmax(g.WhiteID, g.BlackID)))
      invalidPairing(fmt::format("players {} and {} already met", g.WhiteID, g.BlackID));
  }
  // The pairing-allocated bye is a team's: a member's own bye of that type takes nothing from the others.
  int pabs = 0;
  // Shared by both bye lists. A bye is accepted for someone active or for someone whose bye was
  // assigned beforehand, and `given` decides which name space duplicates are looked for in.
  auto checkByes = [&](const std::vector<ByeEntry>& byes, const std::set<std::string>& known,
                       const std::set<std::string>& playing, const std::set<std::string>& held,
                       std::set<std::string>& given, bool teams) {
    for (const auto& b : byes) {
      if (!known.count(b.PlayerID) || (!playing.count(b.PlayerID) && !held.count(b.PlayerID)))
        invalidPairing(fmt::format("unknown or inactive player {}", b.PlayerID));
      if (!given.insert(b.PlayerID).second)
        invalidPairing(fmt::format("player {} appears more than once", b.PlayerID));
      if (b.Type == ByePAB && (teams || teamByes.count(b.PlayerID))) ++pabs;
    }
  };
  std::set<std::string> playerByes;
  // Player byes get a set of their own: player 1's bye must not clash with team 1 being paired.
  checkByes(result.Byes, knownPlayers, activePlayers, playerHeld, playerByes, false);
  // A team of one is given its bye through its player.
  for (const auto& b : result.Byes)
    if (teamByes.count(b.PlayerID) && !seen.insert(b.PlayerID).second)
      invalidPairing(fmt::format("player {} appears more than once", b.PlayerID));
  // Passing `seen` refuses a team that is both paired and given a bye, or a team of one listed in
  // both bye lists.
  checkByes(result.TeamByes, knownTeams, active, teamHeld, seen, true);
  if (pabs > 1) invalidPairing("more than one pairing-allocated bye");

  // Omissions are looked for last, so an invalid result is reported as invalid even when it is
  // incomplete too.
  std::vector<std::string> missing;
  for (const auto& id : active)
    if (!seen.count(id)) missing.push_back(id);
  if (!missing.empty()) throw PairingError(PairingIncomplete, std::move(missing));
}

}  // namespace

std::set<std::string> TeamByeIDs(const std::vector<PlayerEntry>& players) {
  std::set<std::string> teams, taken;
  for (const auto& p : players) {
    teams.insert(teamKey(p));
    if (!p.TeamID.empty()) taken.insert(p.ID);
  }
  // Erased after the loop because a team may be listed before the player whose number equals its
  // identifier.
  for (const auto& id : taken) teams.erase(id);
  return teams;
}

std::map<std::string, ByeType> TeamRests(const TournamentState& state, const std::vector<ByeEntry>& byes) {
  struct Held {
    std::size_t members = 0, full = 0, half = 0, zero = 0;
  };
  std::map<std::string, Held> teams;
  for (const auto& p : state.Players) {
    // Inactive members are not counted, so "all members" below means those active in the round,
    // and a team with an entry has at least one.
    if (p.TeamID.empty() || !state.IsActiveInRound(p.ID, state.CurrentRound)) continue;
    auto& held = teams[p.TeamID];
    ++held.members;
    // The first bye listed for a player is the one that counts.
    const auto bye =
        std::find_if(byes.begin(), byes.end(), [&](const ByeEntry& b) { return b.PlayerID == p.ID; });
    if (bye == byes.end()) continue;
    // A bye of another type adds to none of the three tallies, so its holder keeps the team from
    // counting as wholly absent.
    held.full += bye->Type == ByeFullPoint ? 1 : 0;
    held.half += bye->Type == ByeHalf ? 1 : 0;
    held.zero += bye->Type == ByeZero ? 1 : 0;
  }
  // A rest written for the board players only leaves the reserves without a team to play in. Before any
  // board tells the count, a team resting on its line-up and another on its whole roster both rest: the
  // fewest full points of a team are its boards, one player's being his own.
  const auto options = team::ParseOptions(state.ScoringConfig.Options);
  // Clamped at 0 before the cast, as a negative count would become a huge unsigned one. Zero means
  // the number of boards is unknown.
  auto boards = static_cast<std::size_t>(std::max<std::int64_t>(0, team::BoardCount(state, options)));
  const bool told =
      options.BoardCount || std::any_of(state.Rounds.begin(), state.Rounds.end(), [](const RoundData& r) {
        return std::any_of(r.Matches.begin(), r.Matches.end(),
                           [](const MatchData& m) { return !m.Boards.empty(); }) ||
               !r.Games.empty();
      });
  // With no count known and teams holding 6, 4 and 1 full points, `boards` goes to 6, then 4, and
  // the single one is ignored.
  if (!told)
    for (const auto& [id, held] : teams)
      if (held.full > 1) boards = std::min(boards == 0 ? held.full : boards, held.full);
  std::map<std::string, ByeType> rests;
  // With 4 boards and 6 members, 4 full points rest the team. Failing that, two half-point byes
  // and one zero bye among three members give the zero bye. A team with someone left to play gets
  // no entry.
  for (const auto& [id, held] : teams) {
    if (held.full == held.members || (boards > 0 && held.full >= boards))
      rests[id] = ByeFullPoint;
    else if (held.full + held.half + held.zero == held.members)
      rests[id] = held.half == held.members ? ByeHalf : ByeZero;
  }
  return rests;
}

bool MetBefore(const TournamentState& state, const std::string& a, const std::string& b) {
  if (state.PairingConfig.System == PairingTeam) return teamsMet(state).count(std::minmax(a, b)) > 0;
  return previouslyMet(state, a, b);
}

void ValidatePairing(const TournamentState* state, const PairingResult* result) {
  // Must come before the first dereference, including the one that chooses the team path.
  if (state == nullptr || result == nullptr) invalidPairing("state and result must not be nil");
  if (state->PairingConfig.System == PairingTeam) return validateTeamPairing(*state, *result);

  std::set<std::string> known, preAssigned, active;
  for (const auto& b : state->PreAssignedByes) preAssigned.insert(b.PlayerID);
  for (const auto& p : state->Players) {
    known.insert(p.ID);
    // Holders of pre-assigned byes are left out of `active`: they cannot be paired, and leaving
    // their bye out of the result does not make it incomplete.
    if (state->IsActiveInRound(p.ID, state->CurrentRound) && !preAssigned.count(p.ID)) active.insert(p.ID);
  }

  std::set<std::string> seen;
  const bool noRepeats = repeatsForbidden(*state);
  for (const auto& g : result->Pairings) {
    for (const auto* id : {&g.WhiteID, &g.BlackID}) {
      if (!active.count(*id)) invalidPairing(fmt::format("unknown or inactive player {}", *id));
      // This also catches a player paired with himself, since his second insertion fails.
      if (!seen.insert(*id).second) invalidPairing(fmt::format("player {} appears more than once", *id));
    }
    if (noRepeats && previouslyMet(*state, g.WhiteID, g.BlackID)) {
      invalidPairing(fmt::format("players {} and {} already met", g.WhiteID, g.BlackID));
    }
  }
  int pabs = 0;
  // Both lists share `seen` and the bye count here, because outside team events there is a single
  // name space.
  for (const auto* byes : {&result->Byes, &result->TeamByes}) {
    for (const auto& b : *byes) {
      if (!known.count(b.PlayerID) || (!active.count(b.PlayerID) && !preAssigned.count(b.PlayerID))) {
        invalidPairing(fmt::format("unknown or inactive player {}", b.PlayerID));
      }
      if (!seen.insert(b.PlayerID).second) {
        invalidPairing(fmt::format("player {} appears more than once", b.PlayerID));
      }
      if (b.Type == ByePAB) ++pabs;
    }
  }
  if (pabs > 1) invalidPairing("more than one pairing-allocated bye");

  std::vector<std::string> missing;
  for (const auto& id : active) {
    if (!seen.count(id)) missing.push_back(id);
  }
  if (!missing.empty()) throw PairingError(PairingIncomplete, std::move(missing));
}

void ValidatePairing(const TournamentState& state, const PairingResult& result) {
  ValidatePairing(&state, &result);
}

void validateResult(const std::string& system, const TournamentState& state, const PairingResult& result,
                    bool emptyIsImpossible) {
  // The error is caught by reference and rethrown with a bare throw, so the caller receives the
  // same object with the fields filled in here. Kinds other than incomplete gain just the system
  // name.
  try {
    ValidatePairing(state, result);
  } catch (PairingError& e) {
    e.System = system;
    if (e.Kind == PairingIncomplete) {
      e.Partial = result;
      if (emptyIsImpossible && result.Pairings.empty()) {
        e.Kind = PairingImpossible;
        e.Missing.clear();
        e.Partial.reset();
      }
    }
    throw;
  }
}

void throwPairingError(const std::string& system, PairingErrorKind kind, std::shared_ptr<const Error> cause,
                       std::optional<PairingResult> partial) {
  PairingError e(kind, {}, std::move(cause));
  e.System = system;
  e.Partial = std::move(partial);
  throw e;
}

namespace {

bool forbiddenPair(const TournamentState& state, const std::string& a, const std::string& b) {
  if (!state.PairingConfig.Options) return false;
  const auto it = state.PairingConfig.Options->find("forbiddenPairs");
  const auto* pairs = it == state.PairingConfig.Options->end() ? nullptr : it->second.get<OptionList>();
  if (pairs == nullptr) return false;
  for (const auto& p : *pairs) {
    const auto* ids = p.get<OptionList>();
    // Entries that are not a list of two strings are skipped without an error. The order within a
    // pair does not matter.
    if (ids == nullptr || ids->size() != 2) continue;
    const auto* x = (*ids)[0].get<std::string>();
    const auto* y = (*ids)[1].get<std::string>();
    if (x && y && ((*x == a && *y == b) || (*x == b && *y == a))) return true;
  }
  return false;
}

std::string joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string text;
  for (const auto& i : items) text += (text.empty() ? "" : std::string(separator)) + i;
  return text;
}

}  // namespace

// A pairer leaves players out only when no pairing of the round keeps the absolute criteria. When every
// game among them is ruled out by an earlier meeting or a forbidden pair, that is the criterion named.
std::string NoPairingMessage(const PairingError& pe, const TournamentState& state) {
  // Other kinds, and errors that carry a cause, already have a fitting message.
  if (pe.Kind != PairingIncomplete || pe.Missing.empty() || pe.Err) return pe.Message();
  auto missing = pe.Missing;
  // Sorting a copy gives the same text whatever order the names arrived in.
  std::sort(missing.begin(), missing.end());
  std::string text = fmt::format("{}{}: {} left unpaired", pe.System.empty() ? "" : pe.System + ": ",
                                 String(PairingImpossible), joined(missing, ", "));
  std::vector<std::string> met, forbidden;
  for (std::size_t i = 0; i < missing.size(); ++i) {
    for (std::size_t k = i + 1; k < missing.size(); ++k) {
      const auto game = missing[i] + "-" + missing[k];
      // A pair both met and forbidden is listed as met. The first pair that is neither ends the
      // search, because the criteria then do not explain the failure. If 1 and 3 are left and have
      // met, the text ends in "(already met: 1-3)".
      if (MetBefore(state, missing[i], missing[k]))
        met.push_back(game);
      else if (forbiddenPair(state, missing[i], missing[k]))
        forbidden.push_back(game);
      else
        return text;
    }
  }
  std::vector<std::string> reasons;
  if (!met.empty()) reasons.push_back("already met: " + joined(met, ", "));
  if (!forbidden.empty()) reasons.push_back("forbidden pairs: " + joined(forbidden, ", "));
  // A single leftover has no pair to examine, so the text stands without a reason.
  return reasons.empty() ? text : text + " (" + joined(reasons, "; ") + ")";
}

}  // namespace matchloom
