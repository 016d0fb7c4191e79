// Journal lines that wait for their journal, kept from one run to the next in the per-user folder.
#include "saisie/attente.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
    saisies::dossier_dernier_recours = [] { return fs::path(); };
  }
  // The per-user folder cannot be made; the last-resort folder is `recours`.
  void sans_dossier_utilisateur() {
    std::ofstream(e.dossier / "fichier") << "";
    utilisateur = e.dossier / "fichier";
    saisies::dossier_dernier_recours = [this] { return recours; };
  }
  fs::path recours = e.dossier / "qovi-recours";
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

// The event folder comes back under another path (a USB stick mounted elsewhere): the lines left for the
// tournament are appended to the journal at its new place, and no longer wait under the old one.
TEST_F(Attente, LignesSuiventLeTournoiDeplace) {
  deux_lignes_gardees();
  const auto ancien = saisies::fichier_attente(t.path());
  nouvelle_execution();
  fs::create_directories(e.dossier / "ailleurs");
  const fs::path nouveau = e.dossier / "ailleurs" / t.path().filename();
  fs::rename(t.path(), nouveau);
  Tournoi deplace(nouveau);
  EXPECT_EQ(saisies::lignes_en_attente(deplace), 2u);
  EXPECT_FALSE(fs::exists(*ancien));
  EXPECT_EQ(saisies::reprendre_journal(deplace, origine), 2u);
  ASSERT_EQ(journal.lignes.size(), 2u);
  EXPECT_EQ(journal.lignes[0].entree.action, "resultat");
  EXPECT_EQ(journal.lignes[1].entree.action, "pointage");
  nouvelle_execution();
  EXPECT_EQ(saisies::lignes_en_attente(deplace), 0u);
}

// Another tournament of the same file name, whose players are not those the lines name, does not take them.
TEST_F(Attente, LignesDUnAutreTournoiDeMemeNomGardees) {
  deux_lignes_gardees();
  const auto ancien = saisies::fichier_attente(t.path());
  nouvelle_execution();
  fs::rename(t.path(), e.dossier / "renomme.dade");
  fs::create_directories(e.dossier / "autre");
  const fs::path chemin = e.dossier / "autre" / t.path().filename();
  creer_tournoi(chemin, {{"Nom", "Autre"}, {"NbrRondes", "3"}});
  Tournoi autre(chemin);
  for (const char* nom : {"XAVIER", "YANN"}) autre.ajouter_joueur(carte(nom, 2000));
  EXPECT_EQ(saisies::lignes_en_attente(autre), 0u);
  EXPECT_TRUE(fs::exists(*ancien));
}

// A folder that cannot be made: the lines wait in memory, and the arbiter is told that they do, that a run
// that ends loses them, and which they are when the program is asked to end.
TEST_F(Attente, DossierImpossibleLesLignesAttendentEnMemoire) {
  std::ofstream(e.dossier / "fichier") << "";
  utilisateur = e.dossier / "fichier";
  deux_lignes_gardees();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].find("elle y sera ajoutée dès que"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("gardée en mémoire seulement"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("perdue si le programme s'arrête avant"), std::string::npos) << messages[0];
  const auto perdues = saisies::saisies_en_memoire_seulement();
  ASSERT_EQ(perdues.size(), 2u);
  EXPECT_TRUE(perdues[0].starts_with(t.path().filename().string() + " : ALPHA")) << perdues[0];
  EXPECT_EQ(saisies::lignes_en_attente(t), 2u);
  EXPECT_EQ(saisies::reprendre_journal(t), 2u);
  EXPECT_EQ(journal.lignes.size(), 2u);
  EXPECT_TRUE(saisies::saisies_en_memoire_seulement().empty());
}

// The folder writable again before the end: the lines reach the disk, and nothing is lost by quitting.
TEST_F(Attente, DossierRedevenuInscriptibleAvantLaFin) {
  std::ofstream(e.dossier / "fichier") << "";
  const fs::path vrai = utilisateur;
  utilisateur = e.dossier / "fichier";
  deux_lignes_gardees();
  utilisateur = vrai;
  EXPECT_TRUE(saisies::saisies_en_memoire_seulement().empty());
  nouvelle_execution();
  EXPECT_EQ(saisies::lignes_en_attente(t), 2u);
}

// Lines kept on disk are not the ones quitting would lose.
TEST_F(Attente, LignesSurLeDisqueNeSontPasPerduesEnQuittant) {
  deux_lignes_gardees();
  EXPECT_NE(messages[0].find("elle y sera ajoutée dès que le journal pourra être écrit"), std::string::npos);
  EXPECT_TRUE(saisies::saisies_en_memoire_seulement().empty());
}

TEST(DernierRecours, DossierDuProgrammeEtDeLUtilisateur) {
  EXPECT_EQ(saisies::dernier_recours_de("qovi"),
            fs::temp_directory_path() / ("qovi-" + std::to_string(::getuid())));
}

// The per-user folder cannot be written: the lines go to the user's last-resort folder, made private, and
// nothing is lost by quitting. The next run names them at its start, moves them to the per-user folder
// once it can be written, and appends them when the tournament's journal can be written.
TEST_F(Attente, DossierUtilisateurImpossibleLesLignesVontAuDernierRecours) {
  sans_dossier_utilisateur();
  deux_lignes_gardees();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("elle y sera ajoutée dès que le journal pourra être écrit"), std::string::npos)
      << messages[0];
  EXPECT_TRUE(saisies::saisies_en_memoire_seulement().empty());
  struct stat etat {};
  ASSERT_EQ(::lstat(recours.c_str(), &etat), 0);
  EXPECT_TRUE(S_ISDIR(etat.st_mode));
  EXPECT_EQ(etat.st_mode & 0777, 0700u);

  nouvelle_execution();
  const auto nommees = saisies::attente_a_signaler();
  ASSERT_EQ(nommees.size(), 2u);
  EXPECT_TRUE(nommees[0].starts_with(t.path().filename().string() + " : ALPHA")) << nommees[0];
  EXPECT_EQ(nommees[0].find("introuvable"), std::string::npos) << nommees[0];
  const auto annonce = saisies::annonce_attente(nommees);
  EXPECT_TRUE(annonce.starts_with("2 saisie(s) d'une exécution précédente")) << annonce;
  EXPECT_NE(annonce.find("« " + nommees[1] + " »"), std::string::npos) << annonce;
  EXPECT_EQ(saisies::lignes_en_attente(t), 2u);  // still unwritable: they stay where they are

  nouvelle_execution();
  utilisateur = e.dossier / "utilisateur";
  EXPECT_EQ(saisies::attente_a_signaler().size(), 2u);
  EXPECT_TRUE(fs::exists(*saisies::fichier_attente(t.path())));
  EXPECT_TRUE(fs::is_empty(recours));
  EXPECT_TRUE(saisies::attente_a_signaler().empty());  // named once they are in the per-user folder
  EXPECT_EQ(saisies::reprendre_journal(t, origine), 2u);
  ASSERT_EQ(journal.lignes.size(), 2u);
  EXPECT_EQ(journal.lignes[0].entree.action, "resultat");
  EXPECT_EQ(journal.lignes[1].entree.action, "pointage");
  EXPECT_FALSE(fs::exists(*saisies::fichier_attente(t.path())));
}

// Lines once in the last-resort folder, then written in the per-user folder again: the newer whole is
// taken, and the older file goes.
TEST_F(Attente, DernierRecoursPuisDossierUtilisateurSansDoublon) {
  sans_dossier_utilisateur();
  deux_lignes_gardees();
  utilisateur = e.dossier / "utilisateur";
  journal.echouer([] { throw std::system_error(EROFS, std::generic_category(), "out"); });
  saisies::saisir_resultat(t, 1, e.ref(0), 1, 1, origine);
  journal.echouer({});
  EXPECT_TRUE(fs::is_empty(recours));
  nouvelle_execution();
  EXPECT_EQ(saisies::lignes_en_attente(t), 3u);
}

// A last-resort folder that another user could have made or pointed elsewhere is not used: the lines
// then wait in memory only, as without any folder, and the question before quitting names them.
TEST_F(Attente, DernierRecoursRefuseSIlNEstPasSur) {
  const fs::path ailleurs = e.dossier / "ailleurs";
  fs::create_directories(ailleurs);
  // Each case enters another result, so that each makes a line.
  const std::vector<std::tuple<const char*, int, std::function<void()>>> cas = {
      {"lien symbolique", 1, [&] { fs::create_directory_symlink(ailleurs, recours); }},
      {"fichier", 3, [&] { std::ofstream(recours) << ""; }},
      {"dossier d'un autre utilisateur", 1, [&] {
         fs::create_directory(recours);
         ASSERT_EQ(::chown(recours.c_str(), ::getuid() + 1000, static_cast<gid_t>(-1)), 0);
       }}};
  for (const auto& [nom, resultat, preparer] : cas) {
    SCOPED_TRACE(nom);
    fs::remove_all(recours);
    preparer();
    sans_dossier_utilisateur();
    messages.clear();
    journal.echouer([] { throw std::system_error(EROFS, std::generic_category(), "out"); });
    saisies::saisir_resultat(t, 1, e.ref(0), resultat, 1, origine);
    journal.echouer({});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("gardée en mémoire seulement"), std::string::npos) << messages[0];
    EXPECT_EQ(saisies::saisies_en_memoire_seulement().size(), 1u);
    EXPECT_TRUE(fs::is_empty(ailleurs));
    EXPECT_TRUE(saisies::attente_a_signaler().empty());
    saisies::_oublier_attente();
  }
  // One of ours left open to others is closed again and used.
  fs::remove_all(recours);
  fs::create_directory(recours);
  fs::permissions(recours, fs::perms::all);
  messages.clear();
  deux_lignes_gardees();
  EXPECT_TRUE(saisies::saisies_en_memoire_seulement().empty());
  EXPECT_EQ(fs::status(recours).permissions() & fs::perms::all, fs::perms::owner_all);
}

// Lines whose tournament file is no longer at the path they name, and that no open tournament took: named
// at the start with that path; a tournament's own lines are not.
TEST_F(Attente, LignesSansTournoiNommeesAuDemarrage) {
  deux_lignes_gardees();
  const fs::path disparu = e.dossier / "cle_usb" / "Open B.qtf";
  ASSERT_TRUE(saisies::ecrire_attente(
      disparu, {{{.action = "resultat", .texte = "CHARLIE - DELTA 1-0", .ronde = 2}, "qovi"}}));
  nouvelle_execution();
  const auto nommees = saisies::attente_a_signaler();
  ASSERT_EQ(nommees.size(), 1u);
  EXPECT_EQ(nommees[0], "Open B.qtf : CHARLIE - DELTA 1-0 (tournoi introuvable : " + disparu.string() + ")");
  EXPECT_EQ(saisies::lignes_en_attente(t), 2u);
}

// What a start named before its tournaments opened, told again after: a line appended since, or taken
// over by its tournament under a new path and appended there, is no longer named; one whose journal still
// refuses it, and one of a tournament this run never opened, are.
TEST_F(Attente, NommeesApresLOuvertureSeulementSiEllesAttendentEncore) {
  deux_lignes_gardees();
  const fs::path disparu = e.dossier / "cle_usb" / "Open B.qtf";
  ASSERT_TRUE(saisies::ecrire_attente(
      disparu,
      {{{.action = "resultat", .texte = "CHARLIE - DELTA 1-0", .ronde = 2, .date = "2026-12-31 09:00:00"},
        "qovi"}}));
  nouvelle_execution();
  fs::create_directories(e.dossier / "ailleurs");
  const fs::path nouveau = e.dossier / "ailleurs" / t.path().filename();
  fs::rename(t.path(), nouveau);
  const auto laissees = saisies::attente_laissee();
  ASSERT_EQ(laissees.size(), 3u);
  Tournoi deplace(nouveau);
  journal.echouer([] { throw std::system_error(EROFS, std::generic_category(), "out"); });
  EXPECT_EQ(saisies::reprendre_journal(deplace, origine), 0u);
  EXPECT_EQ(saisies::encore_en_attente(laissees).size(), 3u);
  journal.echouer({});
  EXPECT_EQ(saisies::reprendre_journal(deplace, origine), 2u);
  const auto restent = saisies::noms_laissees(saisies::encore_en_attente(laissees));
  ASSERT_EQ(restent.size(), 1u);
  EXPECT_EQ(restent[0], "Open B.qtf : CHARLIE - DELTA 1-0 (tournoi introuvable : " + disparu.string() + ")");
}

}  // namespace
}  // namespace qovi::db
