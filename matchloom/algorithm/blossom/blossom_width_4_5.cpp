// The matching's entry points on widths 4 and 5 of MatchingWidths.
#include "algorithm/blossom/blossom_widths.h"

namespace matchloom::blossom {

template std::vector<std::int64_t> MaxWeightMatchingOn<MatchingWidth<4>>(edgesOf<4>, bool);
template std::vector<std::int64_t> MaxWeightMatchingDense(int, int, const weightOf<4>&, bool);
template std::vector<std::int64_t> MaxCardinalityMatchingDense(int, int, const weightOf<4>&);
template std::vector<std::int64_t> MaxWeightMatchingOn<MatchingWidth<5>>(edgesOf<5>, bool);
template std::vector<std::int64_t> MaxWeightMatchingDense(int, int, const weightOf<5>&, bool);
template std::vector<std::int64_t> MaxCardinalityMatchingDense(int, int, const weightOf<5>&);

}  // namespace matchloom::blossom
