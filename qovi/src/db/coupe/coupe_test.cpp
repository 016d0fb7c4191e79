// The cup record in the side file of a real tournament file.
#include "coupe/coupe.h"

#include <gtest/gtest.h>

#include "coupe/essai_coupe.h"
#include "cup_tiebreak/cup_tiebreak.h"
#include "reference/complement.h"

namespace qovi::db::coupe {
namespace {

using test::CoupeEssai;
using test::TournoiEssai;

// Reads the side file again at each call, so the tests compare what was really written.
Objet record(const Tournoi& t) { return complement::lire(t.path())["coupe"]; }

// Without a cup record the readers fall back to defaults instead of failing: no settings, one leg,
// balanced colours, no numbers. Removing a cup that does not exist creates none.
TEST(CoupeReglages, TournoiSansCoupe) {
  TournoiEssai e(5, {test::carte("A", 2000), test::carte("B", 1900)});
  EXPECT_FALSE(est_coupe(*e.t));
  EXPECT_FALSE(reglages(*e.t));
  EXPECT_FALSE(aller_retour(*e.t));
  EXPECT_EQ(regle_couleurs(*e.t), EQUILIBRER);
  EXPECT_TRUE(lire_numeros(*e.t).empty());
  EXPECT_TRUE(numeros_tirage(*e.t).empty());
  definir(*e.t, false);
  EXPECT_FALSE(est_coupe(*e.t));
  // A value of the wrong kind under "coupe" is no cup.
  complement::ecrire(e.t->path(), {{"coupe", "oui"}});
  EXPECT_FALSE(est_coupe(*e.t));
  // A round robin shows its Berger numbers.
  e.t->set_info("Genre", "ToutesRondes");
  // With this Genre the numbers come from the "berger" record, keyed by Ref as text, since there
  // is no cup to supply them.
  complement::ecrire(e.t->path(), {{"berger", {{"numeros", {{std::to_string(e.ref(0)), 1}}}}}});
  EXPECT_EQ(numeros_tirage(*e.t), (std::map<int, int>{{e.ref(0), 1}}));
}

TEST(CoupeReglages, DefinirGardeLeResteEtRetireTout) {
  // Works on a path alone, before the file is a tournament.
  test::DossierTemporaire d;
  auto chemin = d / "Coupe.dade";
  definir(chemin, true);
  EXPECT_TRUE(est_coupe(chemin));
  _ecrire_reglage(chemin, {{"numeros", {{"12", 1}}}, {"tables", {{"1", {{"12", 1}}}}}, {"inconnue", 3}});
  // Defining an existing cup again changes the legs and merges with the record: the numbers and
  // even a key the code does not know survive. Removing the cup further down leaves its neighbour
  // "autre" in the side file.
  definir(chemin, true, true);
  auto r = *reglages(chemin);
  EXPECT_EQ(r["aller_retour"], true);
  EXPECT_EQ(r["numeros"], Objet({{"12", 1}}));
  EXPECT_EQ(r["inconnue"], 3);
  complement::ecrire(chemin, {{"autre", 1}});
  definir(chemin, false);
  EXPECT_FALSE(est_coupe(chemin));
  EXPECT_EQ(complement::lire(chemin)["autre"], 1);
}

TEST(CoupeReglages, CouleursEtPetiteFinale) {
  CoupeEssai c(3);
  struct {
    Objet stocke;
    // An unknown word or a value that is not text, such as 7, reads as the balancing rule, so a
    // damaged setting still gives a usable one.
    std::string_view lu;
  } cas[] = {{"alterner", ALTERNER}, {"equilibrer", EQUILIBRER}, {"autre", EQUILIBRER}, {7, EQUILIBRER}};
  for (const auto& x : cas) {
    _ecrire_reglage(c.t(), {{"couleurs", x.stocke}});
    EXPECT_EQ(regle_couleurs(c.t()), x.lu) << x.stocke;
  }
  auto avant = record(c.t());
  // An unknown rule is dropped on writing, unlike on reading where it turns into the default: the
  // record must stay exactly as it was.
  ecrire_reglages(c.t(), std::string("pas une règle"));
  EXPECT_EQ(record(c.t()), avant);
  ecrire_reglages(c.t(), std::string("alterner"), false);
  EXPECT_EQ(record(c.t())["couleurs"], "alterner");
  EXPECT_EQ(record(c.t())["petite_finale"], false);  // an explicit false
  EXPECT_EQ(REGLES_COULEURS[0].code, ALTERNER);
  EXPECT_EQ(std::count(AIDE_COULEURS.begin(), AIDE_COULEURS.end(), '\n'), 2);
}

TEST(CoupeReglages, Resume) {
  CoupeEssai c(2);
  // The tie-break text is taken from decrire, so this test pins the layout of the summary and not
  // the wording of the rule.
  std::string regle = cup_tiebreak::decrire(regle_departage(c.t()));
  ecrire_reglages(c.t(), std::nullopt, true);
  // Shown from the stored option alone, though two players cannot hold a third-place match.
  EXPECT_EQ(resume(c.t()),
            "aller simple ; petite finale ; couleurs : rééquilibrer les couleurs ; départage : " + regle);
  definir(c.t(), true, true);
  ecrire_reglages(c.t(), std::string("alterner"), false);
  EXPECT_EQ(resume(c.t()),
            "aller-retour ; couleurs : le petit numéro change de couleur ; départage : " + regle);
}

TEST(CoupeReglages, NumerosDuTirage) {
  TournoiEssai e(5, {test::carte("A", 2000), test::carte("B", 1900)});
  std::string a = std::to_string(e.ref(0)), b = std::to_string(e.ref(1));
  // Reading and validity are separate. Reading drops bad entries one by one: "2" becomes 2, while
  // the key "x", the unknown Ref 999 and the value "deux" are left out. Validity then wants the
  // numbers 1 to n, once each, over all players: for two players {1, 3} has a gap, {1, 1} a
  // duplicate, and the last case leaves B without a number.
  struct {
    Objet stocke;
    std::map<int, int> lus;
    bool valides;
  } cas[] = {
      {{{a, 1}, {b, "2"}, {"x", 3}, {"999", 4}}, {{e.ref(0), 1}, {e.ref(1), 2}}, true},
      {{{a, 1}, {b, 3}}, {{e.ref(0), 1}, {e.ref(1), 3}}, false},
      {{{a, 1}, {b, 1}}, {{e.ref(0), 1}, {e.ref(1), 1}}, false},
      {{{a, 1}, {b, "deux"}}, {{e.ref(0), 1}}, false},
  };
  for (const auto& x : cas) {
    _ecrire_reglage(*e.t, {{"numeros", x.stocke}});
    EXPECT_EQ(lire_numeros(*e.t), x.lus) << x.stocke;
    EXPECT_EQ(numeros_valides(*e.t).has_value(), x.valides) << x.stocke;
    if (x.valides) {
      EXPECT_EQ(*numeros_valides(*e.t), x.lus);
    }
  }
  // Stored by increasing number, Refs as text.
  ecrire_numeros(*e.t, {{e.ref(1), 1}, {e.ref(0), 2}});
  auto stocke = record(*e.t)["numeros"];
  // The map passed in is sorted by Ref, so the order by number has to be made on writing: B holds
  // number 1 and comes first.
  EXPECT_EQ(stocke.begin().key(), b);
  EXPECT_EQ(stocke, Objet({{b, 1}, {a, 2}}));
  EXPECT_EQ(numeros_tirage(*e.t), (std::map<int, int>{{e.ref(1), 1}, {e.ref(0), 2}}));

  TournoiEssai vide(5, {});
  definir(*vide.t, true);
  // No players is a valid draw with an empty map, which differs from the nullopt of an invalid
  // one.
  EXPECT_EQ(numeros_valides(*vide.t), (std::map<int, int>{}));
}

// A pairing counts only within the file's number of rounds: with NbrRondes at 0, the game still
// held in round 1 is ignored.
TEST(CoupeReglages, RoundOneAppariee) {
  CoupeEssai c(2);
  EXPECT_FALSE(round_one_appariee(c.t()));
  c.partie(1, 1, 2, 0);
  EXPECT_TRUE(round_one_appariee(c.t()));
  c.t().info["NbrRondes"] = "0";  // in memory only: no file with this count opens
  EXPECT_FALSE(round_one_appariee(c.t()));
}

TEST(CoupeReglages, Departages) {
  // The key is the stage, then both Refs in increasing order, so either order of the players finds
  // the same match. The order is numeric: 9 comes before 12, though as text "12" would come first.
  EXPECT_EQ(_cle_match(2, 57, 12), "2:12-57");
  EXPECT_EQ(_cle_match(3, 12, 9), "3:9-12");
  EXPECT_EQ(_cle_match(3, 9, 12), "3:9-12");

  CoupeEssai c(4);
  Objet regle1 =
      Objet::parse(R"({"etapes":[{"libelle":"Rapide","parties":2,"mort_subite":false}],"final":"arbitre"})");
  Objet regle2 = Objet::parse(R"({"etapes":[],"final":"armageddon"})");
  EXPECT_EQ(regle_departage(c.t()), cup_tiebreak::normaliser());
  ecrire_regle_departage(c.t(), regle1);
  EXPECT_EQ(regle_departage(c.t()), cup_tiebreak::normaliser(regle1));

  EXPECT_FALSE(departage(c.t(), 1, 5, 7));
  Objet sans_regle = {{"etapes", Objet::array()}};
  ecrire_departage(c.t(), 1, 7, 5, sans_regle);
  EXPECT_EQ(sans_regle.count("regle"), 0u);  // the caller's record is untouched
  // A record written without a rule receives the tournament's current one, in a copy. This is what
  // lets a play-off keep its rule when the tournament's changes later; a record that brings its
  // own rule keeps that one.
  EXPECT_EQ((*departage(c.t(), 1, 5, 7))["regle"], cup_tiebreak::normaliser(regle1));
  ecrire_departage(c.t(), 2, 5, 7, Objet{{"regle", regle2}});
  EXPECT_EQ((*departage(c.t(), 2, 7, 5))["regle"], cup_tiebreak::normaliser(regle2));
  // A new tournament rule leaves stored play-offs alone.
  ecrire_regle_departage(c.t(), regle2);
  EXPECT_EQ((*departage(c.t(), 1, 5, 7))["regle"], cup_tiebreak::normaliser(regle1));
  // Writing nullopt deletes the play-off of this match alone; the same two players' record in
  // stage 2 remains.
  ecrire_departage(c.t(), 1, 5, 7, std::nullopt);
  EXPECT_FALSE(departage(c.t(), 1, 5, 7));
  EXPECT_TRUE(departage(c.t(), 2, 5, 7));
  // A stored value that is not an object reads as no play-off.
  _ecrire_reglage(c.t(), {{"departages", {{"1:5-7", "pas une carte"}}}});
  EXPECT_FALSE(departage(c.t(), 1, 5, 7));
}

TEST(CoupeReglages, Elimines) {
  CoupeEssai c(2);
  EXPECT_TRUE(elimines(c.t()).empty());
  // Entries are judged one by one: the text "3" is converted, while the key "x" and the value "y"
  // are skipped without losing the good ones.
  _ecrire_reglage(c.t(), {{"elimines", {{"12", 2}, {"13", "3"}, {"x", 2}, {"14", "y"}}}});
  EXPECT_EQ(elimines(c.t()), (std::map<int, int>{{12, 2}, {13, 3}}));
}

}  // namespace
}  // namespace qovi::db::coupe
