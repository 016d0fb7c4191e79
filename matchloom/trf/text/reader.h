#pragma once
// Reading a TRF byte stream into a Document. Strict about the records it understands (a malformed number
// ends the read with a line-numbered ParseError), and keeps every line it does not understand.
#include <istream>
#include <string>
#include <string_view>

#include "trf/document.h"
#include "trf/text/fields.h"

namespace matchloom::trf {

// Throws ParseError for a record that cannot be read, Error "trf: read error: ..." when the stream fails or
// a line is longer than MaxLineLength.
Document Read(std::istream& in);
Document ReadString(std::string_view text);

inline constexpr std::size_t MaxLineLength = 1048576;

// Cuts a stream into lines: LF, CR LF and a lone CR each end a line, wherever the reads split the bytes.
// A UTF-8 byte-order mark at the very start is skipped.
class LineReader {
 public:
  // `chunk` is the size of each read from the stream.
  explicit LineReader(std::istream& in, std::size_t chunk = 65536) : in_(in), chunk_(chunk) {}
  // The next line without its end; false at the end of the input.
  bool Next(std::string& line);

 private:
  bool fill();  // reads more; false at the end of the input
  std::istream& in_;
  std::size_t chunk_;
  std::string buf_;
  std::size_t pos_ = 0;
  bool eof_ = false;
  bool started_ = false;
};

// Record parsers, exposed for the tests. Each throws Error with the bare reason. The columns of a whole
// line count characters when the file is UTF-8, bytes otherwise (Read decides once for the file).
PlayerLine parsePlayerLine(const Columns& line);
RoundResult parseRoundResult(const Columns& block);
TeamLine parseTeamLine(const Columns& line, std::int64_t teamNumber);
ForbiddenPair parseForbiddenPair(std::string_view text);
std::vector<std::string> parseRoundDates(const Columns& line, std::string_view text);
ScoringPoints parseScoringSystem(std::string_view text);
TeamScoringPoints parseTeamScoringSystem(std::string_view text);
bool isNRSCode(std::string_view code, const Columns& line);
NRSRecord parseNRSRecord(const Columns& line);
std::optional<Directive> parseMatchloomDirective(std::string_view text);

}  // namespace matchloom::trf
