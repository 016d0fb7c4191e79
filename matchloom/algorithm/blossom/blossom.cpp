/*
 * Runs the shared matcher on 64-bit weights wrapped in Checked64, with the edges in the caller's
 * order, so that an overflow throws instead of wrapping.
 */
#include "algorithm/blossom/blossom.h"

#include "algorithm/blossom/checked64.h"
#include "algorithm/blossom/matcher.h"

namespace matchloom::blossom {

std::vector<std::int64_t> MaxWeightMatching(const std::vector<BlossomEdge>& edges, bool maxCardinality) {
  std::vector<WeightedEdge<Checked64>> checked;
  checked.reserve(edges.size());
  for (const auto& e : edges) checked.push_back({e.I, e.J, Checked64(e.Weight)});
  return maxWeightMatchingOf<Checked64>(checked, maxCardinality);
}

}  // namespace matchloom::blossom
