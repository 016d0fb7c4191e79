/*
 * Pins down the text helpers on which rules and matching rest: simplified text, category codes,
 * name similarity, free field names, numbers and the cancellation word. Each test runs a table of
 * inputs with the exact result expected.
 */
#include "affectation/affectation.h"

#include <gtest/gtest.h>

namespace qovi::db::affectation {
namespace {

TEST(Affectation, Simplifier) {
  // Case, accents, ligatures and runs of white space, the no-break space included, must not make
  // two texts differ.
  const std::pair<std::string, std::string> cas[] = {
      {"", ""},
      {"   \t ", ""},
      {"  Open  Élite\tB ", "open elite b"},
      {"ÉLITE", "elite"},
      {"\xEF\xAC\x81nale", "finale"},  // the fi ligature
      {"Straße", "strasse"},
      {"Niçois\u00a0A", "nicois a"},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(simplifier(texte), attendu) << texte;
}

TEST(Affectation, Categorie) {
  // Age codes ignore case, spaces and leading zeros, but the age must be a known one: U9 and U21
  // give nothing. Three-letter codes are case-sensitive: Pup is read and pup is not.
  const std::pair<std::string, std::optional<std::string>> cas[] = {
      {"U8", "Ppo"},  {"u 08", "Ppo"}, {"U008", "Ppo"}, {" U10 ", "Pou"},  {"S65", "Vet"},  {"s50", "Sep"},
      {"S20", "Sen"}, {"PupF", "Pup"}, {"Pup", "Pup"},  {"Senior", "Sen"}, {"PpoM", "Ppo"}, {"pup", {}},
      {"SEN", {}},    {"U9", {}},      {"U09", {}},     {"U21", {}},       {"U100", {}},    {"", {}},
      {"U", {}},      {"U0", {}},      {"Vétéran", {}},
  };
  for (const auto& [code, attendu] : cas) EXPECT_EQ(categorie(code), attendu) << code;
}

TEST(Affectation, Similarite) {
  struct Cas {
    std::string a, b;
    double attendu;
  } cas[] = {
      {"", "", 1.0},
      {"", "abc", 0.0},
      {"dupont jean", "dupond jean", 20.0 / 22},
      {"jean pierre", "jean paul", 0.6},
      {"li wu", "li xu", 0.8},
      {"jean martin", "jeanne martin", 22.0 / 24},
      {"dupont jean", "jean vupont", 5.0 / 11},
      {"abcd", "bcda", 0.75},
      {"é", "e", 0.0},  // characters, not bytes; accents count
      {"ÉlÉ", "élé", 1.0 / 3},
  };
  for (const auto& c : cas) EXPECT_DOUBLE_EQ(similarite(c.a, c.b), c.attendu) << c.a << " / " << c.b;
  // Two runs of the same length: the one first in `a` is taken, the other is then out of reach.
  EXPECT_DOUBLE_EQ(similarite("abxba", "ba ab"), 0.4);
}

TEST(Affectation, NomLibreNombreAnnulation) {
  const std::pair<std::string, std::string> libres[] = {
      {"Hébergement", "hebergement"},
      {"Repas du soir ?", "repas_du_soir"},
      {"-", ""},
      {"Œuvre", "uvre"},
      {"__a__b__", "a__b"},
      {"", ""},
  };
  for (const auto& [texte, attendu] : libres) EXPECT_EQ(nom_libre(texte), attendu) << texte;

  // The whole text must be one finite number, with a comma or a point for decimals; 1e999
  // overflows and gives nothing.
  const std::pair<std::string, std::optional<double>> nombres[] = {
      {"12", 12.0},  {" 3,5 ", 3.5},  {"-2", -2.0}, {"+4", 4.0}, {"1e3", 1000.0}, {".5", 0.5},
      {"1 200", {}}, {"1.234,5", {}}, {"", {}},     {"inf", {}}, {"nan", {}},     {"1e999", {}},
      {"0x10", {}},  {"12abc", {}},   {"-", {}},    {"+-1", {}},
  };
  for (const auto& [texte, attendu] : nombres) EXPECT_EQ(nombre(texte), attendu) << texte;

  EXPECT_TRUE(est_annulation("Annulé"));
  EXPECT_TRUE(est_annulation(" ANNULE "));
  EXPECT_TRUE(est_annulation("Annulé", std::vector<std::string>{"ANNULE"}));
  // The same spelling as a tournament of the event makes the word a name, no longer a
  // cancellation.
  EXPECT_FALSE(est_annulation("ANNULE", std::vector<std::string>{"ANNULE"}));
  EXPECT_FALSE(est_annulation("annulée"));
  EXPECT_FALSE(est_annulation("Annulé(e)"));
}

}  // namespace
}  // namespace qovi::db::affectation
