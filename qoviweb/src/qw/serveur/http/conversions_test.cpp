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
  EXPECT_EQ(champ_entier(corps, "d"), 1);
  // Numbers as texts and fractions are no page's.
  for (const char* refuse : {"a", "b", "c", "e", "f", "g", "h", "i", "j", "k", "n", "absent"})
    EXPECT_THROW(champ_entier(corps, refuse), Refus) << refuse;
}

TEST(Conversions, OptionnelsEtVerites) {
  const auto corps = json::parse(R"({"nul": null, "zero": 0, "faux": false, "vide": "", "l": [], "o": {},
    "texte_faux": "false", "texte_zero": "0", "trois": 3, "texte_trois": "3", "demi": 1.5})");
  for (const char* zero : {"absent", "nul", "zero", "faux", "vide", "l", "o"})
    EXPECT_EQ(champ_entier_optionnel(corps, zero), 0) << zero;
  EXPECT_EQ(champ_entier_optionnel(corps, "trois"), 3);
  EXPECT_THROW(champ_entier_optionnel(corps, "texte_trois"), Refus);
  EXPECT_THROW(champ_entier_optionnel(corps, "demi"), Refus);
  EXPECT_TRUE(champ_verite(corps, "texte_faux"));
  EXPECT_TRUE(champ_verite(corps, "texte_zero"));
  EXPECT_FALSE(champ_verite(corps, "zero"));
  EXPECT_FALSE(champ_verite(corps, "vide"));
  EXPECT_THROW(champ_verite(corps, "absent"), Refus);
}

TEST(Conversions, Textes) {
  const auto corps = json::parse(R"({"tag": 12, "t": "A"})");
  EXPECT_EQ(champ_texte(corps, "tag"), "12");
  EXPECT_EQ(champ_texte(corps, "t"), "A");
  EXPECT_THROW(champ_texte(corps, "absent"), Refus);
  EXPECT_EQ(entier_texte(" 3 "), 3);
  EXPECT_THROW(entier_texte("3a"), Refus);
  EXPECT_THROW(entier_texte(""), Refus);
}

}  // namespace
}  // namespace qw
