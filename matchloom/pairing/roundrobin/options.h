#pragma once
// Options of the round-robin system.
#include <cstdint>
#include <optional>

#include "tournament.h"

namespace matchloom::roundrobin {

struct Options {
  std::optional<std::int64_t> cycles;  // default 1
  std::optional<bool> colorBalance;    // default true: colours reversed in even cycles
  std::optional<bool>
      swapLastTwoRounds;  // default true: the last two rounds of every cycle but the last swap

  Options WithDefaults() const;
};

// "cycles" with GetInt, the flags with GetBool; ill-typed values stay unset. Never fails.
Options ParseOptions(const matchloom::Options& m);

}  // namespace matchloom::roundrobin
