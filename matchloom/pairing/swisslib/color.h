#pragma once
// Colour preferences (C.04.3 A.6) and the colour allocation of a pair.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pairing/swisslib/player.h"

namespace matchloom::swisslib {

struct ColorPreference {
  std::optional<swisslib::Color> Color;  // absent: no preference
  std::int64_t ColorImbalance = 0;
  bool AbsolutePreference = false;
  bool StrongPreference = false;
  std::vector<swisslib::Color> PlayedColors;
};

enum NoPreferenceRule : int { AlternateByBoard = 0, FixedNumberParity = 1 };

ColorPreference ComputeColorPreference(const std::vector<Color>& history);

// PairingNumber, else InitialRank, else TPN.
std::int64_t EffectivePairingNumber(const PlayerState& p);

// The IDs of White and Black for the pair (a, b) on board `board` (1-based).
std::pair<std::string, std::string> AllocateColor(const PlayerState& a, const PlayerState& b, bool topScorers,
                                                  std::int64_t board, std::optional<Color> topSeedColor,
                                                  NoPreferenceRule rule);

// The rank that replaces the pairing number when colours fall to the parity rule: players are counted
// among those who take part now or played (or had a PAB) before, so an absentee shifts nobody; an
// opponent that is no player of the file (a forfeit written "0000 - -") is not counted.
std::map<std::string, std::int64_t> ColorParityRanks(const TournamentState& state,
                                                     const std::vector<PlayerState>& active);

}  // namespace matchloom::swisslib
