#pragma once
// The TRF-2026 data records (240, 250, 260, 299, 300, 310, 320, 330, 801, 802): parsers for the reader
// and writers for the writer. Parsers throw Error with the bare reason; the reader adds line and code.
// Writers append one line ending in LF to `out` and throw Error when a field does not fit (nothing is
// appended then).
#include <cstdint>
#include <string>
#include <string_view>

#include "trf/document.h"
#include "trf/text/fields.h"

namespace matchloom::trf {

// Round numbers above this are refused when read and cannot be written in the three-column fields.
inline constexpr std::int64_t MaxRound = 999;
// Throws Error "<what> %d out of range (at most 999)" for a round number above MaxRound.
void checkRoundNumber(std::int64_t round, std::string_view what);

AbsenceRecord parseAbsenceRecord(std::string_view text);
AccelerationRecord parseAccelerationRecord(std::string_view text);
ForbiddenPairRecord parseForbiddenPairRecord(std::string_view text);
AbnormalAssignmentRecord parseAbnormalAssignment(std::string_view text);
TeamRoundEntry parseTeamRoundEntry(std::string_view text);
NewTeamLine parseNewTeamLine(const Columns& line);
// The whole line with trailing white space removed.
TeamPABRecord parseTeamPABRecord(const Columns& line);
OldAbsentForfeit parseOldAbsentForfeit(std::string_view text);
DetailedTeamResult parseDetailedTeamResult(std::string_view text);
SimpleTeamResult parseSimpleTeamResult(std::string_view text);

void writeAbsenceRecord(std::string& out, const AbsenceRecord& r);
void writeAccelerationRecord(std::string& out, const AccelerationRecord& r);
void writeForbiddenPairRecord(std::string& out, const ForbiddenPairRecord& r);
void writeAbnormalAssignment(std::string& out, const AbnormalAssignmentRecord& r);
void writeTeamRoundEntry(std::string& out, const TeamRoundEntry& r);
void writeNewTeamLine(std::string& out, const NewTeamLine& r, ColumnUnit unit = ColumnUnit::Characters);
void writeTeamPABRecord(std::string& out, const TeamPABRecord& r);
void writeOldAbsentForfeit(std::string& out, const OldAbsentForfeit& r);
void writeDetailedTeamResult(std::string& out, const DetailedTeamResult& r);
void writeSimpleTeamResult(std::string& out, const SimpleTeamResult& r);

}  // namespace matchloom::trf
