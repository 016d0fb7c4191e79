// The Dutch reference cases through the command line itself: `pair --dutch` gives the expected pairing
// (who plays whom, colours, the bye), and `check --dutch` accepts the expected round appended to the file.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "cli.h"
#include "cli_fixture.h"
#include "trf/text/reader.h"
#include "trf/text/writer.h"

namespace matchloom::cmd {
namespace {

namespace fs = std::filesystem;

const fs::path corpus = fs::path(REPO_ROOT) / "matchloom/testdata/oracle/dutch";

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Pairing {
  std::set<std::pair<std::int64_t, std::int64_t>> games;  // (white, black)
  std::set<std::int64_t> byes;
  bool operator==(const Pairing&) const = default;
};

// A pair list: a count line, then "white black" lines, "id 0" for a bye. Both the reference files and our
// list output have this shape; our count line counts the games only, so it is not compared.
Pairing parsePairList(const std::string& text) {
  Pairing p;
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::int64_t w = 0, b = 0;
    if (!(words >> w >> b)) continue;
    if (b == 0)
      p.byes.insert(w);
    else
      p.games.insert({w, b});
  }
  return p;
}

// Players already holding a cell for the round to pair (declared absences) keep it: the reference leaves
// them out and our list shows them as byes.
std::set<std::int64_t> absentNext(const trf::Document& doc, std::size_t played) {
  std::set<std::int64_t> absent;
  for (const auto& p : doc.Players)
    if (p.Rounds.size() > played) absent.insert(p.StartNumber);
  return absent;
}

std::size_t roundsPlayed(const trf::Document& doc) {
  std::map<std::size_t, int> counts;
  for (const auto& p : doc.Players) ++counts[p.Rounds.size()];
  // Most players hold exactly the played rounds; absentees hold one more.
  return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })
      ->first;
}

std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(corpus))
    if (e.path().extension() == ".trf") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class DutchOracle : public ::testing::TestWithParam<std::string> {
 protected:
  fs::path trfPath() const { return corpus / (GetParam() + ".trf"); }
  Pairing expected() const { return parsePairList(readFile(corpus / (GetParam() + ".pairs"))); }
};

TEST_P(DutchOracle, PairGivesTheExpectedRound) {
  std::ostringstream out, err;
  ASSERT_EQ(run({"matchloom", "pair", "--dutch", trfPath().string()}, out, err), 0) << err.str();
  Pairing got = parsePairList(out.str());
  const auto doc = trf::ReadString(readFile(trfPath()));
  for (auto id : absentNext(doc, roundsPlayed(doc))) got.byes.erase(id);
  const Pairing want = expected();
  EXPECT_EQ(got.games, want.games);
  EXPECT_EQ(got.byes, want.byes);
}

// The library's conformance test re-pairs every case already; `check` through the command line needs
// only a sample to show that it reads, re-pairs and compares as the library does.
class DutchOracleCheck : public DutchOracle {};

std::vector<std::string> caseSample() {
  std::vector<std::string> sample;
  const auto all = caseNames();
  for (std::size_t i = 0; i < all.size(); i += 10) sample.push_back(all[i]);
  return sample;
}

TEST_P(DutchOracleCheck, CheckAcceptsTheExpectedRound) {
  auto doc = trf::ReadString(readFile(trfPath()));
  const std::size_t played = roundsPlayed(doc);
  const Pairing want = expected();
  std::map<std::int64_t, trf::RoundResult> cells;
  for (const auto& [w, b] : want.games) {
    cells[w] = {b, trf::ColorWhite, trf::Draw};
    cells[b] = {w, trf::ColorBlack, trf::Draw};
  }
  for (auto id : want.byes) cells[id] = {0, trf::ColorNone, trf::FullBye};
  for (auto& p : doc.Players)
    if (p.Rounds.size() == played && cells.contains(p.StartNumber)) p.Rounds.push_back(cells[p.StartNumber]);

  const fs::path extended =
      fs::temp_directory_path() / ("dutch_oracle_" + GetParam() + "_" + std::to_string(::getpid()) + ".trf");
  std::ofstream(extended, std::ios::binary) << trf::WriteString(doc);
  std::ostringstream out, err;
  const int code = run({"matchloom", "check", "--dutch", extended.string()}, out, err);
  fs::remove(extended);
  EXPECT_EQ(code, 0) << out.str() << err.str();
}

using MatchloomCli = testing::MatchloomCli;

// A zero-point bye of a played round may be written as a forfeit loss without an opponent ("0000 - -"):
// such a round is unplayed, giving no colour, and the opponent it does not name is nobody, so it shifts no
// player's colour parity. The cases re-paired with every such Z so written give the expected round.
TEST_F(MatchloomCli, AForfeitWithoutOpponentPairsAsTheZeroBye) {
  int rewritten = 0;
  for (const auto& name : caseNames()) {
    auto doc = trf::ReadString(readFile(corpus / (name + ".trf")));
    const std::size_t played = roundsPlayed(doc);
    bool changed = false;
    for (auto& p : doc.Players)
      for (std::size_t r = 0; r < std::min(played, p.Rounds.size()); ++r)
        if (p.Rounds[r] == trf::RoundResult{0, trf::ColorNone, trf::ZeroBye}) {
          p.Rounds[r].Result = trf::ForfeitLoss;
          changed = true;
        }
    if (!changed) continue;
    ++rewritten;
    SCOPED_TRACE(name);
    const std::string file = trf::WriteString(doc);
    ASSERT_NE(file.find("0000 - -"), std::string::npos);
    const auto paired = run({"pair", "--dutch", "-"}, file);
    ASSERT_EQ(paired.code, 0) << paired.err;
    Pairing got = parsePairList(paired.out);
    for (auto id : absentNext(doc, played)) got.byes.erase(id);
    const Pairing want = parsePairList(readFile(corpus / (name + ".pairs")));
    EXPECT_EQ(got.games, want.games);
    EXPECT_EQ(got.byes, want.byes);
  }
  EXPECT_GT(rewritten, 20);
}

// The same player absent again from the round to pair: his "0000 - -" still numbers nobody in the colour
// parity, and two players without a colour meet as with his "0000 - Z" (as the other engine pairs it).
TEST_F(MatchloomCli, AForfeitWithoutOpponentOfAnAbsenteePairsAsTheZeroBye) {
  const fs::path rounds = fs::path(REPO_ROOT) / "matchloom/testdata/rounds";
  const auto minus = run({"pair", "--dutch", (rounds / "minus_absent_again.trf").string()});
  ASSERT_EQ(minus.code, 0) << minus.err;
  EXPECT_EQ(minus.out, run({"pair", "--dutch", (rounds / "minus_absent_again_Z.trf").string()}).out);
  EXPECT_TRUE(parsePairList(minus.out).games.contains({2, 3})) << minus.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, DutchOracle, ::testing::ValuesIn(caseNames()),
                         [](const auto& info) { return info.param.substr(5); });
INSTANTIATE_TEST_SUITE_P(Sample, DutchOracleCheck, ::testing::ValuesIn(caseSample()),
                         [](const auto& info) { return info.param.substr(5); });

}  // namespace
}  // namespace matchloom::cmd
