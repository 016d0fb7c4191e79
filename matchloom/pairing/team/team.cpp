/*
 * Pairs one round of the team Swiss. Pair checks the pre-assigned byes, takes resting teams out of
 * a copy of the state, builds team states from it, hands out the bye if one is due, pairs the
 * score groups from the top down and gives colours to the pairs. The constructor has filled in the
 * option defaults, which is why they are dereferenced unchecked. A search that ends without a
 * complete pairing still reports the pairs it found.
 */
#include "pairing/team/team.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "pairing/lexswiss/bye.h"
#include "pairing/lexswiss/result.h"
#include "pairing/lexswiss/topdown.h"
#include "pairing/swisslib/player.h"
#include "pairing_numbers.h"

namespace matchloom::pairing::team {

using namespace lexswiss;

std::unique_ptr<Pairer> New(const Options& opts) { return std::make_unique<Pairer>(opts); }
std::unique_ptr<Pairer> NewFromMap(const matchloom::Options& m) { return New(ParseOptions(m)); }

namespace {

const std::string systemName = "team";

std::string otherPrimary(const std::string& primary) { return primary == "game" ? "match" : "game"; }

struct roundFlags {
  ColorPrefType type = ColorPrefTypeA;
  bool lastRound = false;
  bool lastTwoRounds = false;
};

std::function<PairCostFunc(const std::vector<Ref>&)> bracketCostFunc(std::int64_t teams,
                                                                     const roundFlags& f) {
  if (f.type == ColorPrefTypeNone && f.lastTwoRounds) return nullptr;
  // Called for its errors alone: weights too large for this many teams throw here, before a
  // bracket is paired.
  BracketPairCost(teams, {}, f.type, f.lastTwoRounds, f.lastRound);
  return [=](const std::vector<Ref>& upfloaters) {
    return BracketPairCost(teams, upfloaters, f.type, f.lastTwoRounds, f.lastRound);
  };
}

// `out` is filled by reference, so that Pair can still report what it holds when the search
// throws.
void pairAllBrackets(const Context& ctx, const std::vector<ScoreGroup>& groups, const ForbiddenMap& forbidden,
                     const roundFlags& f, std::int64_t teams, Pairing& out) {
  TopDownOptions opts;
  opts.CostForBracket = bracketCostFunc(teams, f);
  opts.RelaxCriteriaForC3 = false;
  opts.ApplyC7 = !f.lastTwoRounds;
  PairTopDown(ctx, groups, forbidden, opts, out);
}

void partialResult(PairingResult& result, const Pairing& pairs, const roundFlags& f,
                   const std::string& topSeedColor, const SecondaryScores* secondary) {
  for (const auto& [a, b] : pairs) {
    auto [white, black] = AllocateColor(*a, *b, f.type, f.lastRound, topSeedColor, secondary);
    result.Pairings.push_back({static_cast<std::int64_t>(result.Pairings.size()) + 1, white, black});
  }
}

}  // namespace

void validatePreAssignedPAB(const TournamentState& state, const std::string& primaryScore) {
  std::vector<std::string> pabs;
  const auto teamByes = TeamByeIDs(state.Players);
  for (const auto& b : state.PreAssignedByes)
    if (b.Type == ByePAB && teamByes.contains(b.PlayerID)) pabs.push_back(b.PlayerID);
  // Without a PAB held by a team there is nothing to check, and the team states are not built.
  if (pabs.empty()) return;
  std::set<std::string> ineligible;
  for (const auto& t : buildParticipantStates(state, primaryScore))
    if (t.PABIneligible.Any()) ineligible.insert(t.ID);
  for (const auto& id : pabs)
    if (ineligible.contains(id))
      throw Error(
          fmt::format("participant {} is ineligible for pairing-allocated bye under C2 (C.04.6 2.1.2)", id));
}

PairingResult Pairer::Pair(const Context& ctx, const TournamentState& state) {
  ctx.Check();
  const std::string& primary = *opts_.PrimaryScore;
  try {
    // Has to run on the full state: once the resting teams are taken out, the team concerned would
    // have no state left to check.
    validatePreAssignedPAB(state, primary);
  } catch (const Error& e) {
    throw Error(fmt::format("{}: {}", systemName, e.Message()), e);
  }
  auto [copy, held] = FilterPreAssignedByes(state);
  // A bye held under a team member's start number is that player's own; only an identifier that names a
  // team and no member takes the whole team out of the round.
  PairingResult result;
  std::vector<ByeEntry> preAssigned;
  const auto teamByes = TeamByeIDs(state.Players);
  for (const auto& b : held) (teamByes.contains(b.PlayerID) ? preAssigned : result.Byes).push_back(b);
  // A team whose players are all absent is no team bye: their own byes are what they score.
  for (const auto& [restID, type] : TeamRests(state, state.PreAssignedByes)) {
    const std::string& id = restID;  // clang 14 cannot capture a structured binding
    // Skips a team that already holds a pre-assigned bye, which would otherwise be listed twice.
    if (type == ByeFullPoint && std::none_of(preAssigned.begin(), preAssigned.end(),
                                             [&](const ByeEntry& b) { return b.PlayerID == id; }))
      preAssigned.push_back({id, ByeFullPoint});
  }
  // Removes the whole roster of a resting team, as one remaining player could be enough to bring
  // the team back as a participant.
  std::erase_if(copy.Players, [&](const PlayerEntry& p) {
    return std::any_of(preAssigned.begin(), preAssigned.end(),
                       [&](const ByeEntry& b) { return b.PlayerID == teamOf(p); });
  });
  // Numbers come from the untouched player list: if T1 rests, T2 keeps TPN 2 instead of moving up
  // to 1.
  const std::vector<ParticipantState> teams = buildParticipantStatesWithTPNs(copy, state.Players, primary);
  std::optional<SecondaryScores> secondary;
  if (opts_.SecondaryScoreForColour.value_or(true)) {
    secondary.emplace();
    for (const auto& t : buildParticipantStatesWithTPNs(copy, state.Players, otherPrimary(primary)))
      (*secondary)[t.ID] = t.Score;
  }
  // Null when the option is off: teams level on the primary score are then ranked by TPN.
  const SecondaryScores* secondaryScores = secondary ? &*secondary : nullptr;
  const bool pabPreAssigned =
      std::any_of(preAssigned.begin(), preAssigned.end(), [](const ByeEntry& b) { return b.Type == ByePAB; });
  // An odd number of teams would need a second bye of the same kind in the round.
  if (teams.size() % 2 == 1 && pabPreAssigned)
    throwPairingError(
        systemName, PairingInvalidInput,
        std::make_shared<Error>("pre-assigned pairing-allocated bye leaves an odd number of teams"));

  if (teams.size() < 2) {
    if (teams.size() == 1) {
      if (teams.front().PABIneligible.Any())
        throwPairingError(systemName, PairingNoPABCandidate, swisslib::ErrNoPABCandidate());
      result.TeamByes.push_back({teams.front().ID, ByePAB});
    }
    result.TeamByes = concatByes(preAssigned, result.TeamByes);
    validateResult(systemName, state, result);
    return result;
  }

  roundFlags flags;
  flags.type = resolveColorPrefType(*opts_.ColorPreferenceType);
  const ForbiddenMap forbidden = buildForbiddenMap(opts_.ForbiddenPairs);
  std::vector<Ref> refs;
  for (const auto& t : teams) refs.push_back(&t);
  // A copy, because `refs` and `pab` point into `teams`; erasing from that vector would move the
  // states under them.
  std::vector<ParticipantState> toPair = teams;
  if (Ref pab = choosePAB(ctx, systemName, refs, forbidden)) {
    result.TeamByes.push_back({pab->ID, ByePAB});
    std::erase_if(toPair, [&](const ParticipantState& t) { return t.ID == pab->ID; });
  }
  const auto groups = BuildScoreGroups(toPair);
  flags.lastRound = opts_.TotalRounds && copy.CurrentRound >= *opts_.TotalRounds;
  // With 7 rounds in total, round 6 sets only lastTwoRounds and round 7 sets both; without a total
  // neither is set.
  flags.lastTwoRounds = opts_.TotalRounds && copy.CurrentRound >= *opts_.TotalRounds - 1;

  Pairing pairs;
  try {
    pairAllBrackets(ctx, groups, forbidden, flags, static_cast<std::int64_t>(toPair.size()), pairs);
  } catch (const Error& e) {
    // These two errors mean the search ended without a full pairing, so the pairs and byes so far
    // travel with the exception; other errors are reported without a result.
    if (Is<NoCompletePairing>(e) || Is<PairingSearchLimit>(e)) {
      partialResult(result, pairs, flags, *opts_.TopSeedColor, secondaryScores);
      result.TeamByes = concatByes(preAssigned, result.TeamByes);
      throwPairingError(systemName, PairingImpossible, e.Clone(), result);
    }
    throwPairingError(systemName, PairingImpossible, e.Clone());
  }
  partialResult(result, pairs, flags, *opts_.TopSeedColor, secondaryScores);
  std::map<std::string, Ref, std::less<>> byID;
  for (const auto& t : toPair) byID[t.ID] = &t;
  sortBoards(result.Pairings, byID);
  result.TeamByes = concatByes(preAssigned, result.TeamByes);
  // Checked against the caller's state, not the reduced copy, so the check sees the resting teams
  // too.
  validateResult(systemName, state, result);
  return result;
}

}  // namespace matchloom::pairing::team
