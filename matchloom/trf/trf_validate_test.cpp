/*
 * Checks the issues Document::Validate reports under its three profiles, and the smaller set
 * PairingErrors returns. Most tests start from ready(), which satisfies the document-level checks
 * of the standard profile, add players and compare the full list of messages. The lists are
 * compared in order, so a change in the order of the checks breaks these tests too.
 */
#include <gtest/gtest.h>

#include "trf/document.h"

namespace matchloom::trf {
namespace {

// Name and federation are filled so that the strict profile has nothing to say about them; the
// points stay unset, which keeps the points check out of the way.
PlayerLine checkedPlayer(std::int64_t number, std::vector<RoundResult> rounds = {}) {
  PlayerLine p;
  p.StartNumber = number;
  p.Name.assign(1, 'P');
  p.Federation = "FRA";
  p.Rounds = std::move(rounds);
  return p;
}

// Sets just what the standard profile asks of the document itself: total rounds, initial colour
// and type. The strict profile still misses the name, dates and time control.
Document ready() {
  Document d;
  d.TotalRounds = 5;
  d.InitialColor = "white1";
  d.TournamentType = "Swiss Dutch";
  return d;
}

// Flattens each issue to "E field: message" or "W field: message", keeping the order in which the
// checks ran.
std::vector<std::string> messages(const Document& d, ValidationProfile profile) {
  std::vector<std::string> out;
  for (const auto& i : d.Validate(profile)) {
    out.push_back((i.Severity == SeverityError ? "E " : "W ") + i.Field + ": " + i.Message);
  }
  return out;
}

using M = std::vector<std::string>;

TEST(TrfValidate, EmptyDocumentByProfile) {
  EXPECT_EQ(messages(Document{}, ProfileMinimal), (M{"E 001: no player lines"}));
  EXPECT_EQ(messages(Document{}, ProfileStandard),
            (M{"E 001: no player lines", "E XXR/142: total rounds not set (need XXR or 142)",
               "W XXC/152: initial color not set (need XXC or 152): the top seed takes White",
               "E 092: tournament type not set"}));
  // Only the tail is compared: the strict checks run last, after the issues of the standard
  // profile already listed above.
  auto strict = messages(Document{}, ProfileStrict);
  EXPECT_EQ(M(strict.end() - 4, strict.end()),
            (M{"E 012: tournament name not set", "E 042: start date not set", "E 052: end date not set",
               "E 122: time control not set"}));
}

TEST(TrfValidate, StructureChecks) {
  Document d = ready();
  // The first 4 is accepted and each later one is reported, hence two errors for three lines. The
  // count of 30 against 3 lines is only a warning.
  d.Players = {checkedPlayer(4), checkedPlayer(4), checkedPlayer(4)};
  d.NumPlayers = 30;
  EXPECT_EQ(messages(d, ProfileMinimal),
            (M{"E 001.startNumber: duplicate start number 4", "E 001.startNumber: duplicate start number 4",
               "W 062: NumPlayers=30 but 3 player lines"}));
}

// A line the reader does not know is named (a player line under a mistyped code leaves the player out);
// a start number of 0 or below is nobody's.
TEST(TrfValidate, UnknownLinesAndStartNumbers) {
  Document d = ready();
  d.Players = {checkedPlayer(1), checkedPlayer(0), checkedPlayer(-2)};
  // The record with a blank code gives no warning; the other two are named by their code, even the
  // lower-case one.
  d.Other = {{"101", "   7      Test0007 Player0007"}, {"   ", ""}, {"xxr", "5"}};
  EXPECT_EQ(messages(d, ProfileMinimal), (M{"E 001.startNumber: start number 0 is not positive",
                                            "E 001.startNumber: start number -2 is not positive",
                                            "W 101: unknown record code \"101\": the line is ignored",
                                            "W xxr: unknown record code \"xxr\": the line is ignored"}));
}

// What pair and check refuse: the errors of the standard profile but the type and the initial colour,
// and no warning.
TEST(TrfValidate, PairingErrors) {
  Document d;
  // The wrong player count and the unknown record below would each give a warning, as does the
  // missing initial colour, and none of them may appear in the result. The missing type is not
  // checked at all here.
  d.NumPlayers = 9;
  d.Other = {{"101", ""}};
  d.Players = {checkedPlayer(1, {{2, ColorBlack, Win}}), checkedPlayer(2, {{1, ColorBlack, Loss}})};
  auto texts = [](const std::vector<ValidationIssue>& issues) {
    M out;
    for (const auto& i : issues) out.push_back(i.Field + ": " + i.Message);
    return out;
  };
  EXPECT_EQ(texts(d.PairingErrors()),
            (M{"XXR/142: total rounds not set (need XXR or 142)",
               "player.1.round.1: color conflict: players 1 and 2 both have color Black"}));
  // Setting the rounds and giving player 2 the other colour removes both errors, though the causes
  // of the warnings are still there.
  d.TotalRounds = 5;
  d.Players[1].Rounds[0].Color = ColorWhite;
  EXPECT_EQ(texts(d.PairingErrors()), M{});
}

// Conflicts of colour or result between two lines that name each other are reported once, from the
// lower start number. A missing, cut or mismatched opponent is reported from the line that names
// him. Two forfeit losses or two played losses agree with each other; two forfeit wins do not.
TEST(TrfValidate, PairingConsistency) {
  struct Case {
    std::vector<PlayerLine> players;
    M want;
  };
  std::vector<Case> cases = {
      {{checkedPlayer(1, {{2, ColorWhite, Win}}), checkedPlayer(2, {{1, ColorWhite, Loss}})},
       {"E player.1.round.1: color conflict: players 1 and 2 both have color White"}},
      {{checkedPlayer(1, {{2, ColorWhite, Draw}}), checkedPlayer(2, {{1, ColorBlack, Win}})},
       {"E player.1.round.1: result conflict: player 1 has Draw, player 2 has Win"}},
      {{checkedPlayer(1, {{2, ColorWhite, ForfeitLoss}}), checkedPlayer(2, {{1, ColorBlack, ForfeitLoss}})},
       {}},
      {{checkedPlayer(1, {{2, ColorWhite, Loss}}), checkedPlayer(2, {{1, ColorBlack, Loss}})},
       {}},  // played 0-0
      {{checkedPlayer(1, {{2, ColorWhite, ForfeitWin}}), checkedPlayer(2, {{1, ColorBlack, ForfeitWin}})},
       {"E player.1.round.1: result conflict: player 1 has ForfeitWin, player 2 has ForfeitWin"}},
      // A line that ends before a game its opponent names was cut in its round blocks.
      {{checkedPlayer(5, {{}, {}, {9, ColorWhite, Win}}), checkedPlayer(9, {{}, {}})},
       {"E player.5.round.3: player 5 played 9 in round 3, but the line of player 9 is cut before that "
        "round"}},
      {{checkedPlayer(5, {{}, {}, {9, ColorWhite, Win}}), checkedPlayer(9, {{}, {}, {7, ColorBlack, Loss}}),
        checkedPlayer(7, {{}, {}, {9, ColorWhite, Win}})},
       {"E player.5.round.3: opponent mismatch: player 5 played 9, but player 9 played 7"}},
      {{checkedPlayer(1, {{3, ColorWhite, Win}})}, {"E player.1.round.1: opponent 3 does not exist"}},
      {{checkedPlayer(1, {{1, ColorWhite, Draw}})},
       {"E player.1.round.1: player 1 is listed as his own opponent"}},
      {{checkedPlayer(1, {{1, ColorNone, ForfeitLoss}})},
       {"E player.1.round.1: player 1 is listed as his own opponent"}},
  };
  // No case goes past round 3, below the 5 rounds of ready(), and the points are all 0, so only
  // the pairing checks can add messages.
  for (const auto& c : cases) {
    Document d = ready();
    d.Players = c.players;
    EXPECT_EQ(messages(d, ProfileStandard), c.want);
  }
}

TEST(TrfValidate, StrictPlayerWarnings) {
  Document d = ready();
  // With name, dates and time control set, only the warnings about the player remain.
  d.Name = "T";
  d.StartDate = d.EndDate = "2026/01/01";
  d.TimeControl = "90";
  PlayerLine p = checkedPlayer(7);
  // A rating above 0 is what makes the empty FIDE ID worth a warning; an unrated player without
  // one gets none.
  p.Rating = 2100;
  p.Name.clear();
  p.Federation.clear();
  d.Players = {p};
  EXPECT_EQ(messages(d, ProfileStrict),
            (M{"W player.7.name: player 7 has no name", "W player.7.federation: player 7 has no federation",
               "W player.7.fideID: player 7 is rated (2100) but has no FIDE ID"}));
}

}  // namespace
}  // namespace matchloom::trf
