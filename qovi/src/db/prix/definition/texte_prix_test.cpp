/*
 * Pins down the reading and writing of prize texts, mostly through tables of inputs with their
 * expected results. The accepted texts and the refused ones form two separate tables, and the
 * messages are compared in full because `apercu` passes them on unchanged.
 */
#include "prix/definition/texte_prix.h"

#include <gtest/gtest.h>

namespace qovi::db::prix {
namespace {

TEST(MontantTexte, EntiersSansDecimalesAutresAvecVirgule) {
  // Negative zero has its own case because plain formatting would keep its sign. The value 0.004
  // is not zero, so it takes the two-decimal path and gives "0,00".
  const std::vector<std::pair<double, std::string>> cas{{200, "200"},
                                                        {0, "0"},
                                                        {-0.0, "0"},
                                                        {12.5, "12,50"},
                                                        {0.004, "0,00"},
                                                        {33.34, "33,34"},
                                                        {1e12, "1000000000000"},
                                                        {56.666, "56,67"}};
  // The value is streamed so that a failure tells which row of the table broke.
  for (const auto& [v, attendu] : cas) EXPECT_EQ(montant_texte(v), attendu) << v;
}

// The four combinations of amount and object are covered; the separator must appear only when both
// are there.
TEST(PrixTexte, MontantEtObjet) {
  EXPECT_EQ(Prix(200, "coupe").texte(), "200 € + coupe");
  EXPECT_EQ(Prix(100).texte(), "100 €");
  EXPECT_EQ(Prix(std::nullopt, "coupe").texte(), "coupe");
  EXPECT_EQ(Prix(std::nullopt).texte(), "");
  // Equality compares both members, and an omitted object equals an empty one.
  EXPECT_EQ(Prix(12.5), Prix(12.5, ""));
  EXPECT_NE(Prix(12.5), Prix(12.5, "livre"));
}

using Prixs = std::vector<Prix>;

TEST(Analyser, TextesLisibles) {
  // The rows cover blank texts, a trailing slash, both decimal separators, the euro sign on either
  // side and the repeat signs. "0x30" is readable yet gives no prize, ".5" is an object because it
  // does not start with a digit, and 10000 is the largest count accepted.
  const std::vector<std::pair<std::string, Prixs>> cas{
      {"", {}},
      {"  /  / ", {}},
      {"200 / 100 /", {Prix(200), Prix(100)}},
      {"12,5", {Prix(12.5)}},
      {"12.5", {Prix(12.5)}},
      {"200€", {Prix(200)}},
      {"€ 200", {Prix(200)}},
      {"200 €", {Prix(200)}},
      {"200\xC2\xA0€", {Prix(200)}},
      {"200 + coupe + médaille", {Prix(200, "coupe + médaille")}},
      {"3*40", {Prix(40), Prix(40), Prix(40)}},
      {"3x40", {Prix(40), Prix(40), Prix(40)}},
      {"3 X 40,5", {Prix(40.5), Prix(40.5), Prix(40.5)}},
      {"0x30", {}},
      {".5", {Prix(std::nullopt, ".5")}},
      {"+ coupe", {Prix(std::nullopt, "+ coupe")}},
      {"coupe + médaille", {Prix(std::nullopt, "coupe + médaille")}},
      {"200 + coupe / 100 / 2x50 / coupe",
       {Prix(200, "coupe"), Prix(100), Prix(50), Prix(50), Prix(std::nullopt, "coupe")}},
      {"10000x1", Prixs(10000, Prix(1))},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(analyser(texte), attendu) << texte;
}

TEST(Analyser, MessagesDErreur) {
  // The number in a message counts the elements between slashes, not the places: in "5x30 / / 10"
  // the empty element is number 2, although five places precede it.
  const std::vector<std::pair<std::string, std::string>> cas{
      {"/ 200", "Prix 1 vide (deux « / » de suite)"},
      {"200 // 100", "Prix 2 vide (deux « / » de suite)"},
      {"5x30 / / 10", "Prix 2 vide (deux « / » de suite)"},
      {"200 +", "Prix 1 : objet manquant après « + »"},
      {"5x30 €", "Prix 1 : « 5x30 € » non compris (ex. « 200 + coupe »)"},
      {"5x30 + coupe", "Prix 1 : « 5x30 + coupe » non compris (ex. « 200 + coupe »)"},
      {"1 000", "Prix 1 : « 1 000 » non compris (ex. « 200 + coupe »)"},
      {"200 euros", "Prix 1 : « 200 euros » non compris (ex. « 200 + coupe »)"},
      {"50 / 2e prix", "Prix 2 : « 2e prix » non compris (ex. « 200 + coupe »)"},
      // Bounded: a slip must neither allocate a billion places nor read an infinite amount.
      {"999999999x30", "Prix 1 : « 999999999x30 » non compris (ex. « 200 + coupe »)"},
      {"10001x1", "Prix 1 : « 10001x1 » non compris (ex. « 200 + coupe »)"},
      {"99999999999999999999999x1",
       "Prix 1 : « 99999999999999999999999x1 » non compris (ex. « 200 + coupe »)"},
      {std::string(400, '9'), "Prix 1 : « " + std::string(400, '9') + " » non compris (ex. « 200 + coupe »)"},
      {"2x" + std::string(400, '9'),
       "Prix 1 : « 2x" + std::string(400, '9') + " » non compris (ex. « 200 + coupe »)"},
  };
  for (const auto& [texte, message] : cas) {
    // `analyser` must throw: if it returns, the next line records a failure with the text
    // concerned. An exception of another type is not caught here and makes the test fail as well.
    try {
      analyser(texte);
      ADD_FAILURE() << texte;
    } catch (const ErreurTextePrix& e) {
      EXPECT_EQ(e.what(), message) << texte;
    }
  }
}

TEST(Total, ObjetsComptentZero) {
  EXPECT_EQ(total({}), 0);
  // The object alone adds 0, so the sum is 200 + 0 + 12.5. These values are exact in binary, which
  // allows a strict comparison.
  EXPECT_EQ(total({Prix(200, "coupe"), Prix(std::nullopt, "livre"), Prix(12.5)}), 212.5);
}

TEST(Apercu, ResumeOuMessage) {
  // The repeat form fills places 3 and 4, which pushes the last object to place 5; the total is
  // 200 + 100 + 50 + 50.
  EXPECT_EQ(
      apercu("200 + coupe / 100 / 2x50 / coupe"),
      std::make_pair(std::string("1er : 200 € + coupe ; 2e : 100 € ; 3e : 50 € ; 4e : 50 € ; 5e : coupe — "
                                 "total 400 €"),
                     false));
  EXPECT_EQ(apercu(" / "), std::make_pair(std::string("Aucun prix"), false));
  // Objects alone still give a total, of zero, unlike a text without prizes, which gets its own
  // wording.
  EXPECT_EQ(apercu("coupe / livre"),
            std::make_pair(std::string("1er : coupe ; 2e : livre — total 0 €"), false));
  EXPECT_EQ(apercu("200 +"), std::make_pair(std::string("Prix 1 : objet manquant après « + »"), true));
}

// 21 checks that only the number 1 takes "er", not numbers ending in 1.
TEST(LibellePlace, PremierPuisE) {
  EXPECT_EQ(libelle_place(1), "1er");
  EXPECT_EQ(libelle_place(2), "2e");
  EXPECT_EQ(libelle_place(21), "21e");
}

}  // namespace
}  // namespace qovi::db::prix
