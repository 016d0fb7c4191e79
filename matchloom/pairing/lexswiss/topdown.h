#pragma once
// A whole round paired bracket by bracket from the top: the highest remaining score group with the fewest
// upfloaters, chosen by the quality criteria the pairer switches on.
#include <functional>
#include <string>
#include <vector>

#include "pairing/lexswiss/bracket.h"

namespace matchloom::lexswiss {

struct TopDownOptions {
  CriteriaFunc Criteria;
  // Criteria for one bracket from Criteria and the bracket's upfloaters.
  std::function<CriteriaFunc(const CriteriaFunc&, const std::vector<Ref>&)> CriteriaForBracket;
  // The cost the final pairing of a bracket minimises; may give no function for a set.
  std::function<PairCostFunc(const std::vector<Ref>&)> CostForBracket;
  // Retry an unpairable bracket with weaker criteria.
  bool RelaxCriteriaForC3 = false;
  // Count upfloaters who floated in the previous round (C7).
  bool ApplyC7 = false;
  // Told how far a round has got, a line every few seconds once it has run for a few; absent: not told.
  std::function<void(const std::string&)> Progress;
};

// Appends the pairs of the round to `out`, bracket after bracket. Throws NoCompletePairing,
// PairingSearchLimit or Canceled; `out` then holds the pairs of the brackets already paired.
void PairTopDown(const Context& ctx, const std::vector<ScoreGroup>& scoreGroups,
                 const ForbiddenMap& forbidden, const TopDownOptions& options, Pairing& out);

// Whether the participants can be paired completely under the absolute criteria alone.
bool completable(const Context& ctx, const std::vector<Ref>& participants, const ForbiddenMap& forbidden,
                 std::int64_t& budget);

// The participants whose ID is not among `removed`, in their order.
std::vector<Ref> without(const std::vector<Ref>& participants, const std::vector<Ref>& removed);

// Enumerates the upfloater sets of size k, drawn from the highest score groups first. The visitor
// returns false to stop. Throws PairingSearchLimit past 100,000 profiles or sets.
void upfloaterSets(const Context& ctx, const std::vector<Ref>& potential, std::size_t k,
                   const std::function<bool(const std::vector<Ref>&)>& visit);

}  // namespace matchloom::lexswiss
