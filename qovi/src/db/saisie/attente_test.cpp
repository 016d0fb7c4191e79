// Journal lines that wait for their journal, kept from one run to the next in the per-user folder.
#include "saisie/attente.h"

#include <gtest/gtest.h>
#include <fstream>
#include <system_error>

#include "export/journal.h"
#include "saisie/essai_saisie.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;
using saisies::Origine;
using test::carte;
using test::JournalEspion;
using test::TournoiEssai;

class Attente : public ::testing::Test {
 protected:
  TournoiEssai e{3, {carte("ALPHA", 2000), carte("BRAVO", 1900)}};
  fs::path utilisateur = e.dossier / "utilisateur";
  JournalEspion journal;
  Tournoi& t = *e.t;
  std::vector<std::string> messages;
  Origine origine{"qoviweb", [this](const std::string& m) { messages.push_back(m); }};

  void SetUp() override {
    saisies::dossier_attente = [this] { return utilisateur; };
    t.apparier(1, e.ref(0), e.ref(1));
  }
  void TearDown() override {
    saisies::_oublier_attente();
    saisies::dossier_attente = [] { return fs::path(); };
  }
  // Two entries whose lines the journal refuses.
  void deux_lignes_gardees() {
    journal.echouer([] { throw std::system_error(EROFS, std::generic_category(), "out"); });
    saisies::saisir_resultat(t, 1, e.ref(0), 3, 1, origine);
    saisies::pointer(t, e.ref(1), true, origine);
    journal.echouer({});
    journal.lignes.clear();
  }
  // What a new run of the program starts from.
  void nouvelle_execution() { saisies::_oublier_attente(); }
};

// The program ends with lines waiting: the next run appends them, in order, with the date they were made,
// and the file goes.
TEST_F(Attente, LignesGardeesDUneExecutionALaSuivante) {
  deux_lignes_gardees();
  ASSERT_EQ(messages.size(), 2u);
  const auto fichier = saisies::fichier_attente(t.path());
  ASSERT_TRUE(fichier);
  EXPECT_TRUE(fs::exists(*fichier));
  EXPECT_EQ(fichier->parent_path().parent_path(), utilisateur);
  const auto gardees = saisies::lire_attente(t.path());
  ASSERT_EQ(gardees.size(), 2u);

  nouvelle_execution();
  EXPECT_EQ(saisies::lignes_en_attente(t), 2u);
  EXPECT_EQ(saisies::reprendre_journal(t, origine), 2u);
  ASSERT_EQ(journal.lignes.size(), 2u);
  EXPECT_EQ(journal.lignes[0].entree.action, "resultat");
  EXPECT_EQ(journal.lignes[0].entree.apres, "3");
  EXPECT_EQ(journal.lignes[0].entree.date, gardees[0].entree.date);
  EXPECT_EQ(journal.lignes[0].source, "qoviweb");
  EXPECT_EQ(journal.lignes[1].entree.action, "pointage");
  EXPECT_FALSE(fs::exists(*fichier));
  nouvelle_execution();
  EXPECT_EQ(saisies::lignes_en_attente(t), 0u);
}

// A line that still fails keeps itself and those after it on disk; a new entry waits behind them.
TEST_F(Attente, LaPremiereLigneQuiEchoueGardeLaSuite) {
  deux_lignes_gardees();
  int essais = 0;
  journal.echouer([&] {
    if (++essais == 2) throw std::system_error(EROFS, std::generic_category(), "out");
  });
  saisies::reprendre_journal(t, origine);
  ASSERT_EQ(journal.lignes.size(), 1u);
  nouvelle_execution();
  EXPECT_EQ(saisies::lignes_en_attente(t), 1u);
  saisies::changer_commentaire(t, e.ref(0), "vu", origine);
  ASSERT_EQ(journal.lignes.size(), 3u);
  EXPECT_EQ(journal.lignes[1].entree.action, "pointage");
  EXPECT_EQ(journal.lignes[2].entree.action, "commentaire");
  EXPECT_EQ(saisies::lignes_en_attente(t), 0u);
}

// The run before appended a line and ended before its file was rewritten: that line is not written twice.
TEST_F(Attente, LigneDejaAjouteeParLExecutionPrecedente) {
  deux_lignes_gardees();
  saisies::journal = saisies::_journaliser;
  const auto gardees = saisies::lire_attente(t.path());
  saisies::_journaliser(t, gardees[0].entree, gardees[0].source);
  nouvelle_execution();
  EXPECT_EQ(saisies::reprendre_journal(t), 1u);
  const auto lignes = lire_journal(chemin_journal(t));
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0].action, "resultat");
  EXPECT_EQ(lignes[1].action, "pointage");
  EXPECT_EQ(saisies::lignes_en_attente(t), 0u);
}

// A folder that cannot be made: the lines wait in memory, the arbiter told as when there is no folder.
TEST_F(Attente, DossierImpossibleLesLignesAttendentEnMemoire) {
  std::ofstream(e.dossier / "fichier") << "";
  utilisateur = e.dossier / "fichier";
  deux_lignes_gardees();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("elle y sera ajoutée dès que le journal pourra être écrit"), std::string::npos);
  EXPECT_EQ(saisies::lignes_en_attente(t), 2u);
  EXPECT_EQ(saisies::reprendre_journal(t), 2u);
  EXPECT_EQ(journal.lignes.size(), 2u);
}

}  // namespace
}  // namespace qovi::db
