// The matching's entry points on widths 8 and 9 of MatchingWidths.
#include "algorithm/blossom/blossom_widths.h"

namespace matchloom::blossom {

MATCHLOOM_BLOSSOM_WIDTH(8)
MATCHLOOM_BLOSSOM_WIDTH(9)

}  // namespace matchloom::blossom
