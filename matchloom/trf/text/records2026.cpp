/*
 * Turns the text of the TRF-2026 data records into structs and back into lines, with one parser
 * and one writer for each record code. Some records are split into blank-separated fields, the
 * others are cut at fixed columns. Several parsers also store their whole input in Raw. The
 * matching writer then repeats Raw and ignores the parsed fields, so code that edits such a record
 * has to clear Raw for the edit to reach the output. Each writer builds its line in a local string
 * and calls endLine last, so an Error on the way leaves `out` untouched.
 */
#include "trf/text/records2026.h"

#include <fmt/format.h>

#include "text.h"
#include "trf/text/fields.h"

namespace matchloom::trf {

namespace {

// Columns of the line counted on its record text (which starts at column 5).
std::string_view textCols(std::string_view text, std::size_t from, std::size_t to) {
  // Column 5 of the line is column 1 of the text: columns 15 to 17 are read from 11 to 13. `from`
  // has to be 5 or more, since the subtraction is unsigned.
  return trim(cols(text, from - 4, to - 4));
}

// Counts bytes and never truncates: a longer string comes back whole and pushes what follows it to
// the right.
std::string padLeft(std::string s, std::size_t width) {
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

// An empty team name becomes a run of blanks, which disappears when the line is split into fields;
// teamResultHead then puts the empty name back.
std::string padRight(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

// writeNewTeamLine has a local variable of the same name, which hides this function there.
std::string fixed(double v, int decimals, std::size_t width) {
  return padLeft(formatFixed(v, decimals), width);
}

// For fields where unreadable text must end the parse. Fields that may be ignored call parseInt
// directly instead.
std::int64_t requireInt(std::string_view s, std::string_view what) {
  auto v = parseInt(s);
  if (!v) throw Error(fmt::format("invalid {}: {}", what, Quote(s)));
  return *v;
}

// The limit is tested after the parse: 999 passes, 1000 gives "out of range" and x gives
// "invalid".
std::int64_t requireRound(std::string_view s, std::string_view what) {
  auto v = requireInt(s, what);
  checkRoundNumber(v, what);
  return v;
}

// Takes the fields from index `from` to the end. None left gives an empty list; one unreadable
// number rejects the whole record.
std::vector<std::int64_t> playerNumbers(const std::vector<std::string_view>& f, std::size_t from) {
  std::vector<std::int64_t> players;
  for (std::size_t i = from; i < f.size(); ++i) players.push_back(requireInt(f[i], "player number"));
  return players;
}

// Rounds stand in three columns; a larger number would shift the fields after it.
void checkRoundFits(std::string_view code, std::int64_t round) {
  // A width such as {:3d} is only a minimum, so fmt would write 1000 with four digits instead of
  // failing.
  if (round > MaxRound) throw Error(fmt::format("{} round {} does not fit the 3-char field", code, round));
}

void endLine(std::string& out, std::string line) {
  out += line;
  out += '\n';
}

}  // namespace

// Declared in the header, outside the unnamed namespace, so that other record parsers can apply
// the same limit.
void checkRoundNumber(std::int64_t round, std::string_view what) {
  if (round > MaxRound) throw Error(fmt::format("{} {} out of range (at most {})", what, round, MaxRound));
}

// ----- 240 -----

AbsenceRecord parseAbsenceRecord(std::string_view text) {
  // A type and a round are enough; the player list may be empty. Types are matched exactly, so a
  // lower-case h is refused.
  auto f = Fields(text);
  if (f.size() < 2) throw Error(fmt::format("too few fields: {}", Quote(text)));
  if (f[0] != "F" && f[0] != "H" && f[0] != "Z") {
    throw Error(fmt::format("invalid absence type {} (expected F, H or Z)", Quote(f[0])));
  }
  AbsenceRecord r;
  r.Type = f[0];
  r.Round = requireRound(f[1], "round");
  r.Players = playerNumbers(f, 2);
  return r;
}

void writeAbsenceRecord(std::string& out, const AbsenceRecord& r) {
  // Player numbers need no such check: a five-digit one widens the line, but the parser splits on
  // blanks and still reads it back.
  checkRoundFits("240", r.Round);
  std::string line = fmt::format("240 {} {:3d}", r.Type, r.Round);
  for (auto p : r.Players) line += fmt::format(" {:4d}", p);
  endLine(out, std::move(line));
}

// ----- 250 -----

AccelerationRecord parseAccelerationRecord(std::string_view text) {
  AccelerationRecord r;
  r.Raw = text;
  // Blank columns count as zero below, so without this test an empty record would pass as one
  // whose values are all zero.
  if (trim(text).empty()) throw Error("too few fields: no acceleration data");
  // Blank and unreadable differ: a blank field gives 0.0, text that is not a number throws.
  auto real = [&](std::size_t from, std::size_t to, std::string_view what) {
    auto s = textCols(text, from, to);
    if (s.empty()) return 0.0;
    auto v = parseReal(s);
    if (!v) throw Error(fmt::format("invalid {}: {}", what, Quote(s)));
    return *v;
  };
  // `round` adds the upper limit for round numbers; the player numbers go without it.
  auto integer = [&](std::size_t from, std::size_t to, std::string_view what, bool round) -> std::int64_t {
    auto s = textCols(text, from, to);
    if (s.empty()) return 0;
    return round ? requireRound(s, what) : requireInt(s, what);
  };
  r.MatchPoints = real(5, 8, "match points");
  r.GamePoints = real(10, 13, "game points");
  r.FirstRound = integer(15, 17, "first round", true);
  r.LastRound = integer(19, 21, "last round", true);
  r.FirstPlayer = integer(23, 26, "first player", false);
  r.LastPlayer = integer(28, 31, "last player", false);
  return r;
}

void writeAccelerationRecord(std::string& out, const AccelerationRecord& r) {
  if (!r.Raw.empty()) return endLine(out, "250 " + r.Raw);
  // 3 columns for the code and 28 blanks make 31, which is where the last field ends.
  std::string line = "250" + std::string(28, ' ');
  putRight(line, 5, 8, formatFixed(r.MatchPoints, 1));
  putRight(line, 10, 13, formatFixed(r.GamePoints, 1));
  putRight(line, 15, 17, zeroPad(r.FirstRound, 3));
  putRight(line, 19, 21, zeroPad(r.LastRound, 3));
  putRight(line, 23, 26, zeroPad(r.FirstPlayer, 4));
  putRight(line, 28, 31, zeroPad(r.LastPlayer, 4));
  endLine(out, std::move(line));
}

// ----- 260 -----

ForbiddenPairRecord parseForbiddenPairRecord(std::string_view text) {
  ForbiddenPairRecord r;
  r.Raw = text;
  auto f = Fields(text);
  // Two rounds and at least one player number; longer player lists are taken as they are.
  if (f.size() < 3) throw Error(fmt::format("too few fields: {}", Quote(text)));
  r.FirstRound = requireRound(f[0], "first round");
  r.LastRound = requireRound(f[1], "last round");
  r.Players = playerNumbers(f, 2);
  return r;
}

void writeForbiddenPairRecord(std::string& out, const ForbiddenPairRecord& r) {
  if (!r.Raw.empty()) return endLine(out, "260 " + r.Raw);
  // Rounds that were read have passed the same limit already. This catches records filled in by
  // code, which have no Raw.
  checkRoundFits("260", r.FirstRound);
  checkRoundFits("260", r.LastRound);
  std::string line = fmt::format("260 {:3d} {:3d}", r.FirstRound, r.LastRound);
  for (auto p : r.Players) line += fmt::format(" {:4d}", p);
  endLine(out, std::move(line));
}

// ----- 299 -----

AbnormalAssignmentRecord parseAbnormalAssignment(std::string_view text) {
  AbnormalAssignmentRecord r;
  r.Type = trim(text.substr(0, std::min<std::size_t>(1, text.size())));
  r.Raw = text;
  // The round field ends at column 22, which is character 18 of the text. A shorter text is read
  // as blank-separated fields: points that cannot be read are ignored, and no round or
  // participants are looked for.
  if (text.size() < 18) {
    auto f = Fields(text);
    if (f.size() > 1) {
      if (auto v = parseReal(f[1])) r.MatchPoints = *v;
    }
    if (f.size() > 2) {
      if (auto v = parseReal(f[2])) r.GamePoints = *v;
    }
    return r;
  }
  auto points = [&](std::size_t from, std::size_t to) {
    auto s = textCols(text, from, to);
    if (s.empty()) return 0.0;
    auto v = parseReal(s);
    if (!v) throw Error(fmt::format("invalid points {}", Quote(s)));
    return *v;
  };
  r.MatchPoints = points(8, 11);
  r.GamePoints = points(14, 17);
  // A blank round leaves Round as it was, in line with the writer, which leaves these columns
  // blank for round 0.
  if (auto s = textCols(text, 20, 22); !s.empty()) {
    auto v = parseInt(s);
    if (!v) throw Error(fmt::format("invalid round {}", Quote(s)));
    checkRoundNumber(*v, "round");
    r.Round = *v;
  }
  // Participants take four columns and a blank: 24-27, 29-32 and so on. The loop runs while the
  // first column of a field lies inside the text. Blank slots are skipped, so unlike the boards of
  // 300 the list does not keep slot positions.
  for (std::size_t c = 24; c - 4 <= text.size(); c += 5) {
    auto s = textCols(text, c, c + 3);
    if (s.empty()) continue;
    auto v = parseInt(s);
    if (!v) throw Error(fmt::format("invalid participant {}", Quote(s)));
    r.Participants.push_back(*v);
  }
  return r;
}

void writeAbnormalAssignment(std::string& out, const AbnormalAssignmentRecord& r) {
  if (!r.Raw.empty()) return endLine(out, "299 " + r.Raw);
  // 22 columns up to the round and 5 for each participant. Two participants give 32, where the
  // second field (29-32) ends.
  std::string line = "299" + std::string(19 + 5 * r.Participants.size(), ' ');
  if (!r.Type.empty()) line[4] = r.Type[0];
  putRight(line, 8, 11, formatFixed(r.MatchPoints, 1));
  putRight(line, 14, 17, formatFixed(r.GamePoints, 1));
  if (r.Round != 0) {
    checkRoundFits("299", r.Round);
    putLeft(line, 20, 22, zeroPad(r.Round, 3));
  }
  for (std::size_t k = 0; k < r.Participants.size(); ++k) {
    // Tested before putLeft so that the message can name the participant.
    auto s = zeroPad(r.Participants[k], 4);
    if (s.size() > 4) {
      throw Error(fmt::format("299 participant {} does not fit the 4-char field", r.Participants[k]));
    }
    putLeft(line, 24 + 5 * k, 27 + 5 * k, s);
  }
  // Without round and participants the line now ends at column 17. That is 13 characters of text,
  // so the parser takes its short form.
  trimRight(line);
  endLine(out, std::move(line));
}

// ----- 300 -----

TeamRoundEntry parseTeamRoundEntry(std::string_view text) {
  TeamRoundEntry r;
  r.Round = requireRound(textCols(text, 5, 7), "round");
  r.Team1 = requireInt(textCols(text, 9, 11), "team1");
  r.Team2 = requireInt(textCols(text, 13, 15), "team2");
  auto last = text.find_last_not_of(" \t");
  if (last == std::string_view::npos) return r;
  // `last` counts from 0 and the text starts at column 5. Index 15 is column 20 and gives one
  // board; index 20 is column 25 and gives two, at 17 and 22.
  std::size_t lastCol = last + 5;
  for (std::size_t c = 17; c <= lastCol; c += 5) {
    // Reads one column more than the writer fills, so a number that reaches into the separator is
    // still read whole.
    auto s = textCols(text, c, c + 4);
    if (s.empty()) {
      // An empty board is stored as 0 so that later players stay on their boards. Blanks after the
      // last number add nothing.
      r.Boards.push_back(0);
      continue;
    }
    auto v = parseInt(s);
    if (!v) throw Error(fmt::format("invalid board player: {}", Quote(s)));
    r.Boards.push_back(*v);
  }
  return r;
}

void writeTeamRoundEntry(std::string& out, const TeamRoundEntry& r) {
  // 15 columns for the round and both teams, then 5 for each board, a separator and four digits.
  std::string line = "300" + std::string(12 + 5 * r.Boards.size(), ' ');
  putRight(line, 5, 7, zeroPad(r.Round, 3));
  putRight(line, 9, 11, zeroPad(r.Team1, 3));
  putRight(line, 13, 15, zeroPad(r.Team2, 3));
  for (std::size_t k = 0; k < r.Boards.size(); ++k)
    putRight(line, 17 + 5 * k, 20 + 5 * k, zeroPad(r.Boards[k], 4));
  trimRight(line);
  endLine(out, std::move(line));
}

// ----- 310 -----

NewTeamLine parseNewTeamLine(const Columns& line) {
  // Column 8 is tested below as the separator after the team number, so the line has to reach it.
  if (line.size() < 8) throw Error(fmt::format("line too short ({} chars, need at least 8)", line.size()));
  NewTeamLine r;
  auto number = parseInt(line.trimmedCols(5, 7));
  if (!number) throw Error(fmt::format("invalid team number: {}", Quote(line.cols(5, 7))));
  // A fourth digit would be cut off silently: team 1000 read as team 100.
  if (line.cols(8, 8) != " ")
    throw Error(fmt::format("team number {} does not fit columns 5-7 (at most 999 teams)",
                            Quote(line.trimmedCols(5, 8))));
  r.TeamNumber = *number;
  r.TeamName = line.trimmedCols(9, 40);
  r.Federation = line.trimmedCols(42, 46);
  // From here on the numbers are optional: a blank or unreadable one leaves the field at its
  // default, where a bad team number throws.
  if (auto v = parseReal(line.trimmedCols(48, 53))) r.AvgRating = *v;
  if (auto v = parseReal(line.trimmedCols(55, 60))) r.MatchPoints = *v;
  if (auto v = parseReal(line.trimmedCols(62, 67))) r.GamePoints = *v;
  if (auto v = parseInt(line.trimmedCols(69, 71))) r.Rank = *v;
  // Slots start at columns 74, 79, 84 and so on. Blank or unreadable ones are skipped, so Members
  // has no gaps.
  for (std::size_t c = 74; c <= line.size(); c += 5) {
    if (auto v = parseInt(line.trimmedCols(c, c + 3))) r.Members.push_back(*v);
  }
  return r;
}

void writeNewTeamLine(std::string& out, const NewTeamLine& r, ColumnUnit unit) {
  // 73 columns are laid out in advance so that the first member appended below starts at column
  // 74, where the parser looks for it.
  FixedLine fixed("310", 73, unit);
  std::string& line = fixed.line();
  // Puts the name of the field in front of the reason when a value does not fit, and passes the
  // original Error along.
  auto wrap = [](std::string_view what, auto fill) {
    try {
      fill();
    } catch (const Error& e) {
      throw Error(fmt::format("310 {}: {}", what, e.Message()), e);
    }
  };
  wrap("team number", [&] { putRight(line, 5, 7, fmt::format("{}", r.TeamNumber)); });
  fixed.putText(9, 40, r.TeamName);
  fixed.putText(42, 46, r.Federation);
  // Zero ratings, points and ranks are left blank, not written as 0.
  if (r.AvgRating != 0) wrap("avg rating", [&] { putRight(line, 48, 53, formatFixed(r.AvgRating, 0)); });
  if (r.MatchPoints != 0)
    wrap("match points", [&] { putRight(line, 55, 60, formatFixed(r.MatchPoints, 1)); });
  if (r.GamePoints != 0) wrap("game points", [&] { putRight(line, 62, 67, formatFixed(r.GamePoints, 1)); });
  if (r.Rank > 0) wrap("rank", [&] { putRight(line, 69, 71, fmt::format("{}", r.Rank)); });
  for (std::size_t k = 0; k < r.Members.size(); ++k) {
    auto m = r.Members[k];
    // Members are appended, not put into given columns, so a fifth digit would shift every member
    // after it.
    if (m < 0 || m > 9999) throw Error(fmt::format("310 member {} does not fit the 4-char field", m));
    if (k > 0) line += ' ';
    line += fmt::format("{:4d}", m);
  }
  // 8 is the shortest line that parseNewTeamLine accepts.
  endLine(out, fixed.finish(8));
}

// ----- 320 -----

TeamPABRecord parseTeamPABRecord(const Columns& line) {
  // The game points end at column 13, so both required fields are complete from this length on.
  if (line.size() < 13) throw Error("line too short");
  TeamPABRecord r;
  auto mp = parseReal(line.trimmedCols(5, 8));
  if (!mp) throw Error(fmt::format("invalid match points: {}", Quote(line.cols(5, 8))));
  auto gp = parseReal(line.trimmedCols(10, 13));
  if (!gp) throw Error(fmt::format("invalid game points: {}", Quote(line.cols(10, 13))));
  r.MatchPoints = *mp;
  r.GamePoints = *gp;
  // Three columns and a blank for each entry: 15-17, 19-21, 23-25. A blank slot is stored as 0 so
  // that the entries after it keep their position.
  for (std::size_t c = 15; c <= line.size(); c += 4) {
    auto s = line.trimmedCols(c, c + 2);
    if (s.empty()) {
      r.RoundTeams.push_back(0);
      continue;
    }
    auto v = parseInt(s);
    if (!v) throw Error(fmt::format("invalid team number: {}", Quote(s)));
    r.RoundTeams.push_back(*v);
  }
  return r;
}

void writeTeamPABRecord(std::string& out, const TeamPABRecord& r) {
  // 13 columns up to the game points and 4 for each entry: three entries give 25, the end of the
  // third field.
  std::string line = "320" + std::string(10 + 4 * r.RoundTeams.size(), ' ');
  putRight(line, 5, 8, formatFixed(r.MatchPoints, 1));
  putRight(line, 10, 13, formatFixed(r.GamePoints, 1));
  for (std::size_t k = 0; k < r.RoundTeams.size(); ++k) {
    putRight(line, 15 + 4 * k, 17 + 4 * k, zeroPad(r.RoundTeams[k], 3));
  }
  trimRight(line);
  endLine(out, std::move(line));
}

// ----- 330 -----

OldAbsentForfeit parseOldAbsentForfeit(std::string_view text) {
  auto f = Fields(text);
  // Fields after the fourth are ignored.
  if (f.size() < 4) throw Error(fmt::format("too few fields: {}", Quote(text)));
  OldAbsentForfeit r;
  r.ResultType = f[0];
  r.Round = requireRound(f[1], "round");
  r.WhiteTeam = requireInt(f[2], "white team");
  r.BlackTeam = requireInt(f[3], "black team");
  return r;
}

void writeOldAbsentForfeit(std::string& out, const OldAbsentForfeit& r) {
  checkRoundFits("330", r.Round);
  endLine(out, fmt::format("330 {} {:3d} {:3d} {:3d}", r.ResultType, r.Round, r.WhiteTeam, r.BlackTeam));
}

// ----- 801 / 802 -----

namespace {

// Fields of a team result line, with an empty name inserted when the second field is a number.
template <class Result>
std::vector<std::string_view> teamResultHead(std::string_view text, Result& r) {
  // 801 and 802 begin with the same four fields, so this fills them for either type. Missing or
  // unreadable ones keep their defaults and raise no Error; Raw still holds the text.
  r.Raw = text;
  auto f = Fields(text);
  // Without a name the match points would stand at index 1. "1 4 12.5" becomes 1, an empty name, 4
  // and 12.5, so the points are at 2 and 3 and the rounds start at index 4 in both cases.
  if (f.size() >= 2 && parseReal(f[1])) f.insert(f.begin() + 1, std::string_view{});
  if (!f.empty()) {
    if (auto v = parseInt(f[0])) r.TeamNumber = *v;
  }
  if (f.size() > 1) r.TeamName = f[1];
  if (f.size() > 2) {
    if (auto v = parseReal(f[2])) r.MatchPoints = *v;
  }
  if (f.size() > 3) {
    if (auto v = parseReal(f[3])) r.GamePoints = *v;
  }
  return f;
}

}  // namespace

DetailedTeamResult parseDetailedTeamResult(std::string_view text) {
  DetailedTeamResult r;
  auto f = teamResultHead(text, r);
  // The loop head has no step because a bye takes one field and a played round four: with a round
  // in fields 4 to 7, a following FFFF is field 8.
  for (std::size_t i = 4; i < f.size();) {
    DetailedTeamRound round;
    if (f[i] == "FFFF" || f[i] == "HHHH" || f[i] == "ZZZZ" || f[i] == "UUUU") {
      round.ByeType = f[i];
      ++i;
    } else {
      // A line that ends inside its last round keeps the parts that are there.
      if (auto v = parseInt(f[i])) round.Opponent = *v;
      if (i + 1 < f.size()) round.Color = f[i + 1];
      if (i + 2 < f.size()) round.Results = f[i + 2];
      if (i + 3 < f.size()) round.BoardOrder = f[i + 3];
      // Two dashes stand for a round without board details. A single dash next to real data is
      // kept as text.
      if (round.Results == "-" && round.BoardOrder == "-") round.Results.clear(), round.BoardOrder.clear();
      i += 4;
    }
    r.Rounds.push_back(std::move(round));
  }
  return r;
}

void writeDetailedTeamResult(std::string& out, const DetailedTeamResult& r) {
  if (!r.Raw.empty()) return endLine(out, "801 " + r.Raw);
  std::string line = fmt::format("801 {:2d} {} {} {}", r.TeamNumber, padRight(r.TeamName, 5),
                                 fixed(r.MatchPoints, 0, 4), fixed(r.GamePoints, 1, 6));
  for (const auto& round : r.Rounds) {
    if (!round.ByeType.empty()) {
      line += fmt::format("  {}      ", round.ByeType);
    } else {
      // Empty parts are written as dashes, since a missing field would put the parser's step of
      // four out of place for all later rounds.
      line += fmt::format("  {:2d} {} {} {}", round.Opponent, round.Color,
                          round.Results.empty() ? "-" : round.Results,
                          round.BoardOrder.empty() ? "-" : round.BoardOrder);
    }
  }
  trimRight(line);
  endLine(out, std::move(line));
}

SimpleTeamResult parseSimpleTeamResult(std::string_view text) {
  SimpleTeamResult r;
  auto f = teamResultHead(text, r);
  for (std::size_t i = 4; i < f.size();) {
    SimpleTeamRound round;
    // A bye takes two fields here, the code and its points, and a played round three.
    if (f[i] == "FPB" || f[i] == "HPB" || f[i] == "ZPB" || f[i] == "PAB") {
      round.ByeType = f[i];
      if (i + 1 < f.size()) {
        if (auto v = parseReal(f[i + 1])) round.GamePoints = *v;
      }
      i += 2;
    } else {
      if (auto v = parseInt(f[i])) round.Opponent = *v;
      if (i + 1 < f.size()) round.Color = f[i + 1];
      if (i + 2 < f.size()) {
        auto points = f[i + 2];
        // The trailing f has to be cut off before the number is parsed: 2.0f gives Forfeit and 2.0
        // points.
        if (!points.empty() && points.back() == 'f') {
          round.Forfeit = true;
          points.remove_suffix(1);
        }
        if (auto v = parseReal(points)) round.GamePoints = *v;
      }
      i += 3;
    }
    r.Rounds.push_back(std::move(round));
  }
  return r;
}

void writeSimpleTeamResult(std::string& out, const SimpleTeamResult& r) {
  if (!r.Raw.empty()) return endLine(out, "802 " + r.Raw);
  std::string line = fmt::format("802 {:3d} {} {} {}", r.TeamNumber, padRight(r.TeamName, 5),
                                 fixed(r.MatchPoints, 0, 6), fixed(r.GamePoints, 1, 8));
  for (const auto& round : r.Rounds) {
    if (!round.ByeType.empty()) {
      // The points are written even when zero, because the parser steps over two fields for each
      // bye.
      line += fmt::format(" {} {}", round.ByeType, fixed(round.GamePoints, 1, 4));
    } else {
      line += fmt::format(" {:2d} {} {}{}", round.Opponent, round.Color, formatFixed(round.GamePoints, 1),
                          round.Forfeit ? "f" : "");
    }
  }
  trimRight(line);
  endLine(out, std::move(line));
}

}  // namespace matchloom::trf
