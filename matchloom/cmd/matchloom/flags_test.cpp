/*
 * Checks how command words are split, parsed and matched to pairing systems, comparing the results
 * and the exact error text. References handed out at registration show the new values after each
 * Parse.
 */
#include "flags.h"

#include <sstream>

#include <gtest/gtest.h>

#include "cli.h"

namespace matchloom::cmd {
namespace {

TEST(CmdFlagSet, OneOrTwoDashesAndValues) {
  std::ostringstream err;
  FlagSet flags("t", err);
  auto& json = flags.Bool("json", false, "j");
  auto& out = flags.String("o", "", "o");
  auto& win = flags.Float("win", -1, "w");
  // The first plain word ends parsing: json stays true because -json=false stands after rest. A
  // repeated flag keeps its last value, so o goes from file to last.
  EXPECT_TRUE(flags.Parse({"-json", "--o", "file", "-win=1.5", "-o=last", "rest", "-json=false"}));
  EXPECT_TRUE(json);
  EXPECT_EQ(out, "last");
  EXPECT_EQ(win, 1.5);
  EXPECT_TRUE(flags.Given("win"));
  EXPECT_TRUE(flags.Parse({"--json=0", "--", "-o", "x"}));
  EXPECT_FALSE(json);
  EXPECT_EQ(out, "last");
  EXPECT_EQ(err.str(), "");
}

TEST(CmdFlagSet, NumberErrors) {
  std::ostringstream err;
  FlagSet flags("t", err);
  flags.Float("win", -1, "w");
  EXPECT_FALSE(flags.Parse({"--win", "1e999"}));
  EXPECT_EQ(err.str().substr(0, err.str().find('\n')),
            "invalid value \"1e999\" for flag -win: value out of range");
}

TEST(CmdSeparateFlags, ValuedFlagsAndDoubleDash) {
  // -o takes -x as its value despite the dash. --o is not spelled as in the valued list, so b
  // stays positional.
  auto s = separateFlags({"a.trf", "-o", "-x", "--o", "b", "--", "-c", "--format"}, {"-o", "--format"});
  EXPECT_EQ(s.flags, (Args{"-o", "-x", "--o"}));
  EXPECT_EQ(s.positional, (Args{"a.trf", "b", "-c", "--format"}));
  EXPECT_EQ(separateFlags({"-", "x"}, {}).positional, (Args{"-", "x"}));
}

TEST(CmdSystemFlags, Parsing) {
  EXPECT_EQ(parseSystemFlag("--Dutch"), "dutch");
  EXPECT_EQ(parseSystemFlag("--rr"), "roundrobin");
  EXPECT_EQ(parseSystemFlag("--"), std::nullopt);
  EXPECT_EQ(parseSystemFlag("-dutch"), std::nullopt);
  EXPECT_EQ(flagOfSystem("doubleswiss"), "--double-swiss");
  std::ostringstream err;
  // System flags are taken out even right after -o, and the last one wins.
  auto x = extractSystemFlag({"-o", "--lim", "f", "--fide-dutch"}, err);
  EXPECT_EQ(x.system, "dutch");
  EXPECT_EQ(x.rest, (Args{"-o", "f"}));
  EXPECT_EQ(err.str(), "warning: multiple system flags, using --fide-dutch\n");
}

}  // namespace
}  // namespace matchloom::cmd
