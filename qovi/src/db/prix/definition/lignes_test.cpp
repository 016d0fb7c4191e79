/*
 * Checks which lines are in force and in what order, then the titles of groups and lines. The
 * order tests compare indices in the stored "lignes", which shows both the sorting and the dropped
 * lines in one list. The title tests run through tables of cases, and the error cases expect
 * std::out_of_range.
 */
#include "prix/definition/lignes.h"

#include <gtest/gtest.h>

namespace qovi::db::prix {
namespace {

// Keeps the indices and lets the pointers go, so a test may pass a temporary definition.
std::vector<std::size_t> indices(const Objet& d) {
  std::vector<std::size_t> r;
  for (const auto& [i, l] : lignes_actives(d)) r.push_back(i);
  return r;
}

using Indices = std::vector<std::size_t>;

// Stored on purpose out of the default order: "feminin" is last here but must come right after the
// general line.
const Objet LIGNES = Objet::array(
    {{{"type", "general"}}, {{"type", "nc"}}, {{"type", "elo"}, {"min", 1500}}, {{"type", "feminin"}}});

TEST(LignesActives, OrdreGlobal) {
  EXPECT_EQ(indices({{"elo_nc", nullptr}, {"lignes", LIGNES}}), (Indices{0, 3, 1, 2}));
  // A number in "elo_nc" removes index 1, the "nc" line, and leaves the others in order.
  EXPECT_EQ(indices({{"elo_nc", 1200}, {"lignes", LIGNES}}), (Indices{0, 3, 2}));
  // An empty order behaves like a missing one.
  EXPECT_EQ(indices({{"ordre", Objet::array()}, {"lignes", LIGNES}}), (Indices{0, 3, 1, 2}));
  // Categories rank 0, "feminin" 1, the general line -1, and the unlisted types 2. That gives 3,
  // then 2 and 5, then 1, then 0, 4 and 6 in their stored order.
  const Objet d = {{"ordre", {"categorie", "feminin"}},
                   {"lignes",
                    {{{"type", "club"}},
                     {{"type", "feminin"}},
                     {{"type", "categorie"}, {"cat", "U10"}},
                     {{"type", "general"}},
                     {{"type", "pays"}},
                     {{"type", "categorie"}, {"cat", "U12"}},
                     {{"type", "inconnu"}}}}};
  EXPECT_EQ(indices(d), (Indices{3, 2, 5, 1, 0, 4, 6}));
}

TEST(LignesActives, CategoriesEteintesEtLignesSansPrix) {
  // U12 switches U10 off although U12 has no prize and U10 has 30: the spread alone decides. Blank
  // lines, the general one included, stay in force.
  const Objet d = {{"lignes",
                    {{{"type", "general"}, {"prix", ""}},
                     {{"type", "categorie"}, {"cat", "U12"}, {"etendue", "U10"}, {"prix", ""}},
                     {{"type", "categorie"}, {"cat", "U10"}, {"prix", "30"}}}}};
  EXPECT_EQ(indices(d), (Indices{0, 1}));
  const auto actives = lignes_actives(d);
  EXPECT_EQ(actives[1].second, &d["lignes"][1]);  // the definition's own line
  EXPECT_THROW(lignes_actives(Objet::object()), std::out_of_range);
}

TEST(Groupes, GroupesEtTitres) {
  EXPECT_EQ(groupe("nc"), "elo");
  EXPECT_EQ(groupe("general"), "general");
  EXPECT_EQ(groupe("x"), "x");
  // "nc" shares the title of the Elo bands, and an unknown type is shown under its own name.
  const std::vector<std::pair<std::string, std::string>> titres{
      {"general", "Prix général"}, {"feminin", "Prix féminin"}, {"pays", "Prix pays"},
      {"ligue", "Prix ligue"},     {"comite", "Prix comité"},   {"club", "Prix club"},
      {"elo", "Tranches Elo"},     {"nc", "Tranches Elo"},      {"categorie", "Catégories d'âge"},
      {"autre", "autre"}};
  for (const auto& [type, titre] : titres) EXPECT_EQ(libelle_groupe(type), titre);
}

TEST(Libelle, TitresDesLignes) {
  // Bounds are shown as stored: 0 counts as a bound, and 1800 to 1500 is not swapped. A spread
  // that stops at the category itself adds no range.
  const std::vector<std::pair<Objet, std::string>> cas{
      {{{"type", "ligue"}, {"zone", "IDF"}}, "Ligue IDF"},
      {{{"type", "comite"}, {"zone", "67 - Bas-Rhin"}}, "Comité 67 - Bas-Rhin"},
      {{{"type", "club"}, {"zone", ""}}, "Club ?"},
      {{{"type", "pays"}}, "Pays ?"},
      {{{"type", "club"}, {"zone", " Les  Fous "}}, "Club  Les  Fous"},
      {{{"type", "elo"}, {"min", 1500}, {"max", 1799}}, "Elo 1500 à 1799"},
      {{{"type", "elo"}, {"min", 0}, {"max", 999}}, "Elo 0 à 999"},
      {{{"type", "elo"}, {"min", 1800}, {"max", 1500}}, "Elo 1800 à 1500"},
      {{{"type", "elo"}, {"min", nullptr}, {"max", 1399}}, "Elo jusqu'à 1399"},
      {{{"type", "elo"}, {"min", 2000}}, "Elo à partir de 2000"},
      {{{"type", "elo"}}, "Elo (tranche à définir)"},
      {{{"type", "categorie"}, {"cat", "U12"}, {"etendue", "U08"}}, "U12 Pupille (U12 à U08)"},
      {{{"type", "categorie"}, {"cat", "S50"}, {"etendue", "*"}}, "S50 Senior Plus (S65 à S50)"},
      {{{"type", "categorie"}, {"cat", "U20"}, {"etendue", "U20"}}, "U20 Junior"},
      {{{"type", "feminin"}}, "Féminin"},
      {{{"type", "general"}}, "Général"},
      {{{"type", "nc"}}, "NC"},
  };
  for (const auto& [ligne, titre] : cas) EXPECT_EQ(libelle(ligne), titre) << ligne;
  // An unknown type has no title in the table; the category line below fails earlier, for want of
  // its "cat".
  EXPECT_THROW(libelle({{"type", "inconnu"}}), std::out_of_range);
  EXPECT_THROW(libelle({{"type", "categorie"}}), std::out_of_range);
}

}  // namespace
}  // namespace qovi::db::prix
