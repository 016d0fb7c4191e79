#pragma once
// The bracket machinery of the Dubov pairer.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "pairing/swisslib/color.h"
#include "pairing/swisslib/criteria.h"
#include "pairing/swisslib/player.h"
#include "tournament.h"

namespace matchloom::dubov {

using swisslib::Color;
using swisslib::ColorPreference;
using swisslib::PlayerState;
using Players = std::vector<const PlayerState*>;
using ForbiddenSet = std::map<swisslib::PairKey, bool>;
using Ratings = std::map<std::string, std::int64_t, std::less<>>;

inline constexpr std::int64_t maxSearchNodes = 1000000;
inline constexpr std::int64_t maxCombinations = 200000;

// The absolute criteria of every ordered pair of a list of players, worked out once: the brackets and the
// completion tests ask them millions of times. mayMeet(i, j) is SatisfiesAbsoluteCriteria(player i,
// player j), so a game recorded in one player's list only keeps its own direction.
class PairTable {
 public:
  PairTable(const Players& players, const ForbiddenSet& forbidden);
  // Positions in the constructor's list; absent for a player it was not given.
  std::optional<std::uint32_t> indexOf(const PlayerState* p) const;
  std::optional<std::vector<std::uint32_t>> indicesOf(const Players& players) const;
  bool mayMeet(std::uint32_t i, std::uint32_t j) const {
    return (bits_[i * words_ + j / 64] >> (j % 64)) & 1U;
  }

 private:
  void forbid(std::uint32_t i, std::uint32_t j) {
    bits_[i * words_ + j / 64] &= ~(std::uint64_t{1} << (j % 64));
  }

  std::size_t words_ = 0;
  std::vector<std::uint64_t> bits_;
  std::unordered_map<const PlayerState*, std::uint32_t> index_;
};

struct matchContext {
  Ratings ratings;
  ForbiddenSet forbidden;
  std::int64_t totalRounds = 0;
  bool lastRound = false;
  const Context* ctx = nullptr;
  // Over all the players of the call; brackets matched without one get a table of their own.
  std::shared_ptr<const PairTable> table;
};

ForbiddenSet buildForbiddenPairSet(const std::vector<std::pair<std::string, std::string>>& pairs);
// The context's table when it knows all of `players`, else a table of their own kept in `own`.
const PairTable& tableFor(const matchContext& mc, const Players& players, std::optional<PairTable>& own);

// ----- colours, absolute criteria, bye candidates ----------------------------------------------------

std::int64_t GamesPlayed(const PlayerState& p);
// Played colours give the usual preference; a player without games prefers Black.
ColorPreference preference(const PlayerState& p);
bool C1NoRematches(const PlayerState& a, const PlayerState& b);
bool C3NoAbsoluteColorConflict(const PlayerState& a, const PlayerState& b);
bool SatisfiesAbsoluteCriteria(const PlayerState& a, const PlayerState& b, const ForbiddenSet& forbidden);
const PlayerState& higherRanked(const PlayerState& a, const PlayerState& b);
std::optional<Color> dubovColorDifference(const std::vector<Color>& a, const std::vector<Color>& b);
// The IDs of White and Black.
std::pair<std::string, std::string> AllocateColor(const PlayerState& a, const PlayerState& b,
                                                  std::int64_t board, std::optional<Color> initial);
Players orderedByeCandidates(const Players& players);

// ----- bracket matching ------------------------------------------------------------------------------

struct proposedPairing {
  const PlayerState* white = nullptr;
  const PlayerState* black = nullptr;
  double bracketScore = 0;
};

struct candidateQuality {
  std::int64_t upfloaters = 0;
  std::vector<double> differences;
  std::int64_t colorViolations = 0;
  std::int64_t maximumUpfloaters = 0;
  std::int64_t maximumTimes = 0;
  std::int64_t previousUpfloaters = 0;
};

struct bracketResult {
  std::vector<proposedPairing> pairs;
  candidateQuality quality;
};

struct Bracket {
  Players players;
  bool homogeneous = false;
  double originalScore = 0;
  Players downfloaters;
};

struct searchBudget {
  std::int64_t nodes = 0;
  // Throws BracketTooLarge past maxSearchNodes.
  void consume();
};

// A visitor returns true to stop; errors are thrown.
using PlayersVisitor = std::function<bool(const Players&)>;
struct recomposition {
  Players g1, g2;
};
using RecompositionVisitor = std::function<bool(recomposition&)>;

Ratings BuildRatingMapFromState(const TournamentState& state);
std::int64_t ComputeARO(const PlayerState& p, const Ratings& ratings);
void SortByAROAscending(Players& players, const Ratings& ratings);
std::pair<Players, Players> SplitG1G2(const Players& players, bool unused);
std::optional<bracketResult> matchBracket(const Bracket& bracket, const matchContext& mc);
void forEachRecomposition(const Players& g1, const Players& g2, const Ratings& ratings, searchBudget* budget,
                          const RecompositionVisitor& visit);
bool forEachFirstStageSet(const Players& smaller, std::size_t count, bool smallerIsG1, const Ratings& ratings,
                          searchBudget* budget, const PlayersVisitor& visit);
bool equaliseRecompositions(const Players& g1, const Players& g2, const Ratings& ratings,
                            searchBudget* budget, const RecompositionVisitor& visit);
Players shiftersIn(const Players& players, bool whiteSeekers);
Players shifterOrder(const Players& players, const Ratings& ratings, bool whiteSeekers);
std::optional<bracketResult> firstLegalTransposition(Players& g1, Players& g2, const matchContext& mc,
                                                     double bracketScore, searchBudget* budget);
bool forEachCombination(const Players& players, std::int64_t count, searchBudget* budget,
                        const PlayersVisitor& visit);

// ----- brackets and upfloaters -----------------------------------------------------------------------

struct scoreGroups {
  std::vector<double> scores;
  std::map<double, Players> byScore;
};

std::int64_t MaxT(std::int64_t totalRounds);
std::int64_t UpfloatCount(const PlayerState& p);
// Appends the pairs of each bracket to `pairs` as it is completed, so that they are there when an error is
// thrown.
void processBrackets(const Context& ctx, const Players& players, const matchContext& mc,
                     std::vector<proposedPairing>& pairs);
scoreGroups groupPlayers(const Players& players);
Players lowerPlayers(const scoreGroups& groups, double top);
std::pair<bracketResult, Players> selectBracket(const Context& ctx, const Players& residents,
                                                const Players& lower, double score, const matchContext& mc);
std::vector<std::vector<double>> scoreMultisets(const Players& lower, std::size_t count);
bool forEachSetWithScores(const Players& lower, const std::vector<double>& multiset,
                          const PlayersVisitor& visit);
std::optional<std::pair<bracketResult, Players>> evaluateUpfloaterSets(const Context& ctx,
                                                                       const std::vector<Players>& sets,
                                                                       const Players& residents,
                                                                       const Players& lower, double score,
                                                                       const matchContext& mc);
bool completable(const Context& ctx, const Players& players, const ForbiddenSet& forbidden);
candidateQuality qualityFor(const std::vector<proposedPairing>& pairs,
                            const std::map<std::string, bool>& upfloaters, bool lastRound, std::int64_t maxT);
bool betterC6ToC10(const candidateQuality& left, const candidateQuality& right);

}  // namespace matchloom::dubov
