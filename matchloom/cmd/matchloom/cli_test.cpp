// End-to-end runs of the built program: texts, streams and exit codes.
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_fixture.h"
#include "text.h"

namespace {

using namespace matchloom::cmd::testing;

std::string firstLine(const std::string& s) { return s.substr(0, s.find('\n')); }

// A player line: start number, name and points in their columns, then one round block per cell.
std::string playerLine(int number, const std::string& name, const std::vector<std::string>& cells) {
  std::string line = "001 " + std::string(4 - std::to_string(number).size(), ' ') + std::to_string(number);
  line.resize(14, ' ');
  line += name;
  line.resize(80, ' ');
  line += " 1.0     ";
  for (const auto& c : cells) line += "  " + c;
  return line + "\n";
}

TEST_F(MatchloomCli, MainUsage) {
  auto none = run({});
  EXPECT_EQ(none.code, 3);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(firstLine(none.err), "Usage: matchloom <command> [options]");
  for (std::string help : {"help", "-h", "--help"}) {
    auto r = run({help});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, none.err);
    EXPECT_EQ(r.err, "");
  }
  EXPECT_NE(none.err.find("\nUse \"matchloom <command> --help\" for detailed help on any command.\n"),
            std::string::npos);
}

TEST_F(MatchloomCli, SubCommandHelpGoesToStdout) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"pair", "Usage: matchloom pair SYSTEM input-file [options]"},
      {"check", "Usage: matchloom check SYSTEM input-file [options]"},
      {"standings", "Usage: matchloom standings [SYSTEM] input-file [options]"},
      {"validate", "Usage: matchloom validate input-file [options]"},
      {"convert", "Usage: matchloom convert input-file -o output-file [options]"},
      {"generate", "Usage: matchloom generate SYSTEM -o output-file [options]"},
      {"version", "Usage: matchloom version [options]"},
      {"tiebreakers", "Usage: matchloom tiebreakers [options]"},
  };
  for (const auto& [command, usage] : cases) {
    auto r = run({command, "--bogus", "-h", "missing.trf"});
    EXPECT_EQ(r.code, 0) << command;
    EXPECT_EQ(firstLine(r.out), usage);
    EXPECT_EQ(r.err, "");
  }
  EXPECT_NE(run({"validate", "--help"}).out.find("                     minimal  — basic structural checks\n"),
            std::string::npos);
  // A team file: what it holds, and that the numbers shown are teams.
  for (const char* command : {"pair", "check"}) {
    const auto help = run({command, "--help"}).out;
    for (const char* text : {"(013 or 310 records)", "(300)", "(320)", "(330)", "team number"})
      EXPECT_NE(help.find(text), std::string::npos) << command << ": " << text;
  }
}

TEST_F(MatchloomCli, FlagErrorsPrintTheUsageListing) {
  const std::string pairListing =
      "Usage of pair:\n"
      "  -format string\n    \toutput format: list, wide, board, xml, json\n"
      "  -json\n    \tshorthand for --format json\n"
      "  -o string\n    \toutput file\n"
      "  -w\tshorthand for --format wide\n";
  auto undefined = run({"pair", "--dutch", "x.trf", "--colour"});
  EXPECT_EQ(undefined.code, 3);
  EXPECT_EQ(undefined.err, "flag provided but not defined: -colour\n" + pairListing);
  auto needs = run({"pair", "x.trf", "--o", "out.txt", "--dutch"});
  EXPECT_EQ(needs.err, "flag needs an argument: -o\n" + pairListing);
  EXPECT_EQ(needs.code, 3);
  auto help = run({"pair", "--dutch", "-help"});
  EXPECT_EQ(help.err, pairListing);
  EXPECT_EQ(help.code, 3);
  EXPECT_EQ(run({"pair", "--dutch", "---x"}).err, "bad flag syntax: ---x\n" + pairListing);
  EXPECT_EQ(firstLine(run({"pair", "--dutch", "-json=maybe"}).err),
            "invalid boolean value \"maybe\" for -json: parse error");

  auto number = run({"standings", "--dutch", "x.trf", "--win", "abc"});
  EXPECT_EQ(number.code, 3);
  EXPECT_EQ(firstLine(number.err), "invalid value \"abc\" for flag -win: parse error");
  EXPECT_NE(number.err.find("  -win float\n    \tpoints for a win (default -1)\n"), std::string::npos);
  EXPECT_NE(number.err.find("  -scoring string\n    \tscoring system: standard, keizer, football, team "
                            "(default \"standard\")\n"),
            std::string::npos);
}

TEST_F(MatchloomCli, InputAndSystemErrors) {
  auto missing = run({"validate", "nofile.trf"});
  EXPECT_EQ(missing.code, 5);
  EXPECT_EQ(missing.err, "error: open nofile.trf: no such file or directory\n");
  auto empty = run({"validate", ""});
  EXPECT_EQ(empty.code, 3);
  EXPECT_EQ(empty.err, "error: no input file specified\n");
  auto noSystem = run({"pair", "x.trf"});
  EXPECT_EQ(noSystem.code, 3);
  EXPECT_EQ(noSystem.err,
            "error: system flag required (e.g. --dutch)\n\nRun 'matchloom pair --help' for usage.\n");
  auto format = run({"pair", "--dutch", "nofile.trf", "--format", "XML"});
  EXPECT_EQ(format.code, 3);
  EXPECT_EQ(format.err, "error: unknown format \"XML\" (valid: list, wide, board, xml, json)\n");
  auto noInput = run({"check", "--dutch"});
  EXPECT_EQ(noInput.err, "error: input file required\n\nRun 'matchloom check --help' for usage.\n");
  auto standings = run({"standings", "nofile.trf"});
  EXPECT_EQ(standings.code, 3);
  EXPECT_EQ(standings.err,
            "error: system flag required when --tiebreakers is not specified\n\n"
            "Run 'matchloom standings --help' for usage.\n");
  auto twoSystems = run({"pair", "--dutch", "--burstein", repo("examples/demo.trf")});
  EXPECT_EQ(firstLine(twoSystems.err), "warning: multiple system flags, using --burstein");
  auto bad = run({"pair", "--dutch", "-", "-o", "out.txt"}, "001 short\n");
  EXPECT_EQ(bad.code, 3);
  EXPECT_EQ(bad.err,
            "error: cannot parse TRF: trf: line 1 (001): line too short (9 chars, need at least 84)\n");
}

// Names with accents, letters beyond Latin-1 and a four-byte character, as the desktop manager writes
// them in UTF-8 (columns in characters), and in Latin-1 (one byte a column): the standings are those of
// the same file with plain names.
TEST_F(MatchloomCli, StandingsOfAccentedNames) {
  const std::string plain = slurp(repo("matchloom/testdata/standings/swiss4.trf"));
  // The names keep their number of characters, so that every column after them stays in place.
  const std::vector<std::pair<std::string, std::string>> utf8 = {{"Alpha, Ann", "Léa, Chloé"},
                                                                 {"Bravo, Bea", "Zoë, Ïsaac"},
                                                                 {"Charlie, Cy", "Łukasz, Ağa"},
                                                                 {"Delta, Di", "Théo, 😀çà"}};
  const std::vector<std::pair<std::string, std::string>> latin1 = {{"Alpha, Ann", "L\xE9o, Chlo\xE9"},
                                                                   {"Bravo, Bea", "Zo\xEB, \xCFsaac"},
                                                                   {"Delta, Di", "Th\xE9o, \xE7\xE0\xE7"}};
  auto renamed = [&](const std::vector<std::pair<std::string, std::string>>& names) {
    std::string text = plain;
    for (const auto& [from, to] : names) text.replace(text.find(from), from.size(), to);
    return text;
  };
  auto standings = [&](const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return run({"standings", name, "--tiebreakers", "buchholz,sonneborn-berger", "--json"});
  };
  const auto expected = standings("plain.trf", plain);
  ASSERT_EQ(expected.code, 0) << expected.err;
  const auto accented = standings("utf8.trf", renamed(utf8));
  EXPECT_EQ(accented.code, 0) << accented.err;
  std::string out = expected.out;
  for (const auto& [from, to] : utf8) out.replace(out.find(from), from.size(), to);
  EXPECT_EQ(accented.out, out);
  // A Latin-1 file (the desk's export for the federation) shows the same letters as a UTF-8 one.
  const auto old = standings("latin1.trf", renamed(latin1));
  EXPECT_EQ(old.code, 0) << old.err;
  out = expected.out;
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"Alpha, Ann", "Léo, Chloé"}, {"Bravo, Bea", "Zoë, Ïsaac"}, {"Delta, Di", "Théo, çàç"}})
    out.replace(out.find(from), from.size(), to);
  EXPECT_EQ(old.out, out);
}

TEST_F(MatchloomCli, Validate) {
  auto demo = run({"validate", repo("examples/demo.trf")});
  EXPECT_EQ(demo.code, 0);
  EXPECT_EQ(demo.out, repo("examples/demo.trf") + ": 0 errors, 0 warnings\n");

  const std::string broken = "062 3\n" + playerLine(1, "A", {"0002 w ="}) + playerLine(2, "B", {"0001 b 1"});
  auto text = run({"validate", "-", "--profile", "minimal"}, broken);
  EXPECT_EQ(text.code, 0);
  EXPECT_EQ(text.out, "-: 0 errors, 1 warning\n\nWarnings:\n  062: NumPlayers=3 but 2 player lines\n");
  auto json = run({"validate", "--json", "-"}, broken);
  EXPECT_EQ(json.code, 3);
  EXPECT_EQ(json.out,
            "{\n"
            "  \"errors\": [\n"
            "    {\n"
            "      \"field\": \"XXR/142\",\n"
            "      \"message\": \"total rounds not set (need XXR or 142)\",\n"
            "      \"severity\": \"error\"\n"
            "    },\n"
            "    {\n"
            "      \"field\": \"092\",\n"
            "      \"message\": \"tournament type not set\",\n"
            "      \"severity\": \"error\"\n"
            "    },\n"
            "    {\n"
            "      \"field\": \"player.1.round.1\",\n"
            "      \"message\": \"result conflict: player 1 has Draw, player 2 has Win\",\n"
            "      \"severity\": \"error\"\n"
            "    }\n"
            "  ],\n"
            "  \"profile\": \"standard\",\n"
            "  \"valid\": false,\n"
            "  \"warnings\": [\n"
            "    {\n"
            "      \"field\": \"062\",\n"
            "      \"message\": \"NumPlayers=3 but 2 player lines\",\n"
            "      \"severity\": \"warning\"\n"
            "    },\n"
            "    {\n"
            "      \"field\": \"XXC/152\",\n"
            "      \"message\": \"initial color not set (need XXC or 152): the top seed takes White\",\n"
            "      \"severity\": \"warning\"\n"
            "    },\n"
            "    {\n"
            "      \"field\": \"player.1.points\",\n"
            "      \"message\": \"player 1 has 1 points but his results give 0.5\",\n"
            "      \"severity\": \"warning\"\n"
            "    }\n"
            "  ]\n"
            "}\n");
  // What pair refuses, validate refuses; what pair takes with a default, validate and pair both say.
  const std::string header = "012 T\n092 Swiss Dutch\nXXR 3\n";
  const std::string games = playerLine(1, "A", {"0002 w 1"}) + playerLine(2, "B", {"0001 b 0"});
  const auto purple = run({"validate", "-"}, header + "XXC purple\n" + games);
  EXPECT_EQ(purple.code, 3);
  EXPECT_EQ(purple.out,
            "-: 1 error, 1 warning\n\nErrors:\n  XXC/152: invalid initial color \"purple\"\n\n"
            "Warnings:\n  player.2.points: player 2 has 1 points but his results give 0\n");
  const std::string noColour = header + games;
  EXPECT_EQ(run({"validate", "-"}, noColour).out,
            "-: 0 errors, 2 warnings\n\nWarnings:\n  XXC/152: initial color not set (need XXC or 152): the "
            "top seed takes White\n  player.2.points: player 2 has 1 points but his results give 0\n");
  const auto paired = run({"pair", "--dutch", "-"},
                          noColour + playerLine(3, "C", {"0004 w 1"}) + playerLine(4, "D", {"0003 b 0"}));
  EXPECT_EQ(paired.code, 0);
  EXPECT_EQ(paired.err,
            "warning: XXC/152: initial color not set (need XXC or 152): the top seed takes White\n");
  auto profile = run({"validate", "x.trf", "--profile", "Strict"});
  EXPECT_EQ(profile.code, 3);
  EXPECT_EQ(profile.err, "error: unknown profile \"Strict\" (use minimal, standard, or strict)\n");
  auto unreadable = run({"validate", "-"}, "XXR nine\n");
  EXPECT_EQ(unreadable.code, 3);
  EXPECT_EQ(unreadable.err, "error: cannot parse TRF: trf: line 1 (XXR): invalid total rounds: \"nine\"\n");
}

// Every file pair refuses, validate refuses with the same words: the total rounds below the rounds played
// or given twice, an option the file's own system does not take.
TEST_F(MatchloomCli, ValidateRefusesWhatPairRefuses) {
  const std::string games =
      playerLine(1, "A", {"0002 w 1", "0003 b 1"}) + playerLine(2, "B", {"0001 b 0", "0004 w 1"}) +
      playerLine(3, "C", {"0004 w 1", "0001 w 0"}) + playerLine(4, "D", {"0003 b 0", "0002 b 0"});
  struct Case {
    std::string file;
    const char* system;
    const char* said;
  };
  const Case cases[] = {
      {"012 T\n092 Swiss Dutch\nXXR 1\nXXC white1\n" + games, "--dutch",
       "total rounds 1 is below the 2 rounds played"},
      {"012 T\n092 Swiss Dutch\nXXR 3\nXXR 5\nXXC white1\n" + games, "--dutch",
       "total rounds given twice (3, then 5)"},
      {"012 T\n092 Keizer\nXXR 5\nXXC white1\nXXP 1 4\n" + games, "--keizer",
       "unknown Keizer pairing option \"forbiddenPairs\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    const auto valid = run({"validate", "-"}, c.file);
    EXPECT_EQ(valid.code, 3);
    EXPECT_NE((valid.out + valid.err).find(c.said), std::string::npos) << valid.out << valid.err;
    // One fault, one exit code: invalid input, whether validated or paired.
    std::ofstream(dir / "t.trf", std::ios::binary) << c.file;
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"pair", c.system, "t.trf"}, {"check", c.system, "t.trf"}, {c.system, "t.trf", "-p"}}) {
      const auto pair = run(args);
      EXPECT_EQ(pair.code, 3) << args[0] << pair.out << pair.err;
      EXPECT_NE(pair.err.find(c.said), std::string::npos) << args[0] << pair.err;
    }
  }
  // Paired to its end, the file is sound: no round is left to pair.
  EXPECT_EQ(run({"validate", "-"}, "012 T\n092 Swiss Dutch\nXXR 2\nXXC white1\n" + games).code, 0);
}

// A round-robin player who lost his last games by forfeit is named: the standings annul his results only
// when the file says he withdrew.
TEST_F(MatchloomCli, ValidateNamesAWithdrawalWrittenAsForfeits) {
  const auto forfeits = run({"validate", repo("matchloom/testdata/standings/rr6_wd_forfeit.trf")});
  EXPECT_EQ(forfeits.code, 0);
  EXPECT_NE(
      forfeits.out.find("player.6.withdrawn: player 6 lost every game from round 3 on by forfeit: if he "
                        "withdrew, the round-robin standings annul his results only with the line "
                        "\"### matchloom:withdrawn player=6 after-round=2\""),
      std::string::npos)
      << forfeits.out;
  const auto declared = run({"validate", repo("matchloom/testdata/standings/rr6_wd_forfeit_dir.trf")});
  EXPECT_EQ(declared.out.find("withdrawn"), std::string::npos) << declared.out;
}

// validate reads the points column as the standings count the cells, under every value of the 162 record:
// a forfeit, byes of each kind, a round missed, a game both lost and a double forfeit.
TEST_F(MatchloomCli, ValidateCountsPointsAsTheStandings) {
  const std::string header = "012 T\n092 Swiss Dutch\nXXR 3\nXXC white1\n162 W 3 D 2 L 1 A 0.5 P 2\n";
  const std::vector<std::vector<std::string>> cells = {{"0002 w +", "0000 - F", "0003 b 1"},
                                                       {"0001 b -", "0000 - Z", "0000 - U"},
                                                       {"0000 - H", "0004 w =", "0001 w 0"},
                                                       {"0000 - Z", "0003 b ="},
                                                       {"0006 w 0", "0006 b -"},
                                                       {"0005 b 0", "0005 w -"}};
  auto file = [&](const std::vector<double>& points) {
    std::string text = header;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      std::string line = playerLine(static_cast<int>(i) + 1, std::string(1, char('A' + i)), cells[i]);
      if (i < points.size()) {
        std::ostringstream column;
        column.precision(1);
        column << std::fixed << points[i];
        line.replace(80, 4, std::string(4 - column.str().size(), ' ') + column.str());
      }
      text += line;
    }
    return text;
  };
  const auto standings = run({"standings", "--dutch", "-", "--json"}, file({}));
  ASSERT_EQ(standings.code, 0) << standings.err;
  std::vector<double> points(cells.size());
  const auto json = nlohmann::json::parse(standings.out);
  for (const auto& row : json["standings"])
    points.at(std::stoul(row["playerId"].get<std::string>()) - 1) = row["score"].get<double>();
  ASSERT_NE(points[0], 0) << standings.out;

  EXPECT_EQ(run({"validate", "-"}, file(points)).out, "-: 0 errors, 0 warnings\n");
  auto contradicted = points;
  contradicted[0] += 1;
  std::ostringstream warning;
  warning << "-: 0 errors, 1 warning\n\nWarnings:\n  player.1.points: player 1 has " << contradicted[0]
          << " points but his results give " << points[0] << "\n";
  EXPECT_EQ(run({"validate", "-"}, file(contradicted)).out, warning.str());
}

TEST_F(MatchloomCli, Convert) {
  auto demo = run({"convert", repo("examples/demo.trf"), "-o", "out.trf"});
  EXPECT_EQ(demo.code, 0);
  EXPECT_EQ(demo.out + demo.err, "");
  EXPECT_EQ(slurp(dir / "out.trf"), slurp(repo("examples/demo.trf")));

  auto fromStdin =
      run({"convert", "--trf-format", "trf2026", "-", "-o=out2.trf"}, "012 T\r092 Swiss Dutch\r");
  EXPECT_EQ(fromStdin.code, 0);
  EXPECT_EQ(slurp(dir / "out2.trf"), "012 T\r\n092 Swiss Dutch\r\n");

  auto noOutput = run({"convert", "x.trf"});
  EXPECT_EQ(noOutput.code, 3);
  EXPECT_EQ(noOutput.err, "error: -o output file required\n\nRun 'matchloom convert --help' for usage.\n");
  auto noInput = run({"convert", "-o", "x"});
  EXPECT_EQ(noInput.err, "error: input file required\n\nRun 'matchloom convert --help' for usage.\n");
  auto unknown = run({"convert", "x.trf", "-o", "y", "--trf-format=xml"});
  EXPECT_EQ(unknown.err, "error: unknown TRF format \"xml\" (use trf, trfbx, or trf2026)\n");
  auto later = run({"convert", repo("examples/demo.trf"), "-o", "y", "--trf-format", "trfbx"});
  EXPECT_EQ(later.code, 3);
  EXPECT_EQ(later.err, "error: --trf-format trfbx is not yet supported (only trf2026 is available)\n");
  auto parse = run({"convert", "-", "-o", "y"}, playerLine(1, "A", {"0002 w ?"}));
  EXPECT_EQ(parse.code, 3);
  EXPECT_EQ(parse.err, "error: cannot parse TRF: trf: line 1 (001): round 1: invalid result: '?'\n");
  auto cannotCreate = run({"convert", repo("examples/demo.trf"), "-o", "no/such/dir/out.trf"});
  EXPECT_EQ(cannotCreate.code, 5);
  EXPECT_EQ(cannotCreate.err.rfind("error: cannot create no/such/dir/out.trf: ", 0), 0u);
  auto cannotWrite = run({"convert", "-", "-o", "z"}, "132 2026-01-09\n");
  EXPECT_EQ(cannotWrite.code, 2);
  EXPECT_EQ(cannotWrite.err,
            "error: cannot write TRF: round date \"2026-01-09\" does not fit the 8-column 132 field\n");
}

TEST_F(MatchloomCli, VersionAndLegacy) {
  auto version = run({"version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out.substr(0, version.out.find("Tiebreakers:")),
            "matchloom 0.6.0\n\n"
            "Pairing systems:  dutch, burstein, dubov, lim, doubleswiss, team, keizer, roundrobin\n"
            "Scoring systems:  standard, keizer, football, team\n");
  EXPECT_EQ(run({"-r"}).out, version.out);
  EXPECT_EQ(run({"--version"}).out, version.out);

  auto unexpected = run({"--dutch", "a.trf", "b.trf", "-p"});
  EXPECT_EQ(unexpected.code, 3);
  EXPECT_EQ(firstLine(unexpected.err), "error: unexpected argument: b.trf");
  EXPECT_NE(unexpected.err.find("Usage: matchloom <command> [options]"), std::string::npos);
  EXPECT_EQ(firstLine(run({"--dutch", "a.trf"}).err), "error: mode flag required (-p, -c, or -g)");
  EXPECT_EQ(firstLine(run({"a.trf", "-p"}).err), "error: system flag required (e.g. --dutch, --burstein)");
  EXPECT_EQ(firstLine(run({"--dutch", "-"}).err), "error: unexpected argument: -");
  auto missing = run({"--round-robin", "-p"});
  EXPECT_EQ(missing.err, "error: input file required\n\nRun 'matchloom pair --help' for usage.\n");
}

// The chain the desktop manager uses: positional form, pair list written to the named file.
TEST_F(MatchloomCli, LegacyPairIntoAFile) {
  auto pair = run({"-p", "out.txt", repo("examples/demo.trf"), "--fide-dutch"});
  EXPECT_EQ(pair.code, 0) << pair.err;
  EXPECT_EQ(pair.out, "");
  std::istringstream list(slurp(dir / "out.txt"));
  int games = -1;
  list >> games;
  EXPECT_EQ(games, 7);  // 14 players, nobody absent
  auto withVersion = run({"-r", "--dutch", repo("examples/demo.trf"), "-p"});
  EXPECT_EQ(withVersion.code, 0);
  EXPECT_EQ(withVersion.out.rfind("matchloom 0.6.0\n", 0), 0u);
  EXPECT_NE(withVersion.out.find(" available\n\n7\n"), std::string::npos);
}

TEST_F(MatchloomCli, GenerateArguments) {
  auto noSystem = run({"generate", "-o", "x.trf"});
  EXPECT_EQ(noSystem.code, 3);
  EXPECT_EQ(noSystem.err,
            "error: system flag required (e.g. --dutch)\n\nRun 'matchloom generate --help' for usage.\n");
  auto noOutput = run({"generate", "--dutch", "stray"});
  EXPECT_EQ(noOutput.code, 3);
  EXPECT_EQ(noOutput.err,
            "warning: ignoring unexpected argument \"stray\"\n"
            "error: -o output file required\n\nRun 'matchloom generate --help' for usage.\n");
}

}  // namespace

namespace {

// Every byte of the text is valid UTF-8 and a character XML 1.0 can hold.
bool xmlCharsOnly(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    std::int32_t cp;
    i += matchloom::DecodeRune(text.substr(i), cp);
    const bool ok = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                    (cp >= 0xE000 && cp <= 0xFFFD) || cp >= 0x10000;
    if (!ok) return false;
  }
  return true;
}

TEST_F(MatchloomCli, HostileTournamentFiles) {
  const auto hostile = [](const std::string& name) { return repo("matchloom/testdata/hostile/" + name); };
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"standings", "--dutch", hostile("trf-duplicate-startnumber.trf")},
       3,
       "error: trf: duplicate start number 2\n"},
      {{"standings", "--dutch", hostile("trf-plays-himself-draw.trf")},
       3,
       "error: trf: player 1 is listed as his own opponent in round 1\n"},
      {{"pair", "--dutch", hostile("trf-plays-himself-draw.trf")},
       3,
       "error: cannot convert TRF to tournament state: trf: player 1 is listed as his own opponent in round "
       "1\n"},
      {{"check", "--dutch", hostile("trf-duplicate-startnumber.trf")},
       3,
       "error: trf: duplicate start number 2\n"},
  };
  for (const auto& c : cases) {
    auto r = run(c.args);
    EXPECT_EQ(r.code, c.code) << c.args[0] << " " << c.args[2];
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  for (auto name : {"trf-duplicate-startnumber.trf", "trf-plays-himself-draw.trf"}) {
    EXPECT_EQ(run({"validate", hostile(name)}).code, 3) << name;
  }

  auto xml = run({"pair", "--dutch", "--format", "xml", hostile("trf-nul-bytes.trf")});
  EXPECT_EQ(xml.code, 0) << xml.err;
  EXPECT_TRUE(xmlCharsOnly(xml.out)) << xml.out;
  EXPECT_NE(xml.out.find("name=\"D\xEF\xBF\xBDux\""), std::string::npos) << xml.out;

  auto convert = run({"convert", hostile("trf-132-last-date-short.trf"), "-o", "out.trf"});
  EXPECT_EQ(convert.code, 0) << convert.err;
  EXPECT_NE(slurp(dir / "out.trf").find("24/01/01  24/1/2\r\n"), std::string::npos);
}

// A text that is no tournament is refused by every system and every way of asking for a pairing.
TEST_F(MatchloomCli, NoTournamentIsNoPairing) {
  std::ofstream(dir / "word.trf") << "tournament\n";
  for (std::string flag : {"--dutch", "--burstein", "--dubov", "--lim", "--double-swiss", "--team",
                           "--keizer", "--roundrobin"}) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"pair", flag, "word.trf"}, {"check", flag, "word.trf"}, {flag, "word.trf", "-p"}}) {
      auto r = run(args);
      EXPECT_EQ(r.code, 3) << args[0] << " " << flag;
      EXPECT_EQ(r.out, "") << args[0] << " " << flag;
      EXPECT_EQ(r.err, "error: no player lines: the input holds no tournament\n") << args[0] << " " << flag;
    }
  }
}

// Every system but the team Swiss (the generator makes no teams), through the program itself: a generated
// tournament re-reads, passes validate (its type, colour, points and ranks written) and its last round checks
// against a fresh pairing of the same system.
TEST_F(MatchloomCli, EverySystemGeneratesValidatesAndChecks) {
  struct Case {
    const char* system;
    int players;
    int rounds;
  };
  const Case cases[] = {
      {"--dutch", 8, 5}, {"--dutch", 100, 9},       {"--burstein", 30, 7}, {"--dubov", 30, 7},
      {"--lim", 24, 7},  {"--double-swiss", 20, 7}, {"--keizer", 16, 6},   {"--roundrobin", 8, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.system) + " " + std::to_string(c.players));
    std::ofstream(dir / "rtg.cfg") << "PlayersNumber=" << c.players << "\nRoundsNumber=" << c.rounds << "\n";
    auto gen = run({"generate", c.system, "-o", "t.trf", "--config", "rtg.cfg", "-s", "7"});
    ASSERT_EQ(gen.code, 0) << gen.err;
    auto valid = run({"validate", "t.trf"});
    EXPECT_EQ(valid.out, "t.trf: 0 errors, 0 warnings\n") << valid.err;
    auto check = run({"check", c.system, "t.trf"});
    EXPECT_EQ(check.code, 0) << check.out << check.err;
  }
}

// Odd fields give a rest every round: the stored rest is the one the schedule gives, not a bye to refuse,
// whether written "0000 - Z" as generated or "0000 - -" as other programs write it; the standings alike.
TEST_F(MatchloomCli, RoundRobinChecksItsOwnSchedule) {
  for (int players = 3; players <= 11; ++players) {
    SCOPED_TRACE(players);
    const int rounds = players % 2 == 1 ? players : players - 1;
    std::ofstream(dir / "rtg.cfg") << "PlayersNumber=" << players << "\nRoundsNumber=" << rounds << "\n";
    ASSERT_EQ(run({"generate", "--roundrobin", "-o", "t.trf", "--config", "rtg.cfg", "-s", "5"}).code, 0);
    std::string minus = slurp(dir / "t.trf");
    for (auto at = minus.find("0000 - Z"); at != std::string::npos; at = minus.find("0000 - Z", at))
      minus[at + 7] = '-';
    EXPECT_EQ(minus.find("0000 - -") != std::string::npos, players % 2 == 1);
    std::ofstream(dir / "m.trf", std::ios::binary) << minus;
    for (const char* file : {"t.trf", "m.trf"}) {
      auto check = run({"check", "--roundrobin", file});
      EXPECT_EQ(check.out, "OK: pairings match\n") << file << " " << check.err;
    }
    EXPECT_EQ(run({"standings", "--roundrobin", "m.trf"}).out,
              run({"standings", "--roundrobin", "t.trf"}).out);
  }
}

// Six players over ten rounds: two cycles, whether the file says so by XXY or only by its type and number of
// rounds, as a file from elsewhere does. The last round, in the second cycle, checks against the schedule.
TEST_F(MatchloomCli, ADoubleRoundRobinTakesItsCyclesFromTheFile) {
  std::ofstream(dir / "rtg.cfg") << "PlayersNumber=6\nRoundsNumber=10\n";
  ASSERT_EQ(run({"generate", "--roundrobin", "-o", "t.trf", "--config", "rtg.cfg", "-s", "5"}).code, 0);
  const std::string generated = slurp(dir / "t.trf");
  ASSERT_NE(generated.find("XXR 10"), std::string::npos);
  const char* forms[] = {"XXR 10", "XXR 10\r\nXXY 2", "142 10", "192 FIDE_DOUBLEROUNDROBIN\r\n142 10"};
  for (const char* form : forms) {
    SCOPED_TRACE(form);
    std::string text = generated;
    text.replace(text.find("XXR 10"), 6, form);
    std::ofstream(dir / "d.trf", std::ios::binary) << text;
    const auto check = run({"check", "--roundrobin", "d.trf"});
    EXPECT_EQ(check.out, "OK: pairings match\n") << check.err;
  }
}

// Six players over fifteen rounds: three cycles, read from the number of rounds. Nobody has the same colour
// three games running, at either junction of cycles.
TEST_F(MatchloomCli, ATripleRoundRobinRunsNoColourThreeTimes) {
  std::ofstream(dir / "rtg.cfg") << "PlayersNumber=6\nRoundsNumber=15\n";
  ASSERT_EQ(run({"generate", "--roundrobin", "-o", "t.trf", "--config", "rtg.cfg", "-s", "5"}).code, 0);
  std::istringstream lines(slurp(dir / "t.trf"));
  std::string line;
  int players = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("001", 0) != 0) continue;
    ++players;
    std::string colours;  // one letter a round, from the cells of columns 92 on
    for (std::size_t at = 96; at < line.size(); at += 10) colours += line[at];
    EXPECT_EQ(colours.size(), 15u) << line;
    EXPECT_EQ(colours.find("www"), std::string::npos) << line;
    EXPECT_EQ(colours.find("bbb"), std::string::npos) << line;
  }
  EXPECT_EQ(players, 6);
  EXPECT_EQ(run({"check", "--roundrobin", "t.trf"}).out, "OK: pairings match\n");
}

// A stored round that differs from the re-pairing is told by its first differing game, not only
// by the verdict.
TEST_F(MatchloomCli, CheckNamesTheFirstDifference) {
  std::ofstream(dir / "rtg.cfg") << "PlayersNumber=10\nRoundsNumber=3\n";
  ASSERT_EQ(run({"generate", "--dutch", "-o", "t.trf", "--config", "rtg.cfg", "-s", "3"}).code, 0);
  // Player 1's game of round 3 with its colours swapped on both lines.
  std::istringstream in(slurp(dir / "t.trf"));
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  constexpr std::size_t round3 = 91 + 2 * 10;  // first column of round 3's block
  std::string opponent;
  for (const auto& l : lines)
    if (l.starts_with("001    1 ")) opponent = std::to_string(std::stoi(l.substr(round3, 4)));
  ASSERT_FALSE(opponent.empty());
  std::string white, black;
  for (auto& l : lines) {
    if (!l.starts_with("001") || l.size() <= round3 + 5) continue;
    const std::string id = std::to_string(std::stoi(l.substr(4, 4)));
    if (id != "1" && id != opponent) continue;
    char& colour = l[round3 + 5];
    colour = colour == 'w' ? 'b' : 'w';
    (colour == 'w' ? white : black) = id;
  }
  std::ofstream out(dir / "t.trf", std::ios::binary | std::ios::trunc);
  for (const auto& l : lines) out << l << "\n";
  out.close();
  auto check = run({"check", "--dutch", "t.trf"});
  EXPECT_EQ(check.code, 1) << check.err;
  EXPECT_EQ(check.out,
            "MISMATCH: generated pairings differ from existing round\nfirst difference: existing game " +
                white + "-" + black + ", generated game " + black + "-" + white + "\n");
}

}  // namespace

namespace {

std::string damaged(const std::string& name) {
  return (fs::path(REPO_ROOT) / "matchloom/testdata/damaged" / name).string();
}

// An output that names the tournament file itself, by any path, is refused before anything is written.
TEST_F(MatchloomCli, OutputOverTheInputIsRefused) {
  const std::string tournament = slurp(damaged("good.trf"));
  const std::string refusal =
      "error: the output file {} is the input file: writing it would replace the tournament\n";
  struct Case {
    std::vector<std::string> args;
    std::string output;  // as named on the command line
  };
  const std::vector<Case> cases = {
      {{"pair", "--dutch", "t.trf", "-o", "t.trf"}, "t.trf"},
      {{"pair", "--dutch", "t.trf", "-o", "./t.trf"}, "./t.trf"},
      {{"pair", "--dutch", "t.trf", "-o", "link.trf"}, "link.trf"},
      {{"pair", "--dutch", "link.trf", "--format", "json", "-o=t.trf"}, "t.trf"},
      {{"standings", "--dutch", "t.trf", "-o", "t.trf"}, "t.trf"},
      {{"standings", "t.trf", "--tiebreakers", "buchholz", "-o", "link.trf"}, "link.trf"},
      {{"--dutch", "t.trf", "-p", "t.trf"}, "t.trf"},
      {{"--dutch", "t.trf", "-p", "-o", "./t.trf"}, "./t.trf"},
      {{"pair", "--dutch", "-", "-o", "stdin"}, "stdin"},  // the standard input is that file
      {{"convert", "t.trf", "-o", "t.trf"}, "t.trf"},
      {{"convert", "link.trf", "-o", "./t.trf"}, "./t.trf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.output);
    std::ofstream(dir / "t.trf", std::ios::binary) << tournament;
    fs::remove(dir / "link.trf");
    fs::create_symlink("t.trf", dir / "link.trf");
    auto r = run(c.args, tournament);
    EXPECT_EQ(r.code, 3);
    std::string message = refusal;
    message.replace(message.find("{}"), 2, c.output);
    EXPECT_EQ(r.err, message);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(slurp(dir / "t.trf"), tournament);
    EXPECT_EQ(slurp(dir / "stdin"), tournament);
    EXPECT_TRUE(fs::is_symlink(dir / "link.trf"));
  }
  // Another file is written as ever, a link to it through the link.
  std::ofstream(dir / "t.trf", std::ios::binary) << tournament;
  std::ofstream(dir / "pairs.txt") << "old";
  fs::create_symlink("pairs.txt", dir / "pairs.lnk");
  auto pair = run({"pair", "--dutch", "t.trf", "-o", "pairs.lnk"});
  EXPECT_EQ(pair.code, 0) << pair.err;
  EXPECT_TRUE(fs::is_symlink(dir / "pairs.lnk"));
  EXPECT_EQ(firstLine(slurp(dir / "pairs.txt")), "10");  // 20 players
  auto convert = run({"convert", "t.trf", "-o", "t2.trf"});
  EXPECT_EQ(convert.code, 0) << convert.err;
  EXPECT_EQ(run({"validate", "t2.trf"}).code, 0);
}

// generate's input is its configuration: an output naming it is refused as the others refuse theirs. An
// existing tournament named as the output is replaced whole, as pair, standings and convert replace
// theirs, and only once every round is paired.
TEST_F(MatchloomCli, GenerateSparesItsConfiguration) {
  const std::string config = "PlayersNumber=10\nRoundsNumber=3\n";
  const std::vector<std::vector<std::string>> overConfig = {
      {"generate", "--dutch", "-o", "g.cfg", "--config", "g.cfg", "-s", "1"},
      {"generate", "--dutch", "--config", "link.cfg", "-o", "./g.cfg"},
      {"--dutch", "-g", "g.cfg", "-o", "g.cfg", "-s", "1"},
  };
  for (const auto& args : overConfig) {
    SCOPED_TRACE(args[1] + " " + args[4]);
    std::ofstream(dir / "g.cfg", std::ios::binary) << config;
    fs::remove(dir / "link.cfg");
    fs::create_symlink("g.cfg", dir / "link.cfg");
    auto r = run(args);
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find(" is the input file: writing it would replace the configuration\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(slurp(dir / "g.cfg"), config);
  }
  std::ofstream(dir / "t.trf", std::ios::binary) << slurp(damaged("good.trf"));
  auto replaced = run({"generate", "--dutch", "-o", "t.trf", "--config", "g.cfg", "-s", "1"});
  EXPECT_EQ(replaced.code, 0) << replaced.err;
  EXPECT_EQ(replaced.err, "");
  const auto generated = slurp(dir / "t.trf");
  EXPECT_NE(generated.find("XXR 3"), std::string::npos);
  EXPECT_EQ(run({"generate", "--dutch", "-o", "t.trf", "--config", "none.cfg"}).code, 5);
  EXPECT_EQ(slurp(dir / "t.trf"), generated);
}

// An output that fails while it is written leaves the file that was there, and nothing beside it.
TEST_F(MatchloomCli, FailedWriteLeavesTheOldFile) {
  std::ofstream(dir / "z") << "keep";
  auto r = run({"convert", "-", "-o", "z"}, "132 2026-01-09\n");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(slurp(dir / "z"), "keep");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"stderr", "stdin", "stdout", "z"}));
}

// A history that contradicts itself is refused by pair and check as validate refuses it, naming the
// player and the round; a line of unknown code is named by validate.
TEST_F(MatchloomCli, DamagedHistoryIsRefused) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"opp_99.trf",
       "error: player.3.round.1: opponent 99 does not exist\n"
       "error: player.13.round.1: opponent mismatch: player 13 played 3, but player 3 played 99\n"},
      {"asym.trf",
       "error: player.1.round.1: opponent mismatch: player 1 played 12, but player 12 played 2\n"
       "error: player.11.round.1: opponent mismatch: player 11 played 1, but player 1 played 12\n"},
      {"both_black.trf", "error: player.1.round.1: color conflict: players 1 and 11 both have color Black\n"},
      {"xxr_0.trf", "error: XXR/142: total rounds not set (need XXR or 142)\n"},
      // A line cut inside its round blocks: the games its opponents name beyond the cut.
      {"cut_line.trf",
       "error: player.2.round.6: player 2 played 5 in round 6, but the line of player 5 is cut before that "
       "round\n"
       "error: player.3.round.5: player 3 played 5 in round 5, but the line of player 5 is cut before that "
       "round\n"
       "error: player.6.round.4: player 6 played 5 in round 4, but the line of player 5 is cut before that "
       "round\n"
       "error: player.7.round.3: player 7 played 5 in round 3, but the line of player 5 is cut before that "
       "round\n"
       "error: player.9.round.7: player 9 played 5 in round 7, but the line of player 5 is cut before that "
       "round\n"},
      {"xxr_neg.trf",
       "error: cannot parse TRF: trf: line 3 (XXR): total rounds -3 out of range (at least 0)\n"},
  };
  for (const auto& [file, message] : cases) {
    SCOPED_TRACE(file);
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"pair", "--dutch", damaged(file)},
                                               {"check", "--dutch", damaged(file)},
                                               {"--dutch", damaged(file), "-p", "out.txt"}}) {
      auto r = run(args);
      EXPECT_EQ(r.code, 3) << args[0];
      EXPECT_EQ(r.err, message) << args[0];
      EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(fs::exists(dir / "out.txt"));
    auto v = run({"validate", damaged(file)});
    EXPECT_EQ(v.code, 3);
    std::istringstream lines(message);
    for (std::string line; std::getline(lines, line);) {
      const std::string issue = line.substr(std::string("error: ").size());
      if (!issue.starts_with("cannot parse")) {
        EXPECT_NE(v.out.find("  " + issue + "\n"), std::string::npos) << v.out;
      }
    }
  }
  // A start number of 0: the line is named, and every player who met it; exit 3, not a failed pairing.
  auto zero = run({"pair", "--dutch", damaged("sno_zero.trf")});
  EXPECT_EQ(zero.code, 3);
  EXPECT_EQ(firstLine(zero.err), "error: 001.startNumber: start number 0 is not positive");
  EXPECT_NE(zero.err.find("error: player.13.round.1: opponent 3 does not exist\n"), std::string::npos);

  auto unknown = run({"validate", damaged("code_101.trf")});
  EXPECT_EQ(unknown.code, 3);
  EXPECT_NE(unknown.out.find("\nWarnings:\n  101: unknown record code \"101\": the line is ignored\n"),
            std::string::npos)
      << unknown.out;
  // The whole file pairs and checks as before.
  EXPECT_EQ(run({"pair", "--dutch", damaged("good.trf")}).code, 0);
  EXPECT_EQ(run({"check", "--dutch", damaged("good.trf")}).code, 0);
}

// A round that no pairing can complete: the absolute criteria are named, and the rematch that blocks; check
// tells the failure from a mismatch.
TEST_F(MatchloomCli, NoLegalPairing) {
  auto pair = run({"pair", "--dutch", damaged("dead_end.trf")});
  EXPECT_EQ(pair.code, 1);
  EXPECT_EQ(pair.err,
            "error: dutch: no pairing satisfies the absolute criteria: 3, 4 left unpaired "
            "(already met: 3-4)\n");
  // The same round stored as played (1-2 and the rematch 3-4): its re-pairing fails.
  std::string text = slurp(damaged("dead_end.trf"));
  std::istringstream in(text);
  std::string withRound4;
  const std::vector<std::string> cells = {"  0002 w 1", "  0001 b 0", "  0004 w 1", "  0003 b 0"};
  std::size_t player = 0;
  for (std::string line; std::getline(in, line);)
    withRound4 += line + (line.starts_with("001") ? cells[player++] : "") + "\n";
  std::ofstream(dir / "r4.trf") << withRound4;
  auto check = run({"check", "--dutch", "r4.trf"});
  EXPECT_EQ(check.code, 1);
  EXPECT_EQ(check.out, "FAILED: no pairing could be produced for round 4\n");
  EXPECT_EQ(check.err, pair.err);
  auto json = run({"check", "--dutch", "r4.trf", "--json"});
  EXPECT_EQ(json.code, 1);
  EXPECT_EQ(json.out,
            "{\n  \"match\": false,\n  \"round\": 4,\n  \"system\": \"dutch\",\n  \"error\": \"dutch: no "
            "pairing satisfies the absolute criteria: 3, 4 left unpaired (already met: 3-4)\"\n}\n");
  // Two rounds played and 3-4 forbidden: the forbidden pair is what blocks.
  std::istringstream twoRounds(text);
  std::string forbidden;
  for (std::string line; std::getline(twoRounds, line);) {
    if (line.starts_with("001")) line.erase(line.size() - std::string("  0000 - H").size());
    forbidden += line + "\n" + (line.starts_with("XXC") ? "XXP 3 4\n" : "");
  }
  std::ofstream(dir / "forbidden.trf") << forbidden;
  EXPECT_EQ(run({"pair", "--dutch", "forbidden.trf"}).err,
            "error: dutch: no pairing satisfies the absolute criteria: 3, 4 left unpaired "
            "(forbidden pairs: 3-4)\n");
  // Five players, round 4: 2 and 3 may take the bye, but either leaves the other three unpairable.
  for (const char* system : {"--burstein", "--dubov"}) {
    const auto r = run({"pair", system, damaged("dead_end_bye.trf")});
    EXPECT_EQ(r.code, 1) << system;
    EXPECT_EQ(r.err, "error: " + std::string(system + 2) + ": no pairing satisfies the absolute criteria\n");
  }
  // The generator meets dead ends in small fields: told as pair tells them.
  std::ofstream(dir / "six.cfg") << "PlayersNumber=6\nRoundsNumber=5\n";
  const auto gen = run({"generate", "--dutch", "-o", "six.trf", "--config", "six.cfg", "-s", "3"});
  EXPECT_EQ(gen.code, 1);
  EXPECT_EQ(gen.err,
            "error: dutch: no pairing satisfies the absolute criteria: 5, 6 left unpaired "
            "(already met: 5-6)\n");
}

// Command lines that went on without a word, or answered beside the point.
TEST_F(MatchloomCli, CommandLineMistakesAreNamed) {
  const std::string systems =
      " is no pairing system (use --dutch, --burstein, --dubov, --lim, --double-swiss, --team, --keizer or "
      "--roundrobin)\n";
  auto swiss = run({"pair", "--swiss", damaged("good.trf"), "--json"});
  EXPECT_EQ(swiss.code, 3);
  EXPECT_EQ(swiss.err, "error: system flag required (e.g. --dutch): --swiss" + systems +
                           "\nRun 'matchloom pair --help' for usage.\n");
  auto generate = run({"generate", "-o", "x.trf", "--fide"});
  EXPECT_EQ(firstLine(generate.err),
            "error: system flag required (e.g. --dutch): --fide" + systems.substr(0, systems.size() - 1));
  auto command = run({"frobnicate"});
  EXPECT_EQ(command.code, 3);
  EXPECT_EQ(firstLine(command.err), "error: unknown command \"frobnicate\"");
  EXPECT_NE(command.err.find("Usage: matchloom <command> [options]"), std::string::npos);

  auto extra = run({"pair", "--dutch", damaged("good.trf"), "other.trf"});
  EXPECT_EQ(extra.code, 0);
  EXPECT_EQ(extra.err, "warning: ignoring unexpected argument \"other.trf\"\n");
  EXPECT_EQ(run({"validate", damaged("good.trf"), "x"}).err, "warning: ignoring unexpected argument \"x\"\n");

  std::ofstream(dir / "bad.cfg") << "PlayersNumber=-1\n";
  auto badValue = run({"generate", "--dutch", "-o", "x.trf", "--config", "bad.cfg", "-s", "1"});
  EXPECT_EQ(badValue.code, 3);
  EXPECT_EQ(badValue.err,
            "error: loading config: line 1: PlayersNumber: must be between 0 and 9999, got -1\n");
  EXPECT_EQ(run({"generate", "--dutch", "-o", "x.trf", "--config", "none.cfg", "-s", "1"}).code, 5);
}

// Only the Dutch and Burstein systems accelerate: any other is not left to ignore a Baku line unsaid.
TEST_F(MatchloomCli, AccelerationOnlyWhereTheSystemHasOne) {
  for (std::string system : {"dubov", "lim", "double-swiss", "keizer"}) {
    SCOPED_TRACE(system);
    auto r = run({"pair", "--" + system, damaged("baku.trf")});
    EXPECT_EQ(r.code, 3);
    const std::string name = system == "double-swiss" ? "doubleswiss" : system;
    EXPECT_EQ(r.err,
              "error: the " + name +
                  " system takes no acceleration: remove the XXS line (or the _BAKU of the 192 type) to "
                  "pair without one\n");
    EXPECT_EQ(run({"pair", "--" + system, damaged("good.trf")}).code, 0);
  }
  for (std::string system : {"dutch", "burstein"})
    EXPECT_EQ(run({"pair", "--" + system, damaged("baku.trf")}).code, 0);
}

}  // namespace

namespace {

std::string roundsFixture(const std::string& name) {
  return (fs::path(REPO_ROOT) / "matchloom/testdata/rounds" / name).string();
}

// A record that names a round applies to the round paired or checked, also when that round's cells
// already declare absences (then that round is the one to pair, not the next).
TEST_F(MatchloomCli, RecordsThatNameARoundApplyToThatRound) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out;
  };
  const Case cases[] = {
      {{"pair", "--dutch", roundsFixture("r2_260_H.trf")}, 0, "5\n2 1\n11 10\n6 3\n9 5\n4 8\n12 0\n7 0\n"},
      {{"pair", "--dutch", roundsFixture("b240_Z11.trf")}, 0, "5\n2 1\n3 10\n9 12\n4 8\n7 5\n11 0\n6 0\n"},
      {{"pair", "--dutch", roundsFixture("b240r3_Z11.trf")}, 0, "5\n2 1\n6 10\n9 12\n4 3\n7 5\n11 0\n8 0\n"},
      // The form the desktop manager runs.
      {{"--dutch", roundsFixture("r2_260_H.trf"), "-p"}, 0, "5\n2 1\n11 10\n6 3\n9 5\n4 8\n12 0\n7 0\n"},
      {{"check", "--dutch", roundsFixture("c2_right.trf")}, 0, "OK: pairings match\n"},
      {{"check", "--dutch", roundsFixture("c2_H_wrong.trf")},
       1,
       "MISMATCH: generated pairings differ from existing round\nfirst difference: existing game 11-1, "
       "generated game 11-10 and game 2-1\n"},
  };
  for (const auto& c : cases) {
    const auto r = run(c.args);
    EXPECT_EQ(r.code, c.code) << c.args[1] << " " << c.args[2] << " " << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[1] << " " << c.args[2];
  }
  const auto xml = run({"pair", "--dutch", roundsFixture("b240r3_Z11.trf"), "--format", "xml"}).out;
  EXPECT_NE(xml.find("<pairings round=\"2\""), std::string::npos) << xml;
}

}  // namespace

namespace {

// A round robin of nine: the rest is given by the schedule, worth nothing, and is no voluntary absence
// that would count as a draw for the opponents of the player who rests in the last round.
TEST_F(MatchloomCli, ARoundRobinRestIsNoVoluntaryAbsence) {
  const std::string file = repo("matchloom/testdata/standings/rr9_rest_last_round.trf");
  const auto r = run({"standings", "--roundrobin", file, "--tiebreakers", "sonneborn-berger", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  std::map<std::string, double> sb;
  const auto json = nlohmann::json::parse(r.out);
  for (const auto& row : json["standings"])
    sb[row["playerId"].get<std::string>()] = row["tieBreakers"][0]["value"].get<double>();
  const std::map<std::string, double> expected = {
      {"2", 21.5}, {"3", 19}, {"1", 18}, {"5", 11.25}, {"4", 9.5}};
  for (const auto& [player, value] : expected) EXPECT_EQ(sb[player], value) << "player " << player;
}

}  // namespace
