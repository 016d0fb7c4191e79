// The team Swiss through the program: what each output format shows of a team round, check on team
// rounds, team standings.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_fixture.h"

namespace {

using namespace matchloom::cmd::testing;

class TeamCli : public MatchloomCli {
 protected:
  static std::string fixture(const std::string& name) { return repo("matchloom/testdata/team/" + name); }
};

// Seven teams: three matches and team 7's pairing-allocated bye, named as a team in every format.
TEST_F(TeamCli, EveryFormatShowsTheTeamBye) {
  const std::string file = fixture("team_odd7_round1.trf");
  struct Case {
    std::vector<std::string> flags;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {{}, {"3\n1 4\n5 2\n3 6\n7 0\n"}},
      {{"--format", "board"}, {"Board 1: 1 - 4\n", "Bye: 7\n"}},
      {{"-w"}, {"1 Team 1", "4 Team 4", "7 Team 7", "Bye (PAB)"}},
      {{"--format", "xml"},
       {"<pairings round=\"1\" boards=\"3\" byes=\"1\">", "<white number=\"1\" name=\"Team 1\"></white>",
        "<bye number=\"7\" name=\"Team 7\" type=\"PAB\"></bye>"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"pair", "--team", file};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const auto r = run(args);
    ASSERT_EQ(r.code, 0) << r.err;
    for (const auto& text : c.shown) EXPECT_NE(r.out.find(text), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Player"), std::string::npos) << "a team named by a player: " << r.out;
  }
  const auto json = nlohmann::json::parse(run({"pair", "--team", file, "--json"}).out);
  EXPECT_EQ(json["teamByes"], nlohmann::json::parse(R"([{"player": 7, "type": "PAB"}])"));
  EXPECT_FALSE(json.contains("byes"));
  EXPECT_EQ(json["pairings"].size(), 3u);
}

// Team numbers above every start number are valid identifiers of a team pairing.
TEST_F(TeamCli, TeamNumbersAreShownAsTheyAre) {
  const std::string file = fixture("team_idclash_round05_teams101.trf");
  EXPECT_EQ(run({"pair", "--team", file}).out, "3\n101 105\n106 102\n103 104\n");
  const auto wide = run({"pair", "--team", file, "-w"}).out;
  EXPECT_NE(wide.find("101 Team 1 "), std::string::npos) << wide;
  // A reserve's own half-point bye is no team's: nothing reads as the bye of team 3.
  EXPECT_EQ(run({"pair", "--team", fixture("pa3.trf")}).out, "4\n3 1\n4 2\n5 7\n6 8\n");
}

// The stored round's team matches against the regenerated ones.
TEST_F(TeamCli, CheckComparesTeamMatches) {
  struct Case {
    const char* file;
    int code;
    std::string out;
  };
  const std::string ok = "OK: pairings match\n";
  const Case cases[] = {
      {"team_check_round01.trf", 0, ok},
      {"team_check_round03.trf", 0, ok},
      {"team_idclash_round05.trf", 0, ok},
      // A team's pairing-allocated bye, a match lost by forfeit on every board, reserves with byes.
      {"team_pab_forfeit_round03.trf", 0, ok},
      {"team_swapped_round03.trf", 1,
       "MISMATCH: generated pairings differ from existing round\nfirst difference: existing game 7-6, "
       "generated game 6-7\n"},
  };
  for (const auto& c : cases) {
    const auto r = run({"check", "--team", fixture(c.file)});
    EXPECT_EQ(r.code, c.code) << c.file << " " << r.err;
    EXPECT_EQ(r.out, c.out) << c.file;
  }
}

// Matches recorded only as the players' board games still score for the teams, and their default
// tie-breakers are computed on those matches (no bye, no forfeit: every opponent counts its match points).
TEST_F(TeamCli, TeamStandingsFromBoardGames) {
  const auto r =
      run({"standings", "--team", "--scoring", "team", fixture("team_idclash_round05.trf"), "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto rows = nlohmann::json::parse(r.out)["standings"];
  struct Row {
    double match, game;
    std::vector<double> tieBreaks;  // buchholz-mp-cut1, buchholz-mp, emmsb, mpvgp
  };
  // Team 1 beat teams 4, 3, 2 and 6 (3, 4, 6 and 1 MP): Buchholz 14, cut 13, emmsb 2 x 14 = 28.
  // Team 5 lost to 2 (6) and 3 (4), drew with 6 (1) and 4 (3): emmsb 1 + 3 = 4.
  const std::vector<Row> expected = {
      {8, 12.5, {13, 14, 28, 12.5}}, {6, 10.5, {15, 17, 18, 10.5}}, {4, 8, {16, 17, 6, 8}},
      {3, 7.5, {16, 17, 4, 7.5}},    {2, 4.5, {13, 14, 4, 4.5}},    {1, 5, {15, 17, 2, 5}},
  };
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]["playerId"], std::to_string(i + 1));
    EXPECT_EQ(rows[i]["rank"], i + 1);
    EXPECT_EQ(rows[i]["team"]["Match"], expected[i].match);
    EXPECT_EQ(rows[i]["team"]["Game"], expected[i].game);
    std::vector<double> tieBreaks;
    for (const auto& t : rows[i]["tieBreakers"]) tieBreaks.push_back(t["value"]);
    EXPECT_EQ(tieBreaks, expected[i].tieBreaks) << "team " << i + 1;
  }
}

}  // namespace
