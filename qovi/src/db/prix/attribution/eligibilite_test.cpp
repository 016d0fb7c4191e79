/*
 * Checks the eligibility rules through two tables of cases: one turns the category on a card into
 * a prize category, the other pairs a line with a player and the expected answer. Players are
 * built from card fields alone, while the unrated flag, committee and rating are passed
 * separately, as the awarding does.
 */
#include "prix/attribution/eligibilite.h"

#include <gtest/gtest.h>

namespace qovi::db::prix {
namespace {

// The Ref is arbitrary here, since eligibility does not depend on it.
Joueur joueur(Fiche fiche) {
  Joueur j;
  j.ref = 2;
  j.fiche = std::move(fiche);
  return j;
}

// Blanks around the code are dropped but its case counts: "PupF" gives U12 and "pupF" gives none.
// A senior, a code cut short and an absent field also give none.
TEST(CategoriePrix, DepuisLaCarte) {
  const std::vector<std::pair<Fiche, std::optional<std::string>>> cas{
      {{{"Cat", "PupF"}}, "U12"},        {{{"Cat", "  VetM"}}, "S65"},
      {{{"Cat", "Sep"}}, "S50"},         {{{"Cat", "SenM"}}, std::nullopt},
      {{{"Cat", "pupF"}}, std::nullopt}, {{{"Cat", "Pu"}}, std::nullopt},
      {{{"Cat", ""}}, std::nullopt},     {{}, std::nullopt},
      {{{"Cat", "Ppo"}}, "U08"}};
  for (const auto& [fiche, attendu] : cas) EXPECT_EQ(categorie_prix(joueur(fiche)), attendu);
}

TEST(Concerne, ParTypeDeLigne) {
  // `nc`, `comite` and `cote` stand apart from the card because `concerne` takes them as arguments
  // and does not read them from it.
  struct Cas {
    Objet ligne;
    Fiche fiche;
    bool nc;
    std::optional<std::string> comite;
    std::optional<long long> cote;
    bool attendu;
  };
  // Used with an exact match, then with other case, a trailing blank and no committee at all,
  // which must each fail.
  const Objet comite = {{"type", "comite"}, {"zone", "67 - Bas-Rhin"}};
  // A club typed without its accents, in other case or spacing, is the card's club.
  const auto club = [](const char* zone) { return Objet{{"type", "club"}, {"zone", zone}}; };
  const Fiche brestois = {{"Club", std::string("Échiquier Brestois")}};
  // Both ends belong to the band: 1500 and 1799 are accepted, 1499 and 1800 refused.
  const Objet bande = {{"type", "elo"}, {"min", 1500}, {"max", 1799}};
  // The line extends from U12 down to U08, so "Ppo", "PouM" and "Pup" compete while "Ben" does
  // not.
  const Objet u12 = {{"type", "categorie"}, {"cat", "U12"}, {"etendue", "U08"}};
  const std::vector<Cas> cas{
      {{{"type", "general"}}, {}, false, std::nullopt, std::nullopt, true},
      {{{"type", "feminin"}}, {{"Sexe", "f"}}, false, {}, {}, true},
      {{{"type", "feminin"}}, {{"Sexe", " F "}}, false, {}, {}, true},
      {{{"type", "feminin"}}, {{"Sexe", "M"}}, false, {}, {}, false},
      {{{"type", "feminin"}}, {{"Sexe", "FM"}}, false, {}, {}, false},
      {{{"type", "feminin"}}, {}, false, {}, {}, false},
      {{{"type", "nc"}}, {}, false, {}, {}, false},
      {{{"type", "nc"}}, {}, true, {}, {}, true},
      {comite, {}, false, "67 - Bas-Rhin", {}, true},
      {comite, {}, false, "67 - bas-rhin", {}, false},
      {comite, {}, false, "67 - Bas-Rhin ", {}, false},
      {comite, {}, false, std::nullopt, {}, false},
      {{{"type", "comite"}}, {}, false, "", {}, false},
      {{{"type", "ligue"}, {"zone", " idf "}}, {{"Ligue", "IDF"}}, false, {}, {}, true},
      {{{"type", "club"}, {"zone", "Échecs Club"}}, {{"Club", " échecs club"}}, false, {}, {}, true},
      {club("Echiquier Brestois"), brestois, false, {}, {}, true},
      {club("ECHIQUIER  brestois "), brestois, false, {}, {}, true},
      {club("Echiquier Brest"), brestois, false, {}, {}, false},
      {{{"type", "pays"}, {"zone", ""}}, {{"Federation", ""}}, false, {}, {}, false},
      {{{"type", "pays"}}, {}, false, {}, {}, false},
      {bande, {}, false, {}, 1500, true},
      {bande, {}, false, {}, 1799, true},
      {bande, {}, false, {}, 1499, false},
      {bande, {}, false, {}, 1800, false},
      {bande, {}, false, {}, std::nullopt, false},
      {{{"type", "elo"}, {"min", 2000}, {"max", nullptr}}, {}, false, {}, 2000, true},
      {{{"type", "elo"}, {"min", 2000}, {"max", nullptr}}, {}, false, {}, 1999, false},
      {{{"type", "elo"}, {"max", 1399}}, {}, false, {}, 1399, true},
      {{{"type", "elo"}, {"min", nullptr}, {"max", nullptr}}, {}, false, {}, 1500, false},
      {u12, {{"Cat", "Ppo"}}, false, {}, {}, true},
      {u12, {{"Cat", "PouM"}}, false, {}, {}, true},
      {u12, {{"Cat", "Pup"}}, false, {}, {}, true},
      {u12, {{"Cat", "Ben"}}, false, {}, {}, false},
      {u12, {{"Cat", "Sen"}}, false, {}, {}, false},
      {u12, {{"Cat", "?"}}, false, {}, {}, false},
      {{{"type", "inconnu"}}, {}, true, "x", 1500, false},
  };
  // The index and the line are printed on failure, since the loop shares one assertion between all
  // the cases.
  for (std::size_t i = 0; i < cas.size(); ++i) {
    const auto& c = cas[i];
    EXPECT_EQ(concerne(c.ligne, joueur(c.fiche), c.nc, c.comite, c.cote), c.attendu) << i << " " << c.ligne;
  }
  // A line without a type is an error, whereas the unknown type in the last case is merely
  // refused.
  EXPECT_THROW(concerne(Objet::object(), joueur({})), std::out_of_range);
}

}  // namespace
}  // namespace qovi::db::prix
