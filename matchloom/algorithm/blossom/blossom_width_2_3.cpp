// The matching's entry points on widths 2 and 3 of MatchingWidths.
#include "algorithm/blossom/blossom_widths.h"

namespace matchloom::blossom {

MATCHLOOM_BLOSSOM_WIDTH(2)
MATCHLOOM_BLOSSOM_WIDTH(3)

}  // namespace matchloom::blossom
