/*
 * Cuts fixed columns out of record lines, converts them to numbers, and fills columns in again
 * when a line is written. The free functions count one byte a column, while Columns and FixedLine
 * count in bytes or in characters. Columns looks up character starts for reading. FixedLine first
 * places one-byte marks for its texts and swaps the real bytes in during finish, so the column
 * arithmetic holds until that last step.
 */
#include "trf/text/fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "errors.h"
#include "text.h"

namespace matchloom::trf {

std::string_view cols(std::string_view line, std::size_t from, std::size_t to) {
  if (from < 1 || from > line.size() || to < from) return {};
  // `from - 1` cannot underflow here, as the check above refused 0. On a 10-byte line, columns
  // 8..12 give substr(7, 3), the last three bytes.
  return line.substr(from - 1, std::min(to, line.size()) - (from - 1));
}

std::string_view trim(std::string_view s) { return TrimSpace(s); }

std::string_view trimmedCols(std::string_view line, std::size_t from, std::size_t to) {
  return trim(cols(line, from, to));
}

std::optional<std::int64_t> parseInt(std::string_view s) {
  // std::from_chars takes a minus but no plus, so the plus is dropped here. "+-5" must then be
  // refused by hand, or it would read as -5.
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) return std::nullopt;
  }
  if (s.empty()) return std::nullopt;
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 10);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> parseReal(std::string_view s) {
  bool negative = false;
  // The sign is taken off first, so the check below sees the first digit and also stops a second
  // sign, "inf" and "nan", which from_chars would accept.
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Only plain decimal forms: digits, an optional fraction and an optional exponent.
  if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '.'))
    return std::nullopt;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return negative ? -v : v;
}

std::string formatFixed(double v, int decimals) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::string zeroPad(std::int64_t v, int width) { return fmt::format("{:0{}d}", v, width); }

void putRight(std::string& line, std::size_t from, std::size_t to, std::string_view text) {
  std::size_t width = to - from + 1;
  if (text.size() > width) throw Error(fmt::format("value {} overflows {}-char field", Quote(text), width));
  if (line.size() < to) line.resize(to, ' ');
  // "42" in columns 5..8 replaces two bytes at offset 6, which are columns 7 and 8; columns 5 and
  // 6 keep what they held.
  line.replace(to - text.size(), text.size(), text);
}

void putLeft(std::string& line, std::size_t from, std::size_t to, std::string_view text) {
  std::size_t width = to - from + 1;
  text = text.substr(0, CutAtCharBoundary(text, width));
  if (line.size() < from - 1 + text.size()) line.resize(from - 1 + text.size(), ' ');
  line.replace(from - 1, text.size(), text);
}

void trimRight(std::string& line) {
  auto end = line.find_last_not_of(' ');
  line.erase(end == std::string::npos ? 0 : end + 1);
}

namespace {

bool isASCII(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool IsUTF8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    std::int32_t cp = 0;
    i += DecodeRune(s.substr(i), cp);
    if (cp < 0) return false;
  }
  return true;
}

std::string AsUTF8(std::string_view s) {
  if (IsUTF8(s)) return std::string(s);
  std::string out;
  out.reserve(s.size() * 2);
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else {
      // The top two bits go into the first byte and the low six into the second: 0xE9 becomes 0xC3
      // 0xA9.
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

Columns::Columns(std::string_view line, ColumnUnit unit) : line_(line), unit_(unit) {
  // starts_ stays empty when every column is one byte, and size and offset take that emptiness to
  // mean that a column is a byte.
  if (unit != ColumnUnit::Characters || isASCII(line)) return;
  for (std::size_t i = 0; i < line.size();) {
    starts_.push_back(i);
    std::int32_t cp = 0;
    i += DecodeRune(line.substr(i), cp);
  }
}

std::size_t Columns::offset(std::size_t column) const {
  if (starts_.empty()) return std::min(column, line_.size());
  return column < starts_.size() ? starts_[column] : line_.size();
}

std::string_view Columns::cols(std::size_t from, std::size_t to) const {
  if (from < 1 || from > size() || to < from) return {};
  // Column `to` counted from 1 is the index from 0 of the column after it, so offset(to) is the
  // end. In "aéb" column 2 runs from offset(1) = 1 to offset(2) = 3.
  const std::size_t begin = offset(from - 1);
  return line_.substr(begin, offset(to) - begin);
}

Columns Columns::sub(std::size_t from, std::size_t count) const {
  return Columns(count == 0 ? std::string_view{} : cols(from, from + count - 1), unit_);
}

FixedLine::FixedLine(std::string_view code, std::size_t columns, ColumnUnit unit)
    : line_(std::string(code) + std::string(columns > code.size() ? columns - code.size() : 0, ' ')),
      unit_(unit) {}

// The columns of at most `width` of them that begin `text`, and in `bytes` their length.
std::size_t FixedLine::columnsOf(std::string_view text, std::size_t width, std::size_t& bytes) const {
  if (unit_ == ColumnUnit::Bytes) return bytes = CutAtCharBoundary(text, width);
  std::size_t columns = 0;
  bytes = 0;
  while (bytes < text.size() && columns < width) {
    std::int32_t cp = 0;
    bytes += DecodeRune(text.substr(bytes), cp);
    ++columns;
  }
  return columns;
}

void FixedLine::reserve(std::size_t from, std::size_t columns, std::string_view bytes) {
  if (columns == 0) return;
  // Marked with a byte that is not blank, so that trimming keeps the place of a text that ends the line.
  if (line_.size() < from - 1 + columns) line_.resize(from - 1 + columns, ' ');
  line_.replace(from - 1, columns, std::string(columns, '\x01'));
  texts_.push_back({from, columns, std::string(bytes)});
}

void FixedLine::putText(std::size_t from, std::size_t to, std::string_view text) {
  std::size_t bytes = 0;
  const std::size_t columns = columnsOf(text, to - from + 1, bytes);
  reserve(from, columns, text.substr(0, bytes));
}

void FixedLine::putRightText(std::size_t from, std::size_t to, std::string_view text) {
  const std::size_t width = to - from + 1;
  std::size_t bytes = 0;
  // One column more than the field holds is asked for, so a text that is too wide shows as width +
  // 1. In byte units the cut may fall back to a character start: "abcdé" in 4 columns gives 4, and
  // only the bytes left over reveal the overflow.
  const std::size_t columns = columnsOf(text, width + 1, bytes);
  if (columns > width || bytes < text.size())
    throw Error(fmt::format("value {} overflows {}-char field", Quote(text), width));
  reserve(to + 1 - columns, columns, text);
}

std::string FixedLine::finish(std::size_t minColumns) {
  // Rightmost first, because a text with more bytes than columns moves everything after it, and
  // the places further left must still be right.
  std::sort(texts_.begin(), texts_.end(), [](const Text& a, const Text& b) { return a.from > b.from; });
  for (const auto& t : texts_) line_.replace(t.from - 1, t.columns, t.bytes);
  trimRight(line_);
  const std::size_t columns = unit_ == ColumnUnit::Characters ? RuneCount(line_) : line_.size();
  if (columns < minColumns) line_.append(minColumns - columns, ' ');
  // line_ is moved out, so finish has to be the last call on the object.
  return std::move(line_);
}

}  // namespace matchloom::trf
