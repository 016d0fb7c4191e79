#pragma once
// The post-seeding machinery of the Burstein pairer: opposition index, bracket search, PAB and colours.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pairing/swisslib/bracket.h"
#include "pairing/swisslib/criteria.h"
#include "pairing/swisslib/player.h"
#include "pairing/swisslib/points.h"
#include "tournament.h"

namespace matchloom::burstein {

using swisslib::PlayerState;

// Pairs that must not meet, each as (smaller ID, larger ID); absent forbids nothing.
using ForbiddenSet = std::optional<std::set<swisslib::PairKey>>;
ForbiddenSet buildForbiddenPairSet(const std::vector<std::pair<std::string, std::string>>& pairs);

// One decimal when that reads back exactly, else the shortest text that does.
std::string formatBakuVP(double v);

// ----- opposition index ------------------------------------------------------------------------------

struct OppositionIndex {
  double Buchholz = 0;
  double SonnebornBerger = 0;
  std::int64_t TPN = 0;  // effective pairing number
};
using OppositionIndices = std::map<std::string, OppositionIndex, std::less<>>;

// The history rounds: indices 0 .. completedRounds-1.
std::size_t completedRounds(const TournamentState& state);
// Scores over the history rounds, absences included, virtual points never.
std::map<std::string, double, std::less<>> computePairingScores(const TournamentState& state);
// History rounds, counted backwards from the last, in which the player neither played nor had a paid bye.
std::int64_t precedingZeroByeRun(const std::string& id, const TournamentState& state,
                                 const std::function<double(ByeType)>& byePoints);
double gamePoints(const std::string& id, const GameData& g, std::pair<double, double> points);

OppositionIndex ComputeOppositionIndex(const PlayerState& p, const TournamentState& state);
// The same for many players, sharing the per-state work.
OppositionIndices computeOppositionIndices(const std::vector<PlayerState>& players,
                                           const TournamentState& state);
// -1 when a ranks first, +1 when b does, 0 when equal.
int rankingCompare(const OppositionIndex& a, const OppositionIndex& b);

// ----- bracket search --------------------------------------------------------------------------------

using Bracket = std::vector<const PlayerState*>;
using PairList = std::vector<std::pair<const PlayerState*, const PlayerState*>>;

inline constexpr std::int64_t maxFloaterCandidates = 200000;

struct bracketCandidate {
  PairList pairs;
  Bracket floats;
  std::vector<double> c6;
  std::int64_t c7pair = 0;
  std::vector<double> c7;
  std::int64_t c8 = 0;
  bool c7ok = false;
  std::vector<std::int64_t> order;
};

// Throws NoPairingPossible, BracketTooLarge (past floaterLimit sets of floaters in one enumeration) or
// Canceled.
PairList pairPostSeedingBrackets(const Context& ctx, const std::vector<swisslib::ScoreGroup>& groups,
                                 const OppositionIndices& idx, const ForbiddenSet& forbidden,
                                 std::int64_t floaterLimit = maxFloaterCandidates);
void sortBracket(Bracket& bracket, const OppositionIndices& idx);
bool compatible(const PlayerState& a, const PlayerState& b, const ForbiddenSet& forbidden);
bool pairable(const Bracket& players, const ForbiddenSet& forbidden);
std::pair<std::int64_t, bool> minimumC8(const Bracket& players, const ForbiddenSet& forbidden);
int c8Cost(const PlayerState& a, const PlayerState& b);
std::optional<PairList> orderedPairs(const Context& ctx, const Bracket& players,
                                     const ForbiddenSet& forbidden);
std::vector<double> floatScores(const Bracket& players);
bool lexLess(const std::vector<double>& a, const std::vector<double>& b);
bool orderBefore(const std::vector<std::int64_t>& a, const std::vector<std::int64_t>& b);
std::vector<std::int64_t> partnerOrder(const Bracket& bracket, const PairList& pairs);
bool candidateBetter(const bracketCandidate& a, const bracketCandidate& b);

// Visits every set of `needed` players in lexicographic order of positions; throws BracketTooLarge past
// the limit (after visiting `limit` sets) and Canceled.
void enumerateFloats(const Context& ctx, const Bracket& players, std::size_t needed,
                     const std::function<bool(const Bracket&)>& visit,
                     std::int64_t limit = maxFloaterCandidates);
// Every arrangement into compatible pairs and exactly `needed` floaters; false when stopped.
bool enumerateBracket(const Context& ctx, const Bracket& players, std::size_t needed,
                      const ForbiddenSet& forbidden,
                      const std::function<bool(const PairList&, const Bracket&)>& visit);

struct bestResult {
  PairList pairs;
  Bracket floats;
};
std::optional<bestResult> bestBracket(const Context& ctx, const Bracket& bracket, const Bracket& lower,
                                      const ForbiddenSet& forbidden, const Bracket& next,
                                      const Bracket& afterNext,
                                      std::int64_t floaterLimit = maxFloaterCandidates);

struct qualityResult {
  std::int64_t pairs = 0;
  std::vector<double> scores;
};
std::optional<qualityResult> bracketQuality(const Context& ctx, const Bracket& bracket, const Bracket& below,
                                            const ForbiddenSet& forbidden,
                                            std::int64_t floaterLimit = maxFloaterCandidates);

// ----- PAB and colours -------------------------------------------------------------------------------

std::int64_t gamesPlayed(const std::string& id, const TournamentState& state);
const PlayerState* choosePAB(const std::vector<const PlayerState*>& active, const OppositionIndices& idx,
                             const ForbiddenSet& forbidden, const TournamentState& state);
// The IDs of White and Black.
std::pair<std::string, std::string> allocateBursteinColor(
    const PlayerState& a, const PlayerState& b, const OppositionIndices& idx,
    const std::map<std::string, std::int64_t>& parityRanks, std::optional<swisslib::Color> topSeed);

}  // namespace matchloom::burstein
