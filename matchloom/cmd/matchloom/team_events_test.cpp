// Team events as arbiters write them: boards left empty, reserves beside a scoring record, start numbers
// that do not follow the board order, and the cells of a team's members in the round of its bye.
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_fixture.h"

namespace {

using namespace matchloom::cmd::testing;

class TeamEvents : public MatchloomCli {
 protected:
  static std::string fixture(const std::string& name) { return repo("matchloom/testdata/team/" + name); }

  // Team ID -> (match points, game points) of the team standings.
  std::map<std::string, std::pair<double, double>> teamPoints(const std::string& file) {
    const auto r = run({"standings", "--team", "--scoring", "team", file, "--json"});
    EXPECT_EQ(r.code, 0) << file << " " << r.err;
    std::map<std::string, std::pair<double, double>> points;
    if (r.code != 0) return points;
    const auto json = nlohmann::json::parse(r.out);
    for (const auto& row : json["standings"]) {
      const std::string team = row["playerId"];
      points[team] = {row["team"]["Match"].get<double>(), row["team"]["Game"].get<double>()};
    }
    return points;
  }

  std::string written(const std::string& name, const std::string& text) {
    const auto path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

// Team 1 v team 3: boards 1-3 end 0-1, 1/2-1/2, 1/2-1/2 and team 3 leaves board 4 empty, however that is
// written: the match ends 2-2 and nobody plays a team "0".
TEST_F(TeamEvents, AnEmptyBoardIsAForfeitWinOfTheMatch) {
  const char* files[] = {
      "empty_board_played.trf",     // board 4 played and won: the reference
      "empty_board_plus.trf",       // "0000 - +" on the present player
      "empty_board_F.trf",          // "0000 - F"
      "empty_board_plus_300.trf",   // with line-ups giving the empty board as 0000
      "empty_board_F_300.trf",      //
      "empty_board_first_plus.trf"  // board 1 left empty
  };
  const std::map<std::string, std::pair<double, double>> level = {
      {"1", {1, 2}}, {"2", {1, 2}}, {"3", {1, 2}}, {"4", {1, 2}}};
  for (const char* name : files) {
    const std::string file = fixture(name);
    EXPECT_EQ(teamPoints(file), level) << name;
    const auto pair = run({"pair", "--team", file});
    EXPECT_EQ(pair.out, "2\n4 1\n2 3\n") << name << " " << pair.err;
    const auto check = run({"check", "--team", file});
    EXPECT_EQ(check.out, "OK: pairings match\n") << name;
  }
}

// Three teams of two boards and a reserve, team 3 on the pairing-allocated bye: the bye is worth the two
// boards of a match whatever scoring record the file holds.
TEST_F(TeamEvents, TheTeamByeIsWorthTheBoardsNotTheRoster) {
  struct Case {
    const char* file;
    double byeGame;
  };
  const Case cases[] = {
      {"bye_value.trf", 1},
      {"bye_value_362.trf", 1},
      {"bye_value_162.trf", 1},
      {"bye_value_game.trf", 1},
      {"bye_value_four_boards_362.trf", 2},  // four boards and a reserve
  };
  for (const auto& c : cases) {
    const auto points = teamPoints(fixture(c.file));
    ASSERT_TRUE(points.count("3")) << c.file;
    EXPECT_EQ(points.at("3"), std::make_pair(1.0, c.byeGame)) << c.file;
  }
  // Ranked on game points, the bye team does not lead without playing; the colour record changes nothing.
  for (const char* file : {"bye_value_game_t5.trf", "bye_value_game_t5_352.trf"})
    EXPECT_EQ(run({"pair", "--team", fixture(file)}).out, "2\n3 1\n4 5\n2 0\n") << file;
}

// A 320 record says what a team's pairing-allocated bye is worth: the standings and their tie-breaks count
// it and the next round is paired on it; a bye worth a match won says nothing of the boards, so a 330 forfeit
// beside it stays worth two.
TEST_F(TeamEvents, ATeamByeIsWorthWhatIts320RecordSays) {
  struct Case {
    const char* file;
    std::map<std::string, std::pair<double, double>> points;
    const char* pairing;  // of the next round, when it shows the bye's value
  };
  const Case cases[] = {
      {"bye320_draw_r2.trf", {{"1", {2, 2}}, {"5", {1, 1}}}, "2\n3 1\n4 5\n2 0\n"},
      {"bye320_win_r2.trf", {{"1", {2, 2}}, {"5", {2, 2}}}, "2\n4 1\n5 3\n2 0\n"},
      {"bye320_win_330.trf", {{"3", {2, 2}}, {"4", {2, 2}}, {"5", {0, 0}}}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto points = teamPoints(fixture(c.file));
    for (const auto& [team, expected] : c.points) {
      ASSERT_TRUE(points.count(team)) << team;
      EXPECT_EQ(points.at(team), expected) << "team " << team;
    }
    if (c.pairing != nullptr) {
      EXPECT_EQ(run({"pair", "--team", fixture(c.file)}).out, c.pairing);
    }
  }
  // The tie-breaks take the bye at that value too: a match won against nobody.
  const auto rows = nlohmann::json::parse(
      run({"standings", "--team", "--scoring", "team", fixture("bye320_win_r2.trf"), "--json"})
          .out)["standings"];
  ASSERT_EQ(rows[0]["playerId"], "5");
  for (const auto& t : rows[0]["tieBreakers"])
    if (t["id"] == "emmsb") {
      EXPECT_EQ(t["value"], 2) << t.dump();
    }
}

// Team 3 stays away: team 1's players win "0000 - +" on every board, with and without line-ups naming
// team 3: team 1 wins the match 4-0.
TEST_F(TeamEvents, AWholeTeamAbsent) {
  const std::map<std::string, std::pair<double, double>> expected = {
      {"1", {2, 4}}, {"2", {1, 2}}, {"3", {0, 0}}, {"4", {1, 2}}};
  for (const char* name : {"team_absent.trf", "team_absent_300.trf"})
    EXPECT_EQ(teamPoints(fixture(name)), expected) << name;
}

// Round 1: team 1 beat team 2 on the boards, team 3 beat team 4 by the forfeit of a 330 record. The
// forfeit is worth the two boards, not the roster with its reserve; the boards of the other match count.
TEST_F(TeamEvents, AForfeitRecordBesideBoardGames) {
  const std::map<std::string, std::pair<double, double>> expected = {
      {"1", {2, 1.5}}, {"2", {0, 0.5}}, {"3", {2, 2}}, {"4", {0, 0}}};
  EXPECT_EQ(teamPoints(fixture("match_forfeited_330.trf")), expected);
}

// Rosters in board order 3 1 6 8, 2 4 5 7, 9 12 10 11, 14 13 15 16; round 1 written as paired (team 1 home
// v team 3, team 4 home v team 2, home White on boards 1 and 3): team 1 was White, as with block numbering.
// In the third file team 1 fields 1 3 8 6 against 12 9 11 10: in roster order team 3 would be White on
// board 1, hence home, and team 1 would be due White in round 2.
TEST_F(TeamEvents, TheHomeTeamIsWhiteOnBoardOne) {
  for (const char* name :
       {"roster_order_round1.trf", "roster_order_round1_300.trf", "lineup_order_round1_300.trf"}) {
    const std::string file = fixture(name);
    EXPECT_EQ(run({"check", "--team", file}).out, "OK: pairings match\n") << name;
    EXPECT_EQ(run({"pair", "--team", file}).out, "2\n4 1\n2 3\n") << name;
  }
}

// The bye team's members carry their own cells beside the team's 320 record: they echo the bye.
TEST_F(TeamEvents, MembersCellsInTheRoundOfTheTeamByeEchoIt) {
  const std::string base = slurp(fixture("bye_value.trf"));
  for (const char* code : {"H", "Z", "F", "U"}) {
    // Team 3 is players 7, 8 and 9.
    const std::string text = std::regex_replace(base, std::regex("(\n001    [789] [^\n]{80})(?=\n)"),
                                                std::string("$1  0000 - ") + code);
    ASSERT_NE(text, base);
    const auto r = run({"check", "--team", written(std::string("bye_") + code + ".trf", text)});
    EXPECT_EQ(r.out, "OK: pairings match\n") << code << " " << r.err;
    EXPECT_EQ(r.code, 0) << code;
  }
}

// However its members' cells echo team 3's 320 bye, the bye is worth what the 320 record alone gives, and
// pair and check read the round alike: "0000 - +" on every member is no match won against nobody.
TEST_F(TeamEvents, TheTeamByeEchoedInTheCellsCountsAsTheBye) {
  const std::string file = fixture("bye_value.trf"), base = slurp(file);
  const auto points = teamPoints(file);
  ASSERT_TRUE(points.count("3"));
  ASSERT_EQ(points.at("3"), std::make_pair(1.0, 1.0));
  const std::string pairing = run({"pair", "--team", file}).out;
  for (const char* code : {"U", "F", "+"}) {
    const std::string text = std::regex_replace(base, std::regex("(\n001    [789] [^\n]{80})(?=\n)"),
                                                std::string("$1  0000 - ") + code);
    ASSERT_NE(text, base);
    const std::string echoed =
        written(std::string("echo_") + (code[0] == '+' ? "plus" : code) + ".trf", text);
    EXPECT_EQ(teamPoints(echoed), points) << code;
    EXPECT_EQ(run({"pair", "--team", echoed}).out, pairing) << code;
    EXPECT_EQ(run({"check", "--team", echoed}).out, "OK: pairings match\n") << code;
  }
}

// Without --scoring the standings of a team event rank the teams, named by their 013 lines.
TEST_F(TeamEvents, TeamStandingsRankNamedTeams) {
  const auto r = run({"standings", "--team", fixture("bye_value.trf"), "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto rows = nlohmann::json::parse(r.out)["standings"];
  ASSERT_EQ(rows.size(), 3u);
  const char* order[] = {"1", "3", "2"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[i]["playerId"], order[i]);
    EXPECT_EQ(rows[i]["displayName"], std::string("Team ") + order[i]);
    EXPECT_TRUE(rows[i].contains("team")) << rows[i];
  }
  const auto text = run({"standings", "--team", "--scoring", "team", fixture("bye_value.trf")}).out;
  EXPECT_NE(text.find("Team 3"), std::string::npos) << text;
}

// A team number of four digits does not fit the 310 record: refused, not read as team 100.
TEST_F(TeamEvents, AFourDigitTeamNumberIsRefused) {
  // Teams 1 and 1000 of the three-team file: team 1000 written over columns 5-8.
  auto teamLine = [](const std::string& number, const std::string& members) {
    std::string line = "310 " + number + " Team " + number;
    return line + std::string(73 - line.size(), ' ') + members + "\n";
  };
  const std::string text = slurp(fixture("bye_value.trf")) + teamLine("  1", "   1    2    3") +
                           teamLine("1000", "   4    5    6");
  const std::string file = written("teams1000.trf", text);
  for (const char* command : {"validate", "pair"}) {
    std::vector<std::string> args = {command};
    if (std::string(command) == "pair") args.push_back("--team");
    args.push_back(file);
    const auto r = run(args);
    EXPECT_EQ(r.code, 3) << command << " " << r.out << r.err;
    EXPECT_NE((r.out + r.err).find("does not fit columns 5-7"), std::string::npos)
        << command << r.out << r.err;
  }
}

// Four teams of two boards; round 1 is 1 v 3 and 4 v 2 (4 wins 1 1/2 - 1/2). In the nc files team 1 fields
// only board 2 and team 3 only board 1, each "0000 - +" or "0000 - F": one match drawn 1-1. In the wa files
// team 3 fields nobody and team 1 writes "0000 - F" on both boards: team 1 wins 2-0. The 300 files name
// the matches; in nc2 the other match has no common board either, and only its line-ups tell the two apart.
// Either way check finds round 1 again.
TEST_F(TeamEvents, AMatchWithoutACommonBoard) {
  struct Case {
    const char* file;
    std::pair<double, double> team1, team3;
  };
  const Case cases[] = {
      {"nc_plus.trf", {1, 1}, {1, 1}},      {"nc_plus_300.trf", {1, 1}, {1, 1}},
      {"nc_F.trf", {1, 1}, {1, 1}},         {"nc_F_300.trf", {1, 1}, {1, 1}},
      {"wa_F.trf", {2, 2}, {0, 0}},         {"wa_F_300.trf", {2, 2}, {0, 0}},
      {"nc2_plus_300.trf", {1, 1}, {1, 1}},
  };
  for (const auto& c : cases) {
    const std::string file = fixture(c.file);
    const auto points = teamPoints(file);
    EXPECT_EQ(points.count("0"), 0u) << c.file << ": a team \"0\"";
    ASSERT_TRUE(points.count("1") && points.count("3")) << c.file;
    EXPECT_EQ(points.at("1"), c.team1) << c.file;
    EXPECT_EQ(points.at("3"), c.team3) << c.file;
    EXPECT_EQ(run({"check", "--team", file}).out, "OK: pairings match\n") << c.file;
  }
}

// A whole team stayed away, its cells blank, the other team "0000 - +" on every board (wa: the away team
// absent, ha: the home team): the round was paired as the engine pairs it, and check says so.
TEST_F(TeamEvents, CheckOfAMatchWithNoBoardPlayed) {
  for (const char* name : {"wa_plus.trf", "ha_plus.trf", "ha_plus_300.trf"}) {
    const auto r = run({"check", "--team", fixture(name)});
    EXPECT_EQ(r.out, "OK: pairings match\n") << name << " " << r.err;
  }
}

// A whole match forfeited, as a 330 record or in the players' cells, is no meeting and gives its winner an
// unplayed full point: the t330 round pairs teams 4 and 5 that met so, the pab330 one gives the bye to team
// 11, not to team 1 which won round 3 by forfeit.
TEST_F(TeamEvents, AForfeitRecordIsAForfeit) {
  struct Case {
    const char* file;
    std::string pairing;
  };
  // Team 3, every member absent, is said out of the round.
  const std::string t330 = "2\n2 1\n5 4\n3 0\n", pab330 = "7\n8 14\n13 12\n9 3\n7 2\n4 15\n6 5\n1 10\n11 0\n";
  const Case cases[] = {
      {"t330_20261231200020.trf", t330},
      {"t330_20261231200020_cells.trf", t330},
      {"pab330_r06.trf", pab330},
      {"pab330_cells_r06.trf", pab330},
  };
  for (const auto& c : cases) {
    const auto r = run({"pair", "--team", fixture(c.file)});
    EXPECT_EQ(r.out, c.pairing) << c.file << " " << r.err;
  }
}

// Round 1 played on the boards, round 2 written only as match records, the players' cells blank: two 330
// forfeits, or 802 lines. Round 2 is played: pair gives round 3, the leaders 1 and 4 together.
TEST_F(TeamEvents, ARoundOfMatchRecordsAloneIsPlayed) {
  for (const char* name : {"forfeits_only_r2_330.trf", "forfeits_only_r2_802.trf"}) {
    const auto xml = run({"pair", "--team", "--format", "xml", fixture(name)});
    EXPECT_EQ(xml.code, 0) << name << " " << xml.err;
    EXPECT_NE(xml.out.find("<pairings round=\"3\""), std::string::npos) << name << " " << xml.out;
    EXPECT_EQ(run({"pair", "--team", fixture(name)}).out, "2\n4 1\n2 3\n") << name;
  }
}

// Seven teams, round 3 to pair next: team 3's members carry "0000 - U" in round 3 and no 320 record gives
// the bye. It is team 3's bye: worth a drawn match, checked as such, and not given again in round 4.
TEST_F(TeamEvents, ATeamByeInTheMembersCells) {
  const std::string file = fixture("bye_in_cells_r3.trf");
  const auto points = teamPoints(file);
  ASSERT_TRUE(points.count("3"));
  EXPECT_EQ(points.at("3"), std::make_pair(1.0, 4.0));
  EXPECT_EQ(run({"check", "--team", file}).out, "OK: pairings match\n");
  EXPECT_EQ(run({"pair", "--team", file}).out, "3\n6 2\n4 7\n5 3\n1 0\n");
}

// A team file without XXC or 152: validate, pair and check all take it, each saying White goes to the top
// seed.
TEST_F(TeamEvents, ATeamFileWithoutAColourRecord) {
  const std::string file = fixture("no_xxc_r5.trf");
  const std::string said = "initial color not set (need XXC or 152): the top seed takes White";
  const auto valid = run({"validate", file});
  EXPECT_EQ(valid.code, 0) << valid.out;
  EXPECT_NE(valid.out.find("Warnings:\n  XXC/152: " + said), std::string::npos) << valid.out;
  for (const char* command : {"pair", "check"}) {
    const auto r = run({command, "--team", file});
    EXPECT_EQ(r.code, 0) << command << " " << r.err;
    EXPECT_EQ(r.err, "warning: XXC/152: " + said + "\n") << command;
  }
}

}  // namespace
