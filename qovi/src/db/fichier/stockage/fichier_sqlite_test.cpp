/*
 * Runs the copy, compaction and signature functions on real files in a temporary folder made for
 * each test. A tournament is created, then disturbed by an open transaction, a foreign lock or
 * added and deleted players, and the resulting file is read back to see what it holds.
 */
#include "fichier/stockage/fichier_sqlite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "fichier/test_outils.h"
#include "fichier/tournoi.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;

TEST(FichierSqlite, CopieCoherentePendantUneEcriture) {
  test::DossierTemporaire dossier;
  fs::path chemin = dossier / "t.dade";
  creer_tournoi(chemin, {{"Nom", "avant"}});
  Connexion c = connect_access(chemin, false);
  c.commencer();
  // Runs inside the open transaction, so the copy is taken while this connection has a write under
  // way.
  c.cursor().execute("UPDATE INFO SET [Value]='pendant' WHERE Variable='Nom'");
  copier_base(chemin, dossier / "copie.dade");  // the uncommitted change is not in the copy
  c.valider();
  Connexion lue = connect_access(dossier / "copie.dade", true);
  EXPECT_EQ(lire_info(lue).at("Nom"), "avant");
  EXPECT_FALSE(fs::exists(dossier / "copie.dade-journal"));
}

// A restore over a file that another program keeps locked: the copy gives up after a while and says why,
// the window is not frozen for ever.
TEST(FichierSqlite, CopieSurUnFichierVerrouilleAbandonnee) {
  test::DossierTemporaire dossier;
  const fs::path source = dossier / "s.dade", cible = dossier / "c.dade";
  creer_tournoi(source, {{"Nom", "source"}});
  creer_tournoi(cible, {{"Nom", "cible"}});
  sqlite3* brut = nullptr;
  ASSERT_EQ(sqlite3_open(cible.c_str(), &brut), SQLITE_OK);
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> autre(brut, sqlite3_close);
  // The lock is on the destination: `source` stays readable, and it is the write into `cible` that
  // cannot start.
  ASSERT_EQ(sqlite3_exec(brut, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  try {
    copier_base(source, cible);
    ADD_FAILURE() << "copie faite malgré le verrou";
  } catch (const std::runtime_error& e) {
    // The "5 s" must agree with ATTENTE_COPIE (5000 ms).
    EXPECT_NE(std::string(e.what()).find("verrouillé par un autre programme depuis 5 s"), std::string::npos)
        << e.what();
  }
  // The exclusive lock has to go before `cible` can be read again below.
  sqlite3_exec(brut, "ROLLBACK", nullptr, nullptr, nullptr);
  autre.reset();
  EXPECT_EQ(lire_info(cible).at("Nom"), "cible");
}

TEST(FichierSqlite, CompactageEtSignature) {
  test::DossierTemporaire dossier;
  fs::path chemin = dossier / "t.dade";
  creer_tournoi(chemin, {});
  Signature avant = signature_fichier(chemin);
  EXPECT_NE(avant.compteur, 0u);
  {
    Tournoi t(chemin);
    // Rows added then deleted leave free pages in the file, which gives the compaction something
    // to drop.
    for (int i = 0; i < 200; ++i) t.ajouter_joueur({{"Nom", std::string(200, 'x')}});
    for (const Joueur* j : t.liste_joueurs()) t.supprimer_joueur(j->ref);
  }
  Signature apres = signature_fichier(chemin);
  EXPECT_NE(apres, avant);
  compacter_vers(chemin, dossier / "compact.dade");
  EXPECT_LT(fs::file_size(dossier / "compact.dade"), fs::file_size(chemin));
  EXPECT_EQ(Tournoi(dossier / "compact.dade").liste_joueurs().size(), 0u);
  // The destination exists since the first call, so the second must refuse it.
  EXPECT_THROW(compacter_vers(chemin, dossier / "compact.dade"), std::runtime_error);
  EXPECT_EQ(signature_fichier(dossier / "absent"), Signature{});
}

}  // namespace
}  // namespace qovi::db
