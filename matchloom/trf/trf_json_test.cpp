/*
 * Pins the JSON form of TRF documents: the one-character codes for colours and results, which
 * fields are left out, and the exact error texts. The last test reads sample files and checks that
 * going to JSON text and back gives an equal Document.
 */
#include "trf/json.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "trf/text/reader.h"

namespace matchloom::trf {
namespace {

// Returns the message instead of failing, so a call that wrongly succeeds shows up as "<no error>"
// in the comparison.
std::string decodeError(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.Message();
  }
  return "<no error>";
}

// The two enums differ on values out of range: an unknown colour is written as "-", an unknown
// result code throws. A blank is accepted for both when reading.
TEST(TrfJson, ColorsAndResultCodes) {
  EXPECT_EQ(ColorToJSON(ColorWhite), "w");
  EXPECT_EQ(ColorToJSON(Color(7)), "-");
  EXPECT_EQ(ColorFromJSON("B"), ColorBlack);
  EXPECT_EQ(ColorFromJSON(" "), ColorNone);
  EXPECT_EQ(decodeError([] { ColorFromJSON("wb"); }),
            "trf: invalid color \"wb\": must be a single character");
  EXPECT_EQ(decodeError([] { ColorFromJSON("x"); }), "trf: invalid color character \"x\"");
  EXPECT_EQ(decodeError([] { ColorFromJSON(1); }),
            "trf: unmarshal Color: json: cannot unmarshal number into a string");
  EXPECT_EQ(ResultCodeToJSON(ForfeitWin), "+");
  EXPECT_EQ(decodeError([] { ResultCodeToJSON(ResultCode(13)); }),
            "trf: cannot marshal unknown ResultCode 13");
  EXPECT_EQ(ResultCodeFromJSON("z"), ZeroBye);
  EXPECT_EQ(ResultCodeFromJSON(" "), ZeroBye);
  EXPECT_EQ(decodeError([] { ResultCodeFromJSON("?"); }), "trf: invalid result character \"?\"");
  EXPECT_EQ(decodeError([] { ResultCodeFromJSON("HH"); }),
            "trf: invalid result code \"HH\": must be a single character");
}

// A colorBalance set to false is kept, being different from unset, and a player's points and rank
// appear even at zero.
TEST(TrfJson, FieldsLeftOutWhenEmpty) {
  Document d;
  d.Name = "T";
  d.ColorBalance = false;
  PlayerLine p;
  p.StartNumber = 3;
  p.Rounds = {{5, ColorBlack, Draw}};
  d.Players = {p};
  EXPECT_EQ(ToJSON(d).dump(),
            R"({"name":"T","colorBalance":false,"players":[{"startNumber":3,"points":0.0,"rank":0,)"
            R"("rounds":[{"opponent":5,"color":"b","result":"="}]}]})");
}

TEST(TrfJson, DocumentsSurviveTheJsonForm) {
  for (auto name : {"trf16.trf", "trfx.trf", "trf2026.trf"}) {
    // Binary mode hands the reader the file's own line ends on every platform.
    std::ifstream in(std::filesystem::path(REPO_ROOT) / "matchloom/testdata/trf" / name, std::ios::binary);
    auto doc = Read(in);
    EXPECT_EQ(DocumentFromJSON(Json::parse(ToJSON(doc).dump())), doc) << name;
  }
}

}  // namespace
}  // namespace matchloom::trf
