// A write step's note, commit and side files go through the waiting its thread installed, which may do
// them on a thread of its own: once per step, nested steps joining the outermost, its error raised here.
#include "fichier/attente_disque.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "fichier/test_outils.h"
#include "fichier/tournoi.h"
#include "reference/complement.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;

class AttenteDisqueTest : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;
  fs::path chemin = dossier / "Open A.dade";
  std::unique_ptr<Tournoi> t;
  std::vector<int> refs;
  std::vector<std::thread::id> fils;

  void SetUp() override {
    creer_tournoi(chemin, {{"Nom", "Open A"}, {"NbrRondes", "5"}, {"ClassElo", "Elo"}});
    t = std::make_unique<Tournoi>(chemin);
    for (const char* nom : {"ALPHA", "BRAVO", "CHARLIE", "DELTA"})
      refs.push_back(t->ajouter_joueur({{"Nom", std::string(nom)}, {"Prenom", std::string("P")}}));
  }
  AttenteDisque ailleurs() { return test::sur_un_autre_fil(fils); }
};

TEST_F(AttenteDisqueTest, UneFoisParEtapeHorsDuFilAppelant) {
  {
    const AttenteEcriture attente(ailleurs());
    t->apparier(1, refs[0], refs[1]);
    t->apparier(1, refs[2], refs[3]);
    ASSERT_EQ(fils.size(), 2u);
    // The result, its board's other line and the 0-0 marks of the side file: steps joining one.
    t->set_resultat(1, refs[0], 7);
    EXPECT_EQ(fils.size(), 3u);
  }
  for (const auto& id : fils) EXPECT_NE(id, std::this_thread::get_id());
  // The side-file keys landed from there, the note gone, and the file taken as written by this model.
  EXPECT_FALSE(complement::en_cours_present(chemin));
  EXPECT_FALSE(t->modifie_ailleurs());
  Tournoi relu(chemin);
  EXPECT_TRUE(relu.est_zero_zero(1, refs[0]));
  EXPECT_TRUE(relu.est_zero_zero(1, refs[1]));

  // Without it, in place.
  fils.clear();
  t->set_resultat(1, refs[2], 3);
  EXPECT_TRUE(fils.empty());
  EXPECT_EQ(Tournoi(chemin).joueur(refs[3])->parties[1].res, 1);
}

TEST_F(AttenteDisqueTest, LaPlusProcheEtSeulementSurSonFil) {
  int exterieure = 0;
  const AttenteEcriture premiere([&](const TravailDisque& travail) {
    ++exterieure;
    travail();
  });
  {
    const AttenteEcriture seconde(ailleurs());
    t->apparier(1, refs[0], refs[1]);
  }
  EXPECT_EQ(fils.size(), 1u);
  EXPECT_EQ(exterieure, 0);
  t->apparier(1, refs[2], refs[3]);
  EXPECT_EQ(exterieure, 1);
  // Another thread has none of this thread's: its step commits in place.
  std::thread autre([&] { t->set_resultat(1, refs[0], 3); });
  autre.join();
  EXPECT_EQ(exterieure, 1);
  EXPECT_EQ(fils.size(), 1u);
}

TEST_F(AttenteDisqueTest, UnCommitRefuseRevientALAppelant) {
  t->apparier(1, refs[0], refs[1]);
  // A reader inside its transaction: our commit cannot take the file, once the driver's wait is over.
  Connexion lecteur = connect_access(chemin, false);
  lecteur.commencer();
  lecteur.cursor().execute("SELECT COUNT(*) FROM JOUEUR").fetchall();
  const AttenteEcriture attente(ailleurs());
  try {
    t->set_resultat(1, refs[0], 7);
    FAIL() << "commit accepté sous un lecteur";
  } catch (const ErreurOdbc& e) {
    EXPECT_TRUE(e.verrouille()) << e.what();
  }
  EXPECT_EQ(fils.size(), 1u);
  EXPECT_EQ(t->joueur(refs[0])->parties[1].res, 0);  // memory follows the file
  EXPECT_FALSE(complement::en_cours_present(chemin));
  lecteur.annuler();
  t->set_resultat(1, refs[0], 7);
  EXPECT_TRUE(Tournoi(chemin).est_zero_zero(1, refs[0]));
}

}  // namespace
}  // namespace qovi::db
