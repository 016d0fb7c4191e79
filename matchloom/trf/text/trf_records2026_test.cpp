/*
 * Checks how the 2026 record types, the tie-break codes and the enum characters are parsed, with
 * gtest cases that compare parsed fields or exact error texts. Good input mostly goes straight to
 * the single-record parsers, while bad lines go through ReadString, which puts the line number and
 * record code in front of the message. The parsers for 240, 250, 260, 299, 300 and 330 receive the
 * text after the code, but those for 310 and 320 receive the whole line, because their columns are
 * counted from its start.
 */
#include "trf/text/records2026.h"

#include <gtest/gtest.h>

#include "trf/conversion/tiebreaks.h"
#include "trf/text/reader.h"
#include "trf/text/writer.h"

namespace matchloom::trf {
namespace {

// Returns a marker text when nothing is thrown, so that an accepted bad line shows up as a
// mismatch in EXPECT_EQ.
std::string readError2026(std::string_view text) {
  try {
    ReadString(text);
  } catch (const Error& e) {
    return e.Message();
  }
  return "<no error>";
}

TEST(TrfRecords2026, Absences) {
  // Type and round are enough; the player list may be empty.
  EXPECT_EQ(parseAbsenceRecord("H 3"), (AbsenceRecord{"H", 3, {}}));
  EXPECT_EQ(parseAbsenceRecord("F  2   4 12").Players, (std::vector<std::int64_t>{4, 12}));
  EXPECT_EQ(readError2026("240 h 3"), "trf: line 1 (240): invalid absence type \"h\" (expected F, H or Z)");
  EXPECT_EQ(readError2026("240 HH 3"), "trf: line 1 (240): invalid absence type \"HH\" (expected F, H or Z)");
  EXPECT_EQ(readError2026("240 H"), "trf: line 1 (240): too few fields: \"H\"");
  EXPECT_EQ(readError2026("240 H 2 x"), "trf: line 1 (240): invalid player number: \"x\"");
}

TEST(TrfRecords2026, Accelerations) {
  EXPECT_EQ(readError2026("250    "), "trf: line 1 (250): too few fields: no acceleration data");
  auto a = parseAccelerationRecord(" 1.0  0.5");
  EXPECT_EQ(a.MatchPoints, 1.0);
  EXPECT_EQ(a.GamePoints, 0.5);
  EXPECT_EQ(a.FirstRound, 0);
  // Numbers are plain decimal, so a hex prefix is an error.
  EXPECT_EQ(readError2026("250  1.0  0.5 0x1"), "trf: line 1 (250): invalid first round: \"0x1\"");
  std::string out;
  writeAccelerationRecord(out, parseAccelerationRecord(" 1.0  0.5 001 002 0001 0030  "));
  EXPECT_EQ(out, "250  1.0  0.5 001 002 0001 0030  \n");  // read and written back byte for byte
}

TEST(TrfRecords2026, ForbiddenPairsAndOldForfeits) {
  // The first two fields are the round range and the players start at the third, which is why "3
  // 5" alone has too few fields.
  EXPECT_EQ(parseForbiddenPairRecord("3 5 1 2 7").Players, (std::vector<std::int64_t>{1, 2, 7}));
  EXPECT_EQ(readError2026("260 3 5"), "trf: line 1 (260): too few fields: \"3 5\"");
  EXPECT_EQ(readError2026("260 x 5 1"), "trf: line 1 (260): invalid first round: \"x\"");
  // Text after the fourth field is ignored.
  EXPECT_EQ(parseOldAbsentForfeit("+- 2 3 4 extra"), (OldAbsentForfeit{"+-", 2, 3, 4}));
  EXPECT_EQ(readError2026("330 +- 2 3"), "trf: line 1 (330): too few fields: \"+- 2 3\"");
  EXPECT_EQ(readError2026("330 +- 2 a 4"), "trf: line 1 (330): invalid white team: \"a\"");
}

TEST(TrfRecords2026, AbnormalAssignments) {
  // The short form has a single points value, which goes to MatchPoints; the trailing x is no
  // error here, unlike the x.0 in the column form below.
  auto shortForm = parseAbnormalAssignment("D 0.5 x");
  EXPECT_EQ(shortForm.Type, "D");
  EXPECT_EQ(shortForm.MatchPoints, 0.5);
  EXPECT_EQ(shortForm.GamePoints, 0.0);
  auto columns = parseAbnormalAssignment("W   3.0   2.0  004 0001      0012");
  EXPECT_EQ(columns.MatchPoints, 3.0);
  EXPECT_EQ(columns.Round, 4);
  // The blank slot between 0001 and 0012 is skipped, so positions are not kept.
  EXPECT_EQ(columns.Participants, (std::vector<std::int64_t>{1, 12}));
  EXPECT_EQ(readError2026("299 W   x.0   2.0  004"), "trf: line 1 (299): invalid points \"x.0\"");
  EXPECT_EQ(readError2026("299 W   3.0   2.0  004 00a1"), "trf: line 1 (299): invalid participant \"00a1\"");
}

TEST(TrfRecords2026, TeamRoundEntries) {
  auto e = parseTeamRoundEntry("002 003 005 0001       0003     ");
  EXPECT_EQ(e.Round, 2);
  // Here the position is the board, so a blank slot between two players becomes 0, while trailing
  // blanks add no board.
  EXPECT_EQ(e.Boards, (std::vector<std::int64_t>{1, 0, 3}));
  EXPECT_EQ(readError2026("300 002 0x3 005"), "trf: line 1 (300): invalid team1: \"0x3\"");
  EXPECT_EQ(readError2026("300 002 003 005 00x1"), "trf: line 1 (300): invalid board player: \"00x1\"");
}

TEST(TrfRecords2026, NewTeams) {
  EXPECT_EQ(parseNewTeamLine("310   7 ").TeamNumber, 7);
  std::string line =
      "310   1 Lyon                             FRA     1950    2.0    3.5   1     1    x    3";
  auto t = parseNewTeamLine(line);
  EXPECT_EQ(t.TeamName, "Lyon");
  EXPECT_EQ(t.AvgRating, 1950);
  EXPECT_EQ(t.GamePoints, 3.5);
  // The 1 straight after 3.5 is a field of its own; the members follow it, and the unreadable x
  // among them is dropped without an error.
  EXPECT_EQ(t.Members, (std::vector<std::int64_t>{1, 3}));
  EXPECT_EQ(readError2026("310 1"), "trf: line 1 (310): line too short (5 chars, need at least 8)");
  // The number is cut from a fixed column, so the message quotes it with its leading blank.
  EXPECT_EQ(readError2026("310  x1 Lyon"), "trf: line 1 (310): invalid team number: \" x1\"");
}

TEST(TrfRecords2026, TeamPABs) {
  auto r = parseTeamPABRecord("320  1.0  2.0 005     007");
  // The index stands for the round: 005, three blank columns, 007 gives 5, 0, 7.
  EXPECT_EQ(r.RoundTeams, (std::vector<std::int64_t>{5, 0, 7}));
  // Trailing blanks add no rounds, and the short second line is dropped without an error and
  // without landing in Other.
  auto doc = ReadString("320  1.0  2.0 005     007      \n320 short   \n");
  ASSERT_EQ(doc.TeamPABs.size(), 1u);
  EXPECT_EQ(doc.TeamPABs[0].RoundTeams.size(), 3u);
  EXPECT_TRUE(doc.Other.empty());
  EXPECT_EQ(readError2026("320  x.0  2.0 005"), "trf: line 1 (320): invalid match points: \" x.0\"");
}

TEST(TrfRecords2026, TeamResults) {
  // The name may be absent, as the number after the team number shows. FFFF and HHHH each make a
  // round from one token, while "2 w 10=1 1234" takes four.
  auto d = parseDetailedTeamResult("3 2.5 4.0 FFFF 2 w 10=1 1234 HHHH");
  EXPECT_EQ(d.TeamName, "");
  EXPECT_EQ(d.MatchPoints, 2.5);
  ASSERT_EQ(d.Rounds.size(), 3u);
  EXPECT_EQ(d.Rounds[0].ByeType, "FFFF");
  EXPECT_EQ(d.Rounds[1], (DetailedTeamRound{2, "w", "10=1", "1234", ""}));
  EXPECT_EQ(parseDetailedTeamResult("3 Lyon 2 4 5 b - -").Rounds[0].Results, "");
  // The f suffix is split off into Forfeit, and PAB without a number has 0 points.
  auto s = parseSimpleTeamResult("3 Lyon 2 4.0 5 w 2.5f PAB");
  ASSERT_EQ(s.Rounds.size(), 2u);
  EXPECT_TRUE(s.Rounds[0].Forfeit);
  EXPECT_EQ(s.Rounds[0].GamePoints, 2.5);
  EXPECT_EQ(s.Rounds[1], (SimpleTeamRound{0, "", 0, false, "PAB"}));
}

TEST(TrfTiebreaks, Translation) {
  using V = std::vector<std::string>;
  EXPECT_EQ(parseTiebreakers("bh/c1,BH/C1, BH/C1/P ,TPR", false),
            (V{"buchholz-cut1", "buchholz-cut1", "buchholz-cut1", "performance-rating"}));
  EXPECT_EQ(parseTiebreakers("BH,,SB", false), (V{"buchholz", "sonneborn-berger"}));
  EXPECT_TRUE(parseTiebreakers(",,", false).empty());
  // One code can expand to several tie-breaks, and the team flag changes the first of them.
  EXPECT_EQ(parseTiebreakers("EDEBT", false), (V{"direct-encounter", "board-count", "top-board-results"}));
  EXPECT_EQ(parseTiebreakers("EDEBT", true), (V{"ede", "board-count", "top-board-results"}));
  EXPECT_EQ(parseTiebreakers("SSSC,MPvGP", true), (V{"sssc", "mpvgp"}));
  auto message = [](std::string_view def, bool team) {
    try {
      parseTiebreakers(def, team);
    } catch (const Error& e) {
      return e.Message();
    }
    return std::string();
  };
  EXPECT_EQ(message("SSSC", false), "trf: tie-break code SSSC is defined for team tournaments only");
  EXPECT_EQ(message("BH, XYZ ", true), "trf: unsupported FIDE tie-break code \" XYZ \"");
}

TEST(TrfEnums, NamesAndCharacters) {
  EXPECT_EQ(String(Color(7)), "Unknown");
  EXPECT_EQ(colorChar(Color(7)), '-');
  EXPECT_EQ(String(ResultCode(13)), "Unknown");
  // The fallback '?' is for output only: parseResultChar refuses it below.
  EXPECT_EQ(resultChar(ResultCode(13)), '?');
  EXPECT_EQ(parseResultChar('z'), ZeroBye);
  EXPECT_EQ(parseResultChar(' '), ZeroBye);
  EXPECT_EQ(parseResultChar('d'), DrawByDefault);
  EXPECT_EQ(parseResultChar('?'), std::nullopt);
}

}  // namespace
}  // namespace matchloom::trf
