// The matching's entry points on widths 0 and 1 of MatchingWidths.
#include "algorithm/blossom/blossom_widths.h"

namespace matchloom::blossom {

MATCHLOOM_BLOSSOM_WIDTH(0)
MATCHLOOM_BLOSSOM_WIDTH(1)

}  // namespace matchloom::blossom
