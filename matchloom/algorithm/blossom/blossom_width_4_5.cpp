// The matching's entry points on widths 4 and 5 of MatchingWidths.
#include "algorithm/blossom/blossom_widths.h"

namespace matchloom::blossom {

MATCHLOOM_BLOSSOM_WIDTH(4)
MATCHLOOM_BLOSSOM_WIDTH(5)

}  // namespace matchloom::blossom
