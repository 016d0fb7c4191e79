#pragma once
// Writing a Document as TRF text: fixed record order, CR LF line ends.
#include <ostream>
#include <string>
#include <string_view>

#include "trf/document.h"
#include "trf/text/fields.h"

namespace matchloom::trf {

// Writes the whole document; throws Error on the first line that cannot be written (a field that does
// not fit) or when the sink fails ("trf: write error"). Lines before the failing one stay written.
void Write(std::ostream& out, const Document& doc);
std::string WriteString(const Document& doc);

// A sink that turns every LF (and CR LF) of what it is given into CR LF.
class CrlfWriter {
 public:
  explicit CrlfWriter(std::ostream& out) : out_(out) {}
  // Returns the number of bytes handed in; throws Error when the wrapped sink fails.
  std::size_t Write(std::string_view bytes);

 private:
  std::ostream& out_;
};

// Line writers, each appending complete lines ending in LF to `out`; exposed for the tests.
// Columns count characters by default: bytes only for the texts of a file read as Latin-1.
void writePlayerLine(std::string& out, const PlayerLine& p, ColumnUnit unit = ColumnUnit::Characters);
void writeTeamLine(std::string& out, const TeamLine& t, ColumnUnit unit = ColumnUnit::Characters);
void writeMatchloomDirective(std::string& out, const Directive& d);
std::vector<std::string> orderDirectiveKeys(const std::map<std::string, std::string>& params);
void writeRoundDates(std::string& out, const std::vector<std::string>& dates,
                     ColumnUnit unit = ColumnUnit::Characters);
void writeScoringSystem(std::string& out, const ScoringPoints& sp);
void writeTeamScoringSystem(std::string& out, const TeamScoringPoints& tp);

}  // namespace matchloom::trf
