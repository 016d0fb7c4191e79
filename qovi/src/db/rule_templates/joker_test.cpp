/*
 * Runs correspond_joker over a table of pattern, text and expected answer, covering stars that
 * must backtrack, empty texts, sets and unclosed brackets.
 */
#include "rule_templates/joker.h"

#include <gtest/gtest.h>

namespace qovi::db::rule_templates {
namespace {

TEST(Joker, CasesOfTheShellForm) {
  struct Cas {
    const char* motif;
    const char* texte;
    bool attendu;
  };
  // In "[]" the "]" counts as a member, so the set has no end and both characters become ordinary
  // ones. "[a-]" holds "a" and "-", as its dash has no upper bound.
  const Cas cas[] = {
      {"*u08*", "open u08", true},
      {"*u08*", "open u8", false},
      {"*", "", true},
      {"?", "", false},
      {"?", "é", true},  // one code point, two bytes
      {"a?c", "abc", true},
      {"a*b*c", "axxbyyc", true},
      {"a*b*c", "axxbyy", false},
      {"*ab", "aab", true},
      {"[abc]x", "bx", true},
      {"[!abc]x", "bx", false},
      {"[!abc]x", "dx", true},
      {"[a-c]", "b", true},
      {"[a-c]", "d", false},
      {"[a-]", "-", true},
      {"[]]", "]", true},
      {"[!]]", "a", true},
      {"[é]", "é", true},
      {"[ab", "[ab", true},  // no closing bracket: an ordinary character
      {"[]", "[]", true},
      {"^a", "^a", true},
      {"A*", "a", false},  // case counts
  };
  for (const auto& c : cas)
    EXPECT_EQ(correspond_joker(c.motif, c.texte), c.attendu) << c.motif << " / " << c.texte;
}

}  // namespace
}  // namespace qovi::db::rule_templates
