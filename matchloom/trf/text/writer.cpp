/*
 * Lays a Document out as TRF lines and sends them to a stream with CR LF ends. Write goes through
 * the document twice: unitOf lays it out in memory to learn whether columns count characters or
 * bytes, then writeDocument repeats the work into the caller's stream with that unit. The line
 * writers append LF-ended lines to a string, and section and each pass those strings to
 * CrlfWriter, which converts the line ends. An Error from a line writer ends the output after the
 * lines that came before it.
 */
#include "trf/text/writer.h"

#include <algorithm>
#include <functional>
#include <sstream>

#include <fmt/format.h>

#include "text.h"
#include "trf/text/fields.h"
#include "trf/text/records2026.h"

namespace matchloom::trf {

// Drops a CR that stands before an LF, then puts a CR before each LF, so "a\r\nb\n" becomes
// "a\r\nb\r\n" and existing CR LF ends are not doubled. A lone CR passes through. The pair is
// recognised within one call only, so a line end must not be split over two calls.
std::size_t CrlfWriter::Write(std::string_view bytes) {
  std::string converted;
  // Room for one added CR per 32 bytes or so; only an estimate, the string still grows when lines
  // are shorter.
  converted.reserve(bytes.size() + bytes.size() / 32 + 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    if (bytes[i] == '\n') converted += '\r';
    converted += bytes[i];
  }
  out_.write(converted.data(), static_cast<std::streamsize>(converted.size()));
  if (!out_) throw Error("trf: write error: short write");
  // The count is that of the input, not of the converted text, which may be longer or shorter.
  return bytes.size();
}

namespace {

// Runs `fill` and prefixes its error with `what`: "<what>: <error>".
template <class Fill>
void labelled(std::string_view what, Fill fill) {
  try {
    fill();
  } catch (const Error& e) {
    throw Error(fmt::format("{}: {}", what, e.Message()), e);
  }
}

// An empty text means the record is not set: no line at all, rather than a bare code.
void textLine(std::string& out, std::string_view code, std::string_view text) {
  if (text.empty()) return;
  out += fmt::format("{} {}\n", code, text);
}

// Zero and negative values count as not set and leave no line.
void intLine(std::string& out, std::string_view code, std::int64_t v) {
  if (v > 0) out += fmt::format("{} {}\n", code, v);
}

// Unlike the number lines, an explicit false is written; only an unset optional is left out.
void boolLine(std::string& out, std::string_view code, const std::optional<bool>& v) {
  if (v) out += fmt::format("{} {}\n", code, *v ? "true" : "false");
}

// The byte a sex text stands for: a single Latin-1 character goes back to its one byte, as it was read.
char sexByte(std::string_view sex) {
  // U+0080 to U+00FF take two bytes in UTF-8, led by C2 or C3. The low two bits of the lead byte
  // become the top bits of the result: C3 A9 gives C0 | 29 = E9. The text must not be empty, which
  // writePlayerLine checks before calling.
  auto b0 = static_cast<unsigned char>(sex[0]);
  if (sex.size() == 2 && (b0 == 0xC2 || b0 == 0xC3) && (static_cast<unsigned char>(sex[1]) & 0xC0) == 0x80) {
    return static_cast<char>(((b0 & 0x03) << 6) | (static_cast<unsigned char>(sex[1]) & 0x3F));
  }
  // Anything else is cut to its first byte, since the field is one column wide.
  return sex[0];
}

}  // namespace

// Date i takes columns 92+10i to 99+10i, the same columns as round i+1's block on a 001 line after
// its two blanks. The width follows from the last date: two dates end at column 109 = 89 + 10 * 2.
void writeRoundDates(std::string& out, const std::vector<std::string>& dates, ColumnUnit unit) {
  FixedLine fixed("132", 89 + 10 * dates.size(), unit);
  for (std::size_t i = 0; i < dates.size(); ++i) {
    std::string_view date = dates[i];
    // A four-digit year loses its century to fit: "2026/01/05" becomes "26/01/05". Text of another
    // shape is left as it is and must fit by itself.
    if (date.size() == 10 && date[4] == '/' && date[7] == '/') date.remove_prefix(2);
    // Measured in the same unit as the layout, so a date that is too long is refused here with its
    // original text in the message.
    if ((unit == ColumnUnit::Characters ? RuneCount(date) : date.size()) > 8) {
      throw Error(fmt::format("round date {} does not fit the 8-column 132 field", Quote(dates[i])));
    }
    fixed.putText(92 + 10 * i, 99 + 10 * i, date);
  }
  out += fixed.finish(0) + "\n";
}

// Slots are nine columns apart: the letter in column 6+9k, its points right-aligned in columns
// 7+9k to 10+9k. D (k = 1) therefore has its letter in column 15 and its points in 16 to 19.
void writeScoringSystem(std::string& out, const ScoringPoints& sp) {
  std::string line = "162" + std::string(56, ' ');
  const std::pair<char, const std::optional<double>*> slots[] = {{'W', &sp.W}, {'D', &sp.D}, {'L', &sp.L},
                                                                 {'A', &sp.A}, {'P', &sp.P}, {'X', &sp.X}};
  for (std::size_t k = 0; k < std::size(slots); ++k) {
    const auto& [letter, value] = slots[k];
    // An unset value leaves its slot blank instead of closing the gap, so the later letters keep
    // their columns.
    if (!*value) continue;
    line[5 + 9 * k] = letter;
    auto text = formatFixed(**value, 1);
    labelled(fmt::format("trf: 162 {} points {}", letter, text),
             [&] { putRight(line, 7 + 9 * k, 10 + 9 * k, text); });
  }
  trimRight(line);
  out += line + "\n";
}

// Same nine-column step as the 162 line, but the symbol is two wide and starts in column 5+9k. The
// last slot (k = 2) ends in column 28, exactly the length the line is created with.
void writeTeamScoringSystem(std::string& out, const TeamScoringPoints& tp) {
  std::string line = "362" + std::string(25, ' ');
  const std::pair<std::string_view, const std::optional<double>*> slots[] = {
      {"TW", &tp.TW}, {"TD", &tp.TD}, {"TL", &tp.TL}};
  for (std::size_t k = 0; k < std::size(slots); ++k) {
    const auto& [symbol, value] = slots[k];
    if (!*value) continue;
    line.replace(4 + 9 * k, 2, symbol);
    auto text = formatFixed(**value, 1);
    labelled(fmt::format("trf: 362 {} points {}", symbol, text),
             [&] { putRight(line, 7 + 9 * k, 10 + 9 * k, text); });
  }
  trimRight(line);
  out += line + "\n";
}

// The fixed part fills columns 1 to 89 and the rounds are appended behind it. The line reaches
// `out` only once it is complete, so a field that throws leaves no partial line there.
void writePlayerLine(std::string& out, const PlayerLine& p, ColumnUnit unit) {
  FixedLine fixed("001", 89, unit);
  // A reference into `fixed`: the number fields and round blocks written through it are part of
  // what finish returns.
  std::string& line = fixed.line();
  labelled("start number", [&] { putRight(line, 5, 8, fmt::format("{}", p.StartNumber)); });
  if (!p.Sex.empty()) {
    // In character mode a two-byte letter still takes one column and goes in whole; in byte mode
    // it must shrink to one byte or the columns after it would shift.
    if (unit == ColumnUnit::Characters)
      fixed.putText(10, 10, p.Sex);
    else
      line[9] = sexByte(p.Sex);
  }
  if (!p.Title.empty()) labelled("title", [&] { fixed.putRightText(11, 13, p.Title); });
  fixed.putText(15, 47, p.Name);
  // A rating of 0 leaves the field blank, as does a rank of 0 below; points are written even when
  // they are 0.
  if (p.Rating > 0) labelled("rating", [&] { putRight(line, 49, 52, fmt::format("{}", p.Rating)); });
  fixed.putText(54, 56, p.Federation);
  fixed.putText(58, 68, p.FideID);
  fixed.putText(70, 79, p.BirthDate);
  labelled("points", [&] { putRight(line, 81, 84, formatFixed(p.Points, 1)); });
  if (p.Rank > 0) labelled("rank", [&] { putRight(line, 86, 89, fmt::format("{}", p.Rank)); });
  for (std::size_t r = 0; r < p.Rounds.size(); ++r) {
    const auto& round = p.Rounds[r];
    auto opponent = zeroPad(round.Opponent, 4);
    // A block is ten columns, such as "  0005 b =". A five-digit opponent would push the rest of
    // the line to the right, so it is refused rather than written.
    if (opponent.size() > 4) {
      throw Error(fmt::format("round {}: opponent {} does not fit the 4-char field", r + 1, round.Opponent));
    }
    line += fmt::format("  {} {} {}", opponent, colorChar(round.Color), resultChar(round.Result));
  }
  out += fixed.finish(84) + "\n";
}

void writeTeamLine(std::string& out, const TeamLine& t, ColumnUnit unit) {
  FixedLine fixed("013", 36, unit);
  fixed.putText(5, 36, t.TeamName);
  std::string& line = fixed.line();
  for (std::size_t k = 0; k < t.Members.size(); ++k) {
    auto m = t.Members[k];
    // The format below pads to four columns but does not cut, so the range is checked first: 10000
    // would shift the members after it.
    if (m < 0 || m > 9999) throw Error(fmt::format("team member {} does not fit the 4-char field", m));
    if (k > 0) line += ' ';
    line += fmt::format("{:4d}", m);
  }
  out += fixed.finish(40) + "\n";
}

// Puts round, player, type and after-round first, in that order, and the remaining keys in byte
// order. With player and after-round set, player comes first, though the map itself would give
// after-round first.
std::vector<std::string> orderDirectiveKeys(const std::map<std::string, std::string>& params) {
  static const std::vector<std::string> first = {"round", "player", "type", "after-round"};
  std::vector<std::string> keys;
  for (const auto& k : first) {
    if (params.count(k)) keys.push_back(k);
  }
  for (const auto& [k, v] : params) {  // std::map iterates in ascending byte order
    if (std::find(first.begin(), first.end(), k) == first.end()) keys.push_back(k);
  }
  return keys;
}

// Gives a line such as "### matchloom:withdrawn player=7 after-round=3". The lookup cannot miss,
// as the keys come from the same map.
void writeMatchloomDirective(std::string& out, const Directive& d) {
  std::string line = "### matchloom:" + d.Verb;
  for (const auto& k : orderDirectiveKeys(d.Params)) line += fmt::format(" {}={}", k, d.Params.at(k));
  out += line + "\n";
}

namespace {

void writeHeaders(std::string& out, const Document& d, ColumnUnit unit) {
  textLine(out, "012", d.Name);
  textLine(out, "022", d.City);
  textLine(out, "032", d.Federation);
  textLine(out, "042", d.StartDate);
  textLine(out, "052", d.EndDate);
  textLine(out, "092", d.TournamentType);
  textLine(out, "102", d.ChiefArbiter);
  textLine(out, "122", d.TimeControl);
  // The list wins over the single deputy field, so that a deputy held in both is not written
  // twice.
  if (!d.DeputyArbiters.empty()) {
    for (const auto& a : d.DeputyArbiters) out += fmt::format("112 {}\n", a);
  } else {
    textLine(out, "112", d.DeputyArbiter);
  }
  intLine(out, "062", d.NumPlayers);
  intLine(out, "072", d.NumRated);
  intLine(out, "082", d.NumTeams);
  if (!d.RoundDates.empty()) writeRoundDates(out, d.RoundDates, unit);
}

void writeTRF2026Headers(std::string& out, const Document& d) {
  intLine(out, "142", d.TotalRounds26);
  textLine(out, "152", d.InitialColor26);
  if (d.ScoringSystem) writeScoringSystem(out, *d.ScoringSystem);
  textLine(out, "172", d.StartingRankMethod);
  textLine(out, "182", d.PairingController);
  textLine(out, "192", d.CodedTournamentType);
  if (!d.TieBreakDef.empty()) {
    // A 212 line gets "PTS," before the stored definition; any other record name, an empty one
    // included, is written as 202 with the definition unchanged.
    if (d.TieBreakRecord == "212") {
      out += fmt::format("212 PTS,{}\n", d.TieBreakDef);
    } else {
      out += fmt::format("202 {}\n", d.TieBreakDef);
    }
  }
  textLine(out, "222", d.EncodedTimeControl);
  textLine(out, "352", d.TeamInitialColor);
  // The text form, when there is one, is written as it stands; the separate values are laid out
  // only without it, so at most one 362 line appears.
  if (!d.TeamScoringSystem.empty()) {
    out += fmt::format("362 {}\n", d.TeamScoringSystem);
  } else if (d.TeamScoringPoints) {
    writeTeamScoringSystem(out, *d.TeamScoringPoints);
  }
}

void writeXXLines(std::string& out, const Document& d) {
  intLine(out, "XXR", d.TotalRounds);
  textLine(out, "XXC", d.InitialColor);
  for (const auto& a : d.Acceleration) out += fmt::format("XXS {}\n", a);
  for (const auto& p : d.ForbiddenPairs) out += fmt::format("XXP {} {}\n", p.Player1, p.Player2);
  intLine(out, "XXY", d.Cycles);
  boolLine(out, "XXB", d.ColorBalance);
  boolLine(out, "XXM", d.MaxiTournament);
  textLine(out, "XXT", d.ColorPreferenceType);
  textLine(out, "XXG", d.PrimaryScore);
  boolLine(out, "XXA", d.AllowRepeatPairings);
  intLine(out, "XXK", d.MinRoundsBetweenRepeats);
}

// Each element becomes its lines, handed to the sink one element at a time so that what precedes a
// failing element stays written.
template <class T>
void each(CrlfWriter& sink, const std::vector<T>& items,
          const std::function<void(std::string&, const T&)>& write) {
  // `lines` is local to one element: if its writer throws, whatever it had gathered is dropped and
  // the earlier elements are already in the sink.
  for (const auto& item : items) {
    std::string lines;
    write(lines, item);
    sink.Write(lines);
  }
}

// Gathers a group of header lines before sending them. On an error the string still holds the
// finished lines, because the line writers append whole lines only.
void section(CrlfWriter& sink, const std::function<void(std::string&)>& write) {
  std::string lines;
  try {
    write(lines);
  } catch (const Error&) {
    sink.Write(lines);  // the lines before the failing one
    throw;
  }
  sink.Write(lines);
}

}  // namespace

namespace {

// The sequence of calls is the record order of the output. The element type is named in each call
// because it cannot be deduced through the std::function parameter from a lambda or a plain
// function.
void writeDocument(CrlfWriter& sink, const Document& d, ColumnUnit unit) {
  section(sink, [&](std::string& s) { writeHeaders(s, d, unit); });
  section(sink, [&](std::string& s) { writeTRF2026Headers(s, d); });
  section(sink, [&](std::string& s) { writeXXLines(s, d); });
  each<std::string>(sink, d.Comments, [](std::string& s, const std::string& c) { s += "### " + c + "\n"; });
  each<Directive>(sink, d.MatchloomDirectives, writeMatchloomDirective);
  each<PlayerLine>(sink, d.Players,
                   [unit](std::string& s, const PlayerLine& p) { writePlayerLine(s, p, unit); });
  each<NRSRecord>(sink, d.NRSRecords, [](std::string& s, const NRSRecord& r) { s += r.Raw + "\n"; });
  each<TeamLine>(sink, d.Teams, [unit](std::string& s, const TeamLine& t) { writeTeamLine(s, t, unit); });
  each<AbnormalAssignmentRecord>(sink, d.AbnormalAssignments, writeAbnormalAssignment);
  each<NewTeamLine>(sink, d.NewTeams,
                    [unit](std::string& s, const NewTeamLine& t) { writeNewTeamLine(s, t, unit); });
  each<AbsenceRecord>(sink, d.Absences, writeAbsenceRecord);
  each<AccelerationRecord>(sink, d.Accelerations26, writeAccelerationRecord);
  each<ForbiddenPairRecord>(sink, d.ForbiddenPairs26, writeForbiddenPairRecord);
  each<TeamRoundEntry>(sink, d.TeamRoundData, writeTeamRoundEntry);
  each<TeamPABRecord>(sink, d.TeamPABs, writeTeamPABRecord);
  each<OldAbsentForfeit>(sink, d.OldAbsentForfeits, writeOldAbsentForfeit);
  each<DetailedTeamResult>(sink, d.DetailedTeamResults, writeDetailedTeamResult);
  each<SimpleTeamResult>(sink, d.SimpleTeamResults, writeSimpleTeamResult);
  each<RawLine>(sink, d.Other, [](std::string& s, const RawLine& r) { s += r.Code + " " + r.Data + "\n"; });
}

// The reader counts the columns of a UTF-8 file in characters and of any other in bytes: the text is laid
// out in characters when it comes out UTF-8 so, in bytes otherwise (a document read from Latin-1).
ColumnUnit unitOf(const Document& d) {
  // The trial must use the same writers as the real output, since its bytes decide the unit.
  std::ostringstream trial;
  CrlfWriter sink(trial);
  try {
    writeDocument(sink, d, ColumnUnit::Characters);
  } catch (const Error&) {
    // What precedes the failing line is what the sink receives either way.
  }
  // A name holding a lone E9 byte makes the trial invalid UTF-8 and selects bytes. Pure ASCII text
  // counts as UTF-8, and its columns are the same in both units.
  return IsUTF8(trial.str()) ? ColumnUnit::Characters : ColumnUnit::Bytes;
}

}  // namespace

// An element that fails was passed over in the trial; the second pass meets it again and this time
// the Error reaches the caller.
void Write(std::ostream& out, const Document& d) {
  const ColumnUnit unit = unitOf(d);
  CrlfWriter sink(out);
  writeDocument(sink, d, unit);
}

// If Write throws, the lines gathered so far are lost with the local stream.
std::string WriteString(const Document& doc) {
  std::ostringstream out;
  Write(out, doc);
  return out.str();
}

}  // namespace matchloom::trf
