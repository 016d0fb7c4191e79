#pragma once
// Maximum-weight matching in a general graph (Edmonds' blossom algorithm, primal-dual form).
// The matching returned among several of equal weight is fixed by the edge list and its order.
#include <cstdint>
#include <vector>

namespace matchloom::blossom {

struct BlossomEdge {
  std::int64_t I = 0;
  std::int64_t J = 0;
  std::int64_t Weight = 0;
};

// Entry v of the result is the vertex matched to v, or -1; the list has 1 + the largest vertex of any
// edge entries, and is empty for no edges. With maxCardinality the matching has the largest weight
// among those with the most edges. Throws WeightOverflow (checked64.h) when the duals leave 64 bits.
std::vector<std::int64_t> MaxWeightMatching(const std::vector<BlossomEdge>& edges, bool maxCardinality);

}  // namespace matchloom::blossom
