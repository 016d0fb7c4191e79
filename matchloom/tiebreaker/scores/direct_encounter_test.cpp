#include <gtest/gtest.h>

#include "tiebreaker/test_state.h"
#include "tiebreaker/tiebreaker.h"

namespace matchloom::tiebreaker {
namespace {

using matchloom::testing::compute;
using matchloom::testing::game;
using matchloom::testing::players;
using matchloom::testing::scores;
using matchloom::testing::state;

std::map<std::string, double, std::less<>> asValues(const std::map<std::string, double>& m) {
  return {m.begin(), m.end()};
}

TEST(DirectEncounter, ValuesWithinScoreGroups) {
  // A (1) beat B (2) and drew with C (3); B and C did not meet. Player 4 is alone on its score.
  const auto s = state(players(4), {{game("1", "2", "1-0")}, {game("1", "3", "0.5-0.5")}});
  const auto sc = scores({{"1", 4}, {"2", 4}, {"3", 4}, {"4", 1}});
  const auto v = compute("direct-encounter", s, sc);
  EXPECT_EQ(v, (std::map<std::string, double>{{"1", 1.5}, {"2", 0}, {"3", 0.5}, {"4", 0}}));

  // Upper bounds with one point per missing game: B 1, C 1.5; A's 1.5 does not beat C's.
  const auto lead = SwissDirectEncounterLeader(s, {sc[0], sc[1], sc[2]}, asValues(v));
  EXPECT_FALSE(lead.complete);
  EXPECT_EQ(lead.leader, "");

  auto won = s;
  won.Rounds[1].Games[0].Result = "1-0";
  const auto v2 = compute("direct-encounter", won, sc);
  EXPECT_EQ(SwissDirectEncounterLeader(won, {sc[0], sc[1], sc[2]}, asValues(v2)).leader, "1");
  EXPECT_TRUE(SwissDirectEncounterLeader(won, {sc[0], sc[1]}, asValues(v2)).complete);

  // Exact score groups: 2.5 and 2.5000001 are not tied.
  EXPECT_EQ(compute("direct-encounter", s, scores({{"1", 2.5}, {"2", 2.5000001}})).at("1"), 0);
}

TEST(DirectEncounter, RepeatedMeetingsAndForfeits) {
  const auto rr = state(players(2), {{game("1", "2", "1-0")}, {game("2", "1", "0.5-0.5")}}, "roundrobin");
  EXPECT_EQ(compute("direct-encounter", rr, scores({{"1", 1.5}, {"2", 1.5}})).at("1"), 0.75);

  for (const auto& [system, want] :
       std::vector<std::pair<std::string, double>>{{"roundrobin", 1}, {"dutch", 0}}) {
    const auto f = state(players(2), {{game("1", "2", "1-0f")}}, system);
    EXPECT_EQ(compute("direct-encounter", f, scores({{"1", 1}, {"2", 1}})).at("1"), want) << system;
  }
  // A member missing from the values counts 0; a forfeit is no meeting.
  const auto f = state(players(2), {{game("1", "2", "1-0f")}});
  const auto lead = SwissDirectEncounterLeader(f, scores({{"1", 1}, {"2", 1}}), {{"1", 0.5}});
  EXPECT_FALSE(lead.complete);
  EXPECT_EQ(lead.leader, "");
}

}  // namespace
}  // namespace matchloom::tiebreaker
