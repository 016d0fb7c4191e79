/*
 * Checks the TRF reader from cutting a stream into lines, through the single record parsers, up to
 * whole files. Input is built in code, except in the tests that read files below REPO_ROOT. Tests
 * about columns mostly call a parser directly; tests about line numbers, record codes or the
 * encoding go through ReadString, because only a whole read decides these. Failures are compared
 * by their full message, so rewording an Error in the reader means changing it here too. The
 * fixture tests expect exact record counts and depend on the contents of those files.
 */
#include "trf/text/reader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "trf/text/writer.h"

namespace matchloom::trf {
namespace {

namespace fs = std::filesystem;

// Makes a failed read comparable with EXPECT_EQ. A read that succeeds returns a text no Error has,
// so a test that expects a failure then shows what happened. Other exception types pass through.
std::string readError(std::string_view text) {
  try {
    ReadString(text);
  } catch (const Error& e) {
    return e.Message();
  }
  return "<no error>";
}

// 84 bytes of a player line up to the points, then `rest`.
std::string playerLine(int number, std::string_view rest = "", std::string_view points = " 1.0") {
  // Right-aligns the number in columns 5-8. It may have at most four digits: the subtraction is
  // unsigned and would wrap for a fifth.
  std::string line = "001 " + std::string(4 - std::to_string(number).size(), ' ') + std::to_string(number);
  // Puts the sex in column 10 and the name at column 15. The two resizes then place the rating at
  // 49 and the points at 81-84, so `points` has to be four bytes long.
  line += " m    Player, " + std::to_string(number);
  line.resize(48, ' ');
  line += "1800";
  line.resize(80, ' ');
  line += points;
  return line + std::string(rest);
}

// Collects what LineReader returns; a small `chunk` forces line ends and the byte-order mark to be
// split between two reads.
std::vector<std::string> lines(const std::string& data, std::size_t chunk) {
  std::istringstream in(data);
  LineReader reader(in, chunk);
  std::vector<std::string> out;
  for (std::string line; reader.Next(line);) out.push_back(line);
  return out;
}

// Chunk sizes from 1 to the whole input put a read boundary at every position, also between CR and
// LF. LF CR counts as two ends and gives an empty line after C; CR CR LF gives one after D. The
// last line needs no end.
TEST(TrfLineReader, EveryLineEndAtEveryChunkSize) {
  const std::string data = "012 A\r\n022 B\r032 C\n\r042 D\r\r\n052 E";
  const std::vector<std::string> want = {"012 A", "022 B", "032 C", "", "042 D", "", "052 E"};
  for (std::size_t chunk = 1; chunk <= data.size(); ++chunk) EXPECT_EQ(lines(data, chunk), want) << chunk;
}

TEST(TrfLineReader, SkipsAByteOrderMarkAtTheStartOnly) {
  // The literal is split after the mark because a hex escape takes in all hex digits that follow,
  // and the 0 of "012" is one. A chunk of 2 cuts the three-byte mark in half, and the second mark,
  // not at the start, stays in its line.
  EXPECT_EQ(lines("\xEF\xBB\xBF"
                  "012 A\n\xEF\xBB\xBF",
                  2),
            (std::vector<std::string>{"012 A", "\xEF\xBB\xBF"}));
  auto doc = ReadString(
      "\xEF\xBB\xBF"
      "012 Name\r\n");
  // A mark left in place would hide the code 012, and the name would not be found.
  EXPECT_EQ(doc.Name, "Name");
  EXPECT_TRUE(doc.Other.empty());
}

TEST(TrfLineReader, RefusesOverlongLines) {
  // There is no line end in the data, so the limit has to act while the line is still being
  // collected. The message has no line number, as it is a read error and not a ParseError.
  std::string data(MaxLineLength + 10, 'x');
  EXPECT_EQ(readError(data), "trf: read error: line longer than 1048576 bytes");
}

TEST(TrfRead, EmptyAndBlankInput) {
  EXPECT_EQ(ReadString(""), Document{});
  // Lines shorter than a three-character code are dropped. Three blanks are long enough to count
  // as an unknown code and are kept in Other.
  EXPECT_EQ(ReadString("\n\n  \n"), Document{});
  auto doc = ReadString("   \n");
  ASSERT_EQ(doc.Other.size(), 1u);
  EXPECT_EQ(doc.Other[0], (RawLine{"   ", ""}));
}

TEST(TrfRead, SameDocumentWhateverTheLineEnds) {
  // The last player line has no end, so this also covers input that stops without one.
  std::string body = "012 T\n092 Swiss Dutch\nXXR 5\n" + playerLine(1) + "\n" + playerLine(2);
  auto lf = ReadString(body);
  std::string crlf, cr;
  for (char c : body) {
    // Each LF becomes CR LF in one copy and a lone CR in the other; all else stays the same, so
    // the documents must be equal.
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    cr += c == '\n' ? '\r' : c;
  }
  EXPECT_EQ(ReadString(crlf), lf);
  EXPECT_EQ(ReadString(cr), lf);
  EXPECT_EQ(lf.Players.size(), 2u);
}

TEST(TrfRead, ErrorsCarryLineAndCode) {
  EXPECT_EQ(readError("12\n062 x\n"), "trf: line 2 (062): invalid player count: \"x\"");
  // Another program's acceleration under XXA is named as such, not as a mistyped switch.
  EXPECT_EQ(readError("XXA 12 3.5"),
            "trf: line 1 (XXA): invalid allow repeat pairings: \"12 3.5\": a start number and points are an "
            "acceleration as other programs write XXA lines, which this engine does not read: give it as 250 "
            "records (or \"XXS baku\" for Baku's)");
  // Without the number and points of an acceleration, the plain message is given.
  EXPECT_EQ(readError("XXA sometimes"), "trf: line 1 (XXA): invalid allow repeat pairings: \"sometimes\"");
  EXPECT_EQ(readError("XXR nine"), "trf: line 1 (XXR): invalid total rounds: \"nine\"");
  EXPECT_EQ(readError("XXP 1"), "trf: line 1 (XXP): expected 2 player numbers, got 1");
  EXPECT_EQ(readError("XXP 1 b"), "trf: line 1 (XXP): invalid player 2: \"b\"");
  EXPECT_EQ(readError("013 short"), "trf: line 1 (013): line too short (9 chars, need at least 36)");
  EXPECT_EQ(readError("001    1 short"), "trf: line 1 (001): line too short (14 chars, need at least 84)");
}

// Zero and 999 are the accepted ends of the range; -1 and 1000 are the first values refused. The
// limit is shared by XXR, 142, 330, 240 and 260, and the message names the field at fault.
TEST(TrfRead, RoundCountsOutOfRangeAreRefused) {
  EXPECT_EQ(readError("XXR -3"), "trf: line 1 (XXR): total rounds -3 out of range (at least 0)");
  EXPECT_EQ(readError("142 -1"), "trf: line 1 (142): total rounds -1 out of range (at least 0)");
  EXPECT_EQ(ReadString("XXR 0").TotalRounds, 0);
  EXPECT_EQ(readError("XXR 5000"), "trf: line 1 (XXR): total rounds 5000 out of range (at most 999)");
  EXPECT_EQ(readError("142 1000"), "trf: line 1 (142): total rounds 1000 out of range (at most 999)");
  EXPECT_EQ(readError("330 +- 1000000000 1 2"),
            "trf: line 1 (330): round 1000000000 out of range (at most 999)");
  EXPECT_EQ(readError("240 H 1000 1"), "trf: line 1 (240): round 1000 out of range (at most 999)");
  EXPECT_EQ(readError("260 1 1000 1 2"), "trf: line 1 (260): last round 1000 out of range (at most 999)");
  EXPECT_EQ(ReadString("XXR 999").TotalRounds, 999);
}

TEST(TrfRead, BooleansAndSingleValueRecords) {
  // The second 152 replaces the first and loses the blanks around it, while each XXP adds a pair.
  auto doc = ReadString("XXA true\nXXB 0\nXXM F\n152 b\n152  W \nXXP 1 2\nXXP 3 4\n");
  EXPECT_EQ(doc.AllowRepeatPairings, true);
  EXPECT_EQ(doc.ColorBalance, false);
  EXPECT_EQ(doc.MaxiTournament, false);
  EXPECT_EQ(doc.InitialColor26, "W");
  EXPECT_EQ(doc.ForbiddenPairs, (std::vector<ForbiddenPair>{{1, 2}, {3, 4}}));
  EXPECT_EQ(ReadString("XXA 1").AllowRepeatPairings, true);
}

// An upper-case PTS at the front of 212 is taken off the definition, a lower-case one stays. With
// 212 followed by 202, the value and the record code both come from 202.
TEST(TrfRead, TieBreakRecords) {
  auto d212 = ReadString("212 PTS,BH,SB");
  EXPECT_EQ(d212.TieBreakDef, "BH,SB");
  EXPECT_EQ(d212.TieBreakRecord, "212");
  EXPECT_EQ(ReadString("212 pts,BH").TieBreakDef, "pts,BH");
  auto both = ReadString("212 PTS,BH\n202 DE\n");
  EXPECT_EQ(both.TieBreakDef, "DE");
  EXPECT_EQ(both.TieBreakRecord, "202");
}

TEST(TrfRead, DeputyArbitersAndUnknownCodes) {
  auto doc = ReadString("112 \n112 Un\n112 Deux\nxxr 5\nXXZ z\nAB\n");
  // An empty 112 keeps its place in the list, but DeputyArbiter is the first name that is not
  // empty. Codes are case-sensitive: xxr goes to Other and leaves TotalRounds at 0. AB is too
  // short for a code and is dropped.
  EXPECT_EQ(doc.DeputyArbiters, (std::vector<std::string>{"", "Un", "Deux"}));
  EXPECT_EQ(doc.DeputyArbiter, "Un");
  EXPECT_EQ(doc.Other, (std::vector<RawLine>{{"xxr", "5"}, {"XXZ", "z"}}));
  EXPECT_EQ(doc.TotalRounds, 0);
}

TEST(TrfPlayerLine, ColumnsAndRounds) {
  // `rest` starts at column 85, so its seven blanks cover the rank and the start of the first
  // block. Blocks are ten columns wide: 90-99, 100-109 and 110-119. The third is all blank and
  // still counts, as NotPlayed.
  auto p = parsePlayerLine(playerLine(7, "       0003 w 1  0000 - H          "));
  EXPECT_EQ(p.StartNumber, 7);
  EXPECT_EQ(p.Sex, "m");
  EXPECT_EQ(p.Name, "Player, 7");
  EXPECT_EQ(p.Rating, 1800);
  EXPECT_EQ(p.Points, 1.0);
  EXPECT_EQ(p.Rank, 0);
  EXPECT_EQ(p.Rounds, (std::vector<RoundResult>{
                          {3, ColorWhite, Win}, {0, ColorNone, HalfBye}, {0, ColorNone, NotPlayed}}));
  EXPECT_EQ(parsePlayerLine(playerLine(1)).Rounds.size(), 0u);       // 84 bytes
  // The rank is right-aligned and ends at column 89.
  EXPECT_EQ(parsePlayerLine(playerLine(1, "   12     ")).Rank, 12);  // 94 bytes: rank, no round
  EXPECT_EQ(parsePlayerLine(playerLine(1, "       0002 b ")).Rounds.size(),
            0u);  // 98 bytes: no complete block
  // The first block ends at column 99. One byte less and the round is not read at all.
  EXPECT_EQ(parsePlayerLine(playerLine(1, "       0002 b 0")).Rounds.size(), 1u);  // 99 bytes: one round
}

TEST(TrfPlayerLine, LatinOneSexByte) {
  std::string line = playerLine(1);
  // Index 9 is column 10, the sex. The single Latin-1 byte comes back as the two bytes of the same
  // letter in UTF-8.
  line[9] = '\xE9';
  EXPECT_EQ(parsePlayerLine(line).Sex, "\xC3\xA9");
}

// A UTF-8 file counts its columns in characters, so an accented name moves nothing after it; a file
// that is not UTF-8 is Latin-1, one byte a character. One byte that is not UTF-8 anywhere decides for the
// whole file.
TEST(TrfRead, ColumnsCountCharactersOfUTF8AndBytesOfLatin1) {
  // Columns 15 on hold `name` (at most 33 characters) instead of the plain one.
  auto named = [](int number, std::string_view name, std::size_t columns, std::string_view rest) {
    // `columns` bytes are replaced by the whole name, so the line grows by the extra bytes only.
    // "Petit, Chloé" has 12 characters in 13 bytes: the rating stays at character 49 but moves to
    // byte 50.
    std::string line = playerLine(number, rest);
    line.replace(14, 9, std::string(9, ' '));
    line.replace(14, columns, name);
    return line;
  };
  const auto rounds1 = "       0002 w 1  0000 - U", rounds2 = "       0001 b 0  0000 - H";
  struct Case {
    std::string name;
    std::size_t columns;  // characters, or bytes of a Latin-1 name
  };
  // The last name fills all 33 characters, columns 15 to 47, and leaves just the blank before the
  // rating.
  const Case utf8[] = {{"Petit, Chloé", 12}, {"Zoë, Ïsaac", 10}, {"Çà, François", 12},
                       {"Łukasz, Łódź", 12}, {"Ağaoğlu, 😀", 10}, {"Ünal, " + std::string(27, 'x'), 33}};
  const Case latin1[] = {{"Petit, Chlo\xE9", 12}, {"Zo\xEB, \xCFsaac", 10}, {"\xC7\xE0, Fran\xE7ois", 12}};
  // `head` carries accents in the same encoding as the names. The name is compared byte for byte,
  // so a Latin-1 name is expected back unconverted. Rating, points and rounds stand after it and
  // would be wrong if the columns had moved.
  auto check = [&](const Case& c, std::string_view head) {
    const auto doc = ReadString(std::string(head) + named(1, c.name, c.columns, rounds1) + "\n" +
                                named(2, "Bravo, Bea", 10, rounds2) + "\n");
    // ASSERT leaves the lambda here, before the players are indexed below.
    ASSERT_EQ(doc.Players.size(), 2u) << c.name;
    const auto& p = doc.Players[0];
    EXPECT_EQ(p.Name, c.name);
    EXPECT_EQ(p.Rating, 1800) << c.name;
    EXPECT_EQ(p.Points, 1.0) << c.name;
    EXPECT_EQ(p.Rounds, (std::vector<RoundResult>{{2, ColorWhite, Win}, {0, ColorNone, Unpaired}})) << c.name;
    EXPECT_EQ(doc.Players[1].Rounds[0], (RoundResult{1, ColorBlack, Loss})) << c.name;
  };
  for (const auto& c : utf8) check(c, "012 Tournoi d'été\n");
  for (const auto& c : latin1) check(c, "012 Tournoi d'\xE9t\xE9\n");

  // A Latin-1 byte in a comment: the UTF-8 name takes two columns for its é, and the rating moves.
  const auto mixed = ReadString("### caf\xE9\n" + named(1, "Petit, Chloé", 12, "") + "\n");
  // Counted in bytes, columns 49-52 hold a blank and "180"; the last 0 falls outside.
  EXPECT_EQ(mixed.Players[0].Rating, 180);
  // Lengths and positions in messages count the same columns.
  EXPECT_EQ(readError(named(1, "Łukasz", 6, "").substr(0, 84)),
            "trf: line 1 (001): line too short (83 chars, need at least 84)");
  // The colour is quoted as a whole character, not as the first of its two bytes.
  EXPECT_EQ(readError(named(1, "Łukasz", 6, "       0002 Ł 1")),
            "trf: line 1 (001): round 1: invalid color: 'Ł'");
}

TEST(TrfRoundBlock, Cases) {
  struct Case {
    std::string block;
    RoundResult want;
    std::string error;
  };
  // Each block is ten characters. An empty `error` means that the block must parse to `want`;
  // otherwise `want` is not looked at. Letters are accepted in either case (B for the colour, w
  // for the result), and a forfeit win needs no colour where a played result does.
  std::vector<Case> cases = {
      {"          ", {0, ColorNone, NotPlayed}, ""},
      {"  0000 -  ", {0, ColorNone, ZeroBye}, ""},
      {"       - U", {0, ColorNone, Unpaired}, ""},
      {"  0004   +", {4, ColorNone, ForfeitWin}, ""},
      {"  0004 B w", {4, ColorBlack, WinByDefault}, ""},
      {"  0004 w ?", {}, "invalid result: '?'"},
      {"  0004 x 1", {}, "invalid color: 'x'"},
      {"  00a4 w 1", {}, "invalid opponent: \"00a4\""},
      {"  0004 w  ", {}, "blank result without bye round: \"  0004 w  \""},
      {"  0004   1", {}, "blank color without bye round: \"  0004   1\""},
  };
  for (const auto& c : cases) {
    try {
      // Both directions are covered: a block that should fail but parses is caught by the check of
      // c.error, and one that throws unexpectedly compares its message with an empty string.
      EXPECT_EQ(parseRoundResult(c.block), c.want) << c.block;
      EXPECT_EQ(c.error, "") << c.block;
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), c.error) << c.block;
    }
  }
  // parseRoundResult gives the bare reason. The round number is added on the way up and counts
  // blocks from 1.
  EXPECT_EQ(readError(playerLine(1, "       0002 w 1  0003 b 0  0004 w ?")),
            "trf: line 1 (001): round 3: invalid result: '?'");
}

TEST(TrfRoundDates, ColumnsOrFreeText) {
  // Dates are eight columns wide and start every ten columns from 92. The first is at 92-99, the
  // second slot (102-109) is blank and gives an empty string, the third is at 112-119.
  std::string fixed = "132" + std::string(88, ' ') + "26/01/02            26/01/16";
  EXPECT_EQ(parseRoundDates(fixed, fixed.substr(4)), (std::vector<std::string>{"26/01/02", "", "26/01/16"}));
  // 101 characters come before the year, so it starts at column 102, the slot of round 2.
  std::string partial = "132" + std::string(98, ' ') + "2026";
  EXPECT_EQ(partial.size(), 105u);
  // A last date cut short by the end of the line stays in its round's columns.
  EXPECT_EQ(parseRoundDates(partial, partial.substr(4)), (std::vector<std::string>{"", "2026"}));
  // Text too short for the columns is taken as free text, and several 132 records add up.
  EXPECT_EQ(ReadString("132 2026/01/02\n132 2026/01/09\n").RoundDates,
            (std::vector<std::string>{"2026/01/02", "2026/01/09"}));
}

// The writer trims the blanks after a short last date; reading must keep it, in its round.
TEST(TrfRoundDates, ShortLastDateWithoutTrailingBlanks) {
  // Binary mode keeps the line ends as they are in the file on every platform.
  std::ifstream in(fs::path(REPO_ROOT) / "matchloom/testdata/hostile/trf-132-last-date-short.trf",
                   std::ios::binary);
  const auto doc = Read(in);
  EXPECT_EQ(doc.RoundDates, (std::vector<std::string>{"24/01/01", "24/1/2"}));
  // A written document has to give the same dates when read again.
  EXPECT_EQ(ReadString(WriteString(doc)).RoundDates, doc.RoundDates);
  // Even a single character at column 112 counts as the date of round 3.
  std::string third = "132" + std::string(88, ' ') + "26/01/02  26/01/09  9";
  EXPECT_EQ(parseRoundDates(third, third.substr(4)), (std::vector<std::string>{"26/01/02", "26/01/09", "9"}));
}

TEST(TrfScoringSystem, FreeAndColumnForms) {
  // The unknown symbol Q is passed over without an error.
  auto free = parseScoringSystem("W 1 D 0.5 L 0 P 1 Q 7");
  EXPECT_EQ(free.W, 1.0);
  EXPECT_EQ(free.D, 0.5);
  EXPECT_EQ(free.P, 1.0);
  EXPECT_FALSE(free.A.has_value());
  // In the column form the fields start nine characters apart, W at index 1, D at 10 and L at 19.
  // A blank field has no value, which is not the same as the 0.0 given for L.
  auto columns = parseScoringSystem(" W 3.0             L 0.0");
  EXPECT_EQ(columns.W, 3.0);
  EXPECT_FALSE(columns.D.has_value());
  EXPECT_EQ(columns.L, 0.0);
}

TEST(TrfScoringSystem, Errors) {
  EXPECT_EQ(readError("162 WIN 1 D"), "trf: line 1 (162): expected even number of fields, got 3");
  EXPECT_EQ(readError("162 W x"), "trf: line 1 (162): invalid points for W: \"x\"");
  EXPECT_EQ(readError("162  W 1.0    D"), "trf: line 1 (162): invalid points for D: \"\"");
  // D stands at its column, so this is the column form and the text between the fields is refused.
  EXPECT_EQ(readError("162  W 1.0 xx D 0.5"),
            "trf: line 1 (162): unexpected data between 162 fields: \"xx\"");
  // A 162 without data still sets ScoringSystem, so it differs from a file that has no such
  // record.
  EXPECT_TRUE(ReadString("162").ScoringSystem.has_value());
}

TEST(TrfTeamScoringSystem, FormsAndErrors) {
  auto tp = parseTeamScoringSystem("TW 2.0   TD 1.0   TL 0.0");
  EXPECT_EQ(tp.TW, 2.0);
  EXPECT_EQ(tp.TL, 0.0);
  EXPECT_EQ(tp.Raw, "TW 2.0   TD 1.0   TL 0.0");
  EXPECT_EQ(parseTeamScoringSystem(" TD 1 TW 3").TW, 3.0);  // not in columns: symbol and value pairs
  // A repeated symbol is an error here, whereas a repeated key in a directive takes the last
  // value.
  EXPECT_EQ(readError("362  TW 2 TW 3"), "trf: line 1 (362): duplicate TW field");
  EXPECT_EQ(readError("362 TX 2"), "trf: line 1 (362): invalid team scoring symbol \"TX\"");
  EXPECT_EQ(readError("362 TW"), "trf: line 1 (362): invalid team scoring field: \"TW\"");
}

TEST(TrfDirectives, ParsedOrKeptAsComments) {
  // Blanks and a tab before the prefix are allowed. player is given twice and the later 8 wins.
  auto d = parseMatchloomDirective(" \tmatchloom:bye round=3 player=7 type=half player=8");
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->Verb, "bye");
  EXPECT_EQ(d->Params,
            (std::map<std::string, std::string>{{"round", "3"}, {"player", "8"}, {"type", "half"}}));
  // A missing verb, a parameter without key or value, and a prefix in another case each give no
  // directive.
  for (auto text : {"matchloom:", "matchloom:a=b", "matchloom:bye =3", "matchloom:bye x=", "matchloom:bye x",
                    "Matchloom:bye", "comment"}) {
    EXPECT_FALSE(parseMatchloomDirective(text).has_value()) << text;
  }
  // The blank after ### is not part of the comment, but blanks at its end are kept, and a bare ###
  // gives an empty one.
  auto doc = ReadString("### matchloom:withdrawn player=2 after-round=1\n### hello  \n###\n");
  EXPECT_EQ(doc.MatchloomDirectives.size(), 1u);
  EXPECT_EQ(doc.Comments, (std::vector<std::string>{"hello  ", ""}));
}

TEST(TrfNationalRating, RecognisedOnlyWhenComplete) {
  // 68 characters is the shortest line accepted as a national rating record; the one cut to 67
  // below is refused.
  std::string line(68, ' ');
  line.replace(0, 8, "FRA    5");
  line.replace(14, 11, "Echo, Emile");
  line.replace(48, 4, "1420");
  line.replace(53, 3, "BFC");
  line.replace(57, 6, "K01234");
  EXPECT_TRUE(isNRSCode("FRA", line));
  // The same well-formed line is refused for XXA, so the layout alone does not decide.
  EXPECT_FALSE(isNRSCode("XXA", line));
  EXPECT_FALSE(isNRSCode("FRA", line.substr(0, 67)));
  auto r = parseNRSRecord(line);
  EXPECT_EQ(r.StartNumber, 5);
  EXPECT_EQ(r.NationalRating, 1420);
  EXPECT_EQ(r.NationalID, "K01234");
  // The line stops before any birth date, which then reads as empty.
  EXPECT_EQ(r.BirthDate, "");
  EXPECT_EQ(r.Raw, line);
}

TEST(TrfFixtures, ReadWithoutLosingRecords) {
  auto read = [](const char* name) {
    std::ifstream in(fs::path(REPO_ROOT) / "matchloom/testdata/trf" / name, std::ios::binary);
    return Read(in);
  };
  auto trf16 = read("trf16.trf");
  EXPECT_EQ(trf16.Players.size(), 6u);
  EXPECT_EQ(trf16.Teams.size(), 2u);
  EXPECT_EQ(trf16.NRSRecords.size(), 2u);
  EXPECT_EQ(trf16.DeputyArbiters.size(), 2u);
  EXPECT_EQ(trf16.RoundDates.size(), 3u);
  EXPECT_EQ(trf16.Players[2].Name, "Charlie, C\xC3\xA9line");
  EXPECT_EQ(trf16.Players[0].Rounds[0], (RoundResult{4, ColorWhite, Win}));

  // Four lines of this file have codes the reader does not know; they have to be kept in Other,
  // not lost.
  auto trfx = read("trfx.trf");
  EXPECT_EQ(trfx.TotalRounds, 9);
  EXPECT_EQ(trfx.ForbiddenPairs.size(), 2u);
  EXPECT_EQ(trfx.MatchloomDirectives.size(), 2u);
  EXPECT_EQ(trfx.Comments.size(), 2u);
  EXPECT_EQ(trfx.Other.size(), 4u);
  EXPECT_EQ(trfx.Players.size(), 4u);

  auto y26 = read("trf2026.trf");
  EXPECT_EQ(y26.Name, "Interclubs 2026");  // behind a byte-order mark
  EXPECT_EQ(y26.TotalRounds26, 5);
  EXPECT_EQ(y26.NewTeams.size(), 2u);
  EXPECT_EQ(y26.TeamRoundData.size(), 2u);
  EXPECT_EQ(y26.TeamPABs.size(), 1u);
  EXPECT_EQ(y26.OldAbsentForfeits.size(), 1u);
  EXPECT_EQ(y26.DetailedTeamResults.size(), 1u);
  EXPECT_EQ(y26.SimpleTeamResults.size(), 1u);
  EXPECT_EQ(y26.AbnormalAssignments.size(), 1u);
  EXPECT_EQ(y26.Absences.size(), 1u);
  EXPECT_EQ(y26.Accelerations26.size(), 1u);
  EXPECT_EQ(y26.ForbiddenPairs26.size(), 1u);
  // An empty Other shows that every record code in the file was recognised.
  EXPECT_TRUE(y26.Other.empty());
}

TEST(TrfFixtures, EveryOracleFileReads) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(REPO_ROOT) / "matchloom/testdata/oracle/dutch")) {
    // Other files may stand in the directory; they are skipped and not counted.
    if (entry.path().extension() != ".trf") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    auto doc = Read(in);
    EXPECT_FALSE(doc.Players.empty()) << entry.path();
    EXPECT_GT(doc.TotalRounds, 0) << entry.path();
    EXPECT_TRUE(doc.Other.empty()) << entry.path();
    ++count;
  }
  // Without this the test would pass when the directory holds no .trf file.
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace matchloom::trf
