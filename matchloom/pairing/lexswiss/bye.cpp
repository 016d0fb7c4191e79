/*
 * Settles who sits out a round before the others are paired. choosePAB tests the parity of the
 * field, lets AssignPAB search for a holder and reports a failed search and an empty candidate
 * list under different error codes. Byes given in advance are split off from the tournament state,
 * and the pairing-allocated ones are checked for eligibility. The option reader and the map
 * builder prepare the forbidden pairs that limit the search.
 */
#include "pairing/lexswiss/bye.h"

#include <algorithm>

#include <fmt/format.h>

#include "pairing/lexswiss/result.h"
#include "pairing/lexswiss/topdown.h"
#include "pairing/swisslib/player.h"
#include "pairing/swisslib/preassigned.h"

namespace matchloom::lexswiss {

bool NeedsBye(const std::vector<Ref>& participants) { return participants.size() % 2 == 1; }

Ref AssignPAB(const Context& ctx, const std::vector<Ref>& participants, const ForbiddenMap& forbidden) {
  // One budget variable serves the trials of all candidates; it is not reset between them.
  std::int64_t budget = SearchBudget;
  std::vector<Ref> candidates;
  for (Ref p : participants)
    if (!p->PABIneligible.Any()) candidates.push_back(p);
  if (candidates.empty()) return nullptr;
  // The first candidate in preference order whose absence leaves a pairable field is the one chosen.
  std::stable_sort(candidates.begin(), candidates.end(), [](Ref a, Ref b) {
    // Lowest score first, then most matches played, then highest TPN: with equal scores, 2 matches
    // go before 1.
    if (a->Score != b->Score) return a->Score < b->Score;
    if (a->MatchesPlayed != b->MatchesPlayed) return a->MatchesPlayed > b->MatchesPlayed;
    return a->TPN > b->TPN;
  });
  for (Ref c : candidates)
    if (completable(ctx, without(participants, {c}), forbidden, budget)) return c;
  throw NoCompletePairing();
}

Ref choosePAB(const Context& ctx, const std::string& system, const std::vector<Ref>& participants,
              const ForbiddenMap& forbidden) {
  if (!NeedsBye(participants)) return nullptr;
  Ref pab = nullptr;
  try {
    pab = AssignPAB(ctx, participants, forbidden);
  } catch (const Error& e) {
    throwPairingError(system, PairingImpossible, e.Clone());
  }
  // A null holder is a result of AssignPAB, not an exception, so it gets its own error code here.
  if (!pab) throwPairingError(system, PairingNoPABCandidate, swisslib::ErrNoPABCandidate());
  return pab;
}

std::pair<TournamentState, std::vector<ByeEntry>> FilterPreAssignedByes(const TournamentState& state) {
  return swisslib::FilterPreAssignedByes(state);
}

void ValidatePreAssignedPAB(const TournamentState& state) {
  const auto& byes = state.PreAssignedByes;
  // Without a pre-assigned PAB the eligibility computation is skipped.
  if (std::none_of(byes.begin(), byes.end(), [](const ByeEntry& b) { return b.Type == ByePAB; })) return;
  const auto flags = ComputePABIneligibility(state);
  for (const auto& b : byes) {
    if (b.Type != ByePAB) continue;
    // A participant missing from the flags counts as eligible.
    if (auto it = flags.find(b.PlayerID); it != flags.end() && it->second.Any())
      throw Error(fmt::format(
          "participant {} is ineligible for pairing-allocated bye under C2 (C.04.5 2.1.2)", b.PlayerID));
  }
}

ForbiddenMap buildForbiddenMap(const std::vector<std::vector<std::string>>& pairs) {
  ForbiddenMap m;
  for (const auto& p : pairs) {
    if (p.size() != 2) continue;
    // Both orders are stored, so one configured pair adds two entries.
    m.insert({p[0], p[1]});
    m.insert({p[1], p[0]});
  }
  return m;
}

std::vector<std::vector<std::string>> readForbiddenPairs(const Options& options) {
  std::vector<std::vector<std::string>> out;
  // Absent options, a missing key or a value that is not a list mean no forbidden pairs, not an
  // error.
  if (!options) return out;
  auto it = options->find("forbiddenPairs");
  if (it == options->end()) return out;
  const auto* list = it->second.get<OptionList>();
  if (!list) return out;
  for (const auto& element : *list) {
    const auto* pair = element.get<OptionList>();
    if (!pair || pair->size() != 2) continue;
    const auto* a = (*pair)[0].get<std::string>();
    const auto* b = (*pair)[1].get<std::string>();
    if (a && b) out.push_back({*a, *b});
  }
  return out;
}

}  // namespace matchloom::lexswiss
