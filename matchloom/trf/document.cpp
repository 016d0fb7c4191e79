/*
 * Turns colours and result codes into names and single characters, reads result characters back,
 * and picks between the two records that may give the round count or the initial colour. One table
 * serves both directions for results, so the character written for a known code can be read again.
 * The Effective methods prefer the 2026 value and fall back to the extension line when it is
 * unset.
 */
#include "trf/document.h"

#include <fmt/format.h>

namespace matchloom::trf {

std::string_view String(Color c) {
  switch (c) {
    case ColorNone:
      return "None";
    case ColorWhite:
      return "White";
    case ColorBlack:
      return "Black";
  }
  return "Unknown";
}

char colorChar(Color c) {
  switch (c) {
    case ColorWhite:
      return 'w';
    case ColorBlack:
      return 'b';
    default:
      return '-';
  }
}

namespace {

struct ResultInfo {
  std::string_view name;
  char written;
  char alsoRead;  // 0 when none
};

// Indexed by the ResultCode value, so the rows must stand in enum order: HalfBye is 5 and finds
// the sixth row, 'H'.
constexpr ResultInfo resultTable[] = {
    {"Win", '1', 0},
    {"Loss", '0', 0},
    {"Draw", '=', 0},
    {"ForfeitWin", '+', 0},
    {"ForfeitLoss", '-', 0},
    {"HalfBye", 'H', 'h'},
    {"FullBye", 'F', 'f'},
    {"Unpaired", 'U', 'u'},
    {"ZeroBye", 'Z', 'z'},
    {"NotPlayed", '*', 0},
    {"WinByDefault", 'W', 'w'},
    {"DrawByDefault", 'D', 'd'},
    {"LossByDefault", 'L', 'l'},
};

// Guards the table index, since the enum can hold any int64 value.
bool known(ResultCode r) { return r >= 0 && r <= LossByDefault; }

}  // namespace

std::string_view String(ResultCode r) { return known(r) ? resultTable[r].name : "Unknown"; }

char resultChar(ResultCode r) { return known(r) ? resultTable[r].written : '?'; }

std::optional<ResultCode> parseResultChar(char c) {
  if (c == ' ') return ZeroBye;
  for (std::size_t i = 0; i < std::size(resultTable); ++i) {
    // Without the zero test a NUL character would match the first row and read as Win.
    if (c == resultTable[i].written || (resultTable[i].alsoRead != 0 && c == resultTable[i].alsoRead)) {
      return static_cast<ResultCode>(i);
    }
  }
  return std::nullopt;
}

// The pairs are ordered, so an uneven result is listed both ways round. Byes are absent: HalfBye
// against HalfBye gives false.
bool areResultsConsistent(ResultCode mine, ResultCode theirs) {
  static constexpr std::pair<ResultCode, ResultCode> consistent[] = {
      {Win, Loss},
      {Loss, Win},
      {Draw, Draw},
      {Loss, Loss},  // a played game both players lost
      {ForfeitWin, ForfeitLoss},
      {ForfeitLoss, ForfeitWin},
      {ForfeitLoss, ForfeitLoss},
      {WinByDefault, LossByDefault},
      {LossByDefault, WinByDefault},
      {DrawByDefault, DrawByDefault},
      {NotPlayed, NotPlayed},
  };
  for (const auto& [a, b] : consistent) {
    if (a == mine && b == theirs) return true;
  }
  return false;
}

std::int64_t Document::EffectiveTotalRounds() const {
  return TotalRounds26 > 0 ? TotalRounds26 : TotalRounds;
}

std::string Document::EffectiveInitialColor() const {
  return !InitialColor26.empty() ? InitialColor26 : InitialColor;
}

ParseError::ParseError(std::int64_t line, std::string code, std::string reason)
    : Line(line), Code(std::move(code)), Reason(std::move(reason)) {}

std::string ParseError::Message() const { return fmt::format("trf: line {} ({}): {}", Line, Code, Reason); }

std::shared_ptr<const Error> ParseError::Clone() const { return std::make_shared<ParseError>(*this); }

}  // namespace matchloom::trf
