/*
 * Checks name lookup, option passing and error texts of the factory functions through their public
 * interface. The functions return base-class pointers, so the tests use dynamic_cast to see which
 * concrete type a name produced. Failures are compared by their full message through errorOf, so a
 * new system or a reordered name list changes the expected strings here as well as the lists in
 * the first test.
 */
#include <gtest/gtest.h>

#include "factory/factory.h"
#include "pairing/burstein/burstein.h"
#include "pairing/doubleswiss/doubleswiss.h"
#include "pairing/dubov/dubov.h"
#include "pairing/dutch/dutch.h"
#include "pairing/keizer/keizer.h"
#include "pairing/lim/lim.h"
#include "pairing/roundrobin/roundrobin.h"
#include "pairing/team/team.h"
#include "scoring/football/football.h"
#include "scoring/standard/standard.h"

namespace matchloom::factory {
namespace {

// Returns the message of the Error that f throws, or an empty string when f returns normally.
// Comparing with "" therefore tells whether a call threw. Exceptions of other types pass through
// and fail the test.
std::string errorOf(auto&& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.Message();
  }
  return "";
}

// Vector comparison is order-sensitive, so this pins the sorting as well as the set of names.
TEST(Factory, Names) {
  EXPECT_EQ(PairerNames(), (std::vector<std::string>{"burstein", "doubleswiss", "dubov", "dutch", "keizer",
                                                     "lim", "roundrobin", "team"}));
  EXPECT_EQ(ScorerNames(), (std::vector<std::string>{"football", "keizer", "standard", "team"}));
}

TEST(Factory, PairersByAnyName) {
  // An alias, surrounding blanks and letter case must all lead to the same concrete pairer.
  for (const char* name : {"dutch", " FIDE-Dutch ", "DUTCH"}) {
    auto p = NewPairer(name, std::nullopt);
    EXPECT_NE(dynamic_cast<dutch::Pairer*>(p.get()), nullptr) << name;
  }
  // Reads the option back from the built pairer, which proves that the map reaches the system's
  // own option parser.
  auto p = NewPairer("dutch", OptionMap{{"totalRounds", 7}});
  EXPECT_EQ(dynamic_cast<dutch::Pairer*>(p.get())->options().TotalRounds, 7);
}

// Every system's name, alias, case and blanks included, builds that system's pairer.
TEST(Factory, EverySystemHasItsPairer) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing. Each one tests
    // for a single concrete type.
    bool (*is)(const Pairer*);
  };
  const Case cases[] = {
      {"Burstein", [](const Pairer* p) { return dynamic_cast<const burstein::Pairer*>(p) != nullptr; }},
      {" dubov", [](const Pairer* p) { return dynamic_cast<const dubov::Pairer*>(p) != nullptr; }},
      {"LIM", [](const Pairer* p) { return dynamic_cast<const lim::Pairer*>(p) != nullptr; }},
      {"Double-Swiss",
       [](const Pairer* p) { return dynamic_cast<const doubleswiss::Pairer*>(p) != nullptr; }},
      {"team", [](const Pairer* p) { return dynamic_cast<const pairing::team::Pairer*>(p) != nullptr; }},
      {"RR", [](const Pairer* p) { return dynamic_cast<const roundrobin::Pairer*>(p) != nullptr; }},
      {"keizer", [](const Pairer* p) { return dynamic_cast<const pairing::keizer::Pairer*>(p) != nullptr; }},
  };
  for (const auto& c : cases) {
    auto p = NewPairer(c.name, std::nullopt);
    EXPECT_TRUE(c.is(p.get())) << c.name;
  }
  // Only the Keizer pairer refuses keys it does not know.
  EXPECT_EQ(errorOf([] {
              NewPairer("keizer", OptionMap{{"pointWin", 1}});
            }),
            "unknown Keizer pairing option \"pointWin\"");
  EXPECT_NO_THROW(NewPairer("burstein", OptionMap{{"pointWin", 1}}));
}

// An unknown name and an empty one differ in their first words, but both carry the list of
// available names.
TEST(Factory, UnknownNames) {
  EXPECT_EQ(errorOf([] { NewPairer("swiss", {}); }),
            "unknown pairing system: \"swiss\"; available: [burstein doubleswiss dubov dutch keizer lim "
            "roundrobin team]");
  EXPECT_EQ(errorOf([] { NewPairer("", {}); }),
            "empty pairing system; available: [burstein doubleswiss dubov dutch keizer lim roundrobin team]");
  EXPECT_EQ(errorOf([] { NewScorer("fide", {}); }),
            "unknown scoring system: \"fide\"; available: [football keizer standard team]");
  // The same call was seen to throw above, so the handler runs. It checks that the parse error is
  // kept as the cause, without the list of names that the outer message adds.
  try {
    NewPairer("swiss", {});
  } catch (const Error& e) {
    ASSERT_NE(e.Unwrap(), nullptr);
    EXPECT_EQ(e.Unwrap()->Message(), "unknown pairing system: \"swiss\"");
  }
}

TEST(Factory, Scorers) {
  EXPECT_NE(dynamic_cast<standard::Scorer*>(NewScorer("standard", std::nullopt).get()), nullptr);
  EXPECT_NE(dynamic_cast<football::Scorer*>(NewScorer("Football", OptionMap{{"pointWin", 2}}).get()),
            nullptr);
  // For these two only successful construction is checked, not the concrete type.
  EXPECT_NE(NewScorer("team", {}).get(), nullptr);
  EXPECT_NE(NewScorer("keizer", {}).get(), nullptr);
  // The Keizer scorer refuses keys of other systems; the others ignore them.
  EXPECT_NE(errorOf([] { NewScorer("keizer", OptionMap{{"pointWin", 1}}); }), "");
  EXPECT_NO_THROW(NewScorer("standard", OptionMap{{"selfVictory", 1}}));
}

}  // namespace
}  // namespace matchloom::factory
