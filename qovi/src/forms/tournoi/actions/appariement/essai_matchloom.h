// The engine program the pairing tests run.
#pragma once

#include <cstdlib>
#include <string>

namespace qovi::forms::essai {

// This build's engine: the test target's compile definition, else the environment.
inline std::string matchloom() {
#ifdef MATCHLOOM_PROGRAMME
  return MATCHLOOM_PROGRAMME;
#else
  const char* chemin = std::getenv("MATCHLOOM_PROGRAMME");
  return chemin ? chemin : "";
#endif
}

}  // namespace qovi::forms::essai
