#pragma once
// One bracket paired completely: the admissible pairing with the lexicographically smallest identifier
// (tops' TPNs ascending, then their bottoms), optionally only among the pairings of least total cost.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "context.h"
#include "pairing/lexswiss/participant.h"

namespace matchloom::lexswiss {

// The system's further absolute criteria for a (top, bottom) pair.
using CriteriaFunc = std::function<bool(const ParticipantState& top, const ParticipantState& bottom)>;
// The cost of a (top, bottom) pair; a pairing costs the sum over its pairs.
using PairCostFunc = std::function<std::int64_t(const ParticipantState& top, const ParticipantState& bottom)>;
// Pairs that may not meet; a pair is forbidden when either order is present.
using ForbiddenMap = std::set<std::pair<std::string, std::string>>;

// (top, bottom): the top has the smaller TPN.
using Pair = std::array<Ref, 2>;
using Pairing = std::vector<Pair>;

// The package's error kinds, recognised by type; errorTag keeps them apart from other packages'.
struct errorTag;
using NoCompletePairing = FixedError<errorTag, "no complete pairing exists for bracket">;
using PairingSearchLimit = FixedError<errorTag, "pairing search limit reached">;
std::shared_ptr<const Error> ErrNoCompletePairing();
std::shared_ptr<const Error> ErrPairingSearchLimit();

// The search units of one round or one bye choice.
inline constexpr std::int64_t SearchBudget = 100'000;
// Checks cancellation, then takes one unit; throws PairingSearchLimit once the budget goes negative.
void spend(const Context& ctx, std::int64_t& budget);

bool isForbidden(const ForbiddenMap& forbidden, const std::string& a, const std::string& b);
bool canPair(const ParticipantState& top, const ParticipantState& bottom, const ForbiddenMap& forbidden,
             const CriteriaFunc& criteria);

// Throws NoCompletePairing, or Canceled. An odd bracket leaves one participant unpaired.
Pairing PairBracket(const Context& ctx, const std::vector<Ref>& participants, const ForbiddenMap& forbidden,
                    const CriteriaFunc& criteria);
// Told after each step of a least-cost pairing how many of its steps are done (a top held, then a pair
// fixed, for each pair of the bracket).
using ProgressFunc = std::function<void(std::int64_t done, std::int64_t steps)>;

// Whether PairBracket would pair the participants (throws only Canceled); cheaper than pairing them.
bool Pairable(const Context& ctx, const std::vector<Ref>& participants, const ForbiddenMap& forbidden,
              const CriteriaFunc& criteria);
// Among the admissible complete pairings of least total cost, the smallest identifier; each cost
// computation spends one unit of `budget`. Without cost, or for an odd bracket, it is PairBracket.
Pairing PairBracketMinimizing(const Context& ctx, const std::vector<Ref>& participants,
                              const ForbiddenMap& forbidden, const CriteriaFunc& criteria,
                              const PairCostFunc& cost, std::int64_t& budget,
                              const ProgressFunc& progress = {});

}  // namespace matchloom::lexswiss
