// The matching's entry points on widths 8 and 9 of MatchingWidths.
#include "algorithm/blossom/blossom_widths.h"

namespace matchloom::blossom {

template std::vector<std::int64_t> MaxWeightMatchingOn<MatchingWidth<8>>(edgesOf<8>, bool);
template std::vector<std::int64_t> MaxWeightMatchingDense(int, int, const weightOf<8>&, bool);
template std::vector<std::int64_t> MaxCardinalityMatchingDense(int, int, const weightOf<8>&);
template std::vector<std::int64_t> MaxWeightMatchingOn<MatchingWidth<9>>(edgesOf<9>, bool);
template std::vector<std::int64_t> MaxWeightMatchingDense(int, int, const weightOf<9>&, bool);
template std::vector<std::int64_t> MaxCardinalityMatchingDense(int, int, const weightOf<9>&);

}  // namespace matchloom::blossom
