#include "serveur/http/conversions.h"

#include <gtest/gtest.h>

#include "acces/acces.h"

namespace qw {
namespace {

TEST(Conversions, EntiersDuCorps) {
  const auto corps = json::parse(R"({"a": "3", "b": 3.9, "c": " -2 ", "d": true, "e": "3.5", "f": null,
    "g": [], "h": 99999999999, "i": "12345678901", "j": -3.9, "k": "+4"})");
  EXPECT_EQ(champ_entier(corps, "a"), 3);
  EXPECT_EQ(champ_entier(corps, "b"), 3);
  EXPECT_EQ(champ_entier(corps, "c"), -2);
  EXPECT_EQ(champ_entier(corps, "d"), 1);
  EXPECT_EQ(champ_entier(corps, "j"), -3);
  EXPECT_EQ(champ_entier(corps, "k"), 4);
  for (const char* refuse : {"e", "f", "g", "h", "i", "absent"})
    EXPECT_THROW(champ_entier(corps, refuse), Refus) << refuse;
}

TEST(Conversions, OptionnelsEtVerites) {
  const auto corps = json::parse(R"({"nul": null, "zero": 0, "faux": false, "vide": "", "l": [], "o": {},
    "texte_faux": "false", "texte_zero": "0", "trois": "3"})");
  for (const char* zero : {"absent", "nul", "zero", "faux", "vide", "l", "o"})
    EXPECT_EQ(champ_entier_optionnel(corps, zero), 0) << zero;
  EXPECT_EQ(champ_entier_optionnel(corps, "trois"), 3);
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
