#include "serveur/http/conversions.h"

#include <gtest/gtest.h>

#include "acces/acces.h"

namespace qw {
namespace {

TEST(Conversions, EntiersDuCorps) {
  const auto corps = json::parse(R"({"a": "3", "b": 3.9, "c": " -2 ", "d": true, "e": "3.5", "f": null,
    "g": [], "h": 99999999999, "i": "12345678901", "j": -3.9, "k": "+4", "l": 3, "m": -2, "n": 1.0,
    "o": 2147483647})");
  EXPECT_EQ(champ_entier(corps, "l"), 3);
  EXPECT_EQ(champ_entier(corps, "m"), -2);
  EXPECT_EQ(champ_entier(corps, "o"), 2147483647);
  // Numbers as texts, booleans and fractions are no page's.
  for (const char* refuse : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "n", "absent"})
    EXPECT_THROW(champ_entier(corps, refuse), Refus) << refuse;
}

TEST(Conversions, OptionnelsEtVerites) {
  const auto corps = json::parse(R"({"nul": null, "zero": 0, "faux": false, "vrai": true, "vide": "", "l": [],
    "o": {}, "texte_faux": "false", "texte_zero": "0", "non": "non", "liste": [0], "trois": 3, "deux": 2,
    "texte_trois": "3", "demi": 1.5})");
  for (const char* zero : {"absent", "nul", "zero"})
    EXPECT_EQ(champ_entier_optionnel(corps, zero), 0) << zero;
  EXPECT_EQ(champ_entier_optionnel(corps, "trois"), 3);
  // A table sent as true would read as table 1.
  for (const char* refuse : {"texte_trois", "demi", "faux", "vrai", "vide", "l", "o"})
    EXPECT_THROW(champ_entier_optionnel(corps, refuse), Refus) << refuse;
  EXPECT_TRUE(champ_verite(corps, "vrai"));
  EXPECT_FALSE(champ_verite(corps, "faux"));
  // The text "false" or [0] would check the player in.
  for (const char* refuse :
       {"texte_faux", "texte_zero", "non", "liste", "deux", "demi", "zero", "nul", "vide", "absent"})
    EXPECT_THROW(champ_verite(corps, refuse), Refus) << refuse;
}

TEST(Conversions, Textes) {
  const auto corps =
      json::parse(R"({"tag": 12, "t": "A", "o": {"a": 1}, "vrai": true, "nul": null, "l": []})");
  EXPECT_EQ(champ_texte(corps, "t"), "A");
  // A comment sent as an object, a number or true would be stored as its JSON text.
  for (const char* refuse : {"tag", "o", "vrai", "nul", "l", "absent"})
    EXPECT_THROW(champ_texte(corps, refuse), Refus) << refuse;
  EXPECT_EQ(entier_texte(" 3 "), 3);
  EXPECT_THROW(entier_texte("3a"), Refus);
  EXPECT_THROW(entier_texte(""), Refus);
}

}  // namespace
}  // namespace qw
