/*
 * Tests the generator from its random source up to whole runs that write files. The lower tests
 * pin exact draws, seeds and messages, because a generated file can be repeated from its seed only
 * while these stay the same. The round tests feed hand-made pairings and notes to single steps.
 * The run tests go through Run with testPairer, check exit code and error text, and read the
 * written tournament back to validate every round. Files go to the test temp directory under fixed
 * names, so tests that expect no output delete leftovers first.
 */
#include "generator/generator.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <sstream>

#include "factory/factory.h"
#include "pairing/doubleswiss/doubleswiss.h"
#include "pairing/keizer/keizer.h"
#include "pairing/roundrobin/roundrobin.h"
#include "pairing/team/team.h"
#include "pairing_numbers.h"
#include "test_files.h"
#include "trf/text/reader.h"
#include "trf/text/writer.h"

namespace matchloom::generator {
namespace {

// The systems of this package family, whatever the factory already knows.
std::unique_ptr<Pairer> testPairer(std::string_view system, const Options& options) {
  // Resolves aliases first, so "rr" and "roundrobin" reach the same branch. An unknown name throws
  // here, before the factory is asked. The Keizer branch parses strictly and refuses option keys
  // it does not know.
  const PairingSystem name = ParsePairingSystem(system);
  if (name == PairingDoubleSwiss) return doubleswiss::NewFromMap(options);
  if (name == PairingTeam) return pairing::team::NewFromMap(options);
  if (name == PairingKeizer) return pairing::keizer::New(pairing::keizer::ParseOptionsStrict(options));
  if (name == PairingRoundRobin) return roundrobin::NewFromMap(options);
  return factory::NewPairer(system, options);
}

std::filesystem::path tempPath(const std::string& name) {
  return std::filesystem::path(::testing::TempDir()) / name;
}

using testing::readFile;
using testing::writeFile;

TEST(GeneratorRandom, SameSeedSameDraws) {
  // Equal seeds must agree on every draw. Seed 43 must differ from 42 at each of the 100
  // positions, which is a fixed outcome because the seeds are constants.
  Random a(42), b(42), c(43);
  for (int i = 0; i < 100; ++i) {
    const auto x = a.Uint64();
    EXPECT_EQ(x, b.Uint64());
    EXPECT_NE(x, c.Uint64());
  }
}

// Known answers of PCG-DXSM (128-bit state, multiplier 0x2360ed051fc65da44385df649fccf645, increment
// 0x5851f42d4c957f2d14057b7ef767814f) and of 64-bit FNV-1a, computed apart from this code.
TEST(GeneratorRandom, KnownDraws) {
  struct Case {
    std::int64_t seed;
    std::vector<std::uint64_t> draws;
  };
  const std::vector<Case> cases = {
      {0, {0x38ffff682123e08aULL, 0xacfc572dc29cb1fdULL, 0x57ec35105c35c2dbULL}},
      {42, {0xdb881b72db87a99fULL, 0xf5f16d2d76b09fe4ULL}},
      {-7, {0x1af4ca053333f2a9ULL, 0xc5361bbdf5111818ULL}},
  };
  for (const auto& c : cases) {
    // Draws are compared in sequence from one generator, so the state step between outputs is
    // tested along with the output itself.
    Random r(c.seed);
    for (std::size_t i = 0; i < c.draws.size(); ++i) EXPECT_EQ(r.Uint64(), c.draws[i]) << c.seed << " " << i;
  }
}

TEST(GeneratorRandom, KnownBoundedAndFloatDraws) {
  // All values come from one generator in this order. A bounded call that consumed more or fewer
  // draws than before would shift every later value, down to the two floats.
  Random r(7);
  // 1201 is the span of the default ratings, 1400 to 2600 inclusive.
  for (std::uint64_t want : {323, 359, 138, 201, 1039}) EXPECT_EQ(r.Uint64N(1201), want);
  for (std::uint64_t want : {57, 27, 50}) EXPECT_EQ(r.Uint64N(64), want);  // a power of two: masked
  EXPECT_DOUBLE_EQ(r.Float64(), 0.8477057732802166);
  EXPECT_DOUBLE_EQ(r.Float64(), 0.41046151336695336);
}

TEST(GeneratorRandom, BoundedAndFloat) {
  // Bounds are checked over a mixed sequence of calls. Uint64N(1) has 0 as its only possible
  // value, and Float64 may return 0 but must stay below 1.
  Random r(7);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LT(r.Uint64N(1201), 1201u);
    EXPECT_LT(r.Uint64N(64), 64u);
    EXPECT_EQ(r.Uint64N(1), 0u);
    const double f = r.Float64();
    EXPECT_GE(f, 0.0);
    EXPECT_LT(f, 1.0);
  }
}

// Text that reads as a signed decimal is the seed itself, leading zeros and plus sign included.
// Everything else is hashed, so any text gives a repeatable seed.
TEST(GeneratorSeed, Parsing) {
  const std::vector<std::pair<std::string, std::int64_t>> cases = {
      {"42", 42},
      {"0042", 42},
      {"-7", -7},
      {"+7", 7},
      {"my-seed", -4581536756751041509},              // FNV-1a of the bytes, read as a signed number
      {"99999999999999999999", 7257978497991317721},  // too large: hashed
      {"", -3750763034362895579},                     // the offset basis alone
  };
  for (const auto& [text, seed] : cases) EXPECT_EQ(parseSeed(text), seed) << text;
}

TEST(GeneratorConfig, ReadsKeysAndWarns) {
  const auto p = tempPath("rtg-ok.cfg");
  writeFile(p, "# comment\n\nPlayersNumber = 12\nFoo=1\nRoundsNumber: 4\nPointsForWin=3\nRoundsNumber=5\n");
  Settings s;
  std::ostringstream err;
  loadRTGConfig(p.string(), s, err);
  EXPECT_EQ(s.PlayersNumber, 12);
  EXPECT_EQ(s.RoundsNumber, 5);
  EXPECT_EQ(s.PointsForWin, 3.0);
  EXPECT_EQ(err.str(), "warning: line 4: unknown key \"Foo\"\n");
}

TEST(GeneratorConfig, RefusesBadValues) {
  struct Case {
    std::string text, message;
  };
  // The last case has no line number, since the two ratings are compared only after the whole file
  // was read. The fifth starts with an empty line to show that the number follows the file.
  const std::vector<Case> cases = {
      {"RoundsNumber=nine\n", "line 1: RoundsNumber: parsing \"nine\": invalid syntax"},
      {"PointsForDraw=half\n", "line 1: PointsForDraw: parsing \"half\": invalid syntax"},
      {"ForfeitRate=inf\n",
       "line 1: ForfeitRate: parsing \"inf\": invalid syntax (a whole number N: one game in N has a forfeit; "
       "0 "
       "gives none)"},
      {"PlayersNumber=-3\n", "line 1: PlayersNumber: must be between 0 and 9999, got -3"},
      {"\nPlayersNumber=100000000000\n",
       "line 2: PlayersNumber: must be between 0 and 9999, got 100000000000"},
      {"RoundsNumber=1000\n", "line 1: RoundsNumber: must be between 0 and 999, got 1000"},
      {"LowestRating=2000\nHighestRating=1500\n", "LowestRating 2000 is above HighestRating 1500"},
  };
  for (const auto& c : cases) {
    const auto p = tempPath("rtg-bad.cfg");
    writeFile(p, c.text);
    Settings s;
    std::ostringstream err;
    try {
      loadRTGConfig(p.string(), s, err);
      // Reached only if the load did not throw, which would mean that a bad value was accepted.
      ADD_FAILURE() << c.text;
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    // 30 is the default of PlayersNumber. The load works on a copy, so even the cases that set
    // this very key must leave it alone.
    EXPECT_EQ(s.PlayersNumber, 30) << "settings untouched on failure";
    EXPECT_EQ(err.str(), "");
  }
}

// A value out of range is invalid input (3); a file that cannot be opened is a file access error (5).
TEST(GeneratorRun, BadConfigValueIsInvalidMissingFileIsAccess) {
  const auto cfg = tempPath("rtg-neg.cfg");
  writeFile(cfg, "PlayersNumber=-1\n");
  const auto out = tempPath("neg.trf");
  // Removes a file left by an earlier run, which would make the check for absence below fail.
  std::filesystem::remove(out);
  std::ostringstream err;
  // The braces fill a Request in member order: system, output, config, seed.
  EXPECT_EQ(generator::Run(Context(), {"dutch", out.string(), cfg.string(), "1"}, err, testPairer), 3);
  EXPECT_EQ(err.str(), "error: loading config: line 1: PlayersNumber: must be between 0 and 9999, got -1\n");
  EXPECT_FALSE(std::filesystem::exists(out));
  // The stream is reused, so the first message is cleared before the second run is checked.
  err.str("");
  EXPECT_EQ(generator::Run(Context(), {"dutch", out.string(), tempPath("missing.cfg").string(), "1"}, err,
                           testPairer),
            5);
  // Only the start is compared, because the path and the system's own error text follow.
  EXPECT_TRUE(err.str().starts_with("error: loading config: open ")) << err.str();
}

TEST(GeneratorPlayers, RatingsSortedAndBounded) {
  Settings s;
  s.PlayersNumber = 20;
  // Equal bounds leave a span of 1, the smallest that generatePlayers can draw from.
  s.LowestRating = s.HighestRating = 1800;
  // The second generator has the same seed and serves as a counter: if both give the same next
  // number, generatePlayers consumed exactly 20 draws.
  Random r(1), check(1);
  const auto doc = generatePlayers(r, s);
  ASSERT_EQ(doc.Players.size(), 20u);
  for (const auto& p : doc.Players) EXPECT_EQ(p.Rating, 1800);
  for (int i = 0; i < 20; ++i) check.Uint64();  // one draw per player even with a single rating
  EXPECT_EQ(r.Uint64(), check.Uint64());
  // Index 3 is start number 4: name and rank count from 1.
  EXPECT_EQ(doc.Players[3].Name, "Player 4");
  EXPECT_EQ(doc.Players[3].Rank, 4);
  EXPECT_EQ(doc.Name, "Generated Tournament");
}

TEST(GeneratorResults, ForfeitRateOneGivesDoubleForfeits) {
  Settings s;
  // Rate 1 makes the threshold sqrt(1 - 1/1) = 0, and both draws of each game lie above it.
  s.ForfeitRate = 1;
  PairingResult result;
  result.Pairings = {{1, "1", "2"}, {2, "3", "4"}};
  // The state can stay empty, because a forfeited game never looks up ratings.
  TournamentState state;
  Random r(5);
  applyRandomResults(r, s, result, state);
  EXPECT_EQ(result.Notes, (std::vector<std::string>{"forfeit:0:double", "forfeit:1:double"}));
}

TEST(GeneratorResults, NoDrawsAtZeroPercent) {
  Settings s;
  // With forfeits off, each game takes one draw and must give a "result" note.
  s.ForfeitRate = 0;
  // The draw share becomes 0, and the strict comparison "draw > u" fails even for u = 0. Equal
  // ratings put the expected score at 0.5, so the cap plays no part.
  s.DrawPercentage = 0;
  PairingResult result;
  for (int i = 0; i < 50; ++i) result.Pairings.push_back({i + 1, "1", "2"});
  TournamentState state;
  for (const char* id : {"1", "2"}) {
    PlayerEntry p;
    p.ID = id;
    p.Rating = 2000;
    state.Players.push_back(p);
  }
  Random r(9);
  applyRandomResults(r, s, result, state);
  ASSERT_EQ(result.Notes.size(), 50u);
  for (const auto& n : result.Notes) EXPECT_EQ(n.find("draw"), std::string::npos) << n;
}

TEST(GeneratorRound, CellsFromNotesByesAndAbsence) {
  Settings s;
  s.PlayersNumber = 5;
  Random r(3);
  trf::Document doc = generatePlayers(r, s);
  PairingResult result;
  // In the second pairing player 4 has white, so the colours must come from the pairing and not
  // from the start numbers. Notes count pairings from 0, while the first field here counts from 1.
  result.Pairings = {{1, "1", "2"}, {2, "4", "3"}};
  result.Byes = {{"5", ByePAB}};
  // The last two notes have two colons like a real one, but " with" and "x" are not numbers, so
  // they must be ignored without an error.
  result.Notes = {"forfeit:0:white-wins", "result:1:draw", "note: with: colons", "result:x:draw"};
  appendRoundToDoc(doc, result);
  EXPECT_TRUE(result.Notes.empty());
  EXPECT_EQ(doc.Players[0].Rounds[0], (trf::RoundResult{2, trf::ColorWhite, trf::ForfeitWin}));
  EXPECT_EQ(doc.Players[1].Rounds[0], (trf::RoundResult{1, trf::ColorBlack, trf::ForfeitLoss}));
  EXPECT_EQ(doc.Players[3].Rounds[0], (trf::RoundResult{3, trf::ColorWhite, trf::Draw}));
  EXPECT_EQ(doc.Players[4].Rounds[0], (trf::RoundResult{0, trf::ColorNone, trf::Unpaired}));
  // An empty result stands for a round in which nobody was paired: each of the five players still
  // gets a zero-point cell.
  PairingResult empty;
  appendRoundToDoc(doc, empty);
  for (const auto& p : doc.Players)
    EXPECT_EQ(p.Rounds.back(), (trf::RoundResult{0, trf::ColorNone, trf::ZeroBye}));
}

// A generated tournament re-read from its file: every round re-validates against the state before it.
void expectRereadsAndValidates(const std::string& system, const std::string& text, std::int64_t rounds) {
  // Everything is checked from the re-read text, so a loss in writing or reading shows up as well
  // as a bad pairing.
  const trf::Document doc = trf::ReadString(text);
  ASSERT_EQ(doc.Players.size() > 0, true);
  const TournamentState full = doc.ToTournamentState();
  ASSERT_EQ(static_cast<std::int64_t>(full.Rounds.size()), rounds);
  for (std::int64_t r = 1; r <= rounds; ++r) {
    TournamentState before = full;
    // Cuts the state back to the rounds before r, which is what the pairer had to go by. Leaving
    // round r in would make its own games look like repeats.
    before.Rounds.resize(static_cast<std::size_t>(r - 1));
    before.CurrentRound = r;
    // The system under test is set by hand, because the rules applied by ValidatePairing depend on
    // this name.
    before.PairingConfig.System = ParsePairingSystem(system);
    const RoundData& played = full.Rounds[static_cast<std::size_t>(r - 1)];
    PairingResult result;
    // The file's games are turned back into a pairing result, numbered from 1 in the order they
    // were read.
    for (const auto& g : played.Games)
      result.Pairings.push_back(
          {static_cast<std::int64_t>(result.Pairings.size()) + 1, g.WhiteID, g.BlackID});
    result.Byes = played.Byes;
    EXPECT_NO_THROW(ValidatePairing(before, result)) << system << " round " << r;
  }
}

struct Tournament {
  std::string system;
  std::int64_t players, rounds;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// parameter, so it has to stay in the namespace of Tournament.
void PrintTo(const Tournament& t, std::ostream* os) {
  *os << t.system << ", " << t.players << " players, " << t.rounds << " rounds";
}

class GeneratedTournaments : public ::testing::TestWithParam<Tournament> {};

TEST_P(GeneratedTournaments, SameSeedSameFileAndValid) {
  const Tournament t = GetParam();
  // System and player count go into each file name, so that instances do not overwrite one
  // another's files.
  const auto cfg = tempPath("rtg-" + t.system + std::to_string(t.players) + ".cfg");
  writeFile(cfg, fmt::format("PlayersNumber={}\nRoundsNumber={}\n", t.players, t.rounds));
  const auto a = tempPath("a-" + t.system + std::to_string(t.players) + ".trf");
  const auto b = tempPath("b-" + t.system + std::to_string(t.players) + ".trf");
  std::ostringstream err;
  // The seed text is not a number and is therefore hashed. Both runs get the same text and must
  // produce identical files.
  ASSERT_EQ(
      generator::Run(Context(), {t.system, a.string(), cfg.string(), "seed-" + t.system}, err, testPairer), 0)
      << err.str();
  ASSERT_EQ(
      generator::Run(Context(), {t.system, b.string(), cfg.string(), "seed-" + t.system}, err, testPairer), 0)
      << err.str();
  // A given seed is not printed and the settings hold known keys only, so a good run says nothing
  // at all.
  EXPECT_EQ(err.str(), "");
  const std::string text = readFile(a);
  EXPECT_EQ(text, readFile(b));
  expectRereadsAndValidates(t.system, text, t.rounds);
}

// The sizes cover odd fields (9 and 33), where somebody sits out each round, a full round robin of
// 8 players in 7 rounds, and fields of 100.
INSTANTIATE_TEST_SUITE_P(Systems, GeneratedTournaments,
                         ::testing::Values(Tournament{"rr", 8, 7}, Tournament{"roundrobin", 9, 9},
                                           Tournament{"roundrobin", 100, 12}, Tournament{"keizer", 8, 9},
                                           Tournament{"keizer", 100, 9}, Tournament{"double-swiss", 8, 5},
                                           Tournament{"doubleswiss", 33, 7},
                                           Tournament{"doubleswiss", 100, 9}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "double-swiss" has to be turned into its canonical form.
                           // The player count keeps the names distinct: "rr" with 8 becomes
                           // roundrobin8.
                           return ParsePairingSystem(info.param.system) + std::to_string(info.param.players);
                         });

TEST(GeneratorRun, PrintsSeedWithoutOne) {
  const auto cfg = tempPath("rtg-small.cfg");
  writeFile(cfg, "PlayersNumber=6\nRoundsNumber=3\n");
  const auto a = tempPath("seedless.trf");
  const auto b = tempPath("seeded.trf");
  std::ostringstream err;
  // No seed is passed, so each execution of this test generates a different tournament.
  ASSERT_EQ(
      generator::Run(Context(), {"roundrobin", a.string(), cfg.string(), std::nullopt}, err, testPairer), 0);
  ASSERT_TRUE(err.str().starts_with("seed: "));
  // Takes the number out of "seed: N" plus newline: the label is six characters long, and pop_back
  // drops the line end. The text goes back in unchanged, minus sign included.
  std::string seed = err.str().substr(6);
  seed.pop_back();
  std::ostringstream err2;
  ASSERT_EQ(generator::Run(Context(), {"roundrobin", b.string(), cfg.string(), seed}, err2, testPairer), 0);
  // Equal files prove that the printed seed is the one that was used.
  EXPECT_EQ(readFile(a), readFile(b));
}

TEST(GeneratorRun, PairingFailureWritesNothing) {
  // Two players cannot meet twice in a double-Swiss: round 2 has no pairing.
  const auto cfg = tempPath("rtg-two-fail.cfg");
  // ForfeitRate=0 makes sure that the only possible game is really played in round 1.
  writeFile(cfg, "PlayersNumber=2\nRoundsNumber=2\nForfeitRate=0\n");
  const auto out = tempPath("two-fail.trf");
  std::filesystem::remove(out);
  std::ostringstream err;
  // Exit code 1 marks a pairing failure, as opposed to 2 for other unexpected errors. The first
  // round was paired without trouble, yet no file may appear.
  EXPECT_EQ(generator::Run(Context(), {"double-swiss", out.string(), cfg.string(), "1"}, err, testPairer), 1);
  EXPECT_NE(err.str().find("no pairing satisfies the absolute criteria"), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(GeneratorRun, PairingErrorPrintedAsItIs) {
  const auto cfg = tempPath("rtg-two.cfg");
  writeFile(cfg, "PlayersNumber=2\nRoundsNumber=2\nForfeitRate=0\n");
  std::ostringstream err;
  EXPECT_EQ(generator::Run(Context(), {"double-swiss", tempPath("two.trf").string(), cfg.string(), "1"}, err,
                           testPairer),
            1);
  // The whole text is compared to show that a PairingError is printed without "round 2" in front,
  // unlike other failures while pairing.
  EXPECT_EQ(err.str(),
            "error: doubleswiss: no pairing satisfies the absolute criteria: no complete pairing exists for "
            "bracket\n");
}

// Its fields have no teams: a "team" file would hold one-player teams whose byes score zero.
TEST(GeneratorRun, RefusesTheTeamSystem) {
  const auto out = tempPath("team.trf");
  std::filesystem::remove(out);
  // The upper-case spelling shows that the name is parsed before it is compared. The empty config
  // would mean default settings, but the refusal comes before they are looked at.
  for (const std::string system : {"team", "TEAM"}) {
    std::ostringstream err;
    EXPECT_EQ(generator::Run(Context(), {system, out.string(), "", "1"}, err, testPairer), 3);
    EXPECT_EQ(err.str(),
              "error: the generator makes individual fields only: no team tournament for --team\n");
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

TEST(GeneratorRun, UnknownSystem) {
  std::ostringstream err;
  const auto out = tempPath("unknown.trf");
  // The unknown name passes through Run and Generate and surfaces when the pairer of round 1 is
  // built. It therefore counts as an unexpected error (2) and not as an invalid request (3).
  EXPECT_EQ(generator::Run(Context(), {"swiss", out.string(), "", "1"}, err, testPairer), 2);
  EXPECT_TRUE(err.str().starts_with("error: round 1 pairer: unknown pairing system: \"swiss\"")) << err.str();
}

TEST(GeneratorRun, UncreatableOutput) {
  std::ostringstream err;
  const auto cfg = tempPath("rtg-tiny.cfg");
  // The output is opened only after the tournament was generated, so the field is kept as small as
  // possible.
  writeFile(cfg, "PlayersNumber=2\nRoundsNumber=1\n");
  EXPECT_EQ(
      generator::Run(Context(), {"roundrobin", "/nonexistent-dir/x.trf", cfg.string(), "1"}, err, testPairer),
      5);
  // The tail of the message is the system's text for a missing directory. The seed is given, so no
  // seed line comes before it.
  EXPECT_EQ(err.str(), "error: cannot create /nonexistent-dir/x.trf: No such file or directory\n");
}

}  // namespace
}  // namespace matchloom::generator
