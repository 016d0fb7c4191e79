#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "scoring/standard/standard.h"
#include "standings/format.h"
#include "standings/standings.h"
#include "test_files.h"
#include "trf/text/reader.h"

namespace matchloom::standings {
namespace {

using testing::readFile;

const std::string dir = std::string(REPO_ROOT) + "/matchloom/testdata/standings/";

// A TRF file through the reader, the standard scorer and the default tie-breakers of its system.
TEST(StandingsFromTRF, SwissWithForfeit) {
  const auto state = trf::ReadString(readFile(dir + "swiss4.trf")).ToTournamentState();
  auto scorer = standard::NewFromMap(state.ScoringConfig.Options);
  const auto ids = DefaultTiebreakers(state.PairingConfig.System);
  const auto rows = BuildByID(Context(), &state, scorer.get(), ids);

  std::ostringstream text;
  FormatStandingsText(text, rows);
  EXPECT_EQ(text.str(), readFile(dir + "swiss4.txt"));

  std::ostringstream out;
  FormatStandingsJSON(out, rows, "standard", ids);
  const auto json = nlohmann::json::parse(out.str());
  const auto& third = json["standings"][2];
  EXPECT_EQ(third["playerId"], "1");
  EXPECT_EQ(third["rank"], 3);
  EXPECT_EQ(third["tieBreakers"][2]["value"], 2.0);
  const auto& last = json["standings"][3];
  EXPECT_EQ(last["gamesPlayed"], 3);  // the forfeit win counts as a game won
  EXPECT_EQ(last["wins"], 1);
  EXPECT_EQ(last["losses"], 2);
}

}  // namespace
}  // namespace matchloom::standings
