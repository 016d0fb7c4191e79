/*
 * Checks the bye setting on a real tournament file and its side file: reading with its fallback,
 * storing, refusing, rewriting byes already given, and the engine line. The fixture gives each
 * test its own three-player tournament, so settings do not carry over between tests. `EstAttribue`
 * and `LigneTrf` need no file and test pure functions from tables of cases.
 */
#include "saisie/exempt.h"

#include <gtest/gtest.h>

#include <fstream>

#include "departages/essai_tournoi.h"
#include "reference/complement.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;
using test::carte;
using test::TournoiEssai;

// Expected lines are spelled out in full, so that a change in spacing fails the test.
constexpr const char* LIGNE_DEMI = "162  W 1.0    D 0.5    L 0.0    A 0.0    P 0.5    X 0.5";
constexpr const char* LIGNE_ZERO = "162  W 1.0    D 0.5    L 0.0    A 0.0    P 0.0    X 0.5";

class Exempt : public ::testing::Test {
 protected:
  TournoiEssai e{6, {carte("ALPHA", 2000), carte("BRAVO", 1900), carte("CHARLIE", 1800)}};
  // Declared after `e`, because members are initialised in that order and this reference is taken
  // from its tournament.
  const fs::path& chemin = e.t->path();

  // Bypasses `complement::ecrire`, so that a test can store text that is not JSON. The temporary
  // stream is flushed and closed at the end of the statement, before the next read.
  void ecrire_brut(const std::string& json) { std::ofstream(complement::chemin(chemin)) << json; }
};

TEST_F(Exempt, SansFichierAnnexe) {
  EXPECT_EQ(exempt::points(chemin), 1.0);
  EXPECT_EQ(exempt::resultat(chemin), 6);
  EXPECT_EQ(exempt::ligne_trf(exempt::points(chemin)), "");
  EXPECT_EQ(exempt::ligne_trf(exempt::points(chemin), "BBU"), "");
}

// Texts holding a number are accepted like numbers. An unlisted value, a wrong type or an
// unparsable file all read as 1 point, code 6.
TEST_F(Exempt, ValeurLueDansLeFichierAnnexe) {
  struct Cas {
    const char* json;
    double points;
    int code;
  } cas[] = {
      {R"({"points_exempt": 0.5})", 0.5, 2},    {R"({"points_exempt": 0})", 0.0, 1},
      {R"({"points_exempt": "0.5"})", 0.5, 2},  {R"({"points_exempt": 0.25})", 1.0, 6},
      {R"({"points_exempt": "demi"})", 1.0, 6}, {R"({"points_exempt": null})", 1.0, 6},
      {R"({"points_exempt": [0.5]})", 1.0, 6},  {R"(pas du json)", 1.0, 6},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.json);
    ecrire_brut(c.json);
    EXPECT_EQ(exempt::points(chemin), c.points);
    EXPECT_EQ(exempt::resultat(chemin), c.code);
  }
}

TEST_F(Exempt, DefinirGardeLesAutresCles) {
  // A foreign key goes in first: neither storing nor removing the bye setting may take it away.
  complement::ecrire(chemin, {{"autre", "garde"}});
  exempt::definir(chemin, 0);
  EXPECT_EQ(complement::lire(chemin)["points_exempt"], 0.0);
  exempt::definir(chemin, 0.5);
  EXPECT_EQ(exempt::points(chemin), 0.5);
  // Going back to 1 removes the key instead of writing 1.0.
  exempt::definir(chemin, 1);
  auto j = complement::lire(chemin);
  EXPECT_FALSE(j.contains("points_exempt"));
  EXPECT_EQ(j["autre"], "garde");
}

TEST_F(Exempt, ValeurRefuseeSansRienEcrire) {
  // Starts from a value other than the default: after a refusal, 0.5 proves the setting was kept,
  // where 1.0 could also mean it was lost.
  exempt::definir(chemin, 0.5);
  for (auto [valeur, texte] : {std::pair(2.0, "2.0"), std::pair(0.25, "0.25"), std::pair(-1.0, "-1.0")}) {
    SCOPED_TRACE(texte);
    try {
      exempt::definir(chemin, valeur);
      ADD_FAILURE() << "accepté";
    } catch (const std::invalid_argument& err) {
      EXPECT_EQ(std::string(err.what()), std::string("Points de l'exempt : ") + texte + " (1, 0,5 ou 0)");
    }
    // The other two entry points refuse the same values, and `appliquer` does so before it stores
    // anything.
    EXPECT_THROW(exempt::appliquer(*e.t, valeur), std::invalid_argument);
    EXPECT_THROW(exempt::exempts_a_changer(*e.t, valeur), std::invalid_argument);
    EXPECT_EQ(exempt::points(chemin), 0.5);
  }
}

// Both conditions count: the opponent must be EXEMPT_REF and the code 6, 2 or 1. Code 6 against
// opponent 5, or with no opponent, is not a bye.
TEST(EstAttribue, ExemptsAttribuesEtRepos) {
  struct Cas {
    std::optional<int> adv;
    int res;
    bool attribue;
  } cas[] = {{EXEMPT_REF, 6, true},  {EXEMPT_REF, 2, true},  {EXEMPT_REF, 1, true},
             {EXEMPT_REF, 0, false}, {EXEMPT_REF, 3, false}, {EXEMPT_REF, 4, false},
             {EXEMPT_REF, 5, false}, {5, 6, false},          {std::nullopt, 6, false}};
  for (const auto& c : cas) {
    Partie p{"B", c.adv, c.res, true};
    EXPECT_EQ(exempt::est_attribue(p), c.attribue) << c.adv.value_or(0) << " " << c.res;
  }
}

TEST_F(Exempt, ChangerLaValeurRecrireLesExemptsDonnes) {
  // ALPHA: byes in rounds 2 and 5; BRAVO: a rest without points in round 3.
  e.exempt(2, 0);
  e.exempt(5, 0);
  e.t->_set_partie(e.ref(1), 3, "B", EXEMPT_REF, 0);
  auto liste = exempt::exempts_a_changer(*e.t, 0.5);
  ASSERT_EQ(liste.size(), 2u);
  EXPECT_EQ(liste[0].first, 2);
  EXPECT_EQ(liste[1].first, 5);
  EXPECT_EQ(liste[0].second->ref, e.ref(0));
  EXPECT_EQ(exempt::appliquer(*e.t, 0.5), 2);
  // Read again from the disk, to show that the new codes reached the file and not just the model
  // in memory.
  Tournoi relu(chemin, true);
  EXPECT_EQ(relu.joueur(e.ref(0))->parties[2].res, 2);
  EXPECT_EQ(relu.joueur(e.ref(0))->parties[5].res, 2);
  EXPECT_EQ(relu.joueur(e.ref(1))->parties[3].res, 0);  // the rest is never rewritten
  EXPECT_EQ(exempt::points(chemin), 0.5);
  // The byes already carry code 2, so a second call finds nothing to rewrite.
  EXPECT_EQ(exempt::appliquer(*e.t, 0.5), 0);
  EXPECT_EQ(exempt::appliquer(*e.t, 1), 2);
  EXPECT_EQ(e.joueur(0).parties[2].res, 6);
  EXPECT_EQ(e.joueur(0).parties[5].res, 6);
  EXPECT_EQ(e.joueur(1).parties[3].res, 0);
  EXPECT_FALSE(complement::lire(chemin).contains("points_exempt"));
}

TEST_F(Exempt, AppliquerLaMemeValeurEnregistreQuandMeme) {
  // With no setting stored, CHARLIE's bye gets code 6, so applying 1 point rewrites nothing and
  // applying 0 rewrites this one bye to code 1.
  e.exempt(1, 2);
  EXPECT_EQ(exempt::appliquer(*e.t, 1.0), 0);
  EXPECT_EQ(exempt::appliquer(*e.t, 0.0), 1);
  EXPECT_EQ(e.joueur(2).parties[1].res, 1);
  EXPECT_EQ(exempt::points(chemin), 0.0);
  // A new bye is stored with the code of the setting.
  e.exempt(2, 1);
  EXPECT_EQ(e.joueur(1).parties[2].res, exempt::resultat(chemin));
}

// Covers both formats, the empty line for 1 point, and an unknown format name, which falls back on
// the 162 line.
TEST(LigneTrf, Formats) {
  struct Cas {
    double valeur;
    const char* format;
    std::string ligne;
  } cas[] = {
      {0.5, "BBU", "BBU  0.5"},   {0.0, "BBU", "BBU  0.0"}, {0.5, "162", LIGNE_DEMI},
      {0.0, "162", LIGNE_ZERO},   {1.0, "162", ""},         {1.0, "BBU", ""},
      {0.5, "autre", LIGNE_DEMI},
  };
  for (const auto& c : cas) EXPECT_EQ(exempt::ligne_trf(c.valeur, c.format), c.ligne) << c.valeur << c.format;
  EXPECT_EQ(exempt::ligne_trf(0.0), LIGNE_ZERO);
  EXPECT_EQ(std::string(LIGNE_ZERO).size(), 55u);
}

}  // namespace
}  // namespace qovi::db
