#pragma once
// Model records for tests, built field by field: designated initialisers warn about the fields left out.
#include <string>
#include <vector>

#include "tournament.h"

namespace matchloom::testing {

inline PlayerEntry entry(std::string id, std::int64_t number = 0, std::string name = "") {
  PlayerEntry p;
  p.ID = std::move(id);
  p.PairingNumber = number;
  p.DisplayName = std::move(name);
  return p;
}
inline RoundData roundOf(std::int64_t number, std::vector<GameData> games = {},
                         std::vector<ByeEntry> byes = {}) {
  RoundData r;
  r.Number = number;
  r.Games = std::move(games);
  r.Byes = std::move(byes);
  return r;
}
inline ScoringConfig scoring(std::string system, matchloom::Options options = {}) {
  ScoringConfig c;
  c.System = std::move(system);
  c.Options = std::move(options);
  return c;
}

}  // namespace matchloom::testing
