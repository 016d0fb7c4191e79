#include "affectation/affectation.h"

#include <gtest/gtest.h>

namespace qovi::db::affectation {
namespace {

TEST(Affectation, Simplifier) {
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
  const std::pair<std::string, std::optional<std::string>> cas[] = {
      {"U8", "Ppo"},  {"u 08", "Ppo"}, {"U008", "Ppo"}, {" U10 ", "Pou"},  {"S65", "Vet"},  {"s50", "Sep"},
      {"S20", "Sen"}, {"PupF", "Pup"}, {"Pup", "Pup"},  {"Senior", "Sen"}, {"PpoM", "Ppo"}, {"pup", {}},
      {"SEN", {}},    {"U9", {}},      {"U09", {}},     {"U21", {}},       {"U100", {}},    {"", {}},
      {"U", {}},      {"U0", {}},      {"Vétéran", {}},
  };
  for (const auto& [code, attendu] : cas) EXPECT_EQ(categorie(code), attendu) << code;
}

}  // namespace
}  // namespace qovi::db::affectation
