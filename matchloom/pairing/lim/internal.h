#pragma once
// The Lim pairer's machinery: compatibility, exchange matching, floaters and colours.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pairing/swisslib/bracket.h"
#include "pairing/swisslib/player.h"
#include "tournament.h"

namespace matchloom::lim {

using swisslib::Color;
using swisslib::PlayerState;
using Players = std::vector<const PlayerState*>;
using PlayerPair = std::pair<const PlayerState*, const PlayerState*>;
using Pairs = std::vector<PlayerPair>;
// Forbidden pairs stored in both orders; absent forbids nothing.
using ForbiddenSet = std::optional<std::set<std::pair<std::string, std::string>>>;
using CompatTest = std::function<bool(const PlayerState&, const PlayerState&)>;
// Given the pairable players (odd count), the one to float, or null.
using FloaterSelector = std::function<const PlayerState*(const Players&)>;
using IDSet = std::set<std::string, std::less<>>;

ForbiddenSet buildForbiddenMap(const std::vector<std::pair<std::string, std::string>>& pairs);
std::vector<Color> filterPlayed(const std::vector<Color>& history);

// The players eligible for the PAB, in the order they receive it: lowest score, then lowest-ranked.
Players byeCandidates(const Players& players);

// ----- compatibility and exchange matching -----------------------------------------------------------

bool CanReceiveColor(const PlayerState& p, Color c);
// Last round, equal pairing scores: the colour limits do not apply to the pair.
bool colourLimitsExempt(const PlayerState& a, const PlayerState& b, bool lastRound);
bool IsCompatibleLastRound(const PlayerState& a, const PlayerState& b, const ForbiddenSet& forbidden,
                           bool lastRound);
bool IsCompatible(const PlayerState& a, const PlayerState& b, const ForbiddenSet& forbidden);

struct exchangeResult {
  Pairs pairs;
  Players floaters;
};
exchangeResult exchangeMatchWithFloaterSelector(const Players& players, bool pairingDownward,
                                                const CompatTest& test, const FloaterSelector& selector);
std::vector<std::size_t> exchangeOrderFor(std::size_t p, std::size_t h, bool downward);
std::vector<std::size_t> fideExchangedProposal(const std::vector<std::size_t>& proposal, std::size_t p,
                                               std::size_t c);
// The pairs of the proposal; a proposed pair that fails the test sends both its players to `floaters`.
Pairs proposalPairs(const Players& ranked, const std::vector<std::size_t>& proposal, Players& floaters,
                    const CompatTest& test);

// ----- floaters --------------------------------------------------------------------------------------

enum FloatDirection : int { FloatDown = 0, FloatUp = 1 };

struct FloaterEntry {
  const PlayerState* Player = nullptr;
  FloatDirection Direction = FloatDown;
  double SourceScore = 0;
};

struct floaterPairing {
  Pairs pairs;
  std::vector<FloaterEntry> floaters;
  Players targets;
};
floaterPairing PairFloaters(const std::vector<FloaterEntry>& floaters, const Players& targets,
                            bool isUpperHalf, bool isMaxi, const ForbiddenSet& forbidden);
std::vector<FloaterEntry> sortFloaters(const std::vector<FloaterEntry>& floaters, bool isUpperHalf);
const PlayerState* selectFloaterOpponent(const PlayerState& floater, FloatDirection dir,
                                         const Players& targets, bool isMaxi, const ForbiddenSet& forbidden);
std::optional<IDSet> previousRoundFloaters(const TournamentState& state);
void addRoundScores(std::map<std::string, double, std::less<>>& scores, const RoundData& round,
                    const TournamentState& state, std::int64_t number);
double medianScoreFor(std::int64_t playedRounds, double win);

enum FloaterType : int { FloaterTypeA = 0, FloaterTypeB = 1, FloaterTypeC = 2, FloaterTypeD = 3 };
std::string_view String(FloaterType t);
int floaterPriority(FloaterType t);

const PlayerState* selectFloaterWithEarlier(const Players& players, const Players& adjacent,
                                            const ForbiddenSet& forbidden, const IDSet& floatedIDs,
                                            bool maxiTournament, bool downward,
                                            const std::optional<IDSet>& previousFloaters,
                                            bool protectPrevious, const std::vector<FloaterEntry>& earlier,
                                            const CompatTest& test);
Players adjacentAfterEarlierFloaters(const PlayerState& proposed, const Players& adjacent,
                                     const std::vector<FloaterEntry>& earlier, bool downward,
                                     bool maxiTournament, const ForbiddenSet& forbidden);
std::pair<std::int64_t, Players> pairingAfterFloating(const Players& players, const PlayerState& floater,
                                                      bool downward, const CompatTest& test,
                                                      const FloaterSelector& selector);
bool hasABCFloater(const Players& floaters, const Players& adjacent, const IDSet& floatedIDs,
                   const CompatTest& test);
std::pair<std::int64_t, std::int64_t> countDueColors(const Players& players);

// ----- completion of a round the exchange procedure leaves short ----------------------------------------

// Pairs all players under the test, keeping as many of `keep` as possible and, among the rest, joining the
// closest pairing scores; none when the players cannot all be paired.
std::optional<Pairs> completePairing(const Players& players, const Pairs& keep, const CompatTest& test);
// Whether leaving out one of `candidates` lets all the other players be paired under the test.
bool byeLeavesPairing(const Players& players, const Players& candidates, const CompatTest& test);

// ----- colours ---------------------------------------------------------------------------------------

// The IDs of White and Black.
std::pair<std::string, std::string> AllocateColor(const PlayerState& a, const PlayerState& b,
                                                  std::int64_t roundNumber, bool isAboveMedian,
                                                  std::optional<Color> topSeed);
// AllocateColor, held to the colour limits the compatibility test enforces: when the rules' colours break a
// limit that the other allocation keeps, the other allocation. Exempt pairs keep the rules' colours.
std::pair<std::string, std::string> AllocateColorWithinLimits(const PlayerState& a, const PlayerState& b,
                                                              std::int64_t roundNumber, bool isAboveMedian,
                                                              std::optional<Color> topSeed, bool exempt);
std::pair<std::string, std::string> round1Color(const PlayerState& a, const PlayerState& b,
                                                std::optional<Color> topSeed);
std::pair<std::string, std::string> historyTiebreak(const PlayerState& a, const PlayerState& b, Color wanted,
                                                    bool isAboveMedian);
void ColourExchange(Pairs& pairs, const ForbiddenSet& forbidden, bool isMaxi);
bool hasColourConflict(const PlayerState& a, const PlayerState& b);
int conflictCount2(const PlayerState& a, const PlayerState& b, const PlayerState& c, const PlayerState& d);
bool trySwap(Pairs& pairs, std::size_t i, std::size_t j, const ForbiddenSet& forbidden, bool isMaxi);

}  // namespace matchloom::lim
