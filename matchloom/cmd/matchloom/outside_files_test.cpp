// Files written elsewhere, as organisers and other programs write them: team rounds told by their cells
// alone, byes announced by record, accelerations given by record. Each is read as it means, or refused with
// the words that say what it lacks.
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_fixture.h"

namespace {

using namespace matchloom::cmd::testing;

using Points = std::map<std::string, std::pair<double, double>>;

class OutsideFiles : public MatchloomCli {
 protected:
  static std::string fixture(const std::string& name) { return repo("matchloom/testdata/" + name); }

  // Team ID -> (match points, game points) of the team standings.
  Points teamPoints(const std::string& file) {
    const auto r = run({"standings", "--team", "--scoring", "team", file, "--json"});
    EXPECT_EQ(r.code, 0) << file << " " << r.err;
    Points points;
    if (r.code != 0) return points;
    const auto json = nlohmann::json::parse(r.out);
    for (const auto& row : json["standings"])
      points[row["playerId"].get<std::string>()] = {row["team"]["Match"].get<double>(),
                                                    row["team"]["Game"].get<double>()};
    return points;
  }
};

// A pairing's games, colours kept, in board order or not.
std::vector<std::string> games(const std::string& listing) {
  std::istringstream in(listing);
  std::string count, line;
  std::getline(in, count);
  std::vector<std::string> out;
  while (std::getline(in, line)) out.push_back(line);
  std::sort(out.begin(), out.end());
  return out;
}

struct Case {
  const char* file;
  const char* system;
  Points points;                // team rows that must read so (team files)
  bool asPaired;                // its last round as the engine pairs it: check finds it again
  const char* pairsAs;          // the file whose pairing this one gives
  const char* games;            // the games of the pairing, in any board order ("white black" lines)
  const char* said = nullptr;   // words that validate, pair and standings all say, refusing
  const char* rests = nullptr;  // the teams the pairing says rest (JSON and wide), blank between
  const char* restType = "FullPoint";
};

TEST_F(OutsideFiles, ReadAsTheyMean) {
  const Points nc = {{"1", {1, 1}}, {"4", {1, 1}}};
  const Points level = {{"1", {1, 1}}, {"2", {1, 1}}, {"3", {1, 1}}, {"4", {1, 1}}};
  const Points shortWin = {{"1", {2, 2}}, {"2", {0, 0.5}}, {"4", {2, 1.5}}};
  const Points sixBoards = {{"1", {2, 5.5}}, {"2", {3, 6}}, {"3", {1, 5.5}}};
  const Points ev128 = {{"1", {2, 3.5}}, {"2", {0, 2.5}}, {"3", {1, 3}}};
  const char* accelerated = "6 3\n8 5\n1 7\n10 14\n4 20\n2 9\n11 12\n19 13\n15 18\n17 16\n";
  const Points rest = {{"1", {1, 1}}, {"2", {1, 1}}, {"3", {2, 2}}};
  const Points board1 = {{"1", {0, 0}}, {"2", {1, 1}}, {"3", {2, 1}}, {"4", {1, 1}}};
  const Points twoRests = {{"1", {2, 2}}, {"2", {1, 1}}, {"3", {0, 0}},
                           {"4", {1, 1}}, {"5", {2, 2}}, {"6", {2, 2}}};
  const Points noShows = {{"1", {2, 2}}, {"2", {0, 0}}, {"3", {2, 2}},
                          {"4", {0, 0}}, {"5", {2, 2}}, {"6", {0, 0}}};
  const Points drawnNoShows = {{"1", {1, 1}}, {"3", {2, 2}}, {"4", {1, 1}}, {"5", {2, 2}}};
  const Points restBeside = {{"1", {2, 2}}, {"2", {0, 0}}, {"4", {2, 2}}, {"5", {2, 2}}};
  const Points shortFirst = {{"1", {0, 0}}, {"2", {2, 3}}, {"3", {2, 3}}, {"4", {0, 0}}};
  const Points shortForfeit = {{"1", {2, 3}}, {"3", {0, 0}}, {"4", {2, 4}}, {"5", {1, 2}}};
  const Case cases[] = {
      // Teams 1 and 4 meet without a common board beside match 3 v 6 in six forms.
      {"team/nc6_played.trf", "--team", nc, true, nullptr, nullptr},
      {"team/nc6_forfeit330.trf", "--team", nc, true, nullptr, nullptr},
      {"team/nc6_cellsff.trf", "--team", nc, true, nullptr, nullptr},
      {"team/nc6_absentZ.trf", "--team", nc, true, nullptr, nullptr},
      {"team/nc6_forfeit300.trf", "--team", nc, true, nullptr, nullptr},
      // Without a trace of 3 v 6, the cells alone do not tell 1 v 4 from two teams winning against teams
      // that stayed away: no match is made of boards that name one team only, and check takes either.
      {"team/nc6_blank.trf", "--team", {{"1", {2, 1}}, {"4", {2, 1}}}, true, nullptr, nullptr},
      // Two such matches: the line-ups tell them apart, the cells alone cannot.
      {"team/two_nc_300.trf", "--team", level, false, nullptr, nullptr},
      {"team/two_nc.trf", "--team", {}, false, nullptr, nullptr, "teams 1, 2, 3 and 4"},
      // An empty board written F or +, in a file where no match has every board played.
      {"team/short_F_short.trf", "--team", shortWin, true, "team/short_plus_short.trf", nullptr},
      {"team/short_plus_short.trf", "--team", shortWin, true, nullptr, nullptr},
      {"team/short_F_full.trf", "--team", {{"1", {2, 2}}}, true, nullptr, nullptr},
      {"team/six_boards_F.trf", "--team", sixBoards, true, "team/six_boards_plus.trf", nullptr},
      {"team/six_boards_plus.trf", "--team", sixBoards, true, nullptr, nullptr},
      {"team/ev128_r02.trf", "--team", ev128, false, "team/ev128_r02_plus.trf", "3 1\n2 0\n"},
      // A team resting with a full point, by 240 F or by its members' F cells: the team's full-point bye,
      // beside a match with a common board or without one; announced for the round to pair, it is listed.
      {"team/rest240F.trf", "--team", rest, true, nullptr, nullptr},
      {"team/rest240F_cells.trf", "--team", rest, true, nullptr, nullptr},
      {"team/rest240F_record.trf", "--team", rest, true, nullptr, nullptr},
      {"team/rest240F_nocommon.trf", "--team", rest, true, nullptr, nullptr},
      {"team/rest240F_nocommon_300.trf", "--team", rest, true, nullptr, nullptr},
      // A team a 240 record names is no opponent of a team whose opponent left every board empty.
      {"team/rest240Z_forfeit.trf",
       "--team",
       {{"1", {2, 2}}, {"2", {0, 0}}, {"3", {0, 0}}},
       true,
       nullptr,
       nullptr},
      {"team/rest240F_next.trf", "--team", rest, false, nullptr, "3 1\n2 0\n", nullptr, "2"},
      // For the round to pair: a rest naming the board players and not the reserve, and a team all of whose
      // players are declared absent, said as its players' byes.
      {"team/rest_next_lineup.trf", "--team", {}, false, nullptr, nullptr, nullptr, "2"},
      // Before any board is played, as its players' F cells would.
      {"team/rest240F_lineup_first.trf", "--team", {}, false, nullptr, "1 3\n4 2\n6 0\n5 0\n", nullptr, "5"},
      {"team/rest_next_absent_H.trf", "--team", {}, false, nullptr, nullptr, nullptr, "2", "Half"},
      // A team bye's boards where no match has every board: the largest line-up, the members' cells of
      // the bye, the 320 record's points; never the roster with its reserves.
      {"team/bye_boards_300.trf", "--team", {{"3", {1, 1}}}, true, nullptr, nullptr},
      {"team/bye_boards_cells.trf", "--team", {{"3", {1, 1}}}, true, nullptr, nullptr},
      {"team/bye_boards_320.trf", "--team", {{"3", {1, 1.5}}}, true, nullptr, nullptr},
      // A team's rest written for all its members, its reserve too: the round's boards are the line-ups',
      // for the rest as for the bye in cells or in a 320 record and the match forfeited by 330.
      {"team/rest_reserve_pab.trf", "--team", {{"3", {2, 2}}, {"4", {1, 1}}}, true, nullptr, nullptr},
      {"team/rest_reserve_320.trf", "--team", {{"3", {2, 2}}, {"4", {1, 1}}}, true, nullptr, nullptr},
      {"team/rest_reserve_330.trf",
       "--team",
       {{"3", {2, 2}}, {"5", {2, 2}}, {"2", {0, 0}}, {"1", {2, 1.5}}},
       true,
       nullptr,
       nullptr},
      // The 320 record's value where no match has its last board played.
      {"team/bye320_short_boards.trf", "--team", {{"3", {1, 1}}}, true, nullptr, nullptr},
      // Board 1 of a match without a game, its absentees named by line-ups or as a double forfeit: the home
      // team from board 2's place. Nobody named, the cells read as both teams moving their players up, the
      // last board empty: team 3 at home on board 1.
      {"team/board1_blank.trf", "--team", board1, false, nullptr, "2 3\n1 4\n"},
      {"team/board1_blank_300.trf", "--team", board1, true, "team/board1_double_forfeit.trf", nullptr},
      {"team/board1_absent_300.trf", "--team", board1, true, "team/board1_double_forfeit.trf", nullptr},
      {"team/board1_double_forfeit.trf", "--team", board1, true, nullptr, nullptr},
      // Two teams resting by their players' F cells in one round, played or to pair: both rest, as by 240 F.
      {"team/two_rests_played_cells.trf", "--team", twoRests, true, "team/two_rests_played_rec.trf", nullptr},
      {"team/two_rests_played_rec.trf", "--team", twoRests, true, nullptr, nullptr},
      // One board of each match forfeited by each team: every match drawn.
      {"team/ff_one_each.trf", "--team", level, true, nullptr, nullptr},
      // A rest in F cells beside a rest by 240 F in the round to pair, the players' byes of that round in
      // 240 records: teams are left to pair, so both rest, as by 240 F.
      {"team/rests_next_F_cells_240_hz.trf",
       "--team",
       {},
       false,
       "team/rests_next_F_cells_240_hz_named.trf",
       nullptr,
       nullptr,
       "4 5"},
      // A rest in F cells alone beside the other teams' byes declared in cells and a team with no cell: no
      // board is played and teams are left to pair, so the round is to pair, not a round won against nobody.
      {"team/rest_next_F_cells_alone.trf",
       "--team",
       {},
       false,
       "team/rest_next_F_cells_alone_named.trf",
       nullptr,
       nullptr,
       "3"},
      {"team/abs_6teams_56_F_cells_r1.trf",
       "--team",
       {},
       false,
       "team/abs_6teams_56_F_rec_r1.trf",
       "1 3\n4 2\n5 0\n6 0\n",
       nullptr,
       "5 6"},
      {"team/abs_6teams_56_F_cells_r2.trf",
       "--team",
       {},
       false,
       "team/abs_6teams_56_F_rec_r2.trf",
       nullptr,
       nullptr,
       "5 6"},
      // Two teams whose opponents stayed away, their boards "+" against nobody: two forfeit wins, as named
      // or by 330, never a match between them; the next round is paired as from the named forfeits.
      {"team/two_noshow_plus.trf", "--team", noShows, true, "team/two_noshow_named.trf", nullptr},
      {"team/two_noshow_named.trf", "--team", noShows, true, nullptr, nullptr},
      {"team/two_noshow_330.trf", "--team", noShows, true, "team/two_noshow_named.trf", nullptr},
      {"team/two_noshow_drawn_plus.trf", "--team", drawnNoShows, true, "team/two_noshow_drawn_named.trf",
       "3 5\n6 1\n4 2\n"},
      // A no-show's "+" beside a rest in F cells: a forfeit win against the team that stayed away, and a
      // rest.
      {"team/rest_cells_plus.trf", "--team", restBeside, true, "team/rest_cells_named.trf", nullptr},
      {"team/rest_cells_named.trf", "--team", restBeside, true, nullptr, nullptr},
      // Board 1 empty where no match shows every board: the line-ups say so. The cells alone, the colours
      // given or not, read as both teams moving their players up a board, the last board empty: team 3 at
      // home on board 1.
      {"team/short_k1_last.trf", "--team", shortFirst, false, nullptr, "2 3\n1 4\n"},
      {"team/short_k1_last_300.trf", "--team", shortFirst, true, nullptr, nullptr},
      {"team/short_k1_last_352.trf", "--team", shortFirst, false, "team/short_k1_last.trf", nullptr},
      // There a 330 forfeit and a bye in U cells are worth every board, as with the colours given.
      {"team/f330_pabcells.trf", "--team", shortForfeit, true, "team/f330_pabcells_352.trf", nullptr},
      {"team/f330_pabcells_352.trf", "--team", shortForfeit, true, nullptr, nullptr},
      // The team bye written in the members' cells with "+" as with "U".
      {"team/bye_plus_in_cells_r3.trf", "--team", {{"3", {1, 4}}}, true, "team/bye_in_cells_r3.trf", nullptr},
      // A bye announced by a 240 record pairs as the same bye in the cells.
      {"rounds/rec240F3.trf", "--dutch", {}, false, "rounds/cellF3.trf", nullptr},
      {"rounds/rec240F3F4.trf", "--dutch", {}, false, "rounds/cellF3F4.trf", nullptr},
      {"rounds/rec240F5.trf", "--dutch", {}, false, "rounds/cellF5.trf", nullptr},
      // The acceleration of a 250 record, as an independent engine applies it; XXS wins over it.
      {"rounds/acc250b.trf", "--dutch", {}, false, "rounds/xxs.trf", accelerated},
      {"rounds/xxs_and_250.trf", "--dutch", {}, false, "rounds/xxs.trf", nullptr},
      {"rounds/acc250b.trf", "--burstein", {}, false, "rounds/xxs.trf", nullptr},
      // Two 250 records naming a player in a round: the last one's points.
      {"rounds/acc250_overlap.trf", "--dutch", {}, false, "rounds/acc250_last.trf", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.system);
    const std::string file = fixture(c.file);
    if (c.said != nullptr) {
      for (std::vector<std::string> args : {std::vector<std::string>{"validate", file},
                                            {"pair", c.system, file},
                                            {"standings", c.system, file}}) {
        const auto r = run(args);
        EXPECT_NE(r.code, 0) << args[0] << " " << r.out;
        const std::string told = r.out + r.err;
        EXPECT_NE(told.find(c.said), std::string::npos) << args[0] << ": " << told;
        EXPECT_NE(told.find("300 records"), std::string::npos) << args[0] << ": " << told;
      }
      continue;
    }
    if (!c.points.empty()) {
      const Points points = teamPoints(file);
      EXPECT_EQ(points.count("0"), 0u) << "a team \"0\"";
      for (const auto& [team, expected] : c.points) {
        ASSERT_TRUE(points.count(team)) << team;
        EXPECT_EQ(points.at(team), expected) << "team " << team;
      }
    }
    if (c.asPaired) {
      EXPECT_EQ(run({"check", c.system, file}).out, "OK: pairings match\n");
    }
    const auto pair = run({"pair", c.system, file});
    EXPECT_EQ(pair.code, 0) << pair.err;
    if (c.pairsAs != nullptr) {
      EXPECT_EQ(pair.out, run({"pair", c.system, fixture(c.pairsAs)}).out);
    }
    if (c.games != nullptr) {
      EXPECT_EQ(games(pair.out), games(std::string("n\n") + c.games));
    }
    std::istringstream resting(c.rests != nullptr ? c.rests : "");
    for (std::string team; resting >> team;) {
      const auto json = nlohmann::json::parse(run({"pair", c.system, file, "--json"}).out);
      const auto rest =
          nlohmann::json::parse(fmt::format(R"({{"player": {}, "type": "{}"}})", team, c.restType));
      EXPECT_NE(std::find(json["teamByes"].begin(), json["teamByes"].end(), rest), json["teamByes"].end())
          << json.dump();
      const auto wide = run({"pair", c.system, file, "-w"}).out;
      std::istringstream rows(wide);
      bool said = false;
      for (std::string row; std::getline(rows, row);)
        said = said || (row.find_first_not_of(' ') == row.find(team + " ") &&
                        row.find(fmt::format("Bye ({})", c.restType)) != std::string::npos);
      EXPECT_TRUE(said) << wide;
      const auto listed = games(pair.out);
      EXPECT_NE(std::find(listed.begin(), listed.end(), team + " 0"), listed.end()) << pair.out;
    }
  }
}

// One round written two ways: the cells alone (players moved up, "0000 - -" beside "+" or "F", rests in F
// cells, no-shows written "+", a 320 value, a padded type record) and a twin that names the forfeits or
// gives the line-ups or the colours. Both read alike: standings with their tie-breaks, check, and the next
// pairing; and the teams' points are those the round gives. Two teams away written "0000 - -" read as if
// nothing were written for them; two rests of the round to pair, one by 240 F and one in F cells, both rest.
TEST_F(OutsideFiles, OneRoundReadAlikeInEveryForm) {
  struct Twins {
    const char* file;
    const char* twin;
    Points points;
  };
  const Points level = {{"1", {1, 2}}, {"2", {1, 2}}, {"3", {1, 2}}, {"4", {1, 2}}};
  const Points lostBoard = {{"1", {1, 1}}, {"3", {1, 1}}};
  const Points absentTeam = {{"2", {0, 0}}, {"4", {2, 2}}};
  const Points bothUp = {{"1", {2, 1.5}}, {"3", {0, 0.5}}};
  const Points restOnBoards = {{"5", {2, 2}}};
  const Points noShows = {{"6", {4, 3.5}}, {"2", {0, 0.5}}, {"3", {0, 0.5}}};
  const Points aboveHalf = {{"5", {2, 4}}, {"6", {1, 2.5}}};
  const Points neitherCame = {{"1", {2, 1}}, {"3", {0, 0}}};
  const Points drawnAlone = {{"1", {1, 1.5}}, {"2", {1, 1.5}}, {"3", {1, 1.5}}, {"4", {1, 1.5}}};
  const Points nonePlayed = {{"1", {2, 2}}, {"2", {0, 0}}, {"3", {2, 2}}, {"4", {2, 2}}, {"5", {2, 2}}};
  const Points beforeBoards = {{"1", {0, 0}}, {"2", {2, 2}}, {"3", {1, 1}}};
  const Points absentBoard = {{"1", {0, 0.5}}, {"3", {2, 2}}, {"6", {0, 0}}};
  const Points board1Forfeit = {{"1", {2, 1.5}}, {"2", {0, 0.5}}};
  const Points neitherTeam = {{"1", {0, 0}}, {"2", {1, 1}}, {"3", {0, 0}}, {"4", {1, 1}}};
  const Points restAndBye = {{"3", {2, 2}}, {"4", {1, 1}}};
  const Twins cases[] = {
      {"team/minus_beside_plus.trf", "team/minus_beside_named.trf", level},
      {"team/minus_beside_F.trf", "team/minus_beside_named.trf", level},
      {"team/minus_board_lost_plus.trf", "team/minus_board_lost_named.trf", lostBoard},
      {"team/minus_absent_team_plus.trf", "team/minus_absent_team_blank.trf", absentTeam},
      {"team/minus_absent_team_F.trf", "team/minus_absent_team_blank.trf", absentTeam},
      {"team/both_up_rest240.trf", "team/both_up_rest240_352.trf", restOnBoards},
      {"team/both_up_pabU.trf", "team/both_up_pabU_352.trf", {{"5", {1, 1}}}},
      {"team/both_up_rest_next.trf", "team/both_up_rest_next_352.trf", bothUp},
      {"team/reserves_same_place.trf", "team/reserves_same_place_352.trf", restOnBoards},
      {"team/nocommon_moved_up.trf", "team/nocommon_moved_up_352.trf", {{"1", {1, 1}}, {"2", {1, 1}}}},
      {"team/noshow_tb_plus.trf", "team/noshow_tb_named.trf", noShows},
      {"team/rests_cells_mixed.trf", "team/rests_cells_mixed_352.trf", {{"1", {2, 2}}, {"6", {2, 2}}}},
      {"team/short_noshow_F.trf", "team/short_noshow_plus.trf", restOnBoards},
      {"team/noshow_apart_plus.trf", "team/noshow_apart_named.trf", {{"1", {2, 1}}, {"4", {2, 1}}}},
      {"team/bye320_above_half.trf", "team/bye320_above_half_352.trf", aboveHalf},
      {"team/bye320_zero.trf", "team/bye320_zero_352.trf", {{"5", {2, 4}}, {"6", {0, 0}}}},
      {"team/type_trailing_blank.trf", "team/rest_cells_plus.trf", {{"4", {2, 2}}, {"5", {2, 2}}}},
      {"team/bye_cells_roster.trf", "team/bye_cells_roster_named.trf", {{"3", {4, 8}}, {"6", {2, 7}}}},
      {"team/two_away_minus.trf",
       "team/two_away_blank.trf",
       {{"3", {2, 2}}, {"5", {2, 2}}, {"2", {0, 0}}, {"6", {0, 0}}}},
      {"team/rests_next_240_and_cells.trf", "team/rests_next_240_both.trf", {{"2", {2, 2.5}}, {"3", {4, 4}}}},
      // A board neither player came to, both written "0000 - -": a double forfeit, worth nothing to either.
      {"team/neither_came_minus.trf", "team/neither_came_named.trf", neitherCame},
      {"team/neither_came_minus_300.trf", "team/neither_came_named_300.trf", neitherCame},
      {"team/neither_came_minus_352.trf", "team/neither_came_named_352.trf", neitherCame},
      {"team/neither_came_minus_blank.trf", "team/neither_came_named.trf", neitherCame},
      {"team/neither_came_blank.trf", "team/neither_came_named.trf", neitherCame},
      // Such a board first in its match: its cells give no colours, the next board gives the home team.
      {"team/neither_came_board1_minus.trf", "team/neither_came_board1_named.trf", {}},
      {"team/neither_came_Z.trf", "team/neither_came_named.trf", neitherCame},
      // Boards won against nobody one each way in every match, before any match shows its last board.
      {"team/wins_alone_FFFF.trf", "team/wins_alone_nnnn.trf", drawnAlone},
      {"team/wins_alone_FFFF_352.trf", "team/wins_alone_nnnn.trf", drawnAlone},
      {"team/wins_alone_FFpp.trf", "team/wins_alone_nnnn.trf", drawnAlone},
      {"team/wins_alone_FpFp.trf", "team/wins_alone_nnnn.trf", drawnAlone},
      {"team/wins_alone_Fppp.trf", "team/wins_alone_nnnn.trf", drawnAlone},
      {"team/wins_alone_pFpp.trf", "team/wins_alone_nnnn.trf", drawnAlone},
      {"team/wins_alone_pppp.trf", "team/wins_alone_nnnn.trf", drawnAlone},
      // Both teams moved up from board 1, the last board empty: the colours as the line-ups give them.
      {"team/both_up_last_empty.trf", "team/both_up_last_empty_300.trf", {{"1", {2, 1.5}}, {"3", {0, 0.5}}}},
      {"team/both_up_last_empty_352.trf",
       "team/both_up_last_empty_300.trf",
       {{"1", {2, 1.5}}, {"3", {0, 0.5}}}},
      // A round no board of which was played: rests, and a team beating one that stayed away.
      {"team/none_played_F.trf", "team/none_played_named.trf", nonePlayed},
      {"team/none_played_plus.trf", "team/none_played_named.trf", nonePlayed},
      {"team/none_played_330.trf", "team/none_played_named.trf", nonePlayed},
      // Forms read alike before: one board left empty, board 1 won by forfeit, a match neither team came to
      // (or forfeited on every board by both), a board won against nobody in one match only.
      {"team/absent_board_F_Z.trf", "team/absent_board_named.trf", absentBoard},
      {"team/absent_board_F_blank.trf", "team/absent_board_named.trf", absentBoard},
      {"team/absent_board_F_minus.trf", "team/absent_board_named.trf", absentBoard},
      {"team/absent_board_plus_Z.trf", "team/absent_board_named.trf", absentBoard},
      {"team/absent_board_plus_blank.trf", "team/absent_board_named.trf", absentBoard},
      {"team/absent_board_plus_minus.trf", "team/absent_board_named.trf", absentBoard},
      {"team/board1_forfeit_F.trf", "team/board1_forfeit_named.trf", board1Forfeit},
      {"team/board1_forfeit_F_352.trf", "team/board1_forfeit_named.trf", board1Forfeit},
      {"team/board1_forfeit_named_352.trf", "team/board1_forfeit_named.trf", board1Forfeit},
      {"team/board1_forfeit_plus.trf", "team/board1_forfeit_named.trf", board1Forfeit},
      {"team/board1_forfeit_plus_352.trf", "team/board1_forfeit_named.trf", board1Forfeit},
      {"team/board1_forfeit_plus_minus.trf", "team/board1_forfeit_named.trf", board1Forfeit},
      {"team/board1_forfeit_plus_minus_352.trf", "team/board1_forfeit_named.trf", board1Forfeit},
      {"team/two_away_neither_330.trf", "team/two_away_neither_named.trf", neitherTeam},
      {"team/two_away_neither_blank.trf", "team/two_away_neither_named.trf", neitherTeam},
      {"team/two_away_neither_minus.trf", "team/two_away_neither_named.trf", neitherTeam},
      {"team/ff_double_every_board.trf", "team/two_away_neither_named.trf", neitherTeam},
      {"team/wins_alone_one_F_blank.trf", "team/wins_alone_one_named.trf", drawnAlone},
      {"team/wins_alone_one_F_blank_352.trf", "team/wins_alone_one_named.trf", drawnAlone},
      {"team/wins_alone_one_F_minus.trf", "team/wins_alone_one_named.trf", drawnAlone},
      {"team/wins_alone_one_F_minus_352.trf", "team/wins_alone_one_named.trf", drawnAlone},
      {"team/wins_alone_one_plus_blank.trf", "team/wins_alone_one_named.trf", drawnAlone},
      {"team/wins_alone_one_plus_blank_352.trf", "team/wins_alone_one_named.trf", drawnAlone},
      {"team/wins_alone_one_plus_minus.trf", "team/wins_alone_one_named.trf", drawnAlone},
      {"team/wins_alone_one_plus_minus_352.trf", "team/wins_alone_one_named.trf", drawnAlone},
      {"team/wins_alone_b4_F.trf", "team/wins_alone_b4_plus.trf", {{"3", {2, 3}}, {"6", {0, 1}}}},
      {"team/wins_alone_b4_F_352.trf", "team/wins_alone_b4_plus.trf", {{"3", {2, 3}}, {"6", {0, 1}}}},
      // A 330 forfeit before any board is played: worth the boards of the smallest roster, not the winner's.
      {"team/f330_before_boards_U_320.trf", "team/f330_before_boards_U_320_352.trf", beforeBoards},
      {"team/f330_before_boards_320.trf", "team/f330_before_boards_U_320_352.trf", beforeBoards},
      // A bye in U cells on every member, reserve too, beside a rest naming its whole team (by 240 F, in
      // its cells or both) or its line-up: worth the boards played, as with the colours given.
      {"team/rest_reserve_pab_u3.trf", "team/rest_reserve_pab_u3_352.trf", restAndBye},
      {"team/rest_cells_pab_u3.trf", "team/rest_reserve_pab_u3_352.trf", restAndBye},
      {"team/rest_lineup_pab_u3.trf", "team/rest_reserve_pab_u3_352.trf", restAndBye},
  };
  // Team -> its row of the standings: points, tie-breaks and rank.
  auto standings = [&](const std::string& file) {
    const auto r = run({"standings", "--team", "--scoring", "team", file, "--json"});
    EXPECT_EQ(r.code, 0) << r.err;
    std::map<std::string, std::string> rows;
    if (r.code != 0) return rows;
    const auto json = nlohmann::json::parse(r.out);
    for (const auto& row : json["standings"])
      rows[row["playerId"].get<std::string>()] = row["team"].dump() + " " + row["tieBreakers"].dump() + " " +
                                                 row["rank"].dump() + " " + row["gamesPlayed"].dump() + " " +
                                                 row["wins"].dump() + " " + row["draws"].dump() + " " +
                                                 row["losses"].dump();
    EXPECT_FALSE(rows.empty()) << r.out;
    return rows;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " beside " + c.twin);
    const std::string file = fixture(c.file), twin = fixture(c.twin);
    EXPECT_EQ(standings(file), standings(twin));
    const Points points = teamPoints(file);
    for (const auto& [team, expected] : c.points) {
      ASSERT_TRUE(points.count(team)) << team;
      EXPECT_EQ(points.at(team), expected) << "team " << team;
    }
    EXPECT_EQ(run({"check", "--team", file}).out, run({"check", "--team", twin}).out);
    const auto pair = run({"pair", "--team", file, "-w"});
    EXPECT_EQ(pair.code, 0) << pair.err;
    EXPECT_EQ(pair.out, run({"pair", "--team", twin, "-w"}).out);
    EXPECT_EQ(pair.err, "");
  }
}

// A check that finds boards won against nobody where the re-pairing has none names the team that won them,
// never a team "0" for the empty side.
TEST_F(OutsideFiles, CheckNamesNoTeamForAnEmptySide) {
  const auto check = run({"check", "--team", fixture("team/away_declared_plus.trf")});
  EXPECT_EQ(check.code, 1) << check.err;
  EXPECT_NE(check.out.find("first difference: existing 4 against nobody, generated "), std::string::npos)
      << check.out;
  EXPECT_EQ(check.out.find(" 0"), std::string::npos) << check.out;
}

// A system that takes no acceleration says that it leaves the 250 records aside, and pairs as without them;
// so does a Swiss system told by XXS to accelerate by Baku's rule.
TEST_F(OutsideFiles, AnAccelerationRecordNotUsedIsSaid) {
  EXPECT_EQ(run({"pair", "--dutch", fixture("rounds/xxs_and_250.trf")}).err,
            "warning: 250: the file asks for Baku's acceleration: the 250 records are not used\n");
  EXPECT_EQ(run({"pair", "--dutch", fixture("rounds/acc250b.trf")}).err, "");
  // Beside XXS, records that give Baku's own points lose nothing: nothing is said of them.
  for (const char* file : {"rounds/xxs_baku_250.trf", "rounds/xxs_baku_250_r1.trf"}) {
    SCOPED_TRACE(file);
    const auto bakus = run({"pair", "--dutch", fixture(file)});
    EXPECT_EQ(bakus.err, "");
    EXPECT_EQ(bakus.out, run({"pair", "--dutch", fixture("rounds/xxs.trf")}).out);
    EXPECT_NE(run({"validate", fixture(file)}).out.find("0 errors, 0 warnings"), std::string::npos);
  }
  // Nor when they differ from Baku's own only for a player left out of the round, as the desk writes them
  // for an entrant numbered inside group A who was not there yet.
  const std::string late = fixture("rounds/baku_late_entrant_r1.trf");
  std::string without = slurp(late);
  for (std::size_t at; (at = without.find("\n250 ")) != std::string::npos;)
    without.erase(at + 1, without.find('\n', at + 1) - at);
  const auto lateEntrant = run({"pair", "--dutch", late});
  EXPECT_EQ(lateEntrant.err, "");
  EXPECT_EQ(lateEntrant.out, run({"pair", "--dutch", "-"}, without).out);
  EXPECT_NE(run({"validate", late}).out.find("0 errors, 0 warnings"), std::string::npos);
  for (const char* system : {"--lim", "--dubov", "--keizer"}) {
    SCOPED_TRACE(system);
    const auto r = run({"pair", system, fixture("rounds/acc250b.trf")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("250 records are not used"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, run({"pair", system, fixture("rounds/noacc.trf")}).out);
  }
}

// What validate and pair say of records they read otherwise than a reader might think, or refuse.
TEST_F(OutsideFiles, WhatTheRecordsMeanIsSaid) {
  const std::string acc250b = slurp(fixture("rounds/acc250b.trf"));
  auto after = [&](const std::string& code, const std::string& line) {
    std::string text = acc250b;
    const auto at = text.find('\n', text.find("\n" + code + " ") + 1);
    return text.insert(at + 1, line + "\n");
  };
  std::string teamSwissSystem = slurp(fixture("team/rest_cells_plus.trf"));
  teamSwissSystem.replace(teamSwissSystem.find("092 Team Swiss"), 14, "092 Team Swiss System");
  struct Case {
    std::vector<std::string> args;
    std::string input;  // standard input, for "-"
    int code;
    const char* said;  // on standard output or error
  };
  const Case cases[] = {
      {{"validate", fixture("rounds/xxs_and_250.trf")},
       "",
       0,
       "250: the file asks for Baku's acceleration: the 250 records are not used"},
      {{"validate", fixture("rounds/acc250_overlap.trf")},
       "",
       0,
       "250: player 5 in round 2 is named by two 250 records (1 and 2 points): the last one's are taken"},
      {{"pair", "--dutch", fixture("rounds/acc250_overlap.trf")},
       "",
       0,
       "warning: 250: player 5 in round 2 is named by two 250 records (1 and 2 points): the last one's are "
       "taken"},
      {{"validate", "-"}, after("XXR", "XXR 7"), 0, "XXR: total rounds given 2 times, 7 each time"},
      // A full-point bye announced for a round the player played.
      {{"validate", "-"},
       acc250b + "240 F   1    3    5\n",
       0,
       "240: player 3 holds a full-point bye (240 F) in round 1 and has a game in that round against 13"},
      // Another program's acceleration in XXA lines is refused as such, not as a Keizer switch mistyped.
      {{"validate", "-"},
       after("XXC", "XXA    1  1.0  1.0"),
       3,
       "an acceleration as other programs write XXA"},
      {{"pair", "--dutch", "-"}, after("XXC", "XXA    1  1.0  1.0"), 3, "give it as 250 records"},
      // Match points in an individual tournament's 250 record, which other engines refuse.
      {{"validate", "-"},
       after("XXC", "250  1.0  1.0   1   1    5    5"),
       0,
       "250: match points (columns 5-8) in a 250 record of an individual tournament: other engines refuse"},
      // A team file whose 092 text is not the team type: nothing of its team rounds is read.
      {{"validate", "-"},
       teamSwissSystem,
       0,
       "092: the tournament type \"Team Swiss System\" is not one the engine knows"},
      {{"pair", "--team", "-"},
       teamSwissSystem,
       0,
       "warning: 092: the tournament type \"Team Swiss System\" is not one the engine knows"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    const auto r = run(c.args, c.input);
    EXPECT_EQ(r.code, c.code) << r.out << r.err;
    EXPECT_NE((r.out + r.err).find(c.said), std::string::npos) << r.out << r.err;
  }
}

}  // namespace
