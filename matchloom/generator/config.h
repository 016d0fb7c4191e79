#pragma once
// Settings of the random tournament generator and their configuration file (key=value lines).
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "errors.h"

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

// A configuration file that cannot be opened or read (a file access error, not a bad value).
class ConfigAccessError : public Error {
 public:
  using Error::Error;
  std::shared_ptr<const Error> Clone() const override { return std::make_shared<ConfigAccessError>(*this); }
};

// Reads the file into `settings`; warnings about unknown keys go to `err` once the whole file was read.
// Throws ConfigAccessError on a file that cannot be read, Error on a value that does not parse ("line %d:
// %s: %w") or settings that make no sense (negative or oversized counts, ratings out of range or in the
// wrong order).
void loadRTGConfig(const std::string& fileName, Settings& settings, std::ostream& err);

}  // namespace matchloom::generator
