#pragma once
// Settings of the random tournament generator and their configuration file (key=value lines).
#include <cstdint>
#include <ostream>
#include <string>

namespace matchloom::generator {

struct Settings {
  std::int64_t PlayersNumber = 30;
  std::int64_t RoundsNumber = 9;
  std::int64_t DrawPercentage = 30;
  std::int64_t ForfeitRate = 20;  // one game in N has a forfeit; 0 or less: none
  std::int64_t RetiredRate = 100;
  std::int64_t HalfPointByeRate = 100;
  std::int64_t HighestRating = 2600;
  std::int64_t LowestRating = 1400;
  double PointsForWin = 1.0;
  double PointsForDraw = 0.5;
  double PointsForLoss = 0.0;
  double PointsForZPB = 0.5;
  double PointsForForfeitLoss = 0.0;
  double PointsForPAB = 0.0;
};

// The largest tournament a settings file may ask for: a TRF start number and a rating have four digits,
// and every round adds a cell to every player line.
inline constexpr std::int64_t MaxPlayers = 9999;
inline constexpr std::int64_t MaxRounds = 999;
inline constexpr std::int64_t MaxRating = 9999;

// Reads the file into `settings`; warnings about unknown keys go to `err` once the whole file was read.
// Throws Error on an unreadable file, a value that does not parse ("line %d: %s: %w") or settings that
// make no sense (negative or oversized counts, ratings out of range or in the wrong order).
void loadRTGConfig(const std::string& fileName, Settings& settings, std::ostream& err);

}  // namespace matchloom::generator
