/*
 * Pins the JSON text byte by byte: layout, key order, escapes and the switch between plain and
 * exponent numbers. A change in any of these shows up here as a different string.
 */
#include "jsonout.h"

#include <limits>

#include <gtest/gtest.h>

#include "errors.h"

namespace matchloom {
namespace {

TEST(JSON, GoStyleEncoding) {
  Json v = Json::object();
  v["n"] = 3.0;
  v["f"] = 2.5;
  v["tiny"] = 1e-7;
  v["big"] = 1e21;
  v["s"] = "<a&b>\u2028\x01\b\"\\\xff";
  v["empty"] = Json::array();
  v["null"] = nullptr;
  EXPECT_EQ(EncodeJSON(v),
            "{\n  \"n\": 3,\n  \"f\": 2.5,\n  \"tiny\": 1e-7,\n  \"big\": 1e+21,\n"
            "  \"s\": \"\\u003ca\\u0026b\\u003e\\u2028\\u0001\\b\\\"\\\\\\ufffd\",\n"
            "  \"empty\": [],\n  \"null\": null\n}\n");
  // A bare number as the root must be refused as well, not just one inside an object.
  EXPECT_THROW(EncodeJSON(Json(std::numeric_limits<double>::infinity())), Error);
}

TEST(JSON, TextsAndNumbers) {
  struct tc {
    std::string text;
    const char* want;
  };
  // The last text is split in two literals because the letter a is a hex digit and would otherwise
  // join the \xff escape.
  for (const auto& c : std::vector<tc>{{"a\"b\\c", R"("a\"b\\c")"},
                                       {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
                                       {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
                                       {"\xe2\x80\xa8\xe2\x80\xa9", R"("\u2028\u2029")"},
                                       {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
                                       {"\xff"
                                        "a\xc3",
                                        R"("\ufffda\ufffd")"}}) {
    EXPECT_EQ(QuoteJSON(c.text), c.want);
  }
  EXPECT_EQ(FormatNumber(3.0), "3");
  EXPECT_EQ(FormatNumber(0.1), "0.1");
  EXPECT_EQ(FormatNumber(1e21), "1e+21");
  // Close below the 1e21 limit, so still without exponent, and padded with zeros after the
  // shortest digits.
  EXPECT_EQ(FormatNumber(123456789012345680000.0), "123456789012345680000");
  EXPECT_EQ(FormatNumber(0.000001), "0.000001");
}

}  // namespace
}  // namespace matchloom
