#pragma once
// The absolute criteria of a pair: not met before, not forbidden, and colours that both can accept (C3).
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "options.h"
#include "pairing/swisslib/player.h"

namespace matchloom::swisslib {

using PairKey = std::pair<std::string, std::string>;

struct CriteriaContext {
  std::map<std::string, PlayerState*, std::less<>> Players;
  std::int64_t TotalRounds = 0;
  std::int64_t CurrentRound = 0;
  bool IsLastRound = false;
  std::optional<std::set<std::string, std::less<>>> TopScorers;
  std::optional<std::set<PairKey>> ForbiddenPairs;
  std::chrono::system_clock::time_point Deadline{};  // the zero time: none

  bool DeadlineExceeded() const;
};

// A pair as the bracket pairing proposes it: White and Black are the higher- and lower-placed player,
// not yet their colours.
struct ProposedPairing {
  const PlayerState* White = nullptr;
  const PlayerState* Black = nullptr;
  double BracketScore = 0;
};

// The two IDs, the smaller (byte order) first.
PairKey CanonicalPairKey(const std::string& a, const std::string& b);
bool IsPairForbiddenByID(const std::string& a, const std::string& b, const CriteriaContext& ctx);
// The "forbiddenPairs" option: each element that is a list of exactly two texts, in the given order.
std::vector<PairKey> ParseForbiddenPairs(const OptionMap& m);
// Whether b is among a's opponents.
bool HasPlayed(const PlayerState& a, const PlayerState& b);
// True when the pair is admissible under C3.
bool C3AbsoluteColorConflict(const ProposedPairing& pair, const CriteriaContext& ctx);

}  // namespace matchloom::swisslib
