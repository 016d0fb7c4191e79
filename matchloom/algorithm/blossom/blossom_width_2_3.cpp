// The matching's entry points on widths 2 and 3 of MatchingWidths.
#include "algorithm/blossom/blossom_widths.h"

namespace matchloom::blossom {

template std::vector<std::int64_t> MaxWeightMatchingOn<MatchingWidth<2>>(edgesOf<2>, bool);
template std::vector<std::int64_t> MaxWeightMatchingDense(int, int, const weightOf<2>&, bool);
template std::vector<std::int64_t> MaxCardinalityMatchingDense(int, int, const weightOf<2>&);
template std::vector<std::int64_t> MaxWeightMatchingOn<MatchingWidth<3>>(edgesOf<3>, bool);
template std::vector<std::int64_t> MaxWeightMatchingDense(int, int, const weightOf<3>&, bool);
template std::vector<std::int64_t> MaxCardinalityMatchingDense(int, int, const weightOf<3>&);

}  // namespace matchloom::blossom
