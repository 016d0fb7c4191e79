/*
 * Pins down the exact texts, aliases and edge cases of the tournament model, along with the option
 * getters and text helpers it is used with. Error cases run through a helper that turns a thrown
 * Error into its message, so wording is compared letter for letter. The staging tests start from
 * one qualifying state and break a single condition at a time, checking that a refusal leaves the
 * state alone.
 */
#include "tournament.h"

#include <gtest/gtest.h>

#include "text.h"

namespace matchloom {
namespace {

// Catches Error alone; any other exception escapes and fails the test. The marker text returned
// when nothing is thrown differs from the expected messages, so a missing throw shows up as a
// mismatch.
std::string messageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.Message();
  }
  return "<no error>";
}

TEST(ModelParsePairingSystem, AcceptsAliasesCaseAndBlanks) {
  EXPECT_EQ(ParsePairingSystem("  FIDE-Dutch "), "dutch");
  EXPECT_EQ(ParsePairingSystem("RR"), "roundrobin");
  EXPECT_EQ(ParsePairingSystem("Double-Swiss"), "doubleswiss");
  EXPECT_EQ(ParsePairingSystem("round-robin"), "roundrobin");
  EXPECT_EQ(ParsePairingSystem("fide-lim"), "lim");
}

TEST(ModelParsePairingSystem, Errors) {
  EXPECT_EQ(messageOf([] { ParsePairingSystem(""); }), "empty pairing system");
  EXPECT_EQ(messageOf([] { ParsePairingSystem("   "); }), "empty pairing system");
  EXPECT_EQ(messageOf([] { ParsePairingSystem("swiss"); }), "unknown pairing system: \"swiss\"");
  // The lookup uses the trimmed, lowered text, yet the message must show the caller's own blanks
  // and capitals.
  EXPECT_EQ(messageOf([] { ParsePairingSystem(" Swiss "); }), "unknown pairing system: \" Swiss \"");
  // The trailing newline is trimmed for the lookup but still appears in the message, escaped like
  // the quote and the backslash.
  EXPECT_EQ(messageOf([] { ParsePairingSystem("a\"b\\\n"); }), "unknown pairing system: \"a\\\"b\\\\\\n\"");
}

TEST(ModelParseScoringSystem, AcceptsAndRefuses) {
  EXPECT_EQ(ParseScoringSystem("FOOTBALL"), "football");
  EXPECT_EQ(messageOf([] { ParseScoringSystem("fide"); }), "unknown scoring system: \"fide\"");
  EXPECT_EQ(messageOf([] { ParseScoringSystem(" "); }), "empty scoring system");
}

TEST(ModelDefaultTiebreakers, ByPairingSystem) {
  using V = std::vector<std::string>;
  EXPECT_EQ(DefaultTiebreakers("dutch"),
            (V{"buchholz-cut1", "buchholz", "sonneborn-berger", "direct-encounter"}));
  EXPECT_EQ(DefaultTiebreakers("team"), (V{"buchholz-mp-cut1", "buchholz-mp", "emmsb", "mpvgp"}));
  EXPECT_EQ(DefaultTiebreakers("keizer"), (V{"games-played", "direct-encounter", "wins"}));
  EXPECT_EQ(DefaultTiebreakers("roundrobin"), (V{"sonneborn-berger", "direct-encounter", "wins", "koya"}));
  // An unknown name and an empty one both get the fallback list instead of an error.
  EXPECT_EQ(DefaultTiebreakers("swiss"), (V{"direct-encounter", "wins"}));
  EXPECT_EQ(DefaultTiebreakers(""), (V{"direct-encounter", "wins"}));
}

TEST(ModelTournamentState, ActivityFollowsJoinAndWithdrawal) {
  TournamentState s;
  // The third player keeps the defaults, joined round 0 and no withdrawal, and so takes part
  // throughout.
  s.Players.resize(3);
  s.Players[0].ID = "1";
  s.Players[0].JoinedRound = 3;
  s.Players[1].ID = "2";
  s.Players[1].WithdrawnAfterRound = 4;
  s.Players[2].ID = "3";
  EXPECT_FALSE(s.IsActiveInRound("1", 2));
  EXPECT_TRUE(s.IsActiveInRound("1", 3));
  EXPECT_TRUE(s.IsActiveInRound("2", 4));
  EXPECT_FALSE(s.IsActiveInRound("2", 5));
  EXPECT_TRUE(s.IsActiveInRound("1", 0));  // round 0: only the withdrawal matters
  EXPECT_FALSE(s.IsActiveInRound("2", 0));
  EXPECT_FALSE(s.IsActiveInRound("9", 1));
  s.CurrentRound = 5;
  // In round 5 player 1 has joined (round 3) and player 2 has left (after round 4).
  EXPECT_EQ(s.ActivePlayerIDs(), (std::vector<std::string>{"1", "3"}));
}

TEST(ModelPairingError, Messages) {
  PairingError incomplete(PairingIncomplete, {"7", "12"});
  incomplete.System = "dutch";
  // Text order puts "12" before "7".
  EXPECT_EQ(incomplete.Message(), "dutch: pairing is incomplete: missing 12, 7");
  EXPECT_EQ(incomplete.Missing, (std::vector<std::string>{"7", "12"}));  // the list keeps its order
  PairingError invalid(PairingInvalidInput, {}, std::make_shared<Error>("player 5 appears more than once"));
  EXPECT_EQ(invalid.Message(), "invalid pairing input: player 5 appears more than once");
  EXPECT_EQ(invalid.Unwrap()->Message(), "player 5 appears more than once");
  // The enum has a fixed underlying type, so casting 7 is well defined and reaches the text for
  // unknown kinds.
  EXPECT_EQ(PairingError(PairingErrorKind(7)).Message(), "unknown pairing error");
  PairingError plain(PairingImpossible);
  plain.System = "lim";
  EXPECT_EQ(plain.Message(), "lim: no pairing satisfies the absolute criteria");
}

TEST(ModelPairingError, FoundThroughWrappedErrors) {
  PairingError inner(PairingNoPABCandidate);
  // The outer error is a plain Error that carries the inner one, so the typed search has to look
  // past the outermost object to find the kind.
  Error outer("context: " + inner.Message(), inner);
  const auto* found = As<PairingError>(outer);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Kind, PairingNoPABCandidate);
  EXPECT_STREQ(outer.what(), "context: no player is eligible for the pairing-allocated bye");
}

TEST(ModelByeType, Names) {
  EXPECT_EQ(String(ByePAB), "PAB");
  EXPECT_EQ(String(ByeClubCommitment), "ClubCommitment");
  EXPECT_EQ(String(ByeFullPoint), "FullPoint");
  EXPECT_EQ(String(ByeType(9)), "Unknown");
}

TEST(ModelGameResult, ForfeitKinds) {
  EXPECT_TRUE(IsForfeit("1-0f"));
  EXPECT_TRUE(IsForfeit("0-0f"));
  EXPECT_FALSE(IsForfeit("1-0"));
  EXPECT_TRUE(IsDoubleForfeit("0-0f"));
  EXPECT_FALSE(IsDoubleForfeit("0-1f"));
}

TEST(ModelOptions, GettersAcceptOnlyTheirKinds) {
  // One entry per case: a whole double reads as an integer while 3.5 does not, an integer reads as
  // a double, and the text "true" is not taken for a bool.
  OptionMap m = {{"i", 3.0}, {"f", 3.5}, {"n", 2}, {"b", "true"}, {"t", true}, {"s", "x"}};
  EXPECT_EQ(GetInt(m, "i"), 3);
  EXPECT_EQ(GetInt(m, "f"), std::nullopt);
  EXPECT_EQ(GetFloat64(m, "n"), 2.0);
  EXPECT_EQ(GetBool(m, "b"), std::nullopt);
  EXPECT_EQ(GetBool(m, "t"), true);
  EXPECT_EQ(GetString(m, "s"), "x");
  EXPECT_EQ(GetString(m, "missing"), std::nullopt);
  // Default-constructed options behave like a missing key.
  EXPECT_EQ(GetInt(Options{}, "i"), std::nullopt);
}

TEST(ModelQuote, EscapesLikeTheMessagesShowThem) {
  // A valid multi-byte character stays as it is, the tab gets its short escape, and the control
  // byte and the invalid byte become hexadecimal escapes.
  EXPECT_EQ(Quote("é\t\x01\xff"), "\"é\\t\\x01\\xff\"");
  EXPECT_EQ(QuoteChar('?'), "'?'");
  EXPECT_EQ(QuoteChar('\''), "'\\''");
  EXPECT_EQ(QuoteChar(0), "'\\x00'");
}

TEST(ModelText, CutAtCharBoundaryNeverSplitsACharacter) {
  // The last letter takes two bytes in UTF-8, so the text is four bytes long: a cut at 3 would
  // fall inside it and moves back to 2, while 4 is already a boundary.
  EXPECT_EQ(CutAtCharBoundary("abé", 3), 2u);
  EXPECT_EQ(CutAtCharBoundary("abé", 4), 4u);
  // The no-break space is trimmed along with the ordinary blanks.
  EXPECT_EQ(TrimSpace("\u00a0 x \t"), "x");
  EXPECT_EQ(Fields(" a  b\tc "), (std::vector<std::string_view>{"a", "b", "c"}));
}

// Flattens each bye to text such as "3:Half", so that lists can be compared with == and a failure
// prints readable values.
std::vector<std::string> byesOf(const std::vector<ByeEntry>& byes) {
  std::vector<std::string> out;
  for (const auto& b : byes) out.push_back(b.PlayerID + ":" + std::string(String(b.Type)));
  return out;
}

// A last round of declared absences is the round to pair; anything else leaves the state as it is.
TEST(ModelStageUnpairedRound, OnlyARoundOfDeclaredAbsences) {
  // Builds a fresh state for each case: round 1 played, round 2 with a half and a zero bye, and
  // CurrentRound 3, one past the two stored rounds, so it qualifies unchanged.
  auto base = [] {
    TournamentState s;
    RoundData played, absences;
    played.Number = 1;
    played.Games = {{"1", "2", "1-0", false}};
    absences.Number = 2;
    absences.Byes = {{"3", ByeHalf}, {"4", ByeZero}};
    s.Rounds = {played, absences};
    s.CurrentRound = 3;
    return s;
  };
  auto staged = base();
  // Given for round 3, the round after the one now paired.
  staged.PreAssignedByes = {{"7", ByeHalf}};
  EXPECT_TRUE(StageUnpairedRound(staged));
  EXPECT_EQ(staged.CurrentRound, 2);
  EXPECT_EQ(staged.Rounds.size(), 1u);
  // The old entry for player 7 is gone: staging replaces the pre-assigned byes, it does not add to
  // them.
  EXPECT_EQ(byesOf(staged.PreAssignedByes), byesOf({{"3", ByeHalf}, {"4", ByeZero}}));

  auto empty = base();
  empty.Rounds[1].Byes.clear();
  // The result is not looked at; the drop to one stored round shows that staging took place.
  StageUnpairedRound(empty);
  EXPECT_EQ(empty.Rounds.size(), 1u) << "a last round without byes qualifies too";

  // Each change spoils one condition of the qualifying state, so a failure names the check that
  // let it through.
  const std::vector<std::pair<std::string, std::function<void(TournamentState&)>>> unchanged = {
      {"a PAB",
       [](TournamentState& s) {
         // One pairing-allocated bye among declared absences is enough to refuse the round.
         s.Rounds[1].Byes.push_back({"5", ByePAB});
       }},
      {"a game",
       [](TournamentState& s) {
         // The game has an empty result, yet its presence alone marks the round as paired.
         s.Rounds[1].Games = {{"5", "6", "", false}};
       }},
      {"a team match without games",
       [](TournamentState& s) {
         // Games stays empty here, so this case rests on the separate check of Matches.
         s.Rounds[1].Matches = {{"1", "2", {}, TeamMatchResult{2, 0}, "+-"}};
       }},
      {"a team PAB",
       [](TournamentState& s) {
         s.Rounds[1].TeamByes.push_back({"3", ByePAB});
       }},
      {"another current round", [](TournamentState& s) { s.CurrentRound = 2; }},
      {"no round",
       [](TournamentState& s) {
         s.Rounds.clear();
         // Matches zero stored rounds plus one, so the refusal must come from the empty list and
         // not from the round number.
         s.CurrentRound = 1;
       }},
  };
  for (const auto& [why, change] : unchanged) {
    auto s = base();
    change(s);
    // Copied after the change and before the call, so the comparison sees what staging itself
    // altered.
    const auto before = s;
    EXPECT_FALSE(StageUnpairedRound(s)) << why;
    EXPECT_EQ(s.Rounds.size(), before.Rounds.size()) << why;
    EXPECT_EQ(s.CurrentRound, before.CurrentRound) << why;
    EXPECT_EQ(byesOf(s.PreAssignedByes), byesOf(before.PreAssignedByes)) << why;
  }
}

}  // namespace
}  // namespace matchloom
