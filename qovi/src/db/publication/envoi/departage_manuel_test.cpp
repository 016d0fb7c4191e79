// Our standings forced into a copy of a real tournament file through Dade's manual tie-break.
#include "publication/envoi/departage_manuel.h"

#include <gtest/gtest.h>

#include <fstream>

#include "departages/departages.h"
#include "fichier/stockage/acces.h"
#include "fichier/test_outils.h"
#include "fichier/tournoi.h"
#include "web/reseau/erreurs.h"

namespace qovi::db::publication {
namespace {

namespace fs = std::filesystem;

// Gives -1 when the field holds no integer, so a stored 0 can be told from a missing value.
std::int64_t fixe(const Tournoi& t, int ref) {
  return entier(champ(t.joueur(ref)->fiche, "Fixe")).value_or(-1);
}

// The lambda numbers the players 10, 11, 12 and so on in line order, so the expected maps can be
// read straight from the list of places. Each line keeps a pointer into `joueurs`, which must
// therefore not be resized while the lines are in use.
TEST(ValeursManuelles, ParSerieDePointsEgaux) {
  std::vector<Joueur> joueurs(6);
  for (int i = 0; i < 6; ++i) joueurs[static_cast<std::size_t>(i)].ref = 10 + i;
  auto lignes = [&](std::initializer_list<std::pair<int, double>> places) {
    std::vector<LigneClassement> l;
    int i = 0;
    for (auto [place, points] : places)
      l.push_back({place, &joueurs[static_cast<std::size_t>(i++)], points, {}, {}});
    return l;
  };
  // The run at 4.5 points covers places 2, 3, 3 and 5. Counted from the bottom, place 5 gets 1001,
  // the two players sharing place 3 both get 1002, and place 2 gets 1003. The players on 5 and 4
  // points are runs of one, so each starts again at 1001.
  EXPECT_EQ(valeurs_manuelles(lignes({{1, 5}, {2, 4.5}, {3, 4.5}, {3, 4.5}, {5, 4.5}, {6, 4}})),
            (ValeursManuelles{{10, 1001}, {11, 1003}, {12, 1002}, {13, 1002}, {14, 1001}, {15, 1001}}));
  // With no equal points there is nothing to separate, and every player gets the base value.
  EXPECT_EQ(valeurs_manuelles(lignes({{1, 3}, {2, 2}, {3, 1}})),
            (ValeursManuelles{{10, 1001}, {11, 1001}, {12, 1001}}));
  // Two stretches of the same points are two runs.
  EXPECT_EQ(valeurs_manuelles(lignes({{1, 2}, {2, 2}, {3, 1}, {4, 2}})),
            (ValeursManuelles{{10, 1002}, {11, 1001}, {12, 1001}, {13, 1001}}));
}

class Manuel : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;
  fs::path chemin = dossier / "open.dade";
  std::vector<int> r;
  void SetUp() override {
    // "Manuel" is put in second place on purpose, so that the tests show it being moved to the
    // front and not listed twice.
    creer_tournoi(chemin,
                  {{"NbrRondes", "3"}, {"Dep1", "Solkoff"}, {"Dep2", "Manuel"}, {"Dep3", "Cumulatif"}});
    Tournoi t(chemin);
    for (const char* nom : {"A", "B", "C", "D"}) r.push_back(t.ajouter_joueur({{"Nom", std::string(nom)}}));
  }
  // Plays the whole of round 1 for the four players. Result 3 gives r[0] the point and r[1] none;
  // result 2 leaves r[2] and r[3] level.
  void jouer_ronde_1() {
    Tournoi t(chemin);
    t.apparier(1, r[0], r[1]);
    t.set_resultat(1, r[0], 3);
    t.apparier(1, r[2], r[3]);
    t.set_resultat(1, r[2], 2);
  }
};

TEST_F(Manuel, SansRondeComplete) { EXPECT_FALSE(_donnees_manuelles(chemin)); }

TEST_F(Manuel, DonneesDuFichier) {
  jouer_ronde_1();
  auto d = _donnees_manuelles(chemin);
  ASSERT_TRUE(d);
  // The file had Solkoff, Manuel, Cumulatif; the other two keep their order behind Manuel.
  EXPECT_EQ(d->second, (std::array<std::string, 3>{"Manuel", "Solkoff", "Cumulatif"}));
  ASSERT_EQ(d->first.size(), 4u);
  EXPECT_EQ(d->first.at(r[0]), 1001);  // alone on 1 point
  EXPECT_EQ(d->first.at(r[1]), 1001);  // alone on 0
  EXPECT_EQ(d->first.at(r[2]), d->first.at(r[3]));

  // The list stored here does not feed Dep2 and Dep3: once the file's own three are blank, the
  // free places read "Aucun".
  departages::ecrire(chemin, std::vector<std::string>{"BH/C1", "SB", "", "", ""});
  {
    Tournoi t(chemin);
    for (const char* v : {"Dep1", "Dep2", "Dep3"}) t.set_info(v, "");
  }
  EXPECT_EQ(_donnees_manuelles(chemin)->second, (std::array<std::string, 3>{"Manuel", "Aucun", "Aucun"}));
}

TEST_F(Manuel, EcritureDansLaCopie) {
  {
    // r[3] starts with an old value and is left out of the map written below, and the Dep3 row is
    // deleted, so the write has to clear the one and create the other.
    Tournoi t(chemin);
    t.modifier_joueur(r[3], {{"Fixe", std::int64_t{7}}});
    connect_access(chemin).cursor().execute("DELETE FROM INFO WHERE Variable='Dep3'");
  }
  _ecrire_departage_manuel(chemin, {{r[0], 1002}, {r[1], 1001}}, {"Manuel", "Solkoff", "Aucun"});
  Tournoi t(chemin, true);
  EXPECT_EQ(fixe(t, r[0]), 1002);
  EXPECT_EQ(fixe(t, r[1]), 1001);
  // The old 7 is gone: a player without a value in the map goes back to 0 and keeps no stale rank.
  EXPECT_EQ(fixe(t, r[3]), 0);
  EXPECT_EQ(t.info.at("Dep1"), "Manuel");
  EXPECT_EQ(t.info.at("Dep2"), "Solkoff");
  EXPECT_EQ(t.info.at("Dep3"), "Aucun");
}

TEST_F(Manuel, CopieAbimee) {
  fs::path abimee = dossier / "abimee.dade";
  // Plain text under a database name, so that opening or writing it must fail.
  std::ofstream(abimee) << "pas une base";
  try {
    _ecrire_departage_manuel(abimee, {}, {"Manuel", "Aucun", "Aucun"});
    FAIL() << "pas d'erreur";
  } catch (const common3::web::ErreurEntreeSortie& e) {
    // Only the fixed opening of the message is compared; the detail after it may vary.
    EXPECT_TRUE(std::string(e.what()).starts_with("départage manuel impossible dans la copie : "))
        << e.what();
  }
}

}  // namespace
}  // namespace qovi::db::publication
