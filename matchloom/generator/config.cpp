/*
 * Reads key=value lines into a copy of the caller's settings and hands the copy over only when the
 * whole file was accepted. A table maps each key to a pointer to a Settings member, and the type
 * of that member selects how the value is parsed. Errors raised while parsing or range checking
 * are caught once in the loop and thrown again with line number and key in front. Warnings are
 * collected and printed last, so a refused file yields its error alone.
 */
#include "generator/config.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <map>
#include <string_view>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "errors.h"
#include "text.h"

namespace matchloom::generator {

namespace {

using field = std::variant<std::int64_t Settings::*, double Settings::*>;

// A key is accepted only if it is listed here, so a new setting needs an entry as well as a
// member. The string_view keys point at literals and so outlive the table.
const std::map<std::string_view, field>& fields() {
  static const std::map<std::string_view, field> table = {
      {"PlayersNumber", &Settings::PlayersNumber},
      {"RoundsNumber", &Settings::RoundsNumber},
      {"DrawPercentage", &Settings::DrawPercentage},
      {"ForfeitRate", &Settings::ForfeitRate},
      {"RetiredRate", &Settings::RetiredRate},
      {"HalfPointByeRate", &Settings::HalfPointByeRate},
      {"HighestRating", &Settings::HighestRating},
      {"LowestRating", &Settings::LowestRating},
      {"PointsForWin", &Settings::PointsForWin},
      {"PointsForDraw", &Settings::PointsForDraw},
      {"PointsForLoss", &Settings::PointsForLoss},
      {"PointsForZPB", &Settings::PointsForZPB},
      {"PointsForForfeitLoss", &Settings::PointsForForfeitLoss},
      {"PointsForPAB", &Settings::PointsForPAB},
  };
  return table;
}

// A decimal number with an optional sign.
template <class T>
T parseNumber(std::string_view text) {
  std::string_view body = text;
  // from_chars takes a minus sign but no plus, so one leading '+' is dropped: "+7" parses as 7.
  // "+-7" and a lone "+" are left as they are and fail below.
  if (body.size() > 1 && body.front() == '+' && body[1] != '-' && body[1] != '+') body.remove_prefix(1);
  T value{};
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
  // Trailing characters make the value invalid: "12x" stops at the x and is refused, not read as
  // 12.
  const bool whole = !body.empty() && end == body.data() + body.size();
  // On overflow from_chars still reports the end of the digits, so a well-formed number that is
  // too large gets its own message.
  if (whole && ec == std::errc::result_out_of_range)
    throw Error(fmt::format("parsing {}: value out of range", Quote(text)));
  if (!whole || ec != std::errc()) throw Error(fmt::format("parsing {}: invalid syntax", Quote(text)));
  return value;
}

// The bounds that keep a generated tournament writable and within memory.
void checkRange(std::string_view key, std::int64_t value) {
  // Both bounds are inclusive. Keys not named below pass unchecked.
  auto refuse = [&](std::int64_t low, std::int64_t high) {
    if (value < low || value > high)
      throw Error(fmt::format("must be between {} and {}, got {}", low, high, value));
  };
  if (key == "PlayersNumber") refuse(0, MaxPlayers);
  if (key == "RoundsNumber") refuse(0, MaxRounds);
  if (key == "HighestRating" || key == "LowestRating") refuse(0, MaxRating);
}

// A rate of "inf" would mean no forfeits, which a rate of 0 already says: the key holds a whole number.
std::string wantedForm(std::string_view key) {
  return key == "ForfeitRate" ? " (a whole number N: one game in N has a forfeit; 0 gives none)" : "";
}

}  // namespace

void loadRTGConfig(const std::string& fileName, Settings& settings, std::ostream& err) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw ConfigAccessError(fmt::format("open {}: {}", fileName, std::strerror(errno)));
  // Work goes into a copy, so the caller's settings stay unchanged if any later line throws.
  Settings read = settings;
  std::vector<std::string> warnings;
  std::string line;
  std::int64_t number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.size() > 65536) throw Error(fmt::format("line {}: longer than 65536 bytes", number));
    const std::string_view trimmed = TrimSpace(line);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    // A line without '=' is skipped without a warning, for example "RoundsNumber: 4".
    const auto eq = trimmed.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = TrimSpace(trimmed.substr(0, eq));
    const std::string_view value = TrimSpace(trimmed.substr(eq + 1));
    const auto it = fields().find(key);
    if (it == fields().end()) {
      warnings.push_back(fmt::format("line {}: unknown key {}", number, Quote(key)));
      continue;
    }
    try {
      if (auto* intField = std::get_if<std::int64_t Settings::*>(&it->second)) {
        try {
          // Assigning straight to the member means that a key given twice keeps its last value.
          read.*(*intField) = parseNumber<std::int64_t>(value);
        } catch (const Error& e) {
          throw Error(e.Message() + wantedForm(key), e);
        }
        checkRange(key, read.*(*intField));
      } else {
        read.*std::get<double Settings::*>(it->second) = parseNumber<double>(value);
      }
    } catch (const Error& e) {
      throw Error(fmt::format("line {}: {}: {}", number, key, e.Message()), e);
    }
  }
  // getline also stops at a read error, which would otherwise look like a shorter file.
  if (in.bad()) throw ConfigAccessError(fmt::format("read {}: {}", fileName, std::strerror(errno)));
  // Compared only after the loop, so the two ratings may come in either order, and one given alone
  // is checked against the existing value of the other.
  if (read.LowestRating > read.HighestRating)
    throw Error(
        fmt::format("LowestRating {} is above HighestRating {}", read.LowestRating, read.HighestRating));
  settings = read;
  for (const auto& w : warnings) err << "warning: " << w << "\n";
}

}  // namespace matchloom::generator
