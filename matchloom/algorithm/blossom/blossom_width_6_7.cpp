// The matching's entry points on widths 6 and 7 of MatchingWidths.
#include "algorithm/blossom/blossom_widths.h"

namespace matchloom::blossom {

MATCHLOOM_BLOSSOM_WIDTH(6)
MATCHLOOM_BLOSSOM_WIDTH(7)

}  // namespace matchloom::blossom
