/*
 * Checks the column guess from its parts to the whole: the comparable form of a header, the
 * whole-word search, then complete lists of headers with the mapping expected.
 */
#include "inscriptions/correspondance.h"

#include <gtest/gtest.h>

namespace qovi::db::inscriptions {
namespace {

// Each pair shows one step of the clean-up; "Club (ville" shows that a parenthesis left open is
// kept.
TEST(Correspondance, Entete) {
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"Code FFE - #46908", "code ffe"}, {"Prénom : ", "prenom"},
      {"N° de licence", "n de licence"}, {"Date de naissance (jj/mm/aaaa)", "date de naissance"},
      {"Nom (obligatoire) :", "nom"},    {"custom.Code FFE - #46908", "custom.code ffe"},
      {"Club (ville", "club (ville"},    {"  STRASSE  ", "strasse"},
  };
  for (const auto& [colonne, attendu] : cas) EXPECT_EQ(_entete(colonne), attendu) << colonne;
}

// A header cell of megabytes is read by its start only, cut between characters.
TEST(Correspondance, EnteteLongueLueParSonDebut) {
  // About a million bytes, of which the guess reads "Nom" and 498 signs: byte 1000 falls inside
  // the next sign, so the cut moves back to 999.
  std::string degres = "Nom";
  for (int i = 0; i < 500000; ++i) degres += "°";
  EXPECT_EQ(_entete(degres), "nom");
  // "Prénom " fills 8 bytes, so the cut leaves 992 of the letters and drops the parenthesis.
  const std::string accents = "Prénom " + std::string(ENTETE_MAX, 'a') + " (x)";
  const std::string propre = _entete(accents);
  EXPECT_LE(propre.size(), ENTETE_MAX);
  EXPECT_TRUE(propre.starts_with("prenom aaa")) << propre.substr(0, 20);
  // 1001 bytes, with "é" on bytes 999 and 1000: the whole letter is dropped, not half of it.
  std::string coupe = std::string(ENTETE_MAX - 1, 'a') + "é";  // the cut falls inside "é"
  EXPECT_EQ(_entete(coupe), std::string(ENTETE_MAX - 1, 'a'));
}

TEST(Correspondance, Mot) {
  EXPECT_TRUE(_mot("nom de l'enfant", "nom"));
  EXPECT_TRUE(_mot("nom et prenom", "nom"));
  EXPECT_TRUE(_mot("nom de l'enfant", "enfant"));
  EXPECT_FALSE(_mot("prenom", "nom"));
  // The underscore is a word character, so it makes no boundary, and neither does the two-byte "é"
  // below.
  EXPECT_FALSE(_mot("nom_prenom", "nom"));
  EXPECT_FALSE(_mot("nomé", "nom"));
  EXPECT_TRUE(_mot("prenom nom", "nom"));
}

TEST(Correspondance, Devinette) {
  using Colonnes = std::vector<std::string>;
  // Several cases fix a precedence. "Prénom (2)" has the same comparable form as "Prénom", and the
  // first column wins. "Nom du parent de l'enfant" goes to `nom` because the player word is looked
  // for before the parent words exclude anything. "Dates" stays free because a prefix must end at
  // a space.
  const std::vector<std::pair<Colonnes, Correspondance>> cas = {
      {{"Nom de l'enfant", "Prénom", "Nom du parent", "Prénom du parent", "E-mail de l'acheteur",
        "Date de naissance - #46908"},
       {{"nom", "Nom de l'enfant"},
        {"prenom", "Prénom"},
        {"nele", "Date de naissance - #46908"},
        {"email", "E-mail de l'acheteur"}}},
      {{"Nom", "Prénom"}, {{"nom", "Nom"}, {"prenom", "Prénom"}}},
      {{"Nom de l'acheteur"}, {}},
      {{"Nom de l'acheteur", "Nom"}, {{"nom", "Nom"}}},
      {{"Nom du parent de l'enfant"}, {{"nom", "Nom du parent de l'enfant"}}},
      {{"Nom et prénom"}, {{"nom_prenom", "Nom et prénom"}}},
      {{"Prénom", "Prénom (2)"}, {{"prenom", "Prénom"}}},
      {{"Prénom du joueur", "Nom du joueur"}, {{"nom", "Nom du joueur"}, {"prenom", "Prénom du joueur"}}},
      {{}, {}},
      {{"Couleur préférée", "Pointure"}, {}},
      {{"Date de création", "Date de naissance", "Dates"},
       {{"date", "Date de création"}, {"nele", "Date de naissance"}}},
      {{"Tarif", "Ticket"}, {{"type_billet", "Tarif"}}},
      // Every usual name of the card's code, the field's own label first.
      {{"Code FFE ou FIDE ID"}, {{"code", "Code FFE ou FIDE ID"}}},
      {{"Code FIDE"}, {{"code", "Code FIDE"}}},
      {{"ID FIDE"}, {{"code", "ID FIDE"}}},
      {{"N° FIDE"}, {{"code", "N° FIDE"}}},
      {{"Numéro FIDE"}, {{"code", "Numéro FIDE"}}},
      {{"FideID"}, {{"code", "FideID"}}},
      {{"Identifiant FIDE"}, {{"code", "Identifiant FIDE"}}},
      {{"N° FFE"}, {{"code", "N° FFE"}}},
  };
  for (const auto& [colonnes, attendu] : cas) {
    Correspondance c = deviner_correspondance(colonnes);
    // Compared as sets of pairs: the fields' order follows the passes, not the catalogue.
    std::map<std::string, std::string> obtenu(c.begin(), c.end()), voulu(attendu.begin(), attendu.end());
    // The first header is printed to identify a failing case; the empty list has none, hence the
    // test.
    EXPECT_EQ(obtenu, voulu) << (colonnes.empty() ? "" : colonnes.front());
  }
}

}  // namespace
}  // namespace qovi::db::inscriptions
