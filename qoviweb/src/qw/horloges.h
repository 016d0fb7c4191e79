// Seconds as the companion counts them: the steady clock for delays and ages, the system clock for
// times that are shown, stored or compared with another PC.
#pragma once

#include <chrono>

namespace qw {

inline double secondes_monotones() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

inline double secondes_systeme() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace qw
