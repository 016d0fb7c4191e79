// The matching's entry points on widths 6 and 7 of MatchingWidths.
#include "algorithm/blossom/blossom_widths.h"

namespace matchloom::blossom {

template std::vector<std::int64_t> MaxWeightMatchingOn<MatchingWidth<6>>(edgesOf<6>, bool);
template std::vector<std::int64_t> MaxWeightMatchingDense(int, int, const weightOf<6>&, bool);
template std::vector<std::int64_t> MaxCardinalityMatchingDense(int, int, const weightOf<6>&);
template std::vector<std::int64_t> MaxWeightMatchingOn<MatchingWidth<7>>(edgesOf<7>, bool);
template std::vector<std::int64_t> MaxWeightMatchingDense(int, int, const weightOf<7>&, bool);
template std::vector<std::int64_t> MaxCardinalityMatchingDense(int, int, const weightOf<7>&);

}  // namespace matchloom::blossom
