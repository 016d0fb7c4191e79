// A property the harness checks: its failure stops the run, so that libFuzzer keeps the input.
#pragma once

#include <cstdlib>

namespace fuzz {

inline void exiger(bool condition) {
  if (!condition) std::abort();
}

}  // namespace fuzz
