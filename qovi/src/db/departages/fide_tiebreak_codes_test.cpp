/*
 * Pins down the catalogue's contents and each conversion, mostly through tables of input and
 * expected result. The cases cover the edges where a value is refused, returned unchanged or
 * resolved by the number of rounds. Some tests also check that the tables agree with one another,
 * which the conversions rely on when they dereference a lookup.
 */
#include "departages/fide_tiebreak_codes.h"

#include <gtest/gtest.h>

#include <set>

namespace qovi::db::fide_tiebreak_codes {
namespace {

TEST(CodesDepartage, CatalogueDeTrenteSixCodes) {
  // A set, so a code listed twice would lower the count: 18 bases alone plus 18 with a modifier (6
  // for BH, 4 each for FB and ARO, 2 each for SB and PS).
  std::set<std::string> codes;
  for (const auto& b : BASES) {
    codes.insert(std::string(b.code));
    for (auto m : b.modificateurs) codes.insert(code(b.code, m));
  }
  EXPECT_EQ(codes.size(), 36u);
  // The order of BASES is that of the choice lists, so both ends are fixed here.
  EXPECT_EQ(BASES.front().code, "BH");
  EXPECT_EQ(BASES.back().code, "RTNG");
  for (const auto& c : codes) EXPECT_TRUE(est_code(c)) << c;
}

TEST(CodesDepartage, CodeEtDecomposition) {
  EXPECT_EQ(code("BH"), "BH");
  EXPECT_EQ(code("BH", ""), "BH");
  EXPECT_EQ(code("BH", "C1"), "BH/C1");
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(decomposer("BH/C1"), P("BH", "C1"));
  // The rest after the first slash is kept whole, further slashes included.
  EXPECT_EQ(decomposer("BH/C1/X"), P("BH", "C1/X"));
  EXPECT_EQ(decomposer("DE"), P("DE", ""));
  EXPECT_EQ(decomposer("BH/"), P("BH", ""));
}

TEST(CodesDepartage, Validite) {
  struct Cas {
    const char* valeur;
    bool code;
  };
  // The refused values differ from valid ones by case, a leading space, or a modifier that exists
  // but is not allowed on that base: "M1" on SB, "CP" on FB. "Solkoff" is a Dade name, not a code.
  const Cas cas[] = {
      {"BH", true},     {"BH/C1", true},  {"BH/CP", true},  {"BH/MP", true},    {"BH/", true},
      {"FB/M2", true},  {"ARO/M1", true}, {"SB/C2", true},  {"PS/C1", true},    {"RTNG", true},
      {"BH/c1", false}, {"BH/C3", false}, {"SB/M1", false}, {"FB/CP", false},   {"ARO/MP", false},
      {"bh", false},    {" BH", false},   {"", false},      {"Solkoff", false}, {"KS/C1", false},
  };
  for (const auto& c : cas) EXPECT_EQ(est_code(c.valeur), c.code) << c.valeur;
}

TEST(CodesDepartage, CodeDeEtCodeFide) {
  // `code` is what code_de gives, `fide` what code_fide gives for `rondes` rounds; they differ
  // only for Dade's own cuts.
  struct Cas {
    const char* valeur;
    std::optional<int> rondes;
    std::optional<std::string> code;
    std::optional<std::string> fide;
  };
  // Rounds 7 and 8 sit on either side of the change from one cut value to two, and a missing count
  // behaves like 0. "SB/C2" with 5 rounds shows that an explicit cut is not adjusted. Names
  // without a code give none from both functions.
  const Cas cas[] = {
      {"Brésilien", 7, "BH/CP", "BH/C1"},
      {"Brésilien", 8, "BH/CP", "BH/C2"},
      {"BH/CP", 1, "BH/CP", "BH/C1"},
      {"BH/CP", 20, "BH/CP", "BH/C2"},
      {"Harkness", 9, "BH/MP", "BH/M2"},
      {"BH/MP", std::nullopt, "BH/MP", "BH/M1"},
      {"BH/MP", 0, "BH/MP", "BH/M1"},
      {"BH/MP", 20, "BH/MP", "BH/M2"},
      {"SB/C2", 5, "SB/C2", "SB/C2"},
      {"Solkoff", 9, "BH", "BH"},
      {"Sonnenborn-Berger", 9, "SB", "SB"},
      {"Nombre de Victoires", 9, "WIN", "WIN"},
      {"BH/", 9, "BH/", "BH/"},
      {"ARO/C1", 9, "ARO/C1", "ARO/C1"},
      {"Kashdan", 9, std::nullopt, std::nullopt},
      {"SommeDesBuchholz", 9, std::nullopt, std::nullopt},
      {"AgeJeune", 9, std::nullopt, std::nullopt},
      {"Aucun", 9, std::nullopt, std::nullopt},
      {"", 9, std::nullopt, std::nullopt},
      {"Sonneborn-Berger", 9, std::nullopt, std::nullopt},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(code_de(c.valeur), c.code) << c.valeur;
    EXPECT_EQ(code_fide(c.valeur, c.rondes), c.fide) << c.valeur;
  }
}

TEST(CodesDepartage, ValeurANoterEtNomsDade) {
  // The first eight codes each have a Dade name to go back to; the others return as given, even
  // the unknown "XYZ".
  const std::pair<const char*, const char*> valeurs[] = {
      {"BH", "Solkoff"},           {"BH/CP", "Brésilien"}, {"BH/MP", "Harkness"},
      {"PS", "Cumulatif"},         {"TPR", "Performance"}, {"WIN", "Nombre de Victoires"},
      {"SB", "Sonnenborn-Berger"}, {"KS", "Koya"},         {"BH/C1", "BH/C1"},
      {"BH/C2", "BH/C2"},          {"ARO/C1", "ARO/C1"},   {"XYZ", "XYZ"},
  };
  for (const auto& [c, v] : valeurs) EXPECT_EQ(valeur_de(c), v) << c;

  struct Cas {
    const char* valeur;
    std::optional<std::string> nom, libelle;
  };
  // `nom` keeps the stored name while `libelle` is the text shown, so they differ for "Solkoff"
  // but not for "Koya". "BH" gives none for both, because nom_dade does not convert codes.
  const Cas cas[] = {
      {"Brésilien", "Brésilien", "Buchholz Tronqué"},
      {"Solkoff", "Solkoff", "Buchholz"},
      {"Harkness", "Harkness", "Buchholz Median"},
      {"Koya", "Koya", "Koya"},
      {"Kashdan", "Kashdan", "Kashdan"},
      {"SommeDesBuchholz", "SommeDesBuchholz", "Somme des Buchholz"},
      {"Manuel", "Manuel", "Manuel"},
      {"BH", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(nom_dade(c.valeur), c.nom) << c.valeur;
    EXPECT_EQ(libelle_dade(c.valeur), c.libelle) << c.valeur;
  }
}

TEST(CodesDepartage, Libelles) {
  // A Dade name and its code share a label here, unlike in libelle_dade: "Harkness" is "Buchholz
  // Median-Dade" here and "Buchholz Median" there. "AgeJeune" comes back bare, since its label
  // belongs to the departages module.
  const std::pair<const char*, const char*> cas[] = {
      {"BH", "Buchholz (BH)"},
      {"Solkoff", "Buchholz (BH)"},
      {"BH/C1", "Buchholz Cut-1 (BH/C1)"},
      {"BH/CP", "Buchholz Cut-Dade"},
      {"Brésilien", "Buchholz Cut-Dade"},
      {"Harkness", "Buchholz Median-Dade"},
      {"Sonnenborn-Berger", "Sonneborn-Berger (SB)"},
      {"Nombre de Victoires", "Victoires (WIN)"},
      {"ARO/M2", "Elo moyen des adversaires Median-2 (ARO/M2)"},
      {"Cumulatif", "Cumulatif (PS)"},
      {"Performance", "Performance (TPR)"},
      {"Koya", "Koya (KS)"},
      {"WON", "Victoires sur l'échiquier (WON)"},
      {"Kashdan", "Kashdan"},
      {"SommeDesBuchholz", "Somme des Buchholz"},
      {"", ""},
      {"Aucun", "Aucun"},
      {"AgeJeune", "AgeJeune"},
  };
  for (const auto& [v, l] : cas) EXPECT_EQ(libelle(v), l) << v;
}

TEST(CodesDepartage, Modificateurs) {
  // Copies the view into a vector, because std::span has no equality operator.
  auto liste = [](Modificateurs m) { return std::vector<std::string>(m.begin(), m.end()); };
  using V = std::vector<std::string>;
  EXPECT_EQ(liste(modificateurs("BH")), (V{"C1", "C2", "M1", "M2", "CP", "MP"}));
  EXPECT_EQ(liste(modificateurs("FB")), (V{"C1", "C2", "M1", "M2"}));
  EXPECT_EQ(liste(modificateurs("ARO")), (V{"C1", "C2", "M1", "M2"}));
  EXPECT_EQ(liste(modificateurs("SB")), (V{"C1", "C2"}));
  EXPECT_EQ(liste(modificateurs("PS")), (V{"C1", "C2"}));
  // A known base without modifiers and an unknown base both give an empty list, so emptiness does
  // not tell them apart.
  EXPECT_TRUE(modificateurs("DE").empty());
  EXPECT_TRUE(modificateurs("XX").empty());
  // libelle dereferences this lookup, so a modifier without a label would break it. BH is enough
  // to check, as its list contains all the modifiers used by the other bases.
  for (auto m : modificateurs("BH")) EXPECT_TRUE(qovi::db::libelle(MODIFICATEURS, m)) << m;
}

TEST(CodesDepartage, IdentifiantsDuMoteur) {
  EXPECT_EQ(MATCHLOOM.size(), 25u);
  // "FB/C1", "SB/C2" and "ARO/M1" are valid codes for which the engine has no identifier. "BH/CP"
  // and "BH/MP" have none until code_fide resolves them.
  const std::pair<const char*, std::optional<std::string_view>> cas[] = {
      {"BH", "buchholz"},
      {"BH/M1", "buchholz-median"},
      {"BH/M2", "buchholz-median2"},
      {"SB/C1", "sonneborn-berger-cut1"},
      {"WIN", "win"},
      {"WON", "wins"},
      {"APRO", "avg-opponent-tpr"},
      {"RTNG", "player-rating"},
      {"FB/C1", std::nullopt},
      {"SB/C2", std::nullopt},
      {"ARO/M1", std::nullopt},
      {"BH/CP", std::nullopt},
      {"BH/MP", std::nullopt},
      {"BH/", std::nullopt},
  };
  for (const auto& [c, id] : cas) EXPECT_EQ(chercher(MATCHLOOM, c), id) << c;
  // Every identifier names a code of the catalogue, and Dade's own cuts resolve to one of them.
  for (const auto& m : MATCHLOOM) EXPECT_TRUE(est_code(m.cle)) << m.cle;
  // 5 and 9 rounds fall on either side of the limit of 8, so the two names together reach "BH/C1",
  // "BH/C2", "BH/M1" and "BH/M2".
  for (int rondes : {5, 9})
    for (const char* v : {"Brésilien", "Harkness"})
      EXPECT_TRUE(chercher(MATCHLOOM, *code_fide(v, rondes))) << v;
}

}  // namespace
}  // namespace qovi::db::fide_tiebreak_codes
