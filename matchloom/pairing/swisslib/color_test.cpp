#include <gtest/gtest.h>

#include "pairing/swisslib/board_order.h"
#include "pairing/swisslib/color.h"
#include "pairing/swisslib/criteria.h"

namespace matchloom::swisslib {
namespace {

constexpr Color W = ColorWhite, B = ColorBlack, N = ColorNone;

TEST(ColorPreference, FromHistory) {
  struct Case {
    std::vector<Color> history;
    std::optional<Color> color;
    bool absolute, strong;
  };
  const std::vector<Case> cases = {
      {{W, B, B}, W, true, false},  // run of two
      {{W, N, W}, B, true, false},  // imbalance 2
      {{B, W}, B, false, false},    // mild: opposite of the last
      {{W}, B, false, true},       {{}, std::nullopt, false, false}, {{N, N}, std::nullopt, false, false},
  };
  for (const auto& c : cases) {
    const auto p = ComputeColorPreference(c.history);
    EXPECT_EQ(p.Color, c.color);
    EXPECT_EQ(p.AbsolutePreference, c.absolute);
    EXPECT_EQ(p.StrongPreference, c.strong);
  }
}

PlayerState player(std::string id, std::int64_t tpn, std::vector<Color> history, double score = 0) {
  PlayerState p;
  p.ID = std::move(id);
  p.TPN = p.PairingNumber = p.InitialRank = tpn;
  p.ColorHistory = std::move(history);
  p.Score = p.PairingScore = score;
  return p;
}

std::string whiteOf(const PlayerState& a, const PlayerState& b, std::int64_t board = 1,
                    std::optional<Color> top = std::nullopt, NoPreferenceRule rule = FixedNumberParity) {
  return AllocateColor(a, b, false, board, top, rule).first;
}

TEST(AllocateColor, Rules) {
  // The wider imbalance wins between two absolute preferences for White.
  EXPECT_EQ(whiteOf(player("a", 1, {B, W, B, B}), player("b", 2, {W, B, B})), "a");
  // Walking back: the third-last colours differ, the one who had Black there gets White.
  EXPECT_EQ(whiteOf(player("a", 1, {B, W, B, W, W, B}), player("b", 2, {W, B, W, B})), "b");
  // No difference before the shorter history ends: the smaller TPN gets its preference.
  EXPECT_EQ(whiteOf(player("a", 2, {W, B}), player("b", 1, {B, W, W, B})), "b");
  // Different preferences are both granted.
  EXPECT_EQ(whiteOf(player("a", 1, {W}), player("b", 2, {B})), "b");
  // Only b has a preference.
  EXPECT_EQ(whiteOf(player("a", 1, {}), player("b", 2, {B})), "b");
}

TEST(AllocateColor, NoPreferenceRules) {
  const PlayerState a = player("a", 3, {}), b = player("b", 8, {});
  EXPECT_EQ(whiteOf(a, b), "a");
  EXPECT_EQ(whiteOf(a, b, 1, ColorBlack), "b");
  EXPECT_EQ(whiteOf(player("a", 4, {}), player("b", 8, {})), "b");  // even number of the higher player
  EXPECT_EQ(whiteOf(b, a, 1, std::nullopt, AlternateByBoard), "a");
  EXPECT_EQ(whiteOf(b, a, 2, std::nullopt, AlternateByBoard), "b");
  EXPECT_EQ(whiteOf(b, a, -1, std::nullopt, AlternateByBoard), "b");  // a negative board counts as even
}

TEST(BoardOrder, ScoreThenSumThenNumber) {
  EXPECT_TRUE(BoardBefore({5, 3}, {5, 4}, {5, 1}, {4, 2}));
  EXPECT_TRUE(BoardBefore({5, 1}, {4, 3}, {5, 2}, {4, 4}));
  EXPECT_FALSE(BoardBefore({5, 2}, {4, 3}, {5, 1}, {4, 4}));
  EXPECT_TRUE(BoardBefore({6, 9}, {0, 1}, {5, 1}, {5, 2}));
}

TEST(Criteria, C3AndForbiddenPairs) {
  PlayerState a = player("1", 1, {B, B}), b = player("2", 2, {W, B, B});
  CriteriaContext cc;
  EXPECT_FALSE(C3AbsoluteColorConflict({&a, &b, 0}, cc));
  cc.IsLastRound = true;
  cc.TopScorers = std::set<std::string, std::less<>>{"2"};
  EXPECT_TRUE(C3AbsoluteColorConflict({&a, &b, 0}, cc));
  cc.IsLastRound = false;
  EXPECT_FALSE(C3AbsoluteColorConflict({&a, &b, 0}, cc));
  cc.ForbiddenPairs = std::set<PairKey>{CanonicalPairKey("P2", "P1")};
  EXPECT_TRUE(IsPairForbiddenByID("P1", "P2", cc));
  EXPECT_FALSE(IsPairForbiddenByID("P1", "P3", cc));
  a.Opponents = {"2"};
  EXPECT_TRUE(HasPlayed(a, b));
  EXPECT_FALSE(HasPlayed(b, a));
  EXPECT_FALSE(cc.DeadlineExceeded());
}

}  // namespace
}  // namespace matchloom::swisslib
