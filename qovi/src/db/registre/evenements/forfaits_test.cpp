// Forfeits of a tournament's players, open or closed.
#include "registre/evenements/forfaits.h"

#include <fmt/format.h>

#include <thread>

#include <gtest/gtest.h>

#include "fichier/test_outils.h"

namespace qovi::db::registre {
namespace {

namespace fs = std::filesystem;

class ForfaitsTest : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;
  fs::path chemin = dossier / "t.dade";
  // The Refs returned by ajouter_joueur, used both in the SQL updates and as keys of the map.
  int a = 0, b = 0, c = 0;

  // The tournament is local, so it is gone before a test writes to the file through a connection
  // of its own.
  void SetUp() override {
    creer_tournoi(chemin, {{"NbrRondes", "3"}, {"RondeActive", "2"}});
    Tournoi t(chemin);
    a = t.ajouter_joueur({{"Nom", std::string("A")}});
    b = t.ajouter_joueur({{"Nom", std::string("B")}});
    c = t.ajouter_joueur({{"Nom", std::string("C")}});
  }
  // Round classes written as another program would.
  void classes(int ref, const std::vector<std::string>& cl) {
    Connexion cx = connect_access(chemin);
    for (std::size_t r = 0; r < cl.size(); ++r)
      cx.cursor().execute(fmt::format("UPDATE JOUEUR SET [{}Cl]=? WHERE Ref=?", rd(static_cast<int>(r + 1))),
                          {cl[r], std::int64_t{ref}});
  }
  // An UPDATE alone: it changes nothing unless the variable already has its row in INFO.
  void info(const std::string& variable, const std::string& valeur) {
    Connexion cx = connect_access(chemin);
    cx.cursor().execute("UPDATE INFO SET [Value]=? WHERE Variable=?", {valeur, variable});
  }
};

TEST_F(ForfaitsTest, FichierFerme) {
  // Lower case and spaces around the letter still count, so A forfeits all three rounds. B has
  // another class in round 1, which leaves only the active round 2.
  classes(a, {"F", " f ", "F"});
  classes(b, {"B", "F", "F"});
  auto f = forfaits_de(chemin, {});
  EXPECT_EQ(f->at(a), std::make_pair(true, true));
  EXPECT_EQ(f->at(b), std::make_pair(false, true));
  EXPECT_EQ(f->at(c), std::make_pair(false, false));
  EXPECT_EQ(forfaits_de(chemin, {}), f);  // unchanged file: the same map

  // The first four counts give no round, hence an empty map. An active round of 9 is brought down
  // to 3, where A has an F; 0 or empty means no active round. 99 rounds are cut to NB_RONDES_MAX:
  // A is no longer sure to be a general forfeit, so only the active round is checked.
  struct Cas {
    std::string rondes, active;
    std::size_t joueurs;  // the three players and the bye's row
    bool forfait_ronde_a;
  } cas[] = {
      {"", "2", 0, false}, {"0", "1", 0, false}, {"-2", "1", 0, false}, {"trois", "1", 0, false},
      {"3", "9", 4, true}, {"3", "0", 4, false}, {"3", "", 4, false},   {"99", "2", 4, true},
  };
  for (const auto& k : cas) {
    // Keeps the writes of one case apart in time from the previous reading, so that the cached map
    // is not served again.
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    info("NbrRondes", k.rondes);
    info("RondeActive", k.active);
    auto lu = forfaits_de(chemin, {});
    EXPECT_EQ(lu->size(), k.joueurs) << k.rondes << "/" << k.active;
    // at() would throw on the empty maps of the first cases.
    if (lu->contains(a)) {
      EXPECT_EQ(lu->at(a).second, k.forfait_ronde_a) << k.rondes << "/" << k.active;
    }
  }
}

TEST_F(ForfaitsTest, TournoiOuvert) {
  Tournoi t(chemin);
  t.forfait_general(a, 1);
  t.forfait(b, 2);
  // The key has to come from chemin_normalise, or the lookup would miss and read the closed file.
  // The expected pairs equal those of FichierFerme: both sources must agree.
  auto f = forfaits_de(chemin, {{chemin_normalise(chemin), &t}});
  EXPECT_EQ(f->at(a), std::make_pair(true, true));
  EXPECT_EQ(f->at(b), std::make_pair(false, true));
  EXPECT_EQ(f->at(c), std::make_pair(false, false));
}

}  // namespace
}  // namespace qovi::db::registre
