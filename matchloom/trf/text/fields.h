#pragma once
// Small pieces shared by the TRF reader, writer and records: column access, number parsing and
// formatting, and fixed-field filling.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace matchloom::trf {

// Columns `from`..`to` (1-based, inclusive) of a line, cut short by its end; empty past the end.
std::string_view cols(std::string_view line, std::size_t from, std::size_t to);
// The same, trimmed of white space.
std::string_view trimmedCols(std::string_view line, std::size_t from, std::size_t to);
std::string_view trim(std::string_view s);

// A decimal integer with an optional sign, the whole text; nothing on any other text or overflow.
std::optional<std::int64_t> parseInt(std::string_view s);
// A decimal real with an optional sign, fraction and exponent, the whole text.
std::optional<double> parseReal(std::string_view s);

// printf-style formatting as the TRF layout uses it (round half to even on exact ties).
std::string formatFixed(double v, int decimals);
// "%0<width>d": padded with leading zeros, never cut.
std::string zeroPad(std::int64_t v, int width);

// Right-aligns `text` in columns from..to of `line` (1-based); throws Error "value %q overflows %d-char
// field".
void putRight(std::string& line, std::size_t from, std::size_t to, std::string_view text);
// Copies `text` left-aligned into columns from..to, cut at a whole UTF-8 character so that it fits.
void putLeft(std::string& line, std::size_t from, std::size_t to, std::string_view text);
// Removes trailing blanks.
void trimRight(std::string& line);

}  // namespace matchloom::trf
