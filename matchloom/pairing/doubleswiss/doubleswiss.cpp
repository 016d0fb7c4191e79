/*
 * Pairs one round: settles byes, pairs the score groups from the top down, gives out colours and
 * orders the boards. Pair drives it all. It sets pre-assigned byes aside, has choosePAB pick a
 * player for the bye if one is needed, and hands the rest to pairAllBrackets, whose pairs
 * partialResult turns into boards through AllocateColor. The colour rules share one signature and
 * are tried in order until one decides. Pre-assigned byes are merged back in before a result is
 * validated or attached to a pairing error.
 */
#include "pairing/doubleswiss/doubleswiss.h"

#include <algorithm>
#include <iostream>
#include <set>

#include <fmt/format.h>

#include "pairing/lexswiss/bye.h"
#include "pairing/lexswiss/result.h"
#include "pairing/lexswiss/topdown.h"
#include "pairing/swisslib/points.h"

namespace matchloom::doubleswiss {

using namespace lexswiss;

namespace {

const std::string systemName = "doubleswiss";

std::size_t countColor(const std::vector<Color>& history, Color c) {
  return static_cast<std::size_t>(std::count(history.begin(), history.end(), c));
}

// Returns a reference to one of its arguments, not a copy, because AllocateColor tells the two
// players apart by address. The order of the arguments matters only when score and TPN are both
// equal.
const ParticipantState& higherRankedPlayer(const ParticipantState& a, const ParticipantState& b) {
  if (a.Score != b.Score) return a.Score > b.Score ? a : b;
  if (a.TPN != b.TPN) return a.TPN < b.TPN ? a : b;
  return b;
}

// `p` gets colour c, `other` the opposite.
ruleOutcome give(const ParticipantState& p, const ParticipantState& other, Color c) {
  return c == ColorWhite ? ruleOutcome{p.ID, other.ID, true} : ruleOutcome{other.ID, p.ID, true};
}

const ruleOutcome undecided{"", "", false};

}  // namespace

ruleOutcome colorRule43_1(const ParticipantState& hrp, const ParticipantState& opp,
                          const std::string& topSeedColor) {
  // Applies only while neither player has a played game. An odd TPN gets the top seed's colour and
  // an even one the opposite: with "auto", TPN 3 gets White and TPN 4 gets Black.
  if (!filterPlayed(hrp.ColorHistory).empty() || !filterPlayed(opp.ColorHistory).empty()) return undecided;
  Color c = topSeedColor == "black" ? ColorBlack : ColorWhite;
  if (hrp.TPN % 2 == 0) c = Opposite(c);
  return give(hrp, opp, c);
}

ruleOutcome colorRule43_2(const ParticipantState& hrp, const ParticipantState& opp, const std::string&) {
  const auto h = countColor(hrp.ColorHistory, ColorWhite), o = countColor(opp.ColorHistory, ColorWhite);
  // The player with fewer Whites gets White; equal counts leave the choice to the next rule.
  if (h == o) return undecided;
  return h < o ? give(hrp, opp, ColorWhite) : give(opp, hrp, ColorWhite);
}

ruleOutcome colorRule43_3(const ParticipantState& hrp, const ParticipantState& opp, const std::string&) {
  const auto h = filterPlayed(hrp.ColorHistory), o = filterPlayed(opp.ColorHistory);
  // Walks back from each player's latest played game, as far as the shorter history goes, to the
  // first difference. For W B B against B W B the last games match, and the ones before are B and
  // W, so the higher-ranked player gets White.
  for (std::size_t i = 1; i <= h.size() && i <= o.size(); ++i) {
    const Color ch = h[h.size() - i], co = o[o.size() - i];
    if (ch != co) return ch == ColorBlack ? give(hrp, opp, ColorWhite) : give(opp, hrp, ColorWhite);
  }
  return undecided;
}

ruleOutcome colorRule43_4(const ParticipantState& hrp, const ParticipantState& opp, const std::string&) {
  const auto h = filterPlayed(hrp.ColorHistory);
  if (h.empty()) return undecided;
  return give(hrp, opp, Opposite(h.back()));
}

ruleOutcome colorRule43_5(const ParticipantState& hrp, const ParticipantState& opp, const std::string&) {
  const auto o = filterPlayed(opp.ColorHistory);
  // Decides when only the lower-ranked player has played. If that player's one game was with
  // Black, the White counts tie at 0 and there are no games to compare, so this rule gives them
  // White.
  if (o.empty()) return undecided;
  return give(opp, hrp, Opposite(o.back()));
}

std::pair<std::string, std::string> AllocateColor(const ParticipantState& a, const ParticipantState& b,
                                                  const std::string& topSeedColor) {
  const ParticipantState& hrp = higherRankedPlayer(a, b);
  const ParticipantState& opp = &hrp == &a ? b : a;
  for (auto rule : {colorRule43_1, colorRule43_2, colorRule43_3, colorRule43_4, colorRule43_5}) {
    auto [white, black, decided] = rule(hrp, opp, topSeedColor);
    if (decided) return {white, black};
  }
  return {hrp.ID, opp.ID};  // unreachable: 4.3.1 or 4.3.4 always decides
}

PairCostFunc c8CostForBracket(const std::vector<Ref>& upfloaters) {
  std::set<std::string> up;
  for (Ref u : upfloaters) up.insert(u->ID);
  // A pair costs 1 for each upfloater who meets a player with WasFloater set, so 0 to 2. The ID
  // set is moved into the returned function, which therefore doesn't depend on `upfloaters`
  // staying alive.
  return [up = std::move(up)](const ParticipantState& a, const ParticipantState& b) -> std::int64_t {
    return (up.contains(a.ID) && b.WasFloater ? 1 : 0) + (up.contains(b.ID) && a.WasFloater ? 1 : 0);
  };
}

std::unique_ptr<Pairer> New(const Options& opts) { return std::make_unique<Pairer>(opts); }
std::unique_ptr<Pairer> NewFromMap(const matchloom::Options& m) { return New(ParseOptions(m)); }

namespace {

void partialResult(PairingResult& result, const Pairing& pairs, const std::string& topSeedColor) {
  for (const auto& [a, b] : pairs) {
    auto [white, black] = AllocateColor(*a, *b, topSeedColor);
    // Boards are numbered from the current size plus one, so numbering carries on if the result
    // already holds pairings.
    result.Pairings.push_back({static_cast<std::int64_t>(result.Pairings.size()) + 1, white, black});
  }
}

void pairAllBrackets(const Context& ctx, const std::vector<ScoreGroup>& groups, const ForbiddenMap& forbidden,
                     bool lastRound, Pairing& out) {
  // The last round is paired without the floater cost and without C7.
  TopDownOptions opts;
  if (!lastRound) opts.CostForBracket = c8CostForBracket;
  opts.RelaxCriteriaForC3 = true;
  opts.ApplyC7 = !lastRound;
  opts.Progress = [](const std::string& line) { std::cerr << systemName << ": " << line << std::endl; };
  PairTopDown(ctx, groups, forbidden, opts, out);
}

}  // namespace

PairingResult Pairer::Pair(const Context& ctx, const TournamentState& state) {
  ctx.Check();
  try {
    ValidatePreAssignedPAB(state);
  } catch (const Error& e) {
    throw Error(fmt::format("{}: {}", systemName, e.Message()));
  }
  auto [copy, preAssigned] = FilterPreAssignedByes(state);
  PairingResult result;
  const auto pts = swisslib::pointsFor(copy.ScoringConfig);
  // Unless the options set a value, the bye is worth a win plus a draw: 1.5 points if those are 1
  // and 0.5.
  const double pabPoints = opts_.PABPoints ? *opts_.PABPoints : pts.win + pts.draw;
  const std::vector<ParticipantState> participants = BuildParticipantStatesWithPAB(copy, pabPoints);

  if (participants.size() < 2) {
    if (participants.size() == 1) {
      // A lone player must take the bye, so being ineligible for it is an error here. With no
      // participants only the pre-assigned byes remain.
      if (participants.front().PABIneligible.Any())
        throwPairingError(systemName, PairingNoPABCandidate, swisslib::ErrNoPABCandidate());
      result.Byes.push_back({participants.front().ID, ByePAB});
    }
    result.Byes = concatByes(preAssigned, result.Byes);
    validateResult(systemName, state, result);
    return result;
  }

  const ForbiddenMap forbidden = buildForbiddenMap(opts_.ForbiddenPairs);
  std::vector<Ref> refs;
  for (const auto& p : participants) refs.push_back(&p);
  // The bye is chosen from `participants` and removed from this copy. Erasing shifts elements, so
  // `pab` must not point into the vector being erased from.
  std::vector<ParticipantState> toPair = participants;
  if (Ref pab = choosePAB(ctx, systemName, refs, forbidden)) {
    result.Byes.push_back({pab->ID, ByePAB});
    std::erase_if(toPair, [&](const ParticipantState& p) { return p.ID == pab->ID; });
  }
  const auto groups = BuildScoreGroups(toPair);
  // Without a total number of rounds, no round counts as the last.
  const bool lastRound = opts_.TotalRounds && copy.CurrentRound >= *opts_.TotalRounds;

  Pairing pairs;
  try {
    // `pairs` is filled through a reference, so what was paired before an exception is still there
    // for the handler.
    pairAllBrackets(ctx, groups, forbidden, lastRound, pairs);
  } catch (const Error& e) {
    // Only a missing complete pairing or an exhausted search becomes a pairing error carrying the
    // partial result; other errors pass through unchanged.
    if (!Is<NoCompletePairing>(e) && !Is<PairingSearchLimit>(e)) throw;
    partialResult(result, pairs, *opts_.TopSeedColor);
    result.Byes = concatByes(preAssigned, result.Byes);
    throwPairingError(systemName, PairingImpossible, e.Clone(), result);
  }
  partialResult(result, pairs, *opts_.TopSeedColor);
  std::map<std::string, Ref, std::less<>> byID;
  // These pointers go into `toPair`, which must not change until the boards are sorted.
  for (const auto& p : toPair) byID[p.ID] = &p;
  sortBoards(result.Pairings, byID);
  result.Byes = concatByes(preAssigned, result.Byes);
  // Validation takes the original state, not the filtered copy, so the pre-assigned byes have to
  // be in the result by now.
  validateResult(systemName, state, result);
  return result;
}

}  // namespace matchloom::doubleswiss
