/*
 * Reads three optional settings from the map and resolves the unset ones in a second step, after
 * which all hold values.
 */
#include "pairing/roundrobin/options.h"

namespace matchloom::roundrobin {

Options ParseOptions(const matchloom::Options& m) {
  return {GetInt(m, "cycles"), GetBool(m, "colorBalance"), GetBool(m, "swapLastTwoRounds")};
}

Options Options::WithDefaults() const {
  return {cycles.value_or(1), colorBalance.value_or(true), swapLastTwoRounds.value_or(true)};
}

}  // namespace matchloom::roundrobin
