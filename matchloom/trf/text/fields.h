#pragma once
// Small pieces shared by the TRF reader, writer and records: column access, number parsing and
// formatting, and fixed-field filling.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Whether the bytes are UTF-8 text (ASCII included).
bool IsUTF8(std::string_view s);
// A text of the file as the rest of the engine reads it: itself when it is UTF-8, else its bytes taken as
// Latin-1 (one byte a character, as the reader counts its columns).
std::string AsUTF8(std::string_view s);

// What a column of a fixed-column record holds: one byte (files in Latin-1 or another one-byte code),
// or one character (UTF-8 files), so that an accented name moves no column after it.
enum class ColumnUnit { Bytes, Characters };

// A line read by columns of its unit. The view must outlive it.
class Columns {
 public:
  Columns(std::string_view line, ColumnUnit unit);
  // A line on its own: characters when it is UTF-8.
  template <class S>
  requires std::convertible_to<const S&, std::string_view> Columns(const S& line)
      : Columns(std::string_view(line), unitOf(line)) {}

  std::size_t size() const { return starts_.empty() ? line_.size() : starts_.size(); }
  std::string_view bytes() const { return line_; }
  ColumnUnit unit() const { return unit_; }
  // Columns from..to (1-based, inclusive), cut short by the end; empty past the end.
  std::string_view cols(std::size_t from, std::size_t to) const;
  std::string_view trimmedCols(std::size_t from, std::size_t to) const { return trim(cols(from, to)); }
  // Column `from` to the end of the line.
  std::string_view rest(std::size_t from) const { return cols(from, size()); }
  // `count` columns from column `from`, read in the same unit.
  Columns sub(std::size_t from, std::size_t count) const;

 private:
  static ColumnUnit unitOf(std::string_view line) {
    return IsUTF8(line) ? ColumnUnit::Characters : ColumnUnit::Bytes;
  }
  std::size_t offset(std::size_t column) const;  // byte offset of a 0-based column, the size past the end

  std::string_view line_;
  ColumnUnit unit_;
  std::vector<std::size_t> starts_;  // byte offset of each character, when one takes several bytes
};

// A fixed-column line being written. Texts are put in last, so that while the numbers are placed every
// column is still one byte, whatever the texts hold.
class FixedLine {
 public:
  // `code` followed by blanks up to `columns`.
  FixedLine(std::string_view code, std::size_t columns, ColumnUnit unit);
  // One byte a column until `finish`.
  std::string& line() { return line_; }
  // `text` left-aligned in columns from..to, cut to whole characters that fit.
  void putText(std::size_t from, std::size_t to, std::string_view text);
  // `text` right-aligned in columns from..to; Error "value %q overflows %d-char field" when it is wider.
  void putRightText(std::size_t from, std::size_t to, std::string_view text);
  // The texts put in, trailing blanks removed, blanks added up to `minColumns`.
  std::string finish(std::size_t minColumns);

 private:
  struct Text {
    std::size_t from;
    std::size_t columns;
    std::string bytes;
  };
  std::size_t columnsOf(std::string_view text, std::size_t width, std::size_t& bytes) const;
  void reserve(std::size_t from, std::size_t columns, std::string_view bytes);
  std::string line_;
  ColumnUnit unit_;
  std::vector<Text> texts_;
};

}  // namespace matchloom::trf
