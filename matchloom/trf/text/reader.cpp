/*
 * Turns TRF text into a Document. Read first collects all lines through LineReader, since the
 * whole file decides whether columns count bytes or characters. It then looks up the three-column
 * code of each line in the handlers table, whose entry parses the line and stores the result in
 * the Document. List records append and so follow the order of the file, while a plain text field
 * keeps its last line. Lines with a code outside the table become national rating records or go to
 * Other. The parsers throw Error without a position, and Read adds the line number and code.
 */
#include "trf/text/reader.h"

#include <functional>
#include <sstream>
#include <unordered_map>

#include <fmt/format.h>

#include "text.h"
#include "trf/text/fields.h"
#include "trf/text/records2026.h"

namespace matchloom::trf {

// ----- lines -----

bool LineReader::fill() {
  if (eof_) return false;
  // Dropping the used bytes shifts the buffer, so an offset held across a call must be relative to
  // pos_, as Next does with `scanned`.
  if (pos_ > 0) {
    buf_.erase(0, pos_);
    pos_ = 0;
  }
  const std::size_t old = buf_.size();
  buf_.resize(old + chunk_);
  in_.read(buf_.data() + old, static_cast<std::streamsize>(chunk_));
  auto n = static_cast<std::size_t>(std::max<std::streamsize>(in_.gcount(), 0));
  buf_.resize(old + n);
  if (in_.bad()) throw Error("trf: read error: input stream failed");
  // The last read may bring bytes and the end together: it still returns true, and the next call
  // returns false.
  if (n == 0 || in_.eof()) eof_ = true;
  return n > 0;
}

bool LineReader::Next(std::string& line) {
  if (!started_) {
    started_ = true;
    // A read may bring fewer than three bytes, so reading goes on until a byte order mark could be
    // seen whole. Left in, the mark would become part of the first line's code.
    while (buf_.size() < 3 && fill()) {
    }
    if (buf_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;
  }
  std::size_t scanned = pos_;
  for (;;) {
    auto end = buf_.find_first_of("\r\n", scanned);
    if (end != std::string::npos) {
      if (buf_[end] == '\r' && end + 1 == buf_.size() && !eof_) {
        // The LF of a CR LF may be in the next read.
        scanned = end - pos_;
        fill();
        scanned += pos_;
        continue;
      }
      if (end - pos_ > MaxLineLength) {
        throw Error(fmt::format("trf: read error: line longer than {} bytes", MaxLineLength));
      }
      line.assign(buf_, pos_, end - pos_);
      std::size_t next = end + 1;
      // CR LF counts as one break, and a lone CR or LF as one each, so line numbers stay true for
      // all three styles.
      if (buf_[end] == '\r' && next < buf_.size() && buf_[next] == '\n') ++next;
      pos_ = next;
      return true;
    }
    // An unfinished line is checked as well, or input without line breaks would grow the buffer
    // without limit.
    if (buf_.size() - pos_ > MaxLineLength) {
      throw Error(fmt::format("trf: read error: line longer than {} bytes", MaxLineLength));
    }
    if (eof_) {
      if (pos_ >= buf_.size()) return false;
      line.assign(buf_, pos_, std::string::npos);
      pos_ = buf_.size();
      return true;
    }
    scanned = buf_.size() - pos_;
    fill();
    scanned += pos_;
  }
}

// ----- player and team lines -----

namespace {

// The character of a one-column field, quoted: a byte of a Latin-1 line is its Latin-1 character.
std::string quoteColumn(std::string_view c) {
  if (c.size() == 1) return QuoteChar(static_cast<unsigned char>(c[0]));
  std::int32_t cp = 0;
  DecodeRune(c, cp);
  return QuoteChar(cp);
}

}  // namespace

RoundResult parseRoundResult(const Columns& block) {
  // A block is ten columns: opponent in 3..6, colour in 8, result in 10. An all-blank one reads as
  // NotPlayed with opponent 0.
  if (trim(block.bytes()).empty()) return {0, ColorNone, NotPlayed};
  RoundResult r;
  auto opponent = block.trimmedCols(3, 6);
  if (!opponent.empty()) {
    auto v = parseInt(opponent);
    if (!v) throw Error(fmt::format("invalid opponent: {}", Quote(opponent)));
    r.Opponent = *v;
  }
  const auto c = block.cols(8, 8);
  if (c == " " || c == "-") {
    r.Color = ColorNone;
  } else if (c == "W" || c == "w") {
    r.Color = ColorWhite;
  } else if (c == "B" || c == "b") {
    r.Color = ColorBlack;
  } else {
    throw Error(fmt::format("invalid color: {}", quoteColumn(c)));
  }
  const auto res = block.cols(10, 10);
  auto code = res.size() == 1 ? parseResultChar(res[0]) : std::nullopt;
  if (!code) throw Error(fmt::format("invalid result: {}", quoteColumn(res)));
  // The untrimmed field is compared, so only "0000" or four blanks, without a colour, count as a
  // bye round. "0000" with W does not, and a blank result there is refused. Outside a bye round
  // Win, Loss and Draw need a colour; other codes do not.
  auto opp = block.cols(3, 6);
  bool byeRound = (opp == "0000" || opp == "    ") && r.Color == ColorNone;
  if (!byeRound && res == " ") {
    throw Error(fmt::format("blank result without bye round: {}", Quote(block.bytes())));
  }
  if (!byeRound && r.Color == ColorNone && (*code == Win || *code == Loss || *code == Draw)) {
    throw Error(fmt::format("blank color without bye round: {}", Quote(block.bytes())));
  }
  r.Result = *code;
  return r;
}

PlayerLine parsePlayerLine(const Columns& line) {
  // Makes sure that the fields up to the points in 81..84 are there; `sex[0]` below relies on it.
  if (line.size() < 84) throw Error(fmt::format("line too short ({} chars, need at least 84)", line.size()));
  PlayerLine p;
  auto start = parseInt(line.trimmedCols(5, 8));
  if (!start) throw Error(fmt::format("invalid start number: {}", Quote(line.cols(5, 8))));
  p.StartNumber = *start;
  const auto sex = line.cols(10, 10);
  if (sex.size() > 1 || static_cast<unsigned char>(sex[0]) < 0x80) {
    p.Sex = trim(sex);
  } else {
    // A byte of a Latin-1 line, as the character it stands for.
    const auto b = static_cast<unsigned char>(sex[0]);
    p.Sex = {static_cast<char>(0xC0 | (b >> 6)), static_cast<char>(0x80 | (b & 0x3F))};
    if (b == 0x85 || b == 0xA0) p.Sex.clear();  // Latin-1 white space
  }
  p.Title = line.trimmedCols(11, 13);
  p.Name = line.trimmedCols(15, 47);
  if (auto s = line.trimmedCols(49, 52); !s.empty()) {
    auto v = parseInt(s);
    if (!v) throw Error(fmt::format("invalid rating: {}", Quote(s)));
    p.Rating = *v;
  }
  p.Federation = line.trimmedCols(54, 56);
  p.FideID = line.trimmedCols(58, 68);
  p.BirthDate = line.trimmedCols(70, 79);
  if (auto s = line.trimmedCols(81, 84); !s.empty()) {
    auto v = parseReal(s);
    if (!v) throw Error(fmt::format("invalid points: {}", Quote(s)));
    p.Points = *v;
  }
  // The rank is read only when its last column, 89, exists.
  if (line.size() > 88) {
    if (auto s = line.trimmedCols(86, 89); !s.empty()) {
      auto v = parseInt(s);
      if (!v) throw Error(fmt::format("invalid rank: {}", Quote(s)));
      p.Rank = *v;
    }
  }
  // Round 1 is in columns 90..99 and round 2 in 100..109, so a line of 109 columns holds two. The
  // result is the tenth column of a block, so a block that has one is whole even when trailing
  // blanks were cut.
  for (std::size_t r = 1, from = 90; from + 9 <= line.size(); ++r, from += 10) {
    try {
      p.Rounds.push_back(parseRoundResult(line.sub(from, 10)));
    } catch (const Error& e) {
      throw Error(fmt::format("round {}: {}", r, e.Message()), e);
    }
  }
  return p;
}

TeamLine parseTeamLine(const Columns& line, std::int64_t teamNumber) {
  if (line.size() < 36) throw Error(fmt::format("line too short ({} chars, need at least 36)", line.size()));
  TeamLine t;
  t.TeamNumber = teamNumber;
  t.TeamName = line.trimmedCols(5, 36);
  // Members are split at white space, not by columns, so their spacing is free. A line of exactly
  // 36 columns is a team without members.
  if (line.size() > 36) {
    for (auto f : Fields(line.rest(37))) {
      auto v = parseInt(f);
      if (!v) throw Error(fmt::format("invalid team member number: {}", Quote(f)));
      t.Members.push_back(*v);
    }
  }
  return t;
}

ForbiddenPair parseForbiddenPair(std::string_view text) {
  auto f = Fields(text);
  if (f.size() != 2) throw Error(fmt::format("expected 2 player numbers, got {}", f.size()));
  auto a = parseInt(f[0]);
  if (!a) throw Error(fmt::format("invalid player 1: {}", Quote(f[0])));
  auto b = parseInt(f[1]);
  if (!b) throw Error(fmt::format("invalid player 2: {}", Quote(f[1])));
  return {*a, *b};
}

std::vector<std::string> parseRoundDates(const Columns& line, std::string_view text) {
  std::vector<std::string> dates;
  // The first date fills 92..99 and each next one starts ten columns later. Shorter lines, and
  // lines blank from there on, fall through to the whole text as one date.
  if (line.size() >= 99) {
    // The writer trims trailing blanks, so a last date shorter than its field ends the line early.
    for (std::size_t from = 92; from <= line.size(); from += 10) {
      // A blank date between others stays as an empty string, so that later dates keep their
      // position; only blanks at the end are dropped.
      dates.emplace_back(line.trimmedCols(from, from + 7));
    }
    while (!dates.empty() && dates.back().empty()) dates.pop_back();
    if (!dates.empty()) return dates;
  }
  return {std::string(trim(text))};
}

// ----- scoring records -----

namespace {

// The value is checked before the symbol, so a symbol outside W, D, L, A, P and X still needs a
// number, and then sets nothing.
void setScoringPoints(ScoringPoints& sp, std::string_view symbol, std::string_view value) {
  auto v = parseReal(value);
  if (!v) throw Error(fmt::format("invalid points for {}: {}", symbol, Quote(value)));
  if (symbol == "W")
    sp.W = v;
  else if (symbol == "D")
    sp.D = v;
  else if (symbol == "L")
    sp.L = v;
  else if (symbol == "A")
    sp.A = v;
  else if (symbol == "P")
    sp.P = v;
  else if (symbol == "X")
    sp.X = v;
}

}  // namespace

// Two layouts are read. Pairs split at white space are used when each symbol is one character;
// fixed slots of nine characters serve lines where a value touches its symbol. In " W10.0    D
// 0.5" splitting gives three fields, so the slots are read: W at offset 1 with "10.0", D at offset
// 10 with "0.5".
ScoringPoints parseScoringSystem(std::string_view text) {
  using Pair = std::pair<std::string_view, std::string_view>;
  std::vector<Pair> pairs;
  auto f = Fields(text);
  bool shortSymbols = f.size() % 2 == 0;
  for (std::size_t i = 0; i < f.size(); i += 2) shortSymbols = shortSymbols && f[i].size() == 1;
  if (!shortSymbols && !text.empty() && text.front() == ' ') {
    for (std::size_t s = 1; s < text.size(); s += 9) {
      auto symbol = trim(text.substr(s, 1));
      auto value = trim(text.substr(s + 1, std::min<std::size_t>(4, text.size() - s - 1)));
      if (s + 5 < text.size()) {
        auto gap = trim(text.substr(s + 5, 4));
        if (!gap.empty()) throw Error(fmt::format("unexpected data between 162 fields: {}", Quote(gap)));
      }
      if (!symbol.empty() || !value.empty()) pairs.emplace_back(symbol, value);
    }
  } else {
    if (f.size() % 2 != 0) throw Error(fmt::format("expected even number of fields, got {}", f.size()));
    for (std::size_t i = 0; i < f.size(); i += 2) pairs.emplace_back(f[i], f[i + 1]);
  }
  ScoringPoints sp;
  // A symbol given twice keeps its last value, unlike in parseTeamScoringSystem, which throws.
  for (const auto& [symbol, value] : pairs) setScoringPoints(sp, symbol, value);
  return sp;
}

TeamScoringPoints parseTeamScoringSystem(std::string_view text) {
  using Pair = std::pair<std::string_view, std::string_view>;
  std::vector<Pair> pairs;
  bool columnForm = true;
  // Each slot of nine holds the symbol in columns 1..2 and the value in 3..6. One slot that does
  // not fit rejects the column form for the whole text: in "TW 2 TD 1 TL 0" the second slot starts
  // with " T", so the text is split at white space instead.
  for (std::size_t s = 0; s < 27 && s < text.size(); s += 9) {
    auto slot = text.substr(s, 9);
    if (trim(slot).empty()) continue;
    auto symbol = trim(cols(slot, 1, 2));
    auto value = trim(cols(slot, 3, 6));
    if (value.empty() || (symbol != "TW" && symbol != "TD" && symbol != "TL")) {
      columnForm = false;
      break;
    }
    pairs.emplace_back(symbol, value);
  }
  if (!columnForm) {
    // Slots before the misfit have already added pairs, which would count as duplicates after the
    // split.
    pairs.clear();
    auto f = Fields(text);
    if (f.size() % 2 != 0) throw Error(fmt::format("invalid team scoring field: {}", Quote(text)));
    for (std::size_t i = 0; i < f.size(); i += 2) pairs.emplace_back(f[i], f[i + 1]);
  }
  TeamScoringPoints tp;
  tp.Raw = text;
  std::vector<std::string_view> seen;
  for (const auto& [symbol, value] : pairs) {
    if (std::find(seen.begin(), seen.end(), symbol) != seen.end()) {
      throw Error(fmt::format("duplicate {} field", symbol));
    }
    seen.push_back(symbol);
    auto v = parseReal(value);
    if (!v) throw Error(fmt::format("invalid points for {}: {}", symbol, Quote(value)));
    if (symbol == "TW")
      tp.TW = v;
    else if (symbol == "TD")
      tp.TD = v;
    else if (symbol == "TL")
      tp.TL = v;
    else
      throw Error(fmt::format("invalid team scoring symbol {}", Quote(symbol)));
  }
  return tp;
}

// ----- national rating records and directives -----

bool isNRSCode(std::string_view code, const Columns& line) {
  if (code.size() != 3) return false;
  for (char c : code) {
    if (c < 'A' || c > 'Z') return false;
  }
  // XX codes that are not in the table go to Other even on long lines. For other letters, a start
  // number and 68 columns, the end of the national ID, must be there before they count as a
  // federation.
  return code.substr(0, 2) != "XX" && line.size() >= 68 && parseInt(line.trimmedCols(5, 8)).has_value();
}

NRSRecord parseNRSRecord(const Columns& line) {
  NRSRecord r;
  r.Federation = line.bytes().substr(0, 3);
  r.Raw = line.bytes();
  // A field cut short by the line's end reads as empty, so a line of 68 columns has an ID from
  // 58..68 but no birth date.
  auto field = [&](std::size_t from, std::size_t to) {
    return line.size() >= to ? std::string(line.trimmedCols(from, to)) : std::string();
  };
  if (auto v = parseInt(field(5, 8))) r.StartNumber = *v;
  r.Title = field(11, 13);
  r.Name = field(15, 47);
  // A national rating that is no number leaves the default in place instead of failing the file.
  if (auto v = parseInt(field(49, 52))) r.NationalRating = *v;
  r.SubFederation = field(54, 56);
  r.NationalID = field(58, 68);
  r.BirthDate = field(70, 79);
  return r;
}

// Text that does not fit gives nothing rather than an error, because the caller then keeps the
// line as a comment. One parameter without a key or a value drops the whole directive.
std::optional<Directive> parseMatchloomDirective(std::string_view text) {
  auto start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  constexpr std::string_view prefix = "matchloom:";
  if (text.substr(0, prefix.size()) != prefix) return std::nullopt;
  auto f = Fields(trim(text.substr(prefix.size())));
  if (f.empty() || f[0].find('=') != std::string_view::npos) return std::nullopt;
  Directive d;
  d.Verb = f[0];
  for (std::size_t i = 1; i < f.size(); ++i) {
    auto eq = f[i].find('=');
    if (eq == std::string_view::npos || eq == 0 || eq + 1 == f[i].size()) return std::nullopt;
    // The split is at the first `=`: "a=b=c" is key a with value "b=c". A repeated key keeps its
    // last value.
    d.Params[std::string(f[i].substr(0, eq))] = f[i].substr(eq + 1);
  }
  return d;
}

// ----- dispatch -----

namespace {

// Views into a line that Read owns, for the length of one handler call; what a handler keeps must
// be copied into the Document.
struct LineData {
  const Columns& line;
  std::string_view code;
  std::string_view text;
};

using Handler = std::function<void(Document&, const LineData&)>;

std::int64_t intRecord(const LineData& l, std::string_view what) {
  auto v = parseInt(trim(l.text));
  if (!v) throw Error(fmt::format("invalid {}: {}", what, Quote(l.text)));
  return *v;
}

std::int64_t roundCountRecord(const LineData& l) {
  auto v = intRecord(l, "total rounds");
  if (v < 0) throw Error(fmt::format("total rounds {} out of range (at least 0)", v));
  checkRoundNumber(v, "total rounds");
  return v;
}

bool boolRecord(const LineData& l, std::string_view what) {
  auto v = ParseBool(trim(l.text));
  if (!v) throw Error(fmt::format("invalid {}: {}", what, Quote(l.text)));
  return *v;
}

// XXA is the Keizer system's repeat switch here; other programs write a player's acceleration under the
// same code, which must not read as a mistyped switch.
bool allowRepeatRecord(const LineData& l) {
  // A proper switch is taken first. Only then is the text tried as a number and points, such as
  // "12 1.5", to choose the message; both remaining paths end in an error.
  if (auto v = ParseBool(trim(l.text))) return *v;
  std::istringstream fields{std::string(l.text)};
  std::int64_t player = 0;
  double points = 0;
  if (fields >> player >> points)
    throw Error(
        fmt::format("invalid allow repeat pairings: {}: a start number and points are an acceleration "
                    "as other programs write XXA lines, which this engine does not read: give it as "
                    "250 records (or \"XXS baku\" for Baku's)",
                    Quote(l.text)));
  throw Error(fmt::format("invalid allow repeat pairings: {}", Quote(l.text)));
}

// Trailing blanks of a record's text are not part of it: an editor that pads its lines changes nothing.
Handler text(std::string Document::*field) {
  return [field](Document& d, const LineData& l) {
    // Only the end is trimmed here; leading blanks stay, unlike with `trimmed`.
    std::string_view t = l.text;
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    d.*field = t;
  };
}

Handler trimmed(std::string Document::*field) {
  return [field](Document& d, const LineData& l) { d.*field = trim(l.text); };
}

const std::unordered_map<std::string_view, Handler>& handlers() {
  // Built once, on the first call. The codes are string literals, so the string_view keys stay
  // valid.
  static const std::unordered_map<std::string_view, Handler> table = {
      {"012", text(&Document::Name)},
      {"022", text(&Document::City)},
      {"032", text(&Document::Federation)},
      {"042", text(&Document::StartDate)},
      {"052", text(&Document::EndDate)},
      {"062", [](Document& d, const LineData& l) { d.NumPlayers = intRecord(l, "player count"); }},
      {"072", [](Document& d, const LineData& l) { d.NumRated = intRecord(l, "rated count"); }},
      {"082", [](Document& d, const LineData& l) { d.NumTeams = intRecord(l, "team count"); }},
      {"092", text(&Document::TournamentType)},
      {"102", text(&Document::ChiefArbiter)},
      {"112",
       [](Document& d, const LineData& l) {
         d.DeputyArbiters.emplace_back(l.text);
         // DeputyArbiters takes every 112 line, DeputyArbiter the first that is not empty.
         if (d.DeputyArbiter.empty()) d.DeputyArbiter = l.text;
       }},
      {"122", text(&Document::TimeControl)},
      {"132",
       [](Document& d, const LineData& l) {
         for (auto& date : parseRoundDates(l.line, l.text)) d.RoundDates.push_back(std::move(date));
       }},
      {"142", [](Document& d, const LineData& l) { d.TotalRounds26 = roundCountRecord(l); }},
      {"152", trimmed(&Document::InitialColor26)},
      {"162", [](Document& d, const LineData& l) { d.ScoringSystem = parseScoringSystem(l.text); }},
      {"172", trimmed(&Document::StartingRankMethod)},
      {"182", text(&Document::PairingController)},
      {"192", trimmed(&Document::CodedTournamentType)},
      {"202",
       [](Document& d, const LineData& l) {
         // Records 202 and 212 fill the same field, so the later line wins and TieBreakRecord
         // tells which it was.
         d.TieBreakDef = trim(l.text);
         d.TieBreakRecord = "202";
       }},
      {"212",
       [](Document& d, const LineData& l) {
         auto def = trim(l.text);
         // A leading "PTS," is dropped: "PTS,BH" is kept as "BH".
         if (def.size() > 3 && def.substr(0, 4) == "PTS,") def.remove_prefix(4);
         d.TieBreakDef = def;
         d.TieBreakRecord = "212";
       }},
      {"222", trimmed(&Document::EncodedTimeControl)},
      {"352", trimmed(&Document::TeamInitialColor)},
      {"362",
       [](Document& d, const LineData& l) {
         d.TeamScoringPoints = parseTeamScoringSystem(l.text);
         d.TeamScoringSystem = l.text;
       }},
      {"001", [](Document& d, const LineData& l) { d.Players.push_back(parsePlayerLine(l.line)); }},
      {"013",
       [](Document& d, const LineData& l) {
         // Team numbers are given by order: the first 013 line is team 1, the next team 2.
         d.Teams.push_back(parseTeamLine(l.line, static_cast<std::int64_t>(d.Teams.size()) + 1));
       }},
      {"240", [](Document& d, const LineData& l) { d.Absences.push_back(parseAbsenceRecord(l.text)); }},
      {"250",
       [](Document& d, const LineData& l) { d.Accelerations26.push_back(parseAccelerationRecord(l.text)); }},
      {"260", [](Document& d,
                 const LineData& l) { d.ForbiddenPairs26.push_back(parseForbiddenPairRecord(l.text)); }},
      {"299", [](Document& d,
                 const LineData& l) { d.AbnormalAssignments.push_back(parseAbnormalAssignment(l.text)); }},
      {"300", [](Document& d, const LineData& l) { d.TeamRoundData.push_back(parseTeamRoundEntry(l.text)); }},
      {"310", [](Document& d, const LineData& l) { d.NewTeams.push_back(parseNewTeamLine(l.line)); }},
      {"320",
       [](Document& d, const LineData& l) {
         auto line = l.line.bytes();
         auto end = line.find_last_not_of(" \t\r\n\v\f");
         // The unit is passed on, since judging the shortened line alone could count its columns
         // differently. A record with fewer than 13 columns after trimming is skipped without
         // error.
         const Columns trimmed(line.substr(0, end == std::string_view::npos ? 0 : end + 1), l.line.unit());
         if (trimmed.size() < 13) return;
         d.TeamPABs.push_back(parseTeamPABRecord(trimmed));
       }},
      {"330",
       [](Document& d, const LineData& l) { d.OldAbsentForfeits.push_back(parseOldAbsentForfeit(l.text)); }},
      {"801", [](Document& d,
                 const LineData& l) { d.DetailedTeamResults.push_back(parseDetailedTeamResult(l.text)); }},
      {"802",
       [](Document& d, const LineData& l) { d.SimpleTeamResults.push_back(parseSimpleTeamResult(l.text)); }},
      {"XXR",
       [](Document& d, const LineData& l) {
         const auto total = roundCountRecord(l);
         // Pairing the last round as any other, or the other way round, is no choice to make silently.
         if (d.TotalRounds != 0 && total != d.TotalRounds)
           throw Error(fmt::format("total rounds given twice ({}, then {})", d.TotalRounds, total));
         // The same total given again is accepted and counted; a total of 0 counts as not given
         // yet.
         if (d.TotalRounds != 0) ++d.TotalRoundsRepeated;
         d.TotalRounds = total;
       }},
      {"XXC", trimmed(&Document::InitialColor)},
      {"XXS", [](Document& d, const LineData& l) { d.Acceleration.emplace_back(l.text); }},
      {"XXP", [](Document& d, const LineData& l) { d.ForbiddenPairs.push_back(parseForbiddenPair(l.text)); }},
      {"XXY", [](Document& d, const LineData& l) { d.Cycles = intRecord(l, "cycles"); }},
      {"XXB", [](Document& d, const LineData& l) { d.ColorBalance = boolRecord(l, "color balance"); }},
      {"XXM", [](Document& d, const LineData& l) { d.MaxiTournament = boolRecord(l, "maxi tournament"); }},
      {"XXT", trimmed(&Document::ColorPreferenceType)},
      {"XXG", trimmed(&Document::PrimaryScore)},
      {"XXA", [](Document& d, const LineData& l) { d.AllowRepeatPairings = allowRepeatRecord(l); }},
      {"XXK",
       [](Document& d, const LineData& l) {
         d.MinRoundsBetweenRepeats = intRecord(l, "min rounds between repeats");
       }},
      {"###",
       [](Document& d, const LineData& l) {
         if (auto directive = parseMatchloomDirective(l.text)) {
           d.MatchloomDirectives.push_back(std::move(*directive));
         } else {
           d.Comments.emplace_back(l.text);
         }
       }},
  };
  return table;
}

}  // namespace

Document Read(std::istream& in) {
  // Columns count characters in a UTF-8 file and bytes in any other: a Latin-1 file (one byte a
  // character) is never UTF-8 once it holds an accented letter, so one test on the whole file tells them
  // apart.
  std::vector<std::string> lines;
  bool utf8 = true;
  {
    LineReader reader(in);
    std::string line;
    while (reader.Next(line)) {
      // One line that is not UTF-8 switches the whole file to bytes, so no line can be parsed
      // until the last is read.
      utf8 = utf8 && IsUTF8(line);
      lines.push_back(std::move(line));
    }
  }
  const ColumnUnit unit = utf8 ? ColumnUnit::Characters : ColumnUnit::Bytes;
  Document doc;
  std::int64_t number = 0;
  const auto& table = handlers();
  for (const auto& line : lines) {
    // Counted before short lines are skipped, so that errors name the line's place in the file.
    ++number;
    const Columns columns(line, unit);
    if (columns.size() < 3) continue;
    // Column 4 separates code and text and is not looked at; a line of three or four columns has
    // an empty text.
    LineData l{columns, columns.cols(1, 3), columns.rest(5)};
    auto it = table.find(l.code);
    if (it == table.end()) {
      if (isNRSCode(l.code, columns)) {
        doc.NRSRecords.push_back(parseNRSRecord(columns));
      } else {
        doc.Other.push_back({std::string(l.code), std::string(l.text)});
      }
      continue;
    }
    // An Error from a parser is wrapped with the line number and code. A ParseError passes
    // unchanged, so its catch comes first.
    try {
      it->second(doc, l);
    } catch (const ParseError&) {
      throw;
    } catch (const Error& e) {
      throw ParseError(number, std::string(l.code), e.Message());
    }
  }
  return doc;
}

Document ReadString(std::string_view text) {
  std::istringstream in{std::string(text)};
  return Read(in);
}

}  // namespace matchloom::trf
