/*
 * Checks the text writer from single lines up to whole documents, including reading the output
 * back. The line functions append to a string and end in a bare LF, whereas WriteString returns
 * the document with CRLF ends. Column widths count characters or bytes: the line functions take
 * the unit as an argument, and WriteString picks it from the document's texts. A value that does
 * not fit its column throws Error, but names and federations are cut instead.
 */
#include "trf/text/writer.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "trf/text/reader.h"
#include "trf/text/records2026.h"

namespace matchloom::trf {
namespace {

namespace fs = std::filesystem;

// The marker text makes a write that unexpectedly succeeds fail the comparison.
std::string writeError(const Document& d) {
  try {
    WriteString(d);
  } catch (const Error& e) {
    return e.Message();
  }
  return "<no error>";
}

// Drops the CR of the CRLF ends so that whole-document expectations can be written with plain \n.
std::string lf(std::string s) {
  std::string out;
  for (char c : s) {
    if (c != '\r') out += c;
  }
  return out;
}

PlayerLine numberedPlayer(std::int64_t number) {
  PlayerLine p;
  p.StartNumber = number;
  p.Name = "Player";
  return p;
}

TEST(TrfWrite, HeadersOnlyWhenSet) {
  EXPECT_EQ(WriteString(Document{}), "");
  Document d;
  d.Name = "Open";
  EXPECT_EQ(WriteString(d), "012 Open\r\n");
  // A count of 0 writes no line, but a ColorBalance of false does, since being set is what matters
  // there.
  d.NumPlayers = 0;
  d.ColorBalance = false;
  d.TieBreakDef = "BH,SB";
  // The record code decides the content too: 212 gets PTS put in front of the list, 202 takes it
  // as it stands.
  d.TieBreakRecord = "212";
  EXPECT_EQ(lf(WriteString(d)), "012 Open\n212 PTS,BH,SB\nXXB false\n");
  d.TieBreakRecord = "202";
  EXPECT_EQ(lf(WriteString(d)), "012 Open\n202 BH,SB\nXXB false\n");
}

TEST(TrfWrite, RoundDatesLine) {
  std::string out;
  writeRoundDates(out, {"2026/01/02", ""});
  // The first date starts at byte 91 (3 + 88). The century is dropped to fit 8 columns, and the
  // empty last date leaves nothing behind.
  EXPECT_EQ(out, "132" + std::string(88, ' ') + "26/01/02\n");
  Document d;
  // A short date passes unchanged, but the dashed one keeps its 10 characters and is refused.
  d.RoundDates = {"26/1/2", "2026-01-09"};
  EXPECT_EQ(writeError(d), "round date \"2026-01-09\" does not fit the 8-column 132 field");
}

TEST(TrfWrite, ScoringLines) {
  std::string out;
  // The unset fourth value leaves its columns blank so that P stays in place; an unset value at
  // the end writes nothing.
  writeScoringSystem(out, {1.0, 0.5, 0.0, std::nullopt, 1.0, std::nullopt});
  EXPECT_EQ(out, "162  W 1.0    D 0.5    L 0.0             P 1.0\n");
  out.clear();
  writeTeamScoringSystem(out, {2.0, 1.0, std::nullopt, ""});
  EXPECT_EQ(out, "362 TW 2.0   TD 1.0\n");
  Document d;
  d.ScoringSystem.emplace().W = 100.0;
  EXPECT_EQ(writeError(d), "trf: 162 W points 100.0: value \"100.0\" overflows 4-char field");
}

TEST(TrfWritePlayerLine, LayoutAndNormalisation) {
  PlayerLine p = numberedPlayer(7);
  p.Sex = "w";
  p.Title = "FM";
  p.Rating = 2105;
  p.Federation = "FRA";
  p.Points = 2.5;
  p.Rank = 3;
  // No opponent is written as 0000. The last entry has values outside both enums, which must come
  // out as '-' and '?' and not throw.
  p.Rounds = {{12, ColorWhite, Win},
              {0, ColorNone, ZeroBye},
              {0, ColorNone, NotPlayed},
              {3, Color(7), ResultCode(13)}};
  std::string out;
  writePlayerLine(out, p);
  EXPECT_EQ(out,
            "001    7 w FM Player                            2105 FRA                         2.5    3"
            "  0012 w 1  0000 - Z  0000 - *  0003 - ?\n");
  out.clear();
  writePlayerLine(out, numberedPlayer(1));
  // The 84 bytes plus the line feed.
  EXPECT_EQ(out.size(), 85u);  // padded to 84 bytes
}

TEST(TrfWritePlayerLine, FieldsThatDoNotFit) {
  struct Case {
    PlayerLine p;
    std::string error;
  };
  auto with = [](auto change) {
    PlayerLine p = numberedPlayer(1);
    change(p);
    return p;
  };
  // Each case is one past its width, for example 100 points needs the five characters of "100.0"
  // in a 4-column field. The round in the last message counts from 1, so the second entry is round
  // 2.
  std::vector<Case> cases = {
      {numberedPlayer(12345), "start number: value \"12345\" overflows 4-char field"},
      {with([](PlayerLine& p) { p.Points = 100; }), "points: value \"100.0\" overflows 4-char field"},
      {with([](PlayerLine& p) { p.Title = "WCMX"; }), "title: value \"WCMX\" overflows 3-char field"},
      {with([](PlayerLine& p) { p.Rating = 12345; }), "rating: value \"12345\" overflows 4-char field"},
      {with([](PlayerLine& p) { p.Rank = 10000; }), "rank: value \"10000\" overflows 4-char field"},
      {with([](PlayerLine& p) {
         p.Rounds = {{2, ColorWhite, Win}, {10000, ColorBlack, Loss}};
       }),
       "round 2: opponent 10000 does not fit the 4-char field"},
  };
  for (const auto& c : cases) {
    std::string out;
    try {
      writePlayerLine(out, c.p);
      ADD_FAILURE() << c.error;
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), c.error);
      EXPECT_EQ(out, "");  // the failing line is not written
    }
  }
}

// Texts fill their columns in characters, so that the fields after a name stay where the reader of a
// UTF-8 file looks for them; a document read from Latin-1 keeps its bytes, one a column.
TEST(TrfWritePlayerLine, TextsFillColumnsInCharacters) {
  PlayerLine p = numberedPlayer(1);
  p.Name = std::string(40, 'n');
  p.Rating = 1850;
  std::string out;
  writePlayerLine(out, p);
  // The name field holds 33 characters, so 7 of the 40 are cut and the separating blank remains.
  EXPECT_EQ(out.substr(14, 34), std::string(33, 'n') + " ");
  p.Name = std::string(32, 'a') + "é😀";  // 34 characters: the emoji is cut
  p.Federation = "ÉÉÉÉ";
  p.Title = "ÉM";
  out.clear();
  writePlayerLine(out, p);
  // É in the title takes one column but two bytes, so the name starts at byte 15 and not 14. The
  // 35 bytes are 32 letters, the two bytes of é and the blank.
  EXPECT_EQ(out.substr(15, 35), std::string(32, 'a') + "é ");  // after the two bytes of É
  // The parser expects a line without its line feed.
  auto back = parsePlayerLine(out.substr(0, out.size() - 1));
  EXPECT_EQ(back.Name, std::string(32, 'a') + "é");
  EXPECT_EQ(back.Rating, 1850);
  EXPECT_EQ(back.Federation, "ÉÉÉ");
  EXPECT_EQ(back.Title, "ÉM");

  p.Name = "Chlo\xE9";  // Latin-1
  p.Federation = "FRA";
  p.Title.clear();
  out.clear();
  // In byte units E9 fills one column, and the rating stays at byte 48.
  writePlayerLine(out, p, ColumnUnit::Bytes);
  EXPECT_EQ(out.substr(14, 6), "Chlo\xE9 ");
  EXPECT_EQ(out.substr(48, 4), "1850");
}

TEST(TrfWrite, UTF8DocumentsInCharactersLatin1OnesInBytes) {
  Document d;
  d.Players = {numberedPlayer(1), numberedPlayer(2)};
  d.Players[0].Name = "Łukasz, Zoé 😀";
  d.Players[0].Rating = 2105;
  d.Teams = {{1, "Échiquier Brestois", {1, 2}}};
  const auto utf8 = WriteString(d);
  // The name is 13 characters, so 21 blanks complete the 33 columns and the separator before the
  // rating.
  EXPECT_NE(utf8.find("001    1      Łukasz, Zoé 😀" + std::string(21, ' ') + "2105"), std::string::npos)
      << utf8;
  EXPECT_NE(utf8.find("013 Échiquier Brestois                 1    2"), std::string::npos) << utf8;
  EXPECT_EQ(ReadString(utf8), d);

  const std::string latin1 = std::string("Girard, L") + '\xE9' + 'a';
  // The unit holds for the whole document: this one name makes the UTF-8 name of the first player
  // count in bytes as well.
  d.Players[1].Name = latin1;  // one text not UTF-8: the document came from Latin-1
  const auto bytes = WriteString(d);
  const auto line = bytes.substr(bytes.find("001    2"), 84);
  EXPECT_EQ(line.substr(14, 11), latin1);
  EXPECT_EQ(line.substr(80, 4), " 0.0");
  EXPECT_EQ(ReadString(bytes), d);

  // A byte that is not UTF-8 anywhere in the file, here in a comment, has the reader count bytes.
  d.Players[1].Name = "Player";
  // The first player's name still has 5 more bytes than characters (one each for Ł and é, three
  // for the emoji). If the writer padded by characters here, the rating would sit 5 bytes too far
  // right for the byte-counting reader.
  d.Comments = {std::string("caf") + '\xE9'};
  EXPECT_EQ(ReadString(WriteString(d)), d);
}

TEST(TrfWritePlayerLine, SexByteRoundTrips) {
  std::string line = "001    1 \xE9";
  line.resize(84, ' ');
  // The writer puts out 0.0 for a player without points, so the input needs it for the lines to
  // match.
  line.replace(80, 4, " 0.0");
  auto p = parsePlayerLine(line);
  std::string out;
  writePlayerLine(out, p, ColumnUnit::Bytes);
  EXPECT_EQ(out, line + "\n");
}

TEST(TrfWrite, TeamLinesAndDirectives) {
  std::string out;
  writeTeamLine(out, {1, "Club", {1, 23}});
  EXPECT_EQ(out, "013 Club" + std::string(28, ' ') + "   1   23\n");
  out.clear();
  writeTeamLine(out, {1, "Club", {}});
  // Without members the line is still padded to 40 bytes, the length it has with one member.
  EXPECT_EQ(out, "013 Club" + std::string(32, ' ') + "\n");
  EXPECT_THROW(writeTeamLine(out, {1, "Club", {10000}}), Error);
  out.clear();
  writeMatchloomDirective(out, {"bye", {{"z", "1"}, {"player", "7"}, {"a", "2"}}});
  // The player key comes first and the others follow alphabetically, whatever order they were
  // given in.
  EXPECT_EQ(out, "### matchloom:bye player=7 a=2 z=1\n");
}

TEST(TrfWrite, Records2026Layouts) {
  std::string out;
  writeAbsenceRecord(out, {"H", 2, {3, 14}});
  writeForbiddenPairRecord(out, {2, 4, {1, 3}, ""});
  writeAccelerationRecord(out, {1.0, 0.5, 1, 2, 1, 30, ""});
  writeAbnormalAssignment(out, {"W", 3.0, 2.0, 1, {1, 2}, ""});
  writeTeamRoundEntry(out, {1, 1, 2, {1, 0, 2}});
  writeNewTeamLine(out, {1, "Lyon", "FRA", 1950, 2.0, 0, 1, {1, 2}});
  writeTeamPABRecord(out, {2.0, 2.0, {0, 5}});
  writeOldAbsentForfeit(out, {"+-", 1, 1, 2});
  writeDetailedTeamResult(out, {1, "Lyon", 2, 2.0, {{2, "w", "10", "12", ""}, {0, "", "", "", "FFFF"}}, ""});
  writeSimpleTeamResult(out, {1, "Lyon", 2, 2.0, {{2, "w", 2.0, true, ""}, {0, "", 1.0, false, "PAB"}}, ""});
  // Zero is not written alike everywhere: an empty board is 0000 and a round without a team 000,
  // but the zero game points of the 310 line stay blank. In the 802 line a bye puts its type
  // before the points, and a forfeit adds f to them.
  EXPECT_EQ(out,
            "240 H   2    3   14\n"
            "260   2   4    1    3\n"
            "250  1.0  0.5 001 002 0001 0030\n"
            "299 W   3.0   2.0  001 0001 0002\n"
            "300 001 001 002 0001 0000 0002\n"
            "310   1 Lyon                             FRA     1950    2.0          1     1    2\n"
            "320  2.0  2.0 000 005\n"
            "330 +-   1   1   2\n"
            "801  1 Lyon     2    2.0   2 w 10 12  FFFF\n"
            "802   1 Lyon       2      2.0  2 w 2.0f PAB  1.0\n");
}

TEST(TrfWrite, Records2026ThatDoNotFit) {
  std::string out;
  EXPECT_THROW(writeNewTeamLine(out, {1, "", "", 0, 0, 0, 0, {10000}}), Error);
  try {
    writeNewTeamLine(out, {1, "", "", 0, 0, 0, 0, {-1}});
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "310 member -1 does not fit the 4-char field");
  }
  try {
    writeTeamRoundEntry(out, {1, 1, 2, {12345}});
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "value \"12345\" overflows 4-char field");
  }
  try {
    writeAbnormalAssignment(out, {"W", 1, 1, 1000, {}, ""});
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "299 round 1000 does not fit the 3-char field");
  }
  EXPECT_THROW(writeAbsenceRecord(out, {"H", 1000, {1}}), Error);
  EXPECT_THROW(writeOldAbsentForfeit(out, {"+-", 1000, 1, 2}), Error);
  // All the calls share one string, so this also shows that a refused record leaves no partial
  // text behind.
  EXPECT_EQ(out, "");
}

TEST(TrfWrite, StopsAtTheFirstFailingLine) {
  Document d;
  d.Players = {numberedPlayer(1), numberedPlayer(12345), numberedPlayer(3)};
  std::ostringstream out;
  // Lines reach the stream as they are made, so the first player is already out when number 12345
  // fails, and the third is never written. Callers that need all or nothing must buffer.
  EXPECT_THROW(Write(out, d), Error);
  const std::string written = out.str();
  EXPECT_EQ(written.substr(0, 8), "001    1");
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1);
}

TEST(TrfCrlfWriter, ConvertsLineEnds) {
  std::ostringstream out;
  CrlfWriter w(out);
  // The result counts the 8 input bytes, not the 9 written. Only the bare LF gains a CR; an
  // existing CRLF and a lone CR pass unchanged.
  EXPECT_EQ(w.Write("a\r\nb\nc\rd"), 8u);
  EXPECT_EQ(out.str(), "a\r\nb\r\nc\rd");
}

// A read followed by a write keeps every record; a second round changes nothing.
TEST(TrfRoundTrip, FixturesKeepEveryRecord) {
  std::vector<fs::path> files = {fs::path(REPO_ROOT) / "examples/demo.trf"};
  for (auto name : {"trf16.trf", "trfx.trf", "trf2026.trf"})
    files.push_back(fs::path(REPO_ROOT) / "matchloom/testdata/trf" / name);
  for (const auto& e : fs::directory_iterator(fs::path(REPO_ROOT) / "matchloom/testdata/hostile")) {
    if (e.path().extension() == ".trf") files.push_back(e.path());
  }
  int oracle = 0;
  for (const auto& e : fs::directory_iterator(fs::path(REPO_ROOT) / "matchloom/testdata/oracle/dutch")) {
    // The extension is tested first, so only .trf files use up the limit of 40. Directory order is
    // unspecified, so which 40 are taken can differ between machines.
    if (e.path().extension() == ".trf" && oracle++ < 40) files.push_back(e.path());
  }
  for (const auto& f : files) {
    // Binary mode keeps the platform from translating line ends before the reader sees them.
    std::ifstream in(f, std::ios::binary);
    auto doc = Read(in);
    auto written = WriteString(doc);
    auto again = ReadString(written);
    EXPECT_EQ(again, doc) << f;
    EXPECT_EQ(WriteString(again), written) << f;
  }
  std::ifstream demo(fs::path(REPO_ROOT) / "examples/demo.trf", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(demo)), std::istreambuf_iterator<char>());
  // Stricter than the loop above: the demo file must already be in the writer's exact layout, CRLF
  // included, so a hand edit that changes only its spacing fails here.
  EXPECT_EQ(WriteString(ReadString(bytes)), bytes);
}

}  // namespace
}  // namespace matchloom::trf
