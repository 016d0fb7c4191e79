/*
 * Checks the standings on small tournaments against figures worked by hand or against the Dade and
 * performance modules called directly. Many cases go through `classement_essai`, which plans the
 * columns, writes a test TRF file and reads the standings back from it; the round-robin and cup
 * cases call `calcul_classement` and so use the tournament's own TRF writer. The Dade and
 * performance settings are held outside the tournament, so cases that change them rely on the
 * fixture to reset them. The re-ranking step is also tested alone, on rows that have no player.
 */
#include "classement/classement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "classement/classement_essai.h"
#include "coupe/eliminations.h"
#include "coupe/essai_coupe.h"
#include "coupe/ronde.h"
#include "departages/dade_tiebreaks.h"
#include "export/editions/rapports.h"

namespace qovi::db {
namespace {

using V = ValeurDepartage;
// Column indexes in the cases below follow this order. Kashdan is kept only under the Dade method,
// so the columns after it move by one between the two methods.
const std::vector<std::string> LISTE{"Solkoff", "BH/C1", "Kashdan", "AgeJeune", "Performance"};

class CalculClassement : public ::testing::Test {
 protected:
  // The settings outlive a test: left in place, "dade" or a fixed rating would change the columns
  // and values of the next case.
  void TearDown() override {
    dade_tiebreaks::definir(std::nullopt);
    performance::definir(std::nullopt);
  }
  // Finds a row by player, since rows stand in ranking order and not in card order. The result
  // points into `cl`, which must outlive it.
  const LigneClassement& ligne_de(const Classement& cl, int i) {
    for (const auto& l : cl.lignes)
      if (l.joueur->ref == e.ref(i)) return l;
    throw std::out_of_range("joueur absent");
  }
  test::TournoiComplet e;
};

TEST_F(CalculClassement, SansRondeCompleteRienAEditer) {
  test::TournoiEssai vide{5, {test::carte("A", 2000), test::carte("B", 1900)}};
  vide.t->apparier(1, vide.ref(0), vide.ref(1));
  // No round asks for the last complete one, and 0 names a round before the first; both must end
  // in the same message.
  for (auto ronde : {std::optional<int>(), std::optional<int>(0)}) {
    try {
      calcul_classement(*vide.t, ronde);
      ADD_FAILURE();
    } catch (const RienAEditer& err) {
      EXPECT_STREQ(
          err.what(),
          "Aucune ronde complète : le classement et la grille sont disponibles quand tous les résultats "
          "de la ronde 1 sont saisis");
    }
  }
  // The refusal comes before any output: not even the folder is created.
  EXPECT_FALSE(std::filesystem::exists(vide.dossier / "out"));
}

TEST_F(CalculClassement, NomDuFichierTrf) {
  EXPECT_EQ(_suffixe_trf(3), "_C03.trf");
  EXPECT_EQ(_suffixe_trf(12), "_C12.trf");
}

TEST_F(CalculClassement, MethodeFideAvecAgeEtPerformanceDade) {
  ASSERT_EQ(e.t->derniere_ronde_complete(), 3);
  const auto cl = test::classement_essai(*e.t, 3, LISTE);
  EXPECT_EQ(cl.ronde, 3);
  // Kashdan has no FIDE code: dropped under the FIDE method.
  EXPECT_EQ(cl.entetes, (std::vector<std::string>{"BH", "BH/C1", "Âge", "TPR"}));
  ASSERT_EQ(cl.lignes.size(), 6u);
  // Player 0, for example, has a win, a pairing bye and a loss: 1 + 1 + 0 = 2. Player 5 has a
  // forfeit loss, an absence and a draw: 0.5.
  const std::map<int, double> points{{0, 2}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 0.5}};
  const auto perfs = performance::performances(*e.t, 3);
  for (const auto& [i, p] : points) {
    const auto& l = ligne_de(cl, i);
    EXPECT_DOUBLE_EQ(l.points, p) << i;
    ASSERT_EQ(l.valeurs.size(), 4u);
    EXPECT_TRUE(l.ajuste.has_value());
    EXPECT_TRUE(std::holds_alternative<double>(l.valeurs[0])) << i;
    // A player absent from `performances` is expected to hold the number 0, not an empty value.
    auto perf = perfs.find(e.ref(i));
    EXPECT_EQ(nombre_departage(l.valeurs[3]), perf == perfs.end() ? 0.0 : static_cast<double>(perf->second))
        << i;
  }
  EXPECT_EQ(*texte_departage(ligne_de(cl, 3).valeurs[2]), "02/03/2014");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(ligne_de(cl, 2).valeurs[2]));  // no birth date
  // Ranked again: points first, and ties shared only when every value is equal.
  for (std::size_t k = 1; k < cl.lignes.size(); ++k) {
    // Points may be equal between neighbours, as three players have 2; the next check asks that
    // the tie-breaks separate them, each rank being the row's position.
    EXPECT_GE(cl.lignes[k - 1].points, cl.lignes[k].points);
    EXPECT_EQ(cl.lignes[k].rang, static_cast<int>(k) + 1);
  }
}

TEST_F(CalculClassement, MethodeDadeValeursDadeEtLibellesCourts) {
  dade_tiebreaks::definir("dade");
  const auto cl = test::classement_essai(*e.t, 3, LISTE);
  EXPECT_EQ(cl.entetes, (std::vector<std::string>{"Bu.", "BH/C1", "Ka.", "Âge", "Perf"}));
  // Nothing in `LISTE` is dropped under this method, so one index serves both the standings
  // columns and the values computed here.
  const auto dade = dade_tiebreaks::calculer(*e.t, 3, LISTE);
  for (const auto& l : cl.lignes) {
    const auto& attendu = dade.at(l.joueur->ref);
    EXPECT_EQ(nombre_departage(l.valeurs[0]), attendu[0]);  // Solkoff by Dade's rules replaces the checker's
    EXPECT_EQ(nombre_departage(l.valeurs[2]), attendu[2]);
  }
}

// In a round robin a forfeit counts as the game of the schedule: Sonneborn-Berger and Koya alike count
// Bravo's forfeit win over Charlie, who reaches the Koya threshold, whichever method computes them.
TEST_F(CalculClassement, ToutesRondesForfaitDansSonnebornBergerEtKoya) {
  test::TournoiEssai rr{3,
                        {test::carte("Alpha", 2000), test::carte("Bravo", 1900), test::carte("Charlie", 1800),
                         test::carte("Delta", 1700)}};
  rr.t->set_info("Genre", "ToutesRondes");
  rr.partie(1, 0, 3, 3);
  rr.partie(1, 1, 2, 6);  // Bravo wins by forfeit
  rr.partie(2, 3, 2, 1);
  rr.partie(2, 0, 1, 2);
  rr.partie(3, 1, 3, 3);
  rr.partie(3, 2, 0, 3);  // Charlie 2 points, Alpha 1.5: both at the threshold of 1.5
  const std::vector<std::string> deps{"Sonnenborn-Berger", "Koya"};
  for (const char* methode : {"fide", "dade"}) {
    dade_tiebreaks::definir(methode);
    const auto cl = calcul_classement(*rr.t, 3, deps);
    const auto bravo = std::find_if(cl.lignes.begin(), cl.lignes.end(),
                                    [&](const LigneClassement& l) { return l.joueur->ref == rr.ref(1); });
    ASSERT_NE(bravo, cl.lignes.end());
    EXPECT_EQ(bravo->points, 2.5) << methode;
    // Charlie's 2 points count in full and Alpha's 1.5 by half, which gives 2.75; Delta, beaten in
    // round 3, finished on 0 and adds nothing.
    EXPECT_EQ(nombre_departage(bravo->valeurs[0]), 2 * 1 + 1.5 * 0.5) << methode;
    // Koya keeps the points scored against players at 1.5 or more: 1 from Charlie and 0.5 from
    // Alpha. The win over Delta is left out.
    EXPECT_EQ(nombre_departage(bravo->valeurs[1]), 1 + 0.5) << methode;
  }
}

// Three players in a round robin, one resting each round, Alpha in the last: the rest is the schedule's,
// worth nothing, and no voluntary absence that would count as a draw in Alpha's score for Sonneborn-Berger.
TEST_F(CalculClassement, ToutesRondesExemptDerniereRonde) {
  test::TournoiEssai rr{
      3, {test::carte("Alpha", 2000), test::carte("Bravo", 1900), test::carte("Charlie", 1800)}};
  rr.t->set_info("Genre", "ToutesRondes");
  rr.partie(1, 0, 1, 3);
  rr.exempt(1, 2);
  rr.partie(2, 2, 0, 2);
  rr.exempt(2, 1);
  rr.partie(3, 1, 2, 3);
  rr.exempt(3, 0);
  const std::vector<std::string> deps{"Sonnenborn-Berger"};
  // Alpha 1.5, Bravo 1, Charlie 0.5.
  const std::map<int, double> attendu{{0, 1 * 1 + 0.5 * 0.5}, {1, 1 * 0.5}, {2, 0.5 * 1.5}};
  for (const char* methode : {"fide", "dade"}) {
    dade_tiebreaks::definir(methode);
    const auto cl = calcul_classement(*rr.t, 3, deps);
    for (const auto& [i, sb] : attendu) {
      const auto l = std::find_if(cl.lignes.begin(), cl.lignes.end(),
                                  [&](const LigneClassement& l) { return l.joueur->ref == rr.ref(i); });
      ASSERT_NE(l, cl.lignes.end());
      // The sums are 1.25 for Alpha, 0.5 for Bravo and 0.75 for Charlie. Only games add a term, so
      // a rest counted as a draw would raise its player's value.
      EXPECT_EQ(nombre_departage(l->valeurs[0]), sb) << methode << " " << i;
    }
  }
}

TEST_F(CalculClassement, PerformanceFideAvecCoteFixeDesNonClasses) {
  const std::vector<std::string> deps{"Performance"};
  performance::definir("fide", std::int64_t{1400});
  auto plan = _plan_classement(*e.t, 3, deps);
  // The fixed rating travels inside the code given to the checker, while the column title checked
  // below stays plain "TPR".
  EXPECT_EQ(plan.fide, std::vector<std::string>{"TPR/U1400"});
  EXPECT_EQ(plan.nc_fixe, 1400);
  // With `nc_fixe` set, the test TRF leaves estimated ratings blank, so that the checker sees
  // those players as unrated.
  const auto cl = test::classement_essai(*e.t, 3, deps);
  EXPECT_EQ(cl.entetes, std::vector<std::string>{"TPR"});
  // A null rating and a rating of 0 both mean that no fixed rating applies: the code loses its
  // suffix.
  for (auto nc : {nul(), Valeur{std::int64_t{0}}}) {
    performance::definir("fide", nc);
    plan = _plan_classement(*e.t, 3, deps);
    EXPECT_EQ(plan.fide, std::vector<std::string>{"TPR"});
    EXPECT_FALSE(plan.nc_fixe);
  }
}

// A cup of five: 1, 2 and 3 pass round 1 on a full-point bye, then 3 beats 2. The bye is no game, so 2's
// performance rests on one loss (-677) and 3's on one win (+677), each opponent counted at most 400 points
// away from the player's own rating.
TEST_F(CalculClassement, CoupePerformanceApresUnExempt) {
  struct Cas {
    std::int64_t elo_2;
    std::int64_t tpr_2, tpr_3;
  };
  // With 1791 against 1230 the gap is 561, so the limit applies: 2's opponent counts as 1791 - 400
  // = 1391 and 3's as 1230 + 400 = 1630. With 1500 the gap is 270 and both real ratings are used.
  for (const Cas& x : {Cas{1791, 1391 - 677, 1630 + 677}, Cas{1500, 1230 - 677, 1500 + 677}}) {
    SCOPED_TRACE(x.elo_2);
    test::CoupeEssai c(5, false, 3);
    c.t().modifier_joueur(c.ref(2), {{"Elo", x.elo_2}});
    c.t().modifier_joueur(c.ref(3), {{"Elo", std::int64_t{1230}}});
    coupe::apparier_ronde(c.t(), 1);
    ASSERT_EQ(c.jeu(2, 1).res, 6);
    // An entry without a black player is a bye and takes no result.
    for (const auto& a : c.t().appariements(1))
      if (a.noir) c.t().set_resultat(1, a.blanc->ref, 3);
    // Round 1 losers must be marked as eliminated before round 2 is paired, otherwise they could
    // be paired again.
    coupe::maj_eliminations(c.t());
    coupe::apparier_ronde(c.t(), 2);
    ASSERT_EQ(c.jeu(2, 2).adv, c.ref(3));
    // The result is given from White's side, so it depends on who has White: 1 when 2 does, 3
    // otherwise, and 3 wins either way.
    for (const auto& a : c.t().appariements(2))
      if (a.noir) c.t().set_resultat(2, a.blanc->ref, a.blanc->ref == c.ref(2) ? 1 : 3);
    const auto cl = calcul_classement(c.t(), 2, std::vector<std::string>{"Performance"});
    ASSERT_EQ(cl.entetes, std::vector<std::string>{"TPR"});
    std::map<int, std::optional<double>> tpr;
    for (const auto& l : cl.lignes) tpr[c.num(l.joueur->ref)] = nombre_departage(l.valeurs[0]);
    EXPECT_EQ(tpr[2], static_cast<double>(x.tpr_2));
    EXPECT_EQ(tpr[3], static_cast<double>(x.tpr_3));
  }
}

TEST_F(CalculClassement, ListeVideEtValeurRepetee) {
  auto cl = test::classement_essai(*e.t, 3, {"", "", "", "", ""});
  EXPECT_TRUE(cl.entetes.empty());
  for (const auto& l : cl.lignes) EXPECT_TRUE(l.valeurs.empty());
  EXPECT_EQ(cl.lignes.size(), 6u);
  // Without tie-breaks only points rank, and the leaders on 2 points share first place.
  EXPECT_EQ(cl.lignes.front().rang, 1);

  // A repeated code is not merged: each entry keeps its own column, and the two must hold equal
  // values.
  const auto plan = _plan_classement(*e.t, 3, {"BH", "BH"});
  EXPECT_EQ(plan.fide, (std::vector<std::string>{"BH", "BH"}));
  cl = test::classement_essai(*e.t, 3, {"BH", "BH"});
  for (const auto& l : cl.lignes) EXPECT_EQ(nombre_departage(l.valeurs[0]), nombre_departage(l.valeurs[1]));
}

TEST_F(CalculClassement, NumeroDeDepartInconnuLaisseDeCote) {
  const auto plan = _plan_classement(*e.t, 3, {"BH"});
  const auto trf = _chemin(*e.t, _suffixe_trf(3));
  // The added line has start number 7, one past the six players. Reading must skip it instead of
  // failing or adding a row without a player.
  ecrire_trf_classement(
      trf, test::trf_essai(*e.t, 3) +
               "001    7      Inconnu, X                        1000 FRA                         "
               "0.0    7  0000 - Z  0000 - Z  0000 - Z\r\n");
  const auto cl = _classement_trf(*e.t, plan, trf);
  EXPECT_EQ(cl.lignes.size(), 6u);
}

// A reader that opened the file before the rewrite keeps reading the old whole text: the file is
// replaced, never written over in place.
TEST_F(CalculClassement, EcritureDuTrfParRemplacement) {
  const auto trf = _chemin(*e.t, _suffixe_trf(3));
  const auto lire = [](std::ifstream& in) {
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  ecrire_trf_classement(trf, "ancien");
  // Opened before the second write and read after it, this stream shows whether the first file's
  // content survived.
  std::ifstream lecteur(trf, std::ios::binary);
  ecrire_trf_classement(trf, "nouveau");
  EXPECT_EQ(lire(lecteur), "ancien");
  std::ifstream in(trf, std::ios::binary);
  EXPECT_EQ(lire(in), "nouveau");
  // A single entry in the folder means that the replacement leaves no temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(trf.parent_path()), {}), 1);
  // A missing folder is not created: the write throws.
  EXPECT_THROW(ecrire_trf_classement(e.dossier / "absent" / "x.trf", "x"), std::system_error);
}

TEST(Reclasser, TableDeCas) {
  const double aucun = std::numeric_limits<double>::quiet_NaN();
  struct Cas {
    std::vector<double> points;
    std::vector<double> valeurs;  // one tie-break; NaN for none
    std::vector<int> rangs;
  };
  // In the first case three players have 5.5: the two with 18 share rank 2, and the one without a
  // value comes after them at rank 4, because a rank counts the rows above it.
  const std::vector<Cas> cas{
      {{6, 5.5, 5.5, 5.5, 4}, {20, 18, 18, aucun, 17}, {1, 2, 2, 4, 5}},
      {{5, 5, 4}, {}, {1, 1, 3}},
      {{3, 4, 4}, {1, 2, 1}, {1, 2, 3}},  // rows out of order are sorted
  };
  for (const auto& c : cas) {
    std::vector<LigneClassement> lignes;
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      // Rank 99 must be overwritten in every row, and the null player shows that ranking needs
      // only points and values.
      LigneClassement l{99, nullptr, c.points[i], std::nullopt, {}};
      if (!c.valeurs.empty()) l.valeurs.push_back(std::isnan(c.valeurs[i]) ? V() : V(c.valeurs[i]));
      lignes.push_back(l);
    }
    std::vector<int> obtenus;
    // Ranks are collected in output order, so a row left unsorted would show up as a wrong
    // sequence.
    for (const auto& l : _reclasser(lignes)) obtenus.push_back(l.rang);
    EXPECT_EQ(obtenus, c.rangs);
  }
}

// A shown value ranks by its number and not its text: 730000 comes before 700000. The adjusted
// scores are set against the expected order, as 2.5 would otherwise put "x" first.
TEST(Reclasser, AgeSepareLesEgalitesEtSansDateEnDernier) {
  std::vector<LigneClassement> lignes{
      {1, nullptr, 3, 1.5, {V(10.0), V()}},
      {1, nullptr, 3, 2.5, {V(10.0), V(departages::ValeurAffichee{700000, "x"})}},
      {1, nullptr, 3, 0.5, {V(10.0), V(departages::ValeurAffichee{730000, "y"})}},
  };
  const auto r = _reclasser(lignes);
  EXPECT_EQ(*texte_departage(r[0].valeurs[1]), "y");
  EXPECT_EQ(*texte_departage(r[1].valeurs[1]), "x");
  EXPECT_EQ(r[2].ajuste, 1.5);  // the adjusted score never ranks
  EXPECT_EQ((std::vector<int>{r[0].rang, r[1].rang, r[2].rang}), (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace qovi::db
