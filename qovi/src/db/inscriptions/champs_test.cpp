/*
 * Checks the field catalogue and its helpers: what a mapping lacks, which keys are required, how
 * free fields are extracted and how the display order is rotated.
 */
#include "inscriptions/champs.h"

#include <gtest/gtest.h>

#include <set>

namespace qovi::db::inscriptions {
namespace {

using Textes = std::vector<std::string>;

TEST(Champs, Manquants) {
  const std::vector<std::pair<Correspondance, Textes>> cas = {
      {{}, {"Nom ou Nom et prénom"}},
      {{{"prenom", "P"}, {"club", "C"}, {"code", "K"}}, {"Nom ou Nom et prénom"}},
      {{{"nom_prenom", "N"}}, {}},
      {{{"nom", ""}}, {}},
  };
  for (const auto& [correspondance, attendu] : cas) EXPECT_EQ(manquants(correspondance), attendu);
}

TEST(Champs, Obligatoire) {
  for (const Champ& c : CHAMPS)
    EXPECT_EQ(obligatoire(c.cle), c.cle == "nom" || c.cle == "nom_prenom") << c.cle;
  EXPECT_FALSE(obligatoire("@jour"));
}

TEST(Champs, Libres) {
  // Covers a blank value, which is dropped, a padded one, which keeps its spaces, and the bare
  // prefix, whose name is empty.
  const Valeurs valeurs = {{"@jour", "samedi"}, {"@age", "  "}, {"nom", "Dupont"}, {"@x", " a "}, {"@", "v"}};
  EXPECT_EQ(libres(valeurs), (Valeurs{{"jour", "samedi"}, {"x", " a "}, {"", "v"}}));
}

TEST(Champs, OrdreDAffichage) {
  EXPECT_EQ(ORDRE_AFFICHAGE.front().cle, "nom_prenom");
  EXPECT_EQ(ORDRE_AFFICHAGE.back().cle, "rembourse");
  // 27 fields less the 9 ticket fields moved to the end put the first ticket field at 18.
  EXPECT_EQ(ORDRE_AFFICHAGE[18].cle, "billet");
  // Distinct keys as many as the catalogue's fields show that the rotation neither lost nor
  // doubled one.
  std::set<std::string_view> cles;
  for (const Champ& c : ORDRE_AFFICHAGE) cles.insert(c.cle);
  EXPECT_EQ(cles.size(), CHAMPS.size());
  EXPECT_EQ(LIBELLES.at("tel"), "Téléphone");
}

}  // namespace
}  // namespace qovi::db::inscriptions
