#include "commun/caracteres.h"

#include <gtest/gtest.h>

#include <fstream>

#include "trf2json/trf2json.h"

namespace tolvane {
namespace {

TEST(Caracteres, UnOctetParCaractere) {
  const std::pair<std::string, std::string> cas[] = {
      {"Zoé", "Zo\xE9"},
      {"Łódź",
       "?\xF3"
       "d?"},                            // beyond Latin-1: one "?" a character
      {"Zo\xE9", "Zo\xE9"},              // already Latin-1: kept
      {"\xC3", "\xC3"},                  // cut sequence: kept as bytes
      {"\xC0\xAF", "\xC0\xAF"},          // overlong form: not UTF-8
      {"\xED\xA0\x80", "\xED\xA0\x80"},  // surrogate: not UTF-8
      {"😀!", "?!"},
  };
  for (const auto& [entree, attendu] : cas) EXPECT_EQ(un_octet_par_caractere(entree), attendu) << entree;
  EXPECT_EQ(latin1_vers_utf8("Zo\xE9"), "Zoé");
}

// A name with an accent takes one column, as the desktop manager writes it: the rating stays in place.
TEST(Caracteres, ColonnesCompteesEnCaracteres) {
  const auto lire_texte = [] {
    std::ifstream in(std::string(REPO_ROOT) + "/tolvane/testdata/quatre.trf", std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), {}};
  };
  std::string texte = lire_texte();
  texte.replace(texte.find("Deux, Joueur"), 12, "Deüx, Joueur");
  trf2json convertisseur;
  convertisseur.parse_file(texte, false);
  ASSERT_EQ(convertisseur.chessjson["status"]["code"], 0);
  const auto& joueur = convertisseur.chessjson["tournament"]["players"][1];
  EXPECT_EQ(joueur["name"], "Deüx, Joueur");
  EXPECT_EQ(joueur["rating"], 1900);
  const auto relu = lire_chessjson(convertisseur.chessjson);
  EXPECT_EQ(relu.Players[1].Name, "De\xFCx, Joueur");
  EXPECT_EQ(relu.Players[1].Rating, 1900);

  // Letters beyond Latin-1 keep their column too, and come back in the JSON.
  texte.replace(texte.find("Trois, Joueur "), 14, "DVOŘÁK, Łukasz");
  convertisseur.parse_file(texte, false);
  ASSERT_EQ(convertisseur.chessjson["status"]["code"], 0);
  const auto& polonais = convertisseur.chessjson["tournament"]["players"][2];
  EXPECT_EQ(polonais["name"], "DVOŘÁK, Łukasz");
  EXPECT_EQ(polonais["rating"], 1800);

  // The only accented name of its file, whose letters once stood for one byte each would look like
  // UTF-8 (Í then Š): read as it is written, in characters all the same.
  std::string seul = lire_texte();
  seul.replace(seul.find("Trois, Joueur "), 14, "PÍŠEK, Jaromil");
  convertisseur.parse_file(seul, false);
  ASSERT_EQ(convertisseur.chessjson["status"]["code"], 0);
  EXPECT_EQ(convertisseur.chessjson["tournament"]["players"][2]["name"], "PÍŠEK, Jaromil");
  EXPECT_EQ(convertisseur.chessjson["tournament"]["players"][2]["rating"], 1800);
}

}  // namespace
}  // namespace tolvane
