// Infos page values on real tournament files: rows per kind of tournament and the round state.
#include "tournoi/pages/infos.h"

#include <gtest/gtest.h>

#include "coupe/coupe.h"
#include "departages/departages.h"
#include "departages/essai_tournoi.h"

namespace qovi::forms {
namespace {

using db::test::carte;
using db::test::TournoiEssai;

std::string valeur(const std::vector<ValeurInfos>& v, std::string_view cle) {
  for (const auto& x : v)
    if (x.cle == cle) return x.texte;
  ADD_FAILURE() << cle;
  return "";
}
bool visible(const std::vector<ValeurInfos>& v, std::string_view cle) {
  for (const auto& x : v)
    if (x.cle == cle) return x.visible;
  return false;
}

std::vector<db::Fiche> cartes(int n) {
  std::vector<db::Fiche> c;
  for (int i = 0; i < n; ++i) c.push_back(carte("J" + std::to_string(i), 2000 - 10 * i));
  return c;
}

TEST(Infos, SuisseSansRondeAppariee) {
  TournoiEssai e{5, cartes(3)};
  e.t->set_infos({{"Lieu", "Nantes"}, {"DateDebut", "12/04/2025"}, {"Cadence", "90 min + 30 s"}});
  auto v = _remplir_infos(*e.t, "Suisse - Standard");
  ASSERT_EQ(v.size(), INFOS.size());
  for (std::size_t i = 0; i < INFOS.size(); ++i) EXPECT_EQ(v[i].cle, INFOS[i].cle);
  EXPECT_EQ(valeur(v, "_rondes"), "5  (aucune ronde appariée)");
  EXPECT_EQ(valeur(v, "_fichier"), e.chemin().string());
  EXPECT_EQ(valeur(v, "Nom"), "Essai");
  EXPECT_EQ(valeur(v, "Lieu"), "Nantes");
  EXPECT_EQ(valeur(v, "DateDebut"), "12/04/2025");  // as stored, no conversion
  EXPECT_EQ(valeur(v, "Cadence"), "90 min + 30 s");
  EXPECT_EQ(valeur(v, "Arbitre"), "");  // empty in the blank model
  EXPECT_EQ(valeur(v, "_type"), "Suisse - Standard");
  EXPECT_EQ(valeur(v, "ClassElo"), "Elo");
  EXPECT_EQ(valeur(v, "_joueurs"), "3");
  EXPECT_EQ(valeur(v, "Version"), "1");
  EXPECT_FALSE(visible(v, "_coupe"));
  EXPECT_EQ(valeur(v, "_coupe"), "");
}

TEST(Infos, VariablesManquantesEtChoix) {
  TournoiEssai e{5, {}};
  e.t->info.erase("Homologation");
  e.t->info["ClassElo"] = "Rapide";
  e.t->info["Lieu"] = "";
  auto v = _remplir_infos(*e.t, "");
  EXPECT_EQ(valeur(v, "Homologation"), "");
  EXPECT_EQ(valeur(v, "Lieu"), "");
  EXPECT_EQ(valeur(v, "ClassElo"), "Rapide");
  EXPECT_EQ(valeur(v, "_joueurs"), "0");
  // A code without a label shows as stored; a labelled code shows its label.
  EXPECT_EQ(valeur(_remplir_infos(*e.t, "", {{"ClassElo", {{"R", "Rapide"}}}}), "ClassElo"), "Rapide");
  e.t->info["ClassElo"] = "R";
  EXPECT_EQ(valeur(_remplir_infos(*e.t, "", {{"ClassElo", {{"R", "Rapide"}}}}), "ClassElo"), "Rapide");
  EXPECT_EQ(valeur(_remplir_infos(*e.t, ""), "ClassElo"), "R");
}

TEST(Infos, Departages) {
  // A cut chosen by the number of rounds reads as the cut it is: Cut-1 up to 7 rounds, Cut-2 beyond.
  const std::tuple<int, const char*, const char*, const char*, std::string> cas[] = {
      {5, "", "", "", "Aucun"},
      {5, "Kashdan", "", "Harkness", "Kashdan, Buchholz Median-1 (BH/M1)"},
      {5, "", "Kashdan", "", "Kashdan"},
      {7, "Brésilien", "BH/MP", "", "Buchholz Cut-1 (BH/C1), Buchholz Median-1 (BH/M1)"},
      {9, "BH/CP", "Brésilien", "Solkoff", "Buchholz Cut-2 (BH/C2), Buchholz Cut-2 (BH/C2), Buchholz (BH)"},
      {9, "BH/C1", "AgeJeune", "", "Buchholz Cut-1 (BH/C1), " + db::departages::libelle("AgeJeune")},
  };
  for (const auto& [rondes, d1, d2, d3, attendu] : cas) {
    TournoiEssai e{rondes, {}};
    e.t->set_infos({{"Dep1", d1}, {"Dep2", d2}, {"Dep3", d3}});
    EXPECT_EQ(valeur(_remplir_infos(*e.t, ""), "_departages"), attendu)
        << rondes << " : " << d1 << "/" << d2 << "/" << d3;
  }
}

TEST(Infos, CoupeVisibleSeulementPourUneCoupe) {
  TournoiEssai e{3, cartes(4)};
  EXPECT_FALSE(visible(_remplir_infos(*e.t, ""), "_coupe"));
  db::coupe::definir(*e.t, true);
  auto v = _remplir_infos(*e.t, "Coupe - aller simple");
  EXPECT_TRUE(visible(v, "_coupe"));
  EXPECT_TRUE(valeur(v, "_coupe").starts_with("aller simple")) << valeur(v, "_coupe");
  EXPECT_EQ(valeur(v, "_type"), "Coupe - aller simple");
}

// Round state from pairings and results: players 0-3, two boards a round.
TEST(Infos, EtatDesRondes) {
  TournoiEssai e{2, cartes(4)};
  auto etat = [&] { return _etat_rondes(*e.t); };
  // RondeActive of the file says nothing about pairings.
  e.t->set_ronde_active(1);
  EXPECT_EQ(etat(), "aucune ronde appariée");
  e.partie(1, 0, 1, 1);
  e.t->apparier(1, e.ref(2), e.ref(3));
  EXPECT_EQ(etat(), "ronde en cours : 1");
  e.t->set_resultat(1, e.ref(2), 2);
  EXPECT_EQ(etat(), "ronde 1 terminée");
  e.partie(2, 1, 0, 3);
  e.t->apparier(2, e.ref(3), e.ref(2));
  EXPECT_EQ(etat(), "ronde en cours : 2");
  e.t->set_resultat(2, e.ref(3), 1);
  EXPECT_EQ(etat(), "tournoi terminé");
  EXPECT_EQ(valeur(_remplir_infos(*e.t, ""), "_rondes"), "2  (tournoi terminé)");
}

TEST(Infos, NombreDeRondesAbaisseSousLesRondesCompletes) {
  TournoiEssai e{3, cartes(2)};
  e.partie(1, 0, 1, 1);
  e.partie(2, 1, 0, 1);
  EXPECT_EQ(_etat_rondes(*e.t), "ronde 2 terminée");
  e.t->info["NbrRondes"] = "1";  // in memory: the file refuses a count below a played round
  EXPECT_EQ(_etat_rondes(*e.t), "tournoi terminé");
}

}  // namespace
}  // namespace qovi::forms
