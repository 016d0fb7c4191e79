/*
 * Fixes the exact text of the five formats, then checks how a generated round is compared with a
 * stored one. The PairOutput tests share a fixture with two games and one bye, and change it
 * freely, since GoogleTest builds a new one for each test. Most compare the whole output, so
 * spacing and trailing blanks count as part of the format. The PairCheck tests build their own
 * rounds and expect firstPairingDifference and pairingsMatch to agree.
 */
#include "pair_output.h"

#include <sstream>

#include <gtest/gtest.h>

#include "pairing.h"

namespace matchloom::cmd {
namespace {

PlayerEntry entry(std::string id, std::string name, std::int64_t rating, std::string title = "") {
  PlayerEntry p;
  p.ID = std::move(id);
  p.DisplayName = std::move(name);
  p.Rating = rating;
  p.Title = std::move(title);
  return p;
}

class PairOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    // The entries cover the optional parts: title and rating, rating without title, and player 4
    // with neither. That player also has the bye, so the bye lines are tested with an empty
    // rating.
    state.Players = {entry("1", "Alpha, Anna", 2630, "GM"), entry("2", "Charlie, Carl", 2105),
                     entry("3", "Bravo, Bea", 2250, "WFM"), entry("4", "Echo, Eve", 0),
                     entry("5", "Delta, Dan", 1890)};
    state.CurrentRound = 4;
    for (int i = 1; i <= 5; ++i) ids[std::to_string(i)] = i;
    // Each game is board, White, Black.
    result.Pairings = {{1, "1", "3"}, {2, "2", "5"}};
    result.Byes = {{"4", ByePAB}};
  }
  TournamentState state;
  StartNumbers ids;
  PairingResult result;
};

// Two games and two byes still give a first line of 2. In the closing "0 0", the first 0 is the
// unknown ID and the second marks the bye.
TEST_F(PairOutput, ListCountsGamesOnly) {
  std::ostringstream out;
  result.Byes.push_back({"9", ByeHalf});  // an ID that is no start number shows as 0
  formatPairList(out, result, ids);
  EXPECT_EQ(out.str(), "2\n1 3\n2 5\n4 0\n0 0\n");
}

TEST_F(PairOutput, WideTableAlignsByCharacters) {
  std::ostringstream out;
  formatPairWide(out, result, ids, state);
  // Columns are padded to their widest cell plus two spaces, and the last one is not padded. The
  // bye row thus ends in nine blanks: "Bye (PAB)" is 9 characters in a column of 16, then the gap
  // of two.
  EXPECT_EQ(out.str(),
            "Board  White             Rtg      Black             Rtg\n"
            "-----  -----             ---      -----             ---\n"
            "1      1 GM Alpha, Anna  2630  -  3 WFM Bravo, Bea  2250\n"
            "2      2 Charlie, Carl   2105  -  5 Delta, Dan      1890\n"
            "       4 Echo, Eve                Bye (PAB)         \n");
  state.Players[1].DisplayName = "Charlié, Carl";  // two bytes, one column
  std::ostringstream accented;
  formatPairWide(accented, result, ids, state);
  // The name cell is 15 characters in a column of 16, so three spaces follow. Counting bytes would
  // make it 16 and leave only two.
  EXPECT_NE(accented.str().find("2 Charlié, Carl   2105"), std::string::npos);
}

TEST_F(PairOutput, BoardWidths) {
  std::ostringstream out;
  formatPairBoard(out, result, ids);
  EXPECT_EQ(out.str(), "Board 1: 1 - 3\nBoard 2: 2 - 5\nBye: 4\n");
  PairingResult many;
  // Twelve boards call for two digits, and the bye of 120 for three, though no game has a number
  // above 5. The first line is then exactly 20 characters with its line feed.
  for (int b = 1; b <= 12; ++b) many.Pairings.push_back({b, "5", "1"});
  ids["120"] = 120;
  many.Byes = {{"120", ByePAB}};
  std::ostringstream wide;
  formatPairBoard(wide, many, ids);
  EXPECT_EQ(wide.str().substr(0, 20), "Board  1:   5 -   1\n");
  std::ostringstream none;
  formatPairBoard(none, PairingResult{}, ids);
  // No games and no byes give no output at all, as this format has no heading.
  EXPECT_EQ(none.str(), "");
}

TEST_F(PairOutput, XmlEscapesAttributes) {
  // Holds the five markup characters and a tab, each of which must come out as a reference. The
  // expected text also shows that player 2, who has no title, gets no title attribute.
  state.Players[0].DisplayName = "A&B <\"x'\t>";
  std::ostringstream out;
  formatPairXML(out, result, ids, state);
  EXPECT_EQ(out.str(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<pairings round=\"4\" boards=\"2\" byes=\"1\">\n"
            "  <board number=\"1\">\n"
            "    <white number=\"1\" name=\"A&amp;B &lt;&#34;x&#39;&#x9;&gt;\" rating=\"2630\" "
            "title=\"GM\"></white>\n"
            "    <black number=\"3\" name=\"Bravo, Bea\" rating=\"2250\" title=\"WFM\"></black>\n"
            "  </board>\n"
            "  <board number=\"2\">\n"
            "    <white number=\"2\" name=\"Charlie, Carl\" rating=\"2105\"></white>\n"
            "    <black number=\"5\" name=\"Delta, Dan\" rating=\"1890\"></black>\n"
            "  </board>\n"
            "  <bye number=\"4\" name=\"Echo, Eve\" type=\"PAB\"></bye>\n"
            "</pairings>\n");
}

// Names are TRF bytes: what XML 1.0 cannot hold becomes U+FFFD, valid text stays as it is.
TEST_F(PairOutput, XmlReplacesWhatXmlCannotHold) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    std::string name, want;
  };
  // The length 4 is needed in the first case, as a string built from the bare literal would stop
  // at the NUL. Bytes that do not decode are replaced one by one, so the surrogate gives three
  // marks, while U+FFFE is one decoded character and gives one: four in all.
  const std::vector<Case> cases = {
      {std::string("D\0ux", 4), "D" + fffd + "ux"},
      {"Cr\xE9pin", "Cr" + fffd + "pin"},                       // Latin-1, not UTF-8
      {"Cr\xC3\xA9pin", "Cr\xC3\xA9pin"},                       // é
      {"a\x01\x1F\x7F", "a" + fffd + fffd + "\x7F"},            // C0 controls; DEL is allowed
      {"\xEF\xBF\xBE\xED\xA0\x80", fffd + fffd + fffd + fffd},  // U+FFFE, then a surrogate's 3 bytes
      {"\xF0\x9F\x98\x80\xC3", "\xF0\x9F\x98\x80" + fffd},      // a 4-byte character, then a cut one
  };
  for (const auto& c : cases) {
    // This is the entry with ID "4", which has the bye, so the name comes out on the bye line
    // searched for below. The search takes in both quotes, so extra characters at either end would
    // fail it.
    state.Players[3].DisplayName = c.name;
    std::ostringstream out;
    formatPairXML(out, result, ids, state);
    EXPECT_NE(out.str().find("<bye number=\"4\" name=\"" + c.want + "\" type=\"PAB\"></bye>"),
              std::string::npos)
        << out.str();
  }
}

TEST_F(PairOutput, Json) {
  std::ostringstream out;
  PairingResult one;
  one.Pairings = {{1, "5", "1"}};
  formatPairJSON(out, one, ids);
  // Keys are expected in the order they were set: board, white, black. Sorted keys would put black
  // first. There is no "byes" key, as this result has none.
  EXPECT_EQ(out.str(),
            "{\n  \"pairings\": [\n    {\n      \"board\": 1,\n      \"white\": 5,\n      \"black\": 1\n    "
            "}\n  ]\n}\n");
  std::ostringstream byeOnly;
  PairingResult bye;
  bye.Byes = {{"4", ByeHalf}};
  formatPairJSON(byeOnly, bye, ids);
  // With a bye alone, "pairings" must still be there as an empty array.
  EXPECT_EQ(byeOnly.str(),
            "{\n  \"pairings\": [],\n  \"byes\": [\n    {\n      \"player\": 4,\n      \"type\": \"Half\"\n  "
            "  }\n  ]\n}\n");
}

// The first difference is told in the stored round's order, games before byes, with what the generator
// did with the players concerned.
TEST(PairCheck, FirstDifferenceNamesTheGameOrBye) {
  RoundData stored;
  stored.Games = {{"1", "2", "1-0", false}, {"3", "4", "0-1", false}};
  stored.Byes = {{"5", ByeHalf}};
  struct Case {
    const char* what;
    std::vector<GamePairing> pairings;
    std::vector<ByeEntry> byes;
    // Empty when the two rounds are held to be the same.
    std::optional<std::string> difference;
  };
  // The first case also lists the games in another board order, which must not count. In "player
  // left out" both game 3-4 and the bye of 5 have changed, but only the game is expected, since
  // games are told before byes. Its text names what became of both players: 3 now meets 5, and 4
  // has a bye.
  const Case cases[] = {
      {"same round, bye of another kind", {{1, "3", "4"}, {2, "1", "2"}}, {{"5", ByePAB}}, std::nullopt},
      {"colours swapped",
       {{1, "2", "1"}, {2, "3", "4"}},
       {{"5", ByeHalf}},
       "existing game 1-2, generated game 2-1"},
      {"partners exchanged",
       {{1, "1", "4"}, {2, "3", "2"}},
       {{"5", ByeHalf}},
       "existing game 1-2, generated game 1-4 and game 3-2"},
      {"player left out",
       {{1, "1", "2"}, {2, "3", "5"}},
       {{"4", ByePAB}},
       "existing game 3-4, generated game 3-5 and bye of 4 (PAB)"},
      {"bye missing", {{1, "1", "2"}, {2, "3", "4"}}, {}, "existing bye of 5 (Half), generated 5 unpaired"},
      {"bye added",
       {{1, "1", "2"}, {2, "3", "4"}},
       {{"5", ByeHalf}, {"6", ByePAB}},
       "generated bye of 6 (PAB), not in the existing round"},
      {"game added",
       {{1, "1", "2"}, {2, "3", "4"}, {3, "6", "7"}},
       {{"5", ByeHalf}},
       "generated game 6-7, not in the existing round"},
  };
  for (const auto& c : cases) {
    PairingResult generated;
    generated.Pairings = c.pairings;
    generated.Byes = c.byes;
    EXPECT_EQ(firstPairingDifference(generated, stored), c.difference) << c.what;
    // Both functions are run on the same rounds, so a match must be reported exactly when no
    // difference is.
    EXPECT_EQ(pairingsMatch(generated, stored), !c.difference) << c.what;
  }
}

TEST(PairCheck, PairingsMatchIgnoresBoardOrderNotColours) {
  RoundData stored;
  stored.Games = {{"1", "2", "1-0", false}, {"3", "4", "0-1", false}};
  stored.Byes = {{"5", ByePAB}};
  PairingResult generated;
  generated.Pairings = {{1, "3", "4"}, {2, "1", "2"}};
  // The bye differs in kind from the stored one but goes to the same player, which is enough for a
  // match.
  generated.Byes = {{"5", ByeHalf}};
  EXPECT_TRUE(pairingsMatch(generated, stored));
  // The same two players with colours reversed no longer match.
  generated.Pairings[0] = {1, "4", "3"};
  EXPECT_FALSE(pairingsMatch(generated, stored));
  // The game is put back first, so that the missing bye is the only thing left to fail the match.
  generated.Pairings[0] = {1, "3", "4"};
  generated.Byes.clear();
  EXPECT_FALSE(pairingsMatch(generated, stored));
}

}  // namespace
}  // namespace matchloom::cmd
