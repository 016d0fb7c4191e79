/*
 * Checks the code tables and the functions built on them, mostly through lists of input and
 * expected result run in one loop. The lists put ordinary values beside the limits where a result
 * changes, and the text after `<<` tells which case failed. Filters are exercised both by index
 * and by code, so the two forms must keep their correspondence.
 */
#include "reference/referentiel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "fichier/tournoi.h"

namespace qovi::db {
namespace {

using std::nullopt;
using std::optional;
using std::string;

TEST(Referentiel, ResultTablesAreConsistent) {
  for (int code = 0; code <= 7; ++code) {
    int inverse = RES_INVERSE[static_cast<std::size_t>(code)];
    // Swapping colours twice must give back the code one started from.
    EXPECT_EQ(RES_INVERSE[static_cast<std::size_t>(inverse)], code) << code;
    double somme = RES_POINTS[static_cast<std::size_t>(code)] + RES_POINTS[static_cast<std::size_t>(inverse)];
    // For these codes the two players share exactly one point; for 0, 5 and 7 neither scores, so
    // the sum is 0.
    bool decisif = code == 1 || code == 2 || code == 3 || code == 4 || code == 6;
    EXPECT_EQ(somme, decisif ? 1.0 : 0.0) << code;
  }
  EXPECT_EQ(RES_STR[RES_ZERO_ZERO], "0-0");
  string ordre;
  // Codes have one digit each, so the joined string pins the display order and shows that no code
  // is missing or repeated.
  for (const auto& r : RES_LIBELLES) ordre += std::to_string(r.code);
  EXPECT_EQ(ordre, "31264507");
  EXPECT_EQ(RES_LIBELLES.back().libelle, "Zéro partout (partie jouée)");
}

TEST(Referentiel, GeographicTablesKeepTheirCodesAndOrder) {
  // 19 codes "01" to "19", then "2A" and "2B", then 75 codes "21" to "95" make 96. ASSERT stops
  // the test on another size, before the fixed indexes below are read.
  ASSERT_EQ(DEPARTEMENTS.size(), 96u);
  EXPECT_EQ(DEPARTEMENTS[18].code, "19");
  EXPECT_EQ(DEPARTEMENTS[19].code, "2A");
  EXPECT_EQ(DEPARTEMENTS[20].code, "2B");
  EXPECT_EQ(DEPARTEMENTS[21].code, "21");
  EXPECT_EQ(DEPARTEMENTS.back().code, "95");
  // Corsica's "2A" and "2B" stand in the place of "20", which has no row.
  EXPECT_FALSE(libelle(DEPARTEMENTS, "20"));
  EXPECT_EQ(LIGUES.size(), 21u);

  ASSERT_EQ(FEDERATIONS.size(), 213u);
  EXPECT_EQ(FEDERATIONS.front().code, "FID");
  EXPECT_EQ(FEDERATIONS.back().code, "ZIM");
  // A repeated code would make the set smaller than the table. Lookup returns the first match, so
  // the second row of such a pair could never be reached.
  std::set<std::string_view> codes;
  for (const auto& f : FEDERATIONS) codes.insert(f.code);
  EXPECT_EQ(codes.size(), FEDERATIONS.size()) << "codes en double";

  struct Cas {
    Table table;
    const char* code;
    const char* libelle;
  };
  // "MAR" and "NOR" appear twice on purpose: a region and a country share the code, and the table
  // passed in decides which label comes back.
  const Cas cas[] = {
      {DEPARTEMENTS, "2A", "Corse-du-Sud"},
      {DEPARTEMENTS, "2B", "Haute-Corse"},
      {DEPARTEMENTS, "67", "Bas-Rhin"},
      {DEPARTEMENTS, "75", "Paris"},
      {DEPARTEMENTS, "90", "Territoire de Belfort"},
      {DEPARTEMENTS, "95", "Val-d'Oise"},
      {FEDERATIONS, "EUR", "European Chess Union"},
      {FEDERATIONS, "FRA", "France"},
      {FEDERATIONS, "PRK", "Corée du Nord"},
      {FEDERATIONS, "KOR", "Corée du Sud"},
      {FEDERATIONS, "ENG", "Angleterre"},
      {FEDERATIONS, "SCO", "Ecosse"},
      {FEDERATIONS, "WLS", "Pays de Galles"},
      {FEDERATIONS, "OMA", "Oman"},
      {FEDERATIONS, "PAK", "Pakistan"},
      {LIGUES, "MAR", "Martinique"},
      {FEDERATIONS, "MAR", "Maroc"},
      {LIGUES, "NOR", "Normandie"},
      {FEDERATIONS, "NOR", "Norvège"},
  };
  // The optional is compared directly with the text, so an absent code fails its case instead of
  // being dereferenced.
  for (const auto& c : cas) EXPECT_EQ(libelle(c.table, c.code), c.libelle) << c.code;
}

TEST(Referentiel, NorthKoreaOldCodeIsStillRead) {
  // The old code must stay out of the current list; it is known only to the table that maps old
  // codes to new ones.
  EXPECT_FALSE(libelle(FEDERATIONS, "PKR"));
  const std::pair<optional<string>, string> cas[] = {
      {"PKR", "PRK"}, {" pkr ", "PRK"}, {"PRK", "PRK"}, {"fra", "FRA"}, {nullopt, ""}, {"", ""},
  };
  for (const auto& [entree, attendu] : cas)
    EXPECT_EQ(code_federation(entree), attendu) << entree.value_or("none");
}

TEST(Referentiel, CategorieTournoi) {
  // "Ve" is shorter than three characters and stays whole, while blanks trim down to nothing and
  // give none. "ÉtéX" proves that characters are counted: its first three bytes would be just
  // "Ét".
  const std::pair<optional<string>, optional<string>> cas[] = {
      {"SenM", "Sen"},  {"  PupF  ", "Pup"}, {"Sen", "Sen"}, {"Ve", "Ve"},
      {"   ", nullopt}, {nullopt, nullopt},  {"", nullopt},  {"ÉtéX", "Été"},
  };
  for (const auto& [entree, attendu] : cas)
    EXPECT_EQ(categorie_tournoi(entree), attendu) << entree.value_or("none");
}

TEST(Referentiel, CategorieFromBirthDate) {
  struct Cas {
    Date ne_le;
    Date jour;
    const char* attendu;
  };
  // The cases sit on both sides of each limit: 49 is "Sen" and 50 "Sep", 64 is "Sep" and 65 "Vet".
  // The third one adds the September year to the difference: 2026 - 2014 + 1 = 13, hence "Ben". A
  // birth in 2030 seen from 2025 gives -5 and lands in the youngest band.
  const Cas cas[] = {
      {{2014, 12, 31}, {2025, 8, 31}, "Pup"},  // age 11
      {{2014, 1, 1}, {2025, 9, 1}, "Pup"},     // age 12
      {{2014, 6, 1}, {2026, 9, 1}, "Ben"},     // age 13
      {{2030, 1, 1}, {2025, 1, 1}, "Ppo"},     // born after the reference date
      {{1976, 1, 1}, {2025, 1, 1}, "Sen"},     // 49
      {{1975, 1, 1}, {2025, 1, 1}, "Sep"},     // 50
      {{1961, 1, 1}, {2025, 1, 1}, "Sep"},     // 64
      {{1960, 1, 1}, {2025, 1, 1}, "Vet"},     // 65
      {{2017, 1, 1}, {2025, 1, 1}, "Ppo"},     // 8
      {{2016, 1, 1}, {2025, 1, 1}, "Pou"},     // 9
      {{2005, 1, 1}, {2025, 1, 1}, "Jun"},     // 20
      {{2004, 1, 1}, {2025, 1, 1}, "Sen"},     // 21
  };
  for (const auto& c : cas)
    EXPECT_EQ(categorie(c.ne_le, c.jour), c.attendu) << c.ne_le.annee << " au " << c.jour.annee;
  // Without a reference date the result depends on the day of the run, so the test asks only for a
  // code that the category table knows.
  EXPECT_TRUE(libelle(CATEGORIES, categorie(Date{2000, 1, 1})));
  EXPECT_THROW(categorie(nullopt), std::invalid_argument);
}

TEST(Referentiel, CodeTitre) {
  // "wm" becomes "mf", and "mf" given directly stays "mf": normalising a current code again does
  // not change it.
  const std::pair<optional<string>, string> cas[] = {
      {" WG ", "gf"}, {"G", "g"},   {nullopt, ""}, {"", ""},
      {"CM", "cm"},   {"wf", "ff"}, {"wm", "mf"},  {"mf", "mf"},
  };
  for (const auto& [entree, attendu] : cas) EXPECT_EQ(code_titre(entree), attendu) << entree.value_or("none");
}

TEST(Referentiel, ComiteDuClub) {
  // "B20001" has a well-formed key without a label, so the bare "20" comes back. "167068" is
  // refused for its leading digit, "M94" for its length.
  const std::pair<optional<string>, optional<string>> cas[] = {
      {"b67068", "67 - Bas-Rhin"},
      {"B2A001", "2A - Corse-du-Sud"},
      {"B20001", "20"},
      {"M94", nullopt},
      {"167068", nullopt},
      {nullopt, nullopt},
      {"", nullopt},
      {" B75001 ", "75 - Paris"},
      {"B9A123", "9A"},
      {"É75001", "75 - Paris"},
  };
  for (const auto& [entree, attendu] : cas)
    EXPECT_EQ(comite_du_club(entree), attendu) << entree.value_or("none");
}

TEST(Referentiel, TableFixe) {
  // The number 12.7 loses its fraction and gives 12, but the text "12.7" is not a whole number and
  // gives 0. The huge values check that nothing wraps into the range 1 to 1000.
  const std::pair<Valeur, int> cas[] = {
      {std::int64_t{0}, 0},
      {Valeur{}, 0},
      {string(""), 0},
      {string("A150"), 0},
      {std::int64_t{-3}, 0},
      {std::int64_t{1001}, 0},
      {std::int64_t{1000}, 1000},
      {string("12"), 12},
      {12.7, 12},
      {string(" 12 "), 12},
      {string("12.7"), 0},
      {1e300, 0},
      {-1e300, 0},
      {std::nan(""), 0},
      {string("99999999999999999999999"), 0},
      {std::int64_t{1} << 40, 0},
  };
  for (const auto& [valeur, attendu] : cas) {
    Fiche f{{"Fixe", valeur}};
    EXPECT_EQ(table_fixe(f), attendu) << texte(valeur);
  }
  // A card without the field must behave like one whose field is empty.
  EXPECT_EQ(table_fixe(Fiche{}), 0);
}

TEST(Referentiel, FiltreFiche) {
  struct Cas {
    Fiche fiche;
    Filtre filtre;
    bool general;
    bool ronde;
    bool attendu;
  };
  const string vide;
  // An empty card `{}` stands for missing fields: no "Pointe" counts as not checked in, and no
  // licence type passes both licence filters. The " a " and "b" cases show that blanks and case do
  // not matter in that type.
  const Cas cas[] = {
      {{}, std::string_view("tous"), false, false, true},
      {{}, 0, true, true, true},
      {{}, 1, false, false, true},
      {{}, std::string_view("actifs"), true, false, false},
      {{}, std::string_view("forfaits"), false, true, true},
      {{}, 2, false, false, false},
      {{}, std::string_view("non_pointes"), false, false, true},
      {{{"Pointe", std::int64_t{0}}}, 3, false, false, true},
      {{{"Pointe", std::int64_t{1}}}, 3, false, false, false},
      {{{"AffType", string(" a ")}}, std::string_view("sans_licence_a"), false, false, false},
      {{{"AffType", string("B")}}, 4, false, false, true},
      {{{"AffType", string(" n ")}}, std::string_view("sans_licence_ab"), false, false, true},
      {{{"AffType", string("b")}}, std::string_view("sans_licence_ab"), false, false, false},
      {{}, 5, false, false, true},
      {{}, std::string_view("sans_code_ffe"), false, false, true},
      {{{"NrFFE", string("K12345")}}, 6, false, false, false},
      {{{"FideCode", string("   ")}}, std::string_view("sans_code_fide"), false, false, true},
      {{{"FideCode", string("651234")}}, 7, false, false, false},
      {{{"Fixe", std::int64_t{4}}}, std::string_view("table_fixe"), false, false, true},
      {{{"Fixe", std::int64_t{1001}}}, 8, false, false, false},
  };
  int i = 0;
  for (const auto& c : cas)
    EXPECT_EQ(filtre_fiche(c.fiche, c.filtre, c.general, c.ronde), c.attendu) << "cas " << i++;

  // 9 is one past the last index. Codes, unlike the licence type, must match in case, so "Tous" is
  // refused.
  EXPECT_THROW(filtre_fiche({}, 9), std::out_of_range);
  EXPECT_THROW(filtre_fiche({}, -1), std::out_of_range);
  EXPECT_THROW(filtre_fiche({}, std::string_view("Tous")), std::out_of_range);
}

// Builds a player from the class of each round. Slot 0 stays at its default so that `parties[r]`
// is round r: three classes make four slots.
Joueur joueur(std::vector<std::string> classes) {
  Joueur j;
  j.ref = 2;
  j.parties.resize(classes.size() + 1);
  for (std::size_t r = 0; r < classes.size(); ++r) j.parties[r + 1].cl = classes[r];
  return j;
}

// Three players over three rounds: one forfeits every round, one only round 2, one none. The same
// player then gives different answers as the round and the number of rounds vary.
TEST(Referentiel, FiltreJoueur) {
  Joueur retire = joueur({"F", "F", "F"});
  Joueur absent_r2 = joueur({"B", "F", "R"});
  Joueur present = joueur({"B", "N", "R"});

  // Round 0: only players withdrawn from the whole tournament are forfeited.
  EXPECT_TRUE(filtre_joueur(retire, 2, 0, 3));
  EXPECT_FALSE(filtre_joueur(absent_r2, 2, 0, 3));
  EXPECT_FALSE(filtre_joueur(present, std::string_view("forfaits"), 0, 3));
  // At round 2 the round's forfeit counts too.
  EXPECT_TRUE(filtre_joueur(absent_r2, 2, 2, 3));
  EXPECT_TRUE(filtre_joueur(absent_r2, 1, 2, 3));  // still active overall
  // No rounds: nobody is withdrawn.
  EXPECT_FALSE(filtre_joueur(retire, 2, 0, 0));
  EXPECT_TRUE(filtre_joueur(retire, 1, 0, 0));
  // With three rounds the same player is withdrawn, so the filter for active players now leaves
  // him out.
  EXPECT_FALSE(filtre_joueur(retire, 1, 0, 3));
  // Index 0 reads nothing, not even a missing round.
  EXPECT_TRUE(filtre_joueur(present, 0, 9, 3));
  // Four slots hold rounds 1 to 3; any filter other than index 0 has to look at round 9 and
  // throws.
  EXPECT_THROW(filtre_joueur(present, 2, 9, 3), std::out_of_range);
}

}  // namespace
}  // namespace qovi::db
