// The matching's entry points on widths 0 and 1 of MatchingWidths.
#include "algorithm/blossom/blossom_widths.h"

namespace matchloom::blossom {

template std::vector<std::int64_t> MaxWeightMatchingOn<MatchingWidth<0>>(edgesOf<0>, bool);
template std::vector<std::int64_t> MaxWeightMatchingDense(int, int, const weightOf<0>&, bool);
template std::vector<std::int64_t> MaxCardinalityMatchingDense(int, int, const weightOf<0>&);
template std::vector<std::int64_t> MaxWeightMatchingOn<MatchingWidth<1>>(edgesOf<1>, bool);
template std::vector<std::int64_t> MaxWeightMatchingDense(int, int, const weightOf<1>&, bool);
template std::vector<std::int64_t> MaxCardinalityMatchingDense(int, int, const weightOf<1>&);

}  // namespace matchloom::blossom
