/*
 * Checks the conversion of a parsed document into a tournament state: tests fill a Document by
 * hand, call ToTournamentState and compare the resulting players, rounds, byes, options and team
 * matches. Small helpers build player lines, compare a game in one call and turn a thrown Error
 * into text that can be compared. Many tests go on changing the same Document between conversions,
 * so later expectations rest on the fields set earlier in that test. A few read files below
 * REPO_ROOT instead, to cover reader and conversion together.
 */
#include "trf/conversion/state.h"

#include <filesystem>
#include <fstream>

#include <optional>

#include <gtest/gtest.h>

#include "trf/text/reader.h"

namespace matchloom::trf {
namespace {

// The position in rounds is the round: the first entry is round 1. The defaults give a player
// without rounds and with rating 0, which the rating tests treat as having none.
PlayerLine player(std::int64_t number, std::vector<RoundResult> rounds = {}, std::int64_t rating = 0) {
  PlayerLine p;
  p.StartNumber = number;
  p.Name = "P" + std::to_string(number);
  p.Rating = rating;
  p.Rounds = std::move(rounds);
  return p;
}

// Catches Error alone, so another exception type still fails the test. The marker returned on
// success lets a test compare the outcome as one string either way.
std::string convertError(const Document& d) {
  try {
    d.ToTournamentState();
  } catch (const Error& e) {
    return e.Message();
  }
  return "<no error>";
}

// The flag is compared apart from the result text because the two vary independently: a win by
// default is "1-0" with the flag set, a forfeit win is "1-0f" with it set.
bool sameGame(const GameData& g, std::string_view w, std::string_view b, std::string_view result,
              bool forfeit) {
  return g.WhiteID == w && g.BlackID == b && g.Result == result && g.IsForfeit == forfeit;
}

TEST(TrfState, EmptyDocument) {
  auto s = Document{}.ToTournamentState();
  EXPECT_TRUE(s.Players.empty());
  // The current round is the one to be paired next, one more than the rounds on record: 0 + 1
  // here.
  EXPECT_EQ(s.CurrentRound, 1);
  EXPECT_EQ(s.PairingConfig.System, "dutch");
  // Pairing options exist even for an empty document, while scoring options stay unset until a
  // record supplies one.
  EXPECT_TRUE(s.PairingConfig.Options.has_value());
  EXPECT_FALSE(s.ScoringConfig.Options.has_value());
  EXPECT_EQ(s.ScoringConfig.System, "standard");
  EXPECT_EQ(s.ScoringConfig.Tiebreakers, DefaultTiebreakers("dutch"));
}

TEST(TrfState, PlayersAndRounds) {
  Document d;
  // Players 1 and 2 describe their game from both sides, players 2 and 3 do so in round 2, and
  // player 4 meets numbers that have no line. Only player 1 has a third entry, and it still makes
  // the state three rounds long.
  d.Players = {player(1, {{2, ColorWhite, Win}, {0, ColorNone, ZeroBye}, {3, ColorBlack, NotPlayed}}, 2000),
               player(2, {{1, ColorBlack, Loss}, {3, ColorWhite, ForfeitWin}}),
               player(3, {{0, ColorNone, HalfBye}, {2, ColorBlack, ForfeitLoss}}),
               player(4, {{5, ColorBlack, Draw}, {6, ColorWhite, WinByDefault}})};
  auto s = d.ToTournamentState();
  ASSERT_EQ(s.Players.size(), 4u);
  EXPECT_EQ(s.Players[0].ID, "1");
  EXPECT_EQ(s.Players[0].PairingNumber, 1);
  EXPECT_EQ(s.Players[0].Rating, 2000);
  ASSERT_EQ(s.Rounds.size(), 3u);
  EXPECT_EQ(s.CurrentRound, 4);
  const auto& r1 = s.Rounds[0];
  ASSERT_EQ(r1.Games.size(), 2u);
  // The mirrored line of player 2 must not add a second game; with player 4's game the round
  // therefore has two, not three.
  EXPECT_TRUE(sameGame(r1.Games[0], "1", "2", "1-0", false));
  EXPECT_TRUE(
      sameGame(r1.Games[1], "5", "4", "0.5-0.5", false));  // opponent without a line: one game all the same
  ASSERT_EQ(r1.Byes.size(), 1u);
  EXPECT_EQ(r1.Byes[0].Type, ByeHalf);
  const auto& r2 = s.Rounds[1];
  ASSERT_EQ(r2.Games.size(), 2u);
  EXPECT_TRUE(sameGame(r2.Games[0], "2", "3", "1-0f", true));
  EXPECT_TRUE(sameGame(r2.Games[1], "4", "6", "1-0", true));
  EXPECT_EQ(r2.Byes[0].Type, ByeZero);
  EXPECT_TRUE(s.Rounds[2].Games.empty());  // "*" records nothing, even with an opponent
}

// The desk's export for the federation is Latin-1: its names reach the standings as the same letters.
TEST(TrfState, NamesOfALatin1FileInUTF8) {
  Document d;
  // The hex escape ends at the letter t, which is no hex digit. A letter from a to f directly
  // after it would be read as part of the escape.
  d.Name = "Open d'\xE9t\xE9";
  d.Players = {player(1), player(2)};
  d.Players[0].Name = "Petit, Chlo\xE9";
  d.Players[1].Name = "Petit, Chloé";  // a UTF-8 name stays as it is
  const auto s = d.ToTournamentState();
  EXPECT_EQ(s.Info.Name, "Open d'été");
  EXPECT_EQ(s.Players[0].DisplayName, "Petit, Chloé");
  EXPECT_EQ(s.Players[1].DisplayName, "Petit, Chloé");
}

// When both lines of a pair name each other, their results are read together; the cases below go
// through agreeing, double-loss and contradictory pairs.
TEST(TrfState, ResultCrossCheck) {
  Document d;
  // Two forfeit losses do not contradict each other: they make a double forfeit, "0-0f".
  d.Players = {player(1, {{2, ColorWhite, ForfeitLoss}}), player(2, {{1, ColorBlack, ForfeitLoss}})};
  EXPECT_TRUE(sameGame(d.ToTournamentState().Rounds[0].Games[0], "1", "2", "0-0f", true));
  d.Players = {player(1, {{2, ColorWhite, WinByDefault}}), player(2, {{1, ColorBlack, LossByDefault}})};
  EXPECT_TRUE(sameGame(d.ToTournamentState().Rounds[0].Games[0], "1", "2", "1-0", true));
  d.Players = {player(1, {{2, ColorWhite, Loss}}), player(2, {{1, ColorBlack, Loss}})};  // played 0-0
  EXPECT_TRUE(sameGame(d.ToTournamentState().Rounds[0].Games[0], "1", "2", "0-0", false));
  // Colours fit here but both claim the win, so no single result can be written and the conversion
  // throws.
  d.Players = {player(1, {{2, ColorBlack, Win}}), player(2, {{1, ColorWhite, Win}})};
  EXPECT_EQ(convertError(d), "trf: inconsistent results for players 1 and 2 in round 1");
  d.Players = {player(1, {{2, ColorWhite, Win}}), player(2, {{3, ColorWhite, Win}})};
  EXPECT_EQ(d.ToTournamentState().Rounds[0].Games.size(), 2u);  // the opponent names somebody else: no check
  // Opponent 0 with a colour and a played result is kept as a game against "0" and not turned into
  // a bye.
  d.Players = {player(1, {{0, ColorWhite, Win}})};
  EXPECT_TRUE(sameGame(d.ToTournamentState().Rounds[0].Games[0], "1", "0", "1-0", false));
}

// Both are input errors that standings would otherwise show as results.
TEST(TrfState, RefusesSelfPairingAndDuplicateStartNumbers) {
  struct Case {
    std::vector<PlayerLine> players;
    std::string error;
  };
  // The self-pairing is caught by White, by Black and with no colour, for played, forfeited and
  // default results, and the message counts rounds from 1. The last row has no rounds at all, so
  // the duplicate number is found from the player lines alone.
  const std::vector<Case> cases = {
      {{player(1, {{1, ColorWhite, Draw}})}, "trf: player 1 is listed as his own opponent in round 1"},
      {{player(1, {{2, ColorWhite, Win}}), player(2, {{1, ColorBlack, Loss}, {2, ColorNone, ForfeitLoss}})},
       "trf: player 2 is listed as his own opponent in round 2"},
      {{player(3, {{3, ColorBlack, WinByDefault}})},
       "trf: player 3 is listed as his own opponent in round 1"},
      {{player(1), player(2), player(1)}, "trf: duplicate start number 1"},
  };
  for (const auto& c : cases) {
    Document d;
    d.Players = c.players;
    EXPECT_EQ(convertError(d), c.error);
  }
  // Byes and rounds not played name no game, whatever number stands in the opponent column.
  Document byes;
  byes.Players = {player(1, {{1, ColorNone, HalfBye}, {1, ColorNone, NotPlayed}})};
  EXPECT_EQ(byes.ToTournamentState().Rounds[0].Byes.size(), 1u);
  for (auto name : {"trf-plays-himself-draw.trf", "trf-duplicate-startnumber.trf"}) {
    std::ifstream in(std::filesystem::path(REPO_ROOT) / "matchloom/testdata/hostile" / name,
                     std::ios::binary);
    // Read runs before convertError is entered, so an Error from the reader would escape it: the
    // refusal has to come from the conversion. The message itself is left open.
    EXPECT_NE(convertError(Read(in)), "<no error>") << name;
  }
}

TEST(TrfState, PairingSystemAndOptions) {
  Document d;
  d.TournamentType = "Swiss Dutch";
  // The coded type takes precedence over the plain "Swiss Dutch", and its BAKU ending sets the
  // acceleration although no acceleration record is given.
  d.CodedTournamentType = "FIDE_BURSTEIN_2025_BAKU";
  d.TotalRounds = 9;
  d.InitialColor = "WHITE1";
  auto s = d.ToTournamentState();
  EXPECT_EQ(s.PairingConfig.System, "burstein");
  EXPECT_EQ(GetString(s.PairingConfig.Options, "acceleration"), "baku");
  EXPECT_EQ(GetInt(s.PairingConfig.Options, "totalRounds"), 9);
  EXPECT_EQ(GetString(s.PairingConfig.Options, "topSeedColor"), "white");
  // When both round counts are present this one wins: 7 replaces the 9 set above.
  d.TotalRounds26 = 7;
  EXPECT_EQ(GetInt(d.ToTournamentState().PairingConfig.Options, "totalRounds"), 7);
  // This coded type yields no pairing system, so the plain type decides again and gives keizer.
  d.CodedTournamentType = "FIDE_TEAM_TEAM_ROUNDROBIN";
  d.TournamentType = "Keizer";
  EXPECT_EQ(d.ToTournamentState().PairingConfig.System, "keizer");
  d.InitialColor = "red";
  EXPECT_EQ(convertError(d), "trf: invalid initial color \"red\"");
}

// The cycles of a round robin: XXY, else a double type, else as many cycles as the rounds fill.
TEST(TrfState, RoundRobinCycles) {
  // An empty cycles value means that the option must be absent, not that it is 1.
  struct Case {
    const char* type;
    const char* coded;
    std::int64_t xxy, xxr, rounds142;
    std::optional<std::int64_t> cycles;
  };
  const Case cases[] = {
      {"Round Robin", "", 0, 5, 0, std::nullopt},              // one cycle of six players
      {"Round Robin", "", 3, 5, 0, 3},                         // XXY whatever the rounds
      {"Round Robin", "FIDE_DOUBLEROUNDROBIN", 0, 0, 0, 2},    //
      {"Round Robin", "BERGER_DOUBLEROUNDROBIN", 0, 0, 0, 2},  //
      {"Double Round Robin", "", 0, 0, 0, 2},                  //
      {"Round Robin", "", 0, 0, 10, 2},                        // 142 10: two cycles of five rounds
      {"Round Robin", "", 0, 11, 0, 3},                        // a third cycle begun
      {"Swiss Dutch", "FIDE_DOUBLEROUNDROBIN", 0, 0, 0, 2},    // the coded type decides the system
      {"Swiss Dutch", "", 0, 10, 0, std::nullopt},             // a Swiss has no cycles
  };
  for (const auto& c : cases) {
    Document d;
    d.TournamentType = c.type;
    d.CodedTournamentType = c.coded;
    d.Cycles = c.xxy;
    d.TotalRounds = c.xxr;
    d.TotalRounds26 = c.rounds142;
    // Six players need five rounds for one cycle. The rows with a round count divide by that and
    // round up: 5 gives one cycle, 10 gives two, 11 gives three.
    for (std::int64_t n = 1; n <= 6; ++n) d.Players.push_back(player(n));
    EXPECT_EQ(GetInt(d.ToTournamentState().PairingConfig.Options, "cycles"), c.cycles)
        << c.type << " " << c.coded << " " << c.xxr << " " << c.rounds142;
  }
}

// The 250 records are the fictitious points of the Swiss systems, unless XXS asks for Baku's.
TEST(TrfState, AccelerationRecords) {
  Document d;
  d.Players = {player(1), player(2)};
  // The second row has 0 for its game points and 0 for its last player, the two blanks that the
  // conversion has to fill from the neighbouring values.
  d.Accelerations26 = {{0, 1.0, 1, 2, 1, 10, ""}, {0.5, 0, 3, 3, 4, 0, ""}};
  // The options are held in a local because list and second point into them; taken from a
  // temporary state they would dangle after this statement.
  const auto options = d.ToTournamentState().PairingConfig.Options;
  const auto* list = options->at("virtualPoints").get<OptionList>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 2u);
  const auto& second = *(*list)[1].get<OptionMap>();
  EXPECT_EQ(GetFloat64(second, "points"), 0.5);  // the match points where the game points are blank
  EXPECT_EQ(GetInt(second, "firstPlayer"), 4);
  EXPECT_EQ(GetInt(second, "lastPlayer"), 4);  // a single player
  EXPECT_EQ(GetInt(second, "firstRound"), 3);
  d.Acceleration = {"baku"};
  const auto baku = d.ToTournamentState().PairingConfig.Options;
  // Naming baku drops the records completely: both sources of extra points must not act at once.
  EXPECT_EQ(baku->count("virtualPoints"), 0u);
  EXPECT_EQ(GetString(baku, "acceleration"), "baku");
}

TEST(TrfState, ForbiddenPairsForTheNextRound) {
  Document d;
  // Two rounds on record make round 3 the next one, the first round of the range 3 to 5 below.
  d.Players = {player(1, {{0, ColorNone, HalfBye}, {0, ColorNone, HalfBye}}), player(2), player(3)};
  d.ForbiddenPairs = {{1, 2}};
  // A group of three players is spread into its pairs 1-2, 1-3 and 2-3. With the unlimited pair
  // before them that makes four; the repeated 1-2 is not merged.
  d.ForbiddenPairs26 = {{3, 5, {1, 2, 3}, ""}};
  auto options = d.ToTournamentState().PairingConfig.Options;
  const auto* pairs = options->at("forbiddenPairs").get<OptionList>();
  ASSERT_NE(pairs, nullptr);
  EXPECT_EQ(pairs->size(), 4u);
  EXPECT_EQ((*pairs)[3], OptionValue(OptionList{"2", "3"}));
  // Five rounds on record make round 6 the next one, outside 3 to 5, so just the pair without a
  // range remains.
  d.Players[0].Rounds.resize(5);
  EXPECT_EQ(d.ToTournamentState().PairingConfig.Options->at("forbiddenPairs").get<OptionList>()->size(), 1u);
}

TEST(TrfState, ScoringConfig) {
  Document d;
  d.ScoringSystem.emplace().W = 3.0;
  // A value set here leads to no option, which the size of 1 below confirms.
  d.ScoringSystem->X = 9.0;
  d.TieBreakDef = "BH/C1,DE";
  auto s = d.ToTournamentState();
  EXPECT_EQ(s.ScoringConfig.Tiebreakers, (std::vector<std::string>{"buchholz-cut1", "direct-encounter"}));
  EXPECT_EQ(GetFloat64(s.ScoringConfig.Options, "pointWin"), 3.0);
  EXPECT_EQ(s.ScoringConfig.Options->size(), 1u);
  EXPECT_TRUE(s.Info.ScoringRecord);
  // Nothing in this document makes it a team tournament, so the code is refused.
  d.TieBreakDef = "SSSC";
  EXPECT_EQ(convertError(d), "trf: tie-break code SSSC is defined for team tournaments only");

  Document a;
  a.AbnormalAssignments = {{"W", 3.0, 0, 0, {}, "W 3.0"}};
  EXPECT_EQ(GetFloat64(a.ToTournamentState().ScoringConfig.Options, "pointMatchWin"), 3.0);
  // The same value now comes from two records, 2.0 here and 3.0 above. The conversion throws
  // instead of choosing one of them.
  a.TeamScoringPoints = TeamScoringPoints{2.0, std::nullopt, std::nullopt, ""};
  EXPECT_EQ(convertError(a), "trf: 299 W conflicts with 362");
}

TEST(TrfState, PreAssignedByesAndWithdrawals) {
  Document d;
  // One round has been played, so byes are wanted for round 2, and entries for other rounds are
  // left aside.
  d.Players = {player(1, {{2, ColorWhite, Win}}), player(2, {{1, ColorBlack, Loss}}), player(3), player(4)};
  // The F puts player 3 first in the list; the H for round 5 is not due yet and adds nothing.
  d.Absences = {{"F", 2, {3}}, {"H", 5, {4}}};
  // Directives are applied after the absences. Player 4 is appended as excused, and the later
  // entry for player 3 changes the type in place from full point to half, leaving two byes. The
  // unknown player 99 raises no error because round 3 is not the next round.
  d.MatchloomDirectives = {{"bye", {{"round", "2"}, {"player", "4"}, {"type", "Excused"}}},
                           {"bye", {{"round", "3"}, {"player", "99"}, {"type", "half"}}},
                           {"bye", {{"round", "2"}, {"player", "3"}, {"type", "half"}}},
                           {"withdrawn", {{"player", "2"}, {"after-round", "1"}}}};
  auto s = d.ToTournamentState();
  ASSERT_EQ(s.PreAssignedByes.size(), 2u);
  EXPECT_EQ(s.PreAssignedByes[0].PlayerID, "3");
  EXPECT_EQ(s.PreAssignedByes[0].Type, ByeHalf);  // first position, last type
  EXPECT_EQ(s.PreAssignedByes[1].Type, ByeExcused);
  EXPECT_EQ(s.Players[1].WithdrawnAfterRound, 1);
  // A 240 "F" is the full-point bye its letter says, as the cell "0000 - F" is.
  Document full = d;
  full.MatchloomDirectives.clear();
  const auto announced = full.ToTournamentState().PreAssignedByes;
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0].Type, ByeFullPoint);

  // Works on a copy of d with both lists replaced, so the players and the next round stay the same
  // and each call tests just the records it passes.
  auto failing = [&](std::vector<Directive> directives, std::vector<AbsenceRecord> absences = {}) {
    Document e = d;
    e.MatchloomDirectives = std::move(directives);
    e.Absences = std::move(absences);
    return convertError(e);
  };
  // The same unknown player as above, but now for the round to be paired, which makes it an error.
  EXPECT_EQ(failing({{"bye", {{"round", "2"}, {"player", "99"}, {"type", "half"}}}}),
            "trf: matchloom:bye directive references unknown player \"99\" for round 2");
  EXPECT_EQ(failing({}, {{"Z", 2, {12}}}),
            "trf: Section 240 record references unknown player \"12\" for round 2");
  EXPECT_EQ(failing({{"withdrawn", {{"player", "2"}, {"after-round", "0"}}}}),
            "trf: matchloom:withdrawn directive for player \"2\" has non-positive after-round 0");
  EXPECT_EQ(failing({{"withdrawn", {{"player", "2"}, {"after-round", "x"}}}}),
            "trf: matchloom:withdrawn directive for player \"2\" has invalid after-round \"x\"");
  // There is no after-round in this directive, yet the message is about the player.
  EXPECT_EQ(failing({{"withdrawn", {{"player", "7"}}}}),
            "trf: matchloom:withdrawn directive references unknown player \"7\"");
}

TEST(TrfState, StartingRankMethod) {
  Document d;
  // Player 1 has both ratings, 2000 on his line and 2100 in the national record; player 2 has just
  // the national 1500, player 3 just his own 1800.
  d.Players = {player(1, {}, 2000), player(2, {}, 0), player(3, {}, 1800)};
  // The second federation is in small letters on purpose: player 2 gets his 1500 below only if
  // case is ignored.
  d.NRSRecords = {{"FRA", 1, "", "", 2100, "", "", "", ""}, {"fra", 2, "", "", 1500, "", "", "", ""}};
  // Sets the method on the shared document and returns the ratings in player order.
  auto ratings = [&](std::string method) {
    d.StartingRankMethod = method;
    std::vector<std::int64_t> out;
    for (const auto& p : d.ToTournamentState().Players) out.push_back(p.Rating);
    return out;
  };
  using R = std::vector<std::int64_t>;
  // NRO uses the national rating alone, so player 3 drops to 0. The next four methods fall back on
  // the one rating a player has, which gives players 2 and 3 the same numbers each time; player 1
  // shows which of the two was preferred.
  EXPECT_EQ(ratings("FRA NRO"), (R{2100, 1500, 0}));
  EXPECT_EQ(ratings("FRA HBFN"), (R{2100, 1500, 1800}));
  EXPECT_EQ(ratings("FRA LBFN"), (R{2000, 1500, 1800}));
  EXPECT_EQ(ratings("FRA FIDON"), (R{2000, 1500, 1800}));
  EXPECT_EQ(ratings("FRA NIDOF"), (R{2100, 1500, 1800}));
  // A federation with no method after it leaves the ratings of the player lines as they are,
  // including the 0.
  EXPECT_EQ(ratings("FRA"), (R{2000, 0, 1800}));
  d.StartingRankMethod = "GER NRO";
  EXPECT_EQ(convertError(d), "trf: 172 federation \"GER\" has no matching NRS records");
}

TEST(TrfState, HelperTables) {
  EXPECT_EQ(normalizeInitialColor("B"), "black");
  EXPECT_EQ(normalizeInitialColor("White1"), "white");
  // Blanks around the coded type are ignored, and a trailing part such as _X in the next check
  // does not hinder the match. Case does matter, as the small-letter check shows.
  EXPECT_EQ(codedPairingSystem(" FIDE_TEAM "), "team");
  EXPECT_EQ(codedPairingSystem("BERGER_ROUNDROBIN_X"), "roundrobin");
  EXPECT_EQ(codedPairingSystem("FIDE_TEAM_TEAM_SCHEVENINGEN"), std::nullopt);
  EXPECT_EQ(codedPairingSystem("fide_dutch"), std::nullopt);
  EXPECT_EQ(byeTypeFromDirectiveString("ClubCommitment"), ByeClubCommitment);
  EXPECT_EQ(byeTypeFromDirectiveString("bye"), std::nullopt);
}

TEST(TrfState, TeamTournamentFromTheFixture) {
  std::ifstream in(std::filesystem::path(REPO_ROOT) / "matchloom/testdata/trf/trf2026.trf", std::ios::binary);
  auto s = Read(in).ToTournamentState();
  EXPECT_EQ(s.PairingConfig.System, "team");
  EXPECT_EQ(s.ScoringConfig.System, "team");
  EXPECT_EQ(s.Players[0].TeamID, "1");
  EXPECT_EQ(s.Players[3].TeamID, "2");
  EXPECT_EQ(s.Players[0].Rating, 2010);  // NIDOF: the national rating first
  EXPECT_EQ(GetString(s.PairingConfig.Options, "colorPreferenceType"), "B");
  EXPECT_EQ(GetString(s.PairingConfig.Options, "primaryScore"), "game");
  EXPECT_EQ(GetInt(s.PairingConfig.Options, "boardCount"), 4);
  EXPECT_EQ(GetFloat64(s.ScoringConfig.Options, "pointMatchWin"), 2.0);
  // In a team tournament "ede" is kept; for individuals the same definition would yield
  // "direct-encounter" in its place.
  EXPECT_EQ(s.ScoringConfig.Tiebreakers,
            (std::vector<std::string>{"ede", "board-count", "top-board-results", "buchholz-mp-cut1"}));
  EXPECT_EQ(s.PreAssignedByes.size(), 0u);
  EXPECT_EQ(s.Info.TeamNames.at("2"), "Tour Blanche");
  EXPECT_EQ(s.Info.TeamForfeits.size(), 1u);
  // The record is kept as text with its spacing and line end, so the comparison depends on the
  // exact blanks.
  EXPECT_NE(s.Info.TeamRecords.find("320  2.0  2.0 000 001\n"), std::string::npos);
  ASSERT_EQ(s.Rounds.size(), 2u);  // the 320 record names two rounds
  ASSERT_EQ(s.Rounds[1].TeamByes.size(), 1u);
  EXPECT_EQ(s.Rounds[1].TeamByes[0].PlayerID, "1");
}

}  // namespace
}  // namespace matchloom::trf

namespace matchloom::trf {
namespace {

// A team tournament of two teams of four: 801, 802, 330 and 320 records into matches and team byes.
Document teamDocument() {
  // Board n pairs the nth players of the two line-ups: 1-5, 2-6, 3-7, 4-8. Team 3 has no players
  // and serves the tests that need a team with a bye.
  Document d;
  d.TournamentType = "Team Swiss";
  for (int i = 1; i <= 8; ++i) d.Players.push_back(player(i));
  d.Teams = {{1, "A", {1, 2, 3, 4}}, {2, "B", {5, 6, 7, 8}}, {3, "C", {}}};
  return d;
}

TEST(TrfTeamMatches, DetailedResultsFromTheAwaySide) {
  Document d = teamDocument();
  // The line belongs to team 2 and has the colour b, so team 1 is the home side, and 10=1 must be
  // turned round before it is read for the home team.
  d.DetailedTeamResults = {
      {2, "B", 0, 0, {{1, "b", "10=1", "", ""}}, ""},
      {1, "A", 0, 0, {{2, "w", "0000", "", ""}}, ""}};  // second line of the same match: unused
  auto s = d.ToTournamentState();
  ASSERT_EQ(s.Rounds.size(), 1u);
  ASSERT_EQ(s.Rounds[0].Matches.size(), 1u);
  const auto& m = s.Rounds[0].Matches[0];
  EXPECT_EQ(m.HomeID, "1");
  EXPECT_EQ(m.AwayID, "2");
  ASSERT_EQ(m.Boards.size(), 4u);
  // Read for the home team: 0 1 = 0; home has White on boards 1 and 3.
  EXPECT_TRUE(sameGame(m.Boards[0], "1", "5", "0-1", false));
  // Home has Black here and team 2 scored 0, so home player 2 wins and the text, written from
  // White's side, is "0-1".
  EXPECT_TRUE(sameGame(m.Boards[1], "6", "2", "0-1", false));
  EXPECT_TRUE(sameGame(m.Boards[2], "3", "7", "0.5-0.5", false));
  EXPECT_TRUE(sameGame(m.Boards[3], "8", "4", "1-0", false));
  EXPECT_FALSE(m.Result.has_value());  // every board decided
  EXPECT_EQ(s.Players[4].TeamID, "2");
}

TEST(TrfTeamMatches, ColourSequenceSwapsHomeAndAway) {
  Document d = teamDocument();
  // With B first, the home side would start with Black. The match is stored with the sides
  // exchanged so that its home team has White on board 1.
  d.TeamInitialColor = "BWBW";
  // Team 1 wins board 1, which after the exchange reads "0-1" with player 5 as White. The +
  // settles no game on board 2, which stays "*".
  d.DetailedTeamResults = {{1, "A", 0, 0, {{2, "w", "1+", "", ""}}, ""}};
  d.SimpleTeamResults = {{1, "A", 0, 0, {{2, "w", 1.5, false, ""}}, ""},
                         {2, "B", 0, 0, {{1, "b", 0.5, false, ""}}, ""}};
  auto s = d.ToTournamentState();
  const auto& m = s.Rounds[0].Matches.at(0);
  EXPECT_EQ(m.HomeID, "2");  // team 1 was home but has Black on board 1
  EXPECT_TRUE(sameGame(m.Boards[0], "5", "1", "0-1", false));
  EXPECT_TRUE(sameGame(m.Boards[1], "2", "6", "*", false));
  ASSERT_TRUE(m.Result.has_value());  // incomplete: game points from the 802 lines
  // The points follow the teams through the exchange: team 2 is home now and brings its 0.5, team
  // 1 its 1.5.
  EXPECT_EQ(m.Result->HomeGame, 0.5);
  EXPECT_EQ(m.Result->AwayGame, 1.5);
  EXPECT_EQ(s.Rounds[0].Matches.size(), 1u);  // the 802 lines name the same match
}

TEST(TrfTeamMatches, ByesForfeitsAndPABs) {
  Document d = teamDocument();
  // Opponent 0 marks a round without a match. FFFF makes it a full-point bye, and the blank second
  // entry records nothing for round 2.
  d.DetailedTeamResults = {{3, "C", 0, 0, {{0, "", "", "", "FFFF"}, {0, "", "", "", ""}}, ""}};
  d.SimpleTeamResults = {{3, "C", 0, 0, {{0, "", 0, false, "PAB"}}, ""}};
  // The records stand in reverse order of rounds; the second field decides where a match goes, not
  // its place in the list.
  d.OldAbsentForfeits = {{"--", 2, 1, 2}, {"+-", 1, 1, 2}};
  // The position in the list is the round: team 1 for round 1, team 3 for round 2.
  d.TeamPABs = {{2, 2, {1, 3}}};
  auto s = d.ToTournamentState();
  ASSERT_EQ(s.Rounds.size(), 2u);
  // C's FullPoint bye from 801 (its 802 PAB is not added again); team 1 plays, so its 320 PAB is dropped.
  ASSERT_EQ(s.Rounds[0].TeamByes.size(), 1u);
  EXPECT_EQ(s.Rounds[0].TeamByes[0].Type, ByeFullPoint);
  ASSERT_EQ(s.Rounds[0].Matches.size(), 1u);
  EXPECT_EQ(s.Rounds[0].Matches[0].Forfeit, "+-");
  // An awarded match counts as a win on all four boards, 4 x 1 game points for the home side.
  EXPECT_EQ(s.Rounds[0].Matches[0].Result->HomeGame, 4.0);
  const auto& doubleForfeit = s.Rounds[1].Matches.at(0);
  ASSERT_EQ(doubleForfeit.Boards.size(), 4u);
  // The double forfeit still lists its boards from the line-ups. The f stands in the result text
  // while the flag of the game is expected to be false.
  EXPECT_TRUE(sameGame(doubleForfeit.Boards[3], "4", "8", "0-0f", false));
  ASSERT_EQ(s.Rounds[1].TeamByes.size(), 1u);  // the 320 record: team 3 is free in round 2
  EXPECT_EQ(s.Rounds[1].TeamByes[0].PlayerID, "3");
}

}  // namespace
}  // namespace matchloom::trf
