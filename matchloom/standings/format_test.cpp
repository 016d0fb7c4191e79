/*
 * Checks the exact text of the formatting functions, with standings rows built by hand so that no
 * scorer has to run. Tables and one full JSON document are compared as a whole, so a changed
 * blank, key order or indentation fails; other outputs are probed by prefix or fragment. The
 * catalogue and version cases read the real registries, so adding or removing a tie-breaker or a
 * system changes what they must expect.
 */
#include "standings/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace matchloom::standings {
namespace {

// Game counts and team points keep their defaults; a test that needs them sets them on the result.
Standing standing(std::int64_t rank, std::string id, std::string name, double score,
                  std::vector<NamedValue> tbs = {}) {
  Standing s;
  s.Rank = rank;
  s.PlayerID = std::move(id);
  s.DisplayName = std::move(name);
  s.Score = score;
  s.TieBreakers = std::move(tbs);
  return s;
}

TEST(Format, ScoresAndTieBreaks) {
  struct tc {
    double v;
    const char* want;
  };
  // 2.25 and 2.75 are exact in binary, so they are true ties and go to the even digits 2 and 8.
  // 0.05 is stored slightly above its decimal value, so it is no tie and rounds up to 0.1. 1e21 is
  // integral and prints in full.
  for (const auto& c : std::vector<tc>{{3.5, "3.5"},
                                       {4.0, "4"},
                                       {2.25, "2.2"},
                                       {2.75, "2.8"},
                                       {-1, "-1"},
                                       {0, "0"},
                                       {-0.0, "0"},
                                       {-0.25, "-0.2"},
                                       {1e21, "1000000000000000000000"},
                                       {0.05, "0.1"}}) {
    EXPECT_EQ(FormatScore(c.v), c.want) << c.v;
  }
  // The two board-digit IDs keep all their decimals; the last case gives the same 2.25 to another
  // ID and gets it rounded.
  EXPECT_EQ(FormatTieBreak({"top-board-results", "", 2.25}), "2.25");
  EXPECT_EQ(FormatTieBreak({"bottom-board-elimination", "", 0.125}), "0.125");
  EXPECT_EQ(FormatTieBreak({"top-board-results", "", 3}), "3");
  EXPECT_EQ(FormatTieBreak({"top-board-results", "", 1e-7}), "0.0000001");
  EXPECT_EQ(FormatTieBreak({"top-board-results", "", 1e22}), "10000000000000000000000");
  EXPECT_EQ(FormatTieBreak({"buchholz", "", 2.25}), "2.2");
}

TEST(Format, IndividualTable) {
  const std::vector<Standing> rows = {
      standing(1, "3", "Bravo, Bea", 4.5, {{"buchholz", "Buchholz", 17.5}}),
      standing(2, "12", "Al", 4, {{"buchholz", "Buchholz", 16.25}}),
      standing(0, "7", "Zed", 0),  // left out of a round robin: no tie-break list
  };
  // The row without tie-breaks must end at its score with no padding behind it, and 16.25 is a tie
  // that goes down to 16.2.
  std::ostringstream out;
  FormatStandingsText(out, rows);
  EXPECT_EQ(out.str(),
            "Rank  ID  Name        Score  Buchholz\n"
            "----  --  ----        -----  --------\n"
            "1     3   Bravo, Bea  4.5    17.5\n"
            "2     12  Al          4      16.2\n"
            "0     7   Zed         0\n");

  std::ostringstream none;
  FormatStandingsText(none, {});
  EXPECT_EQ(none.str(), "(no standings)\n");
}

TEST(Format, TeamTable) {
  auto first = standing(1, "2", "Équipe B", 5, {{"mpvgp", "Match Points or Game Points", 10.5}});
  first.Team = TeamPoints{5, 10.5};
  // The second row has no team points although the first has, so its score 4 lands under MP with a
  // dash under GP.
  const std::vector<Standing> rows = {
      first, standing(2, "1", "Team A", 4, {{"mpvgp", "Match Points or Game Points", 9}})};
  std::ostringstream out;
  FormatStandingsText(out, rows);
  // Widths count characters, not bytes.
  EXPECT_EQ(out.str(),
            "Rank  ID  Name      MP  GP    Match Points or Game Points\n"
            "----  --  ----      --  --    --------\n"
            "1     2   Équipe B  5   10.5  10.5\n"
            "2     1   Team A    4   -     9\n");
}

TEST(Format, StandingsJSON) {
  auto row = standing(1, "3", "Bravo, Bea", 4.5, {{"buchholz", "Buchholz", 17.5}});
  row.GamesPlayed = 5;
  row.Wins = 4;
  row.Draws = 1;
  std::ostringstream out;
  FormatStandingsJSON(out, {row}, "standard", {"buchholz"});
  EXPECT_EQ(out.str(), R"({
  "scoring": "standard",
  "standings": [
    {
      "rank": 1,
      "playerId": "3",
      "displayName": "Bravo, Bea",
      "score": 4.5,
      "tieBreakers": [
        {
          "id": "buchholz",
          "name": "Buchholz",
          "value": 17.5
        }
      ],
      "gamesPlayed": 5,
      "wins": 4,
      "draws": 1,
      "losses": 0
    }
  ],
  "tiebreakers": [
    "buchholz"
  ]
}
)");

  // An empty tie-break list gives null inside the row, while the empty ID list passed alongside
  // gives []. The game points of 1e-7 check the exponent form.
  auto team = standing(0, "9", "<A&B>", 0);
  team.Team = TeamPoints{3, 1e-7};
  std::ostringstream teamOut;
  FormatStandingsJSON(teamOut, {team}, "Team", {});
  EXPECT_NE(teamOut.str().find(R"("displayName": "\u003cA\u0026B\u003e")"), std::string::npos);
  EXPECT_NE(teamOut.str().find("\"tieBreakers\": null,"), std::string::npos);
  EXPECT_NE(teamOut.str().find("\"team\": {\n        \"Match\": 3,\n        \"Game\": 1e-7\n      }"),
            std::string::npos);
  EXPECT_NE(teamOut.str().find("\"tiebreakers\": []\n}"), std::string::npos);

  // The stream must stay empty, which shows that encoding is finished before anything is written.
  std::ostringstream bad;
  try {
    FormatStandingsJSON(bad, {standing(1, "1", "", NAN)}, "standard", {});
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "json: unsupported value: NaN");
  }
  EXPECT_EQ(bad.str(), "");
}

TEST(Format, TiebreakerListingAndVersion) {
  // Both counts must agree: a tie-breaker whose lookup failed would be dropped from the listing
  // and leave fewer than 46 lines.
  EXPECT_EQ(AllTiebreakerIDs().size(), 46u);
  std::ostringstream text;
  FormatTiebreakersText(text);
  const std::string listing = text.str();
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 46);
  // The ID column is as wide as the longest ID ("avg-opponent-fore-buchholz") plus 2.
  EXPECT_EQ(listing.substr(0, listing.find('\n')), "aro" + std::string(25, ' ') + "Avg Rating of Opponents");
  // 4 letters and 24 blanks make the same 28-character column as 3 and 25 above.
  EXPECT_NE(listing.find("\nwins" + std::string(24, ' ') + "Games Won\n"), std::string::npos);

  std::ostringstream json;
  FormatTiebreakersJSON(json);
  // With start position 0, rfind can match only at the beginning, so a result of 0 means the text
  // starts with the fragment.
  EXPECT_EQ(json.str().rfind("{\n  \"tiebreakers\": [\n    {\n      \"id\": \"aro\",\n      \"name\": "
                             "\"Avg Rating of Opponents\"\n",
                             0),
            0u);

  std::ostringstream version;
  FormatVersionText(version, "0.6.0");
  EXPECT_EQ(version.str(),
            "matchloom 0.6.0\n\n"
            "Pairing systems:  dutch, burstein, dubov, lim, doubleswiss, team, keizer, roundrobin\n"
            "Scoring systems:  standard, keizer, football, team\n"
            "Tiebreakers:      46 available\n");
  std::ostringstream versionJSON;
  FormatVersionJSON(versionJSON, "0.6.0");
  EXPECT_EQ(versionJSON.str().rfind("{\n  \"pairingSystems\": [\n    \"dutch\",\n    \"burstein\",", 0), 0u);
  EXPECT_NE(versionJSON.str().find("  ],\n  \"version\": \"0.6.0\"\n}\n"), std::string::npos);
}

}  // namespace
}  // namespace matchloom::standings
