/*
 * Turns system names into their canonical form, picks default tie-breakers, decides who takes part
 * in a round, words pairing errors and reopens a last round that holds declared absences only. The
 * parsers trim and lower their input, while the other lookups compare exact text and so expect
 * canonical names. Activity and staging both depend on CurrentRound, which staging expects to be
 * one more than the number of stored rounds.
 */
#include "tournament.h"

#include <algorithm>

#include <fmt/format.h>

#include "text.h"

namespace matchloom {

// Compares the text exactly; the separate IsForfeit flag of GameData plays no part here.
bool IsForfeit(std::string_view result) {
  return result == ResultWhiteForfeitWin || result == ResultBlackForfeitWin || result == ResultDoubleForfeit;
}

bool IsDoubleForfeit(std::string_view result) { return result == ResultDoubleForfeit; }

std::string_view String(ByeType t) {
  switch (t) {
    case ByePAB:
      return "PAB";
    case ByeHalf:
      return "Half";
    case ByeZero:
      return "Zero";
    case ByeAbsent:
      return "Absent";
    case ByeExcused:
      return "Excused";
    case ByeClubCommitment:
      return "ClubCommitment";
    case ByeFullPoint:
      return "FullPoint";
  }
  // Reached by a value cast from a number outside the enumerators, such as ByeType(9).
  return "Unknown";
}

const std::vector<PairingSystem>& AllPairingSystems() {
  static const std::vector<PairingSystem> all = {PairingDutch,  PairingBurstein,    PairingDubov,
                                                 PairingLim,    PairingDoubleSwiss, PairingTeam,
                                                 PairingKeizer, PairingRoundRobin};
  return all;
}

const std::vector<ScoringSystem>& AllScoringSystems() {
  static const std::vector<ScoringSystem> all = {ScoringStandard, ScoringKeizer, ScoringFootball,
                                                 ScoringTeam};
  return all;
}

// Matches the trimmed, lowered text against aliases that point at the canonical constants: "
// FIDE-Dutch " becomes "fide-dutch" and returns "dutch". Errors quote the text as it was given,
// blanks and case included.
PairingSystem ParsePairingSystem(std::string_view text) {
  std::string s = ToLower(TrimSpace(text));
  if (s.empty()) throw Error("empty pairing system");
  static const std::vector<std::pair<std::string_view, const PairingSystem*>> names = {
      {"dutch", &PairingDutch},
      {"fide-dutch", &PairingDutch},
      {"burstein", &PairingBurstein},
      {"fide-burstein", &PairingBurstein},
      {"dubov", &PairingDubov},
      {"fide-dubov", &PairingDubov},
      {"lim", &PairingLim},
      {"fide-lim", &PairingLim},
      {"doubleswiss", &PairingDoubleSwiss},
      {"double-swiss", &PairingDoubleSwiss},
      {"team", &PairingTeam},
      {"keizer", &PairingKeizer},
      {"roundrobin", &PairingRoundRobin},
      {"round-robin", &PairingRoundRobin},
      {"rr", &PairingRoundRobin},
  };
  for (const auto& [name, system] : names) {
    if (s == name) return *system;
  }
  throw Error(fmt::format("unknown pairing system: {}", Quote(text)));
}

ScoringSystem ParseScoringSystem(std::string_view text) {
  std::string s = ToLower(TrimSpace(text));
  if (s.empty()) throw Error("empty scoring system");
  for (const auto& system : AllScoringSystems()) {
    if (s == system) return system;
  }
  throw Error(fmt::format("unknown scoring system: {}", Quote(text)));
}

// Takes canonical names: an alias such as "rr" gets the final fallback list unless it has gone
// through ParsePairingSystem first.
std::vector<std::string> DefaultTiebreakers(std::string_view system) {
  if (system == PairingDutch || system == PairingBurstein || system == PairingDubov || system == PairingLim ||
      system == PairingDoubleSwiss) {
    return {"buchholz-cut1", "buchholz", "sonneborn-berger", "direct-encounter"};
  }
  if (system == PairingTeam) return {"buchholz-mp-cut1", "buchholz-mp", "emmsb", "mpvgp"};
  if (system == PairingKeizer) return {"games-played", "direct-encounter", "wins"};
  if (system == PairingRoundRobin) return {"sonneborn-berger", "direct-encounter", "wins", "koya"};
  return {"direct-encounter", "wins"};
}

namespace {

// Both ends are inclusive: joined in 3 and withdrawn after 4 means active in rounds 3 and 4. An
// unset JoinedRound of 0 counts as 1, and for round 0 or below any withdrawal, whatever its round,
// makes the player inactive.
bool activeIn(const PlayerEntry& p, std::int64_t round) {
  if (round <= 0) return !p.WithdrawnAfterRound.has_value();
  return round >= std::max<std::int64_t>(p.JoinedRound, 1) &&
         (!p.WithdrawnAfterRound || *p.WithdrawnAfterRound >= round);
}

}  // namespace

bool TournamentState::IsActiveInRound(std::string_view playerID, std::int64_t round) const {
  for (const auto& p : Players) {
    if (p.ID == playerID) return activeIn(p, round);
  }
  return false;
}

std::vector<std::string> TournamentState::ActivePlayerIDs() const {
  std::vector<std::string> ids;
  for (const auto& p : Players) {
    if (activeIn(p, CurrentRound)) ids.push_back(p.ID);
  }
  return ids;
}

std::string_view String(PairingErrorKind k) {
  switch (k) {
    case PairingIncomplete:
      return "pairing is incomplete";
    case PairingNoPABCandidate:
      return "no player is eligible for the pairing-allocated bye";
    case PairingImpossible:
      return "no pairing satisfies the absolute criteria";
    case PairingInvalidInput:
      return "invalid pairing input";
  }
  return "unknown pairing error";
}

PairingError::PairingError(PairingErrorKind kind, std::vector<std::string> missing,
                           std::shared_ptr<const Error> err)
    : Kind(kind), Missing(std::move(missing)), Err(std::move(err)) {}

std::string PairingError::Message() const {
  std::string text(String(Kind));
  if (!Missing.empty()) {
    // Sorts a copy, so Missing keeps its order. The order is that of text, not numbers: "7" and
    // "12" are listed as "12, 7".
    auto sorted = Missing;
    std::sort(sorted.begin(), sorted.end());
    text += ": missing ";
    for (std::size_t i = 0; i < sorted.size(); ++i) text += (i > 0 ? ", " : "") + sorted[i];
  }
  if (Err) text += ": " + Err->Message();
  if (!System.empty()) return System + ": " + text;
  return text;
}

// Copies the whole object, System and Partial included, but shares the wrapped Err with the
// original.
std::shared_ptr<const Error> PairingError::Clone() const { return std::make_shared<PairingError>(*this); }

// Makes every check before the first change, so a false result leaves the state untouched. With
// two stored rounds and CurrentRound 3, success leaves one round and CurrentRound 2.
bool StageUnpairedRound(TournamentState& state) {
  if (state.Rounds.empty()) return false;
  if (state.CurrentRound != static_cast<std::int64_t>(state.Rounds.size()) + 1) return false;
  const RoundData& last = state.Rounds.back();
  // A team round may be written as match records alone, its players' cells blank.
  if (!last.Games.empty() || !last.Matches.empty()) return false;
  for (const auto* byes : {&last.Byes, &last.TeamByes})
    for (const auto& b : *byes)
      if (b.Type == ByePAB) return false;
  // Byes pre-assigned so far were those of the round after it.
  state.PreAssignedByes = last.Byes;
  // Uses the size before the pop, which is the position of the round being reopened; after the
  // pop, CurrentRound is again one more than the stored rounds. The pop comes last because `last`
  // refers into Rounds and its byes must be copied first.
  state.CurrentRound = static_cast<std::int64_t>(state.Rounds.size());
  state.Rounds.pop_back();
  return true;
}

}  // namespace matchloom
