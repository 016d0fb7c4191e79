// Team events numbered the usual way: team t holds the next block of start numbers, so team 1 and the
// player with start number 1 share an identifier, and so on up the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "factory/factory.h"
#include "pairing_numbers.h"
#include "test_files.h"
#include "trf/text/reader.h"

namespace matchloom::pairing::team {
namespace {

const std::string dir = std::string(REPO_ROOT) + "/matchloom/testdata/team/";

TournamentState teamEvent(const std::string& file) {
  TournamentState s = trf::ReadString(testing::readFile(dir + file)).ToTournamentState();
  s.PairingConfig.System = PairingTeam;
  StageUnpairedRound(s);
  return s;
}

std::vector<std::string> matches(const PairingResult& r) {
  std::vector<std::string> out;
  for (const auto& g : r.Pairings) out.push_back(g.WhiteID + "-" + g.BlackID);
  for (const auto& b : r.TeamByes) out.push_back(b.PlayerID + " bye");
  return out;
}

// A team pair whose players with those start numbers met on a board, a reserve's own bye, and a
// reserve's bye in an earlier round: none of them is the business of the team with that number.
TEST(TeamNumbering, PairsTeamsNotStartNumbers) {
  struct Case {
    const char* file;
    std::vector<std::string> round;
  };
  const Case cases[] = {
      // Round 5: players 1 and 5 met in round 3 (teams 1-2); teams 1 and 5 never did.
      {"team_idclash_round05.trf", {"1-5", "6-2", "3-4"}},
      {"team_idclash_round05_with300.trf", {"1-5", "6-2", "3-4"}},
      {"team_idclash_round05_teams101.trf", {"101-105", "106-102", "103-104"}},
      {"tA.trf", {"3-1", "2-5", "4-6"}},
      {"pa0.trf", {"3-1", "4-2", "5-7", "6-8"}},
      // Player 3, a reserve of team 1, asks for a half-point bye: team 3 still plays.
      {"pa3.trf", {"3-1", "4-2", "5-7", "6-8"}},
      {"pb0.trf", {"3-1", "4-2", "5-7", "6-8"}},
      // Player 6, a reserve of team 2, had a half-point or a full-point bye in round 1: team 6 gains
      // nothing from it.
      {"pbH.trf", {"3-1", "4-2", "5-7", "6-8"}},
      {"pbF.trf", {"3-1", "4-2", "5-7", "6-8"}},
      {"team_odd7_round1.trf", {"1-4", "5-2", "3-6", "7 bye"}},
      // Player 3 is given a bye of the pairing-allocated kind for the round: team 7's is still the one.
      {"team_odd7_round1_pab3.trf", {"1-4", "5-2", "3-6", "7 bye"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto s = teamEvent(c.file);
    EXPECT_EQ(matches(factory::NewPairer(PairingTeam, s.PairingConfig.Options)->Pair(Context(), s)), c.round);
  }
}

// A rematch is a meeting of the two teams, whoever sat on the boards.
TEST(TeamNumbering, RematchesAreTeamMatches) {
  struct Case {
    const char* file;
    std::vector<std::pair<std::string, std::string>> round;
    const char* refusal;  // empty: the round is sound
  };
  const Case cases[] = {
      {"team_idclash_round05.trf", {{"1", "5"}, {"6", "2"}, {"3", "4"}}, ""},
      // Teams 1 and 2 met in round 3; players 1 and 2 are team-mates and never met.
      {"team_idclash_round05.trf",
       {{"1", "2"}, {"6", "5"}, {"3", "4"}},
       "invalid pairing input: players 1 and 2 already met"},
      {"team_idclash_round05_teams101.trf",
       {{"101", "102"}, {"106", "105"}, {"103", "104"}},
       "invalid pairing input: players 101 and 102 already met"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    PairingResult r;
    for (const auto& [white, black] : c.round)
      r.Pairings.push_back({static_cast<std::int64_t>(r.Pairings.size()) + 1, white, black});
    const auto s = teamEvent(c.file);
    if (std::string(c.refusal).empty()) {
      EXPECT_NO_THROW(ValidatePairing(s, r));
      continue;
    }
    try {
      ValidatePairing(s, r);
      ADD_FAILURE() << "accepted";
    } catch (const PairingError& e) {
      EXPECT_EQ(e.Message(), c.refusal);
    }
  }
}

}  // namespace
}  // namespace matchloom::pairing::team
