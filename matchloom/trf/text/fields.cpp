#include "trf/text/fields.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "errors.h"
#include "text.h"

namespace matchloom::trf {

std::string_view cols(std::string_view line, std::size_t from, std::size_t to) {
  if (from < 1 || from > line.size() || to < from) return {};
  return line.substr(from - 1, std::min(to, line.size()) - (from - 1));
}

std::string_view trim(std::string_view s) { return TrimSpace(s); }

std::string_view trimmedCols(std::string_view line, std::size_t from, std::size_t to) {
  return trim(cols(line, from, to));
}

std::optional<std::int64_t> parseInt(std::string_view s) {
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

}  // namespace matchloom::trf
