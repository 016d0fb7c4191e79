// Pairs every case of the Dutch oracle corpus (a tournament, and the next round as an independent FIDE
// Dutch engine pairs it) and compares who plays whom, with colours, and the bye.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pairing/dutch/dutch.h"
#include "test_files.h"
#include "trf/text/reader.h"

namespace matchloom::dutch {
namespace {

namespace fs = std::filesystem;

const fs::path corpus = fs::path(REPO_ROOT) / "matchloom/testdata/oracle/dutch";

// Games are kept as a set, so board order does not affect equality, but swapped colours do.
struct Pairing {
  std::set<std::pair<std::string, std::string>> games;  // (white, black)
  std::string bye;
  bool operator==(const Pairing&) const = default;
};

using testing::readFile;

// The text holds a count and then that many pairs of IDs, where a second ID of "0" marks the bye:
// "2 5 1 3 0" reads as the game 5 against 1 and a bye for 3.
Pairing readExpected(const fs::path& p) {
  std::istringstream in(readFile(p));
  int count = 0;
  in >> count;
  Pairing out;
  for (int i = 0; i < count; ++i) {
    std::string a, b;
    in >> a >> b;
    if (b == "0")
      out.bye = a;
    else
      out.games.insert({a, b});
  }
  return out;
}

std::string describe(const Pairing& p) {
  std::string s;
  for (const auto& [w, b] : p.games) s += w + "-" + b + " ";
  if (!p.bye.empty()) s += "bye " + p.bye;
  return s;
}

// Pairs the case; an error becomes its message in `error`.
Pairing pairCase(const fs::path& trf, std::string& error) {
  Pairing out;
  try {
    TournamentState state = trf::ReadString(readFile(trf)).ToTournamentState();
    StageUnpairedRound(state);
    auto pairer = NewFromMap(state.PairingConfig.Options);
    const PairingResult r = pairer->Pair(Context(), state);
    for (const auto& g : r.Pairings) out.games.insert({g.WhiteID, g.BlackID});
    // Other kinds of bye are left out of the comparison, as `bye` holds the pairing-allocated one
    // only.
    for (const auto& b : r.Byes)
      if (b.Type == ByePAB) out.bye = b.PlayerID;
  } catch (const std::exception& e) {
    error = e.what();
  }
  return out;
}

// Each line is a case name, optionally followed by a tab and a note; blank lines and lines
// starting with # are skipped. Without a tab the whole line is the name and the note is empty.
std::map<std::string, std::string> knownDifferences() {
  std::map<std::string, std::string> known;
  std::istringstream in(readFile(fs::path(TEST_SRC_DIR) / "testdata/known_differences.tsv"));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    known[line.substr(0, tab)] = tab == std::string::npos ? "" : line.substr(tab + 1);
  }
  return known;
}

// Known differences are checked in reverse: a listed case that starts to match fails the test, so
// its entry has to be removed from the list.
TEST(DutchConformance, EveryOracleCase) {
  const auto known = knownDifferences();
  std::vector<std::string> cases;
  for (const auto& entry : fs::directory_iterator(corpus))
    if (entry.path().extension() == ".trf") cases.push_back(entry.path().stem().string());
  // Directory iteration has no specified order; sorting keeps the failure output stable between
  // runs.
  std::sort(cases.begin(), cases.end());
  // The fixed count makes a missing or partly copied corpus fail instead of passing with fewer
  // cases. Adding cases means changing this number.
  ASSERT_EQ(cases.size(), 300u);
  int same = 0;
  for (const auto& name : cases) {
    std::string error;
    const Pairing got = pairCase(corpus / (name + ".trf"), error);
    const Pairing want = readExpected(corpus / (name + ".pairs"));
    // An error counts as a mismatch even if the expected pairing happens to be empty, as the one
    // returned after an error is.
    const bool match = error.empty() && got == want;
    if (match) ++same;
    if (known.contains(name)) {
      EXPECT_FALSE(match) << name << " is listed as a known difference but now matches";
      continue;
    }
    EXPECT_TRUE(match) << name << (error.empty() ? "" : " error: " + error) << "\n  got:  " << describe(got)
                       << "\n  want: " << describe(want);
  }
  std::cout << same << " of " << cases.size() << " cases identical, " << known.size()
            << " known differences\n";
}

}  // namespace
}  // namespace matchloom::dutch
