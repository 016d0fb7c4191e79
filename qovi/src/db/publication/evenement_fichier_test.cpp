/*
 * Checks by example the parts of the event documents that need no tournament: names made from
 * tags, cleaned numbers and the JSON writer.
 */
#include "publication/evenement_fichier.h"

#include <fstream>

#include <gtest/gtest.h>

#include "fichier/test_outils.h"

namespace qovi::db::publication {
namespace {

TEST(EvenementFichier, TagFichier) {
  // In "Open A (U12)" the space and bracket become a single "_" and the closing bracket is trimmed
  // from the end.
  const std::pair<std::string, std::string> cas[] = {
      {"Open A", "Open_A"}, {"Élite - B", "Elite_B"}, {"Open A (U12)", "Open_A_U12"},
      {"A-B", "A-B"},       {"***", "tournoi"},       {"", "tournoi"}};
  for (const auto& [tag, fichier] : cas) EXPECT_EQ(tag_fichier(tag), fichier) << tag;
  EXPECT_EQ(tag_fichier(std::string(80, 'x')).size(), 60u);
  EXPECT_EQ(nom_fichier_v2("Open A"), "t_Open_A.json");
  EXPECT_EQ(nom_fichier_prive_v2("Open A"), "t_Open_A.priv.json");
}

TEST(EvenementFichier, NumeroValable) {
  EXPECT_EQ(numero_valable(" 12345 "), "12345");
  EXPECT_EQ(numero_valable("12 345"), "");
  EXPECT_EQ(numero_valable("-12"), "");
  EXPECT_EQ(numero_valable(std::nullopt), "");
}

TEST(EvenementFichier, EcrireUneLigneAscii) {
  test::DossierTemporaire d;
  // The outer list becomes an object because each entry is a pair starting with a string; {1, 2}
  // does not, so it stays an array.
  const auto chemin = ecrire(d / "out", {{"nom", "é"}, {"l", {1, 2}}}, "t.json");
  std::ifstream f(chemin);
  std::string texte((std::istreambuf_iterator<char>(f)), {});
  // Compared byte for byte: members in insertion order, a space after each separator, no final
  // newline.
  EXPECT_EQ(texte, R"({"nom": "\u00e9", "l": [1, 2]})");
  EXPECT_FALSE(std::filesystem::exists(chemin.string() + ".tmp"));
}

}  // namespace
}  // namespace qovi::db::publication
