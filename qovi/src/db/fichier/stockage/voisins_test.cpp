// Side files left beside a tournament file by an interrupted write or another program's WAL mode, made by
// SQLite itself, then a colleague's copy put over the file: opened through the real driver.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "fichier/test_outils.h"
#include "fichier/tournoi.h"
#include "fichier/stockage/voisins.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;

using Base = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

Base ouvrir(const fs::path& chemin) {
  sqlite3* b = nullptr;
  sqlite3_open(chemin.c_str(), &b);
  return Base(b, sqlite3_close);
}

void sql(sqlite3* b, const std::string& texte) {
  char* err = nullptr;
  ASSERT_EQ(sqlite3_exec(b, texte.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
}

std::string octets(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

int joueurs(const fs::path& chemin, const char* motif) {
  Tournoi t(chemin);
  int n = 0;
  for (const auto* j : t.liste_joueurs()) n += j->nom_complet().find(motif) != std::string::npos;
  return n;
}

class VoisinsTest : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;
  fs::path chemin = dossier / "A.dade";
  fs::path collegue = dossier / "collegue.dade";
  fs::path laisse = dossier / "laisse";  // the file and its side file as the interrupted write left them

  void SetUp() override {
    creer_tournoi(chemin, {{"Nom", "Open A"}, {"NbrRondes", "5"}});
    Base b = ouvrir(chemin);
    sql(b.get(), "BEGIN");
    for (int ref = 2; ref < 602; ++ref)
      sql(b.get(), "INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo) VALUES (" + std::to_string(ref) +
                       ", 'INSCRIT" + std::to_string(ref) + "', 'P', 1500)");
    sql(b.get(), "COMMIT");
    b.reset();
    fs::copy_file(chemin, collegue);
    // The colleague's copy: two writes of its own, 40 players in the second.
    Base c = ouvrir(collegue);
    sql(c.get(), "UPDATE INFO SET [Value] = 'Ailleurs' WHERE Variable = 'Lieu'");
    sql(c.get(), "BEGIN");
    for (int ref = 700; ref < 740; ++ref)
      sql(c.get(), "INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo) VALUES (" + std::to_string(ref) +
                       ", 'COLLEGUE" + std::to_string(ref) + "', 'P', 1400)");
    sql(c.get(), "COMMIT");
    fs::create_directories(laisse);
  }

  // The file and its `suffixe` side file copied while a write of another connection is under way, as a kill
  // would leave them.
  void laisser(const std::string& suffixe, const std::vector<std::string>& ecritures, bool annuler = true) {
    Base b = ouvrir(chemin);
    for (const auto& e : ecritures) sql(b.get(), e);
    fs::copy_file(chemin, laisse / "A.dade", fs::copy_options::overwrite_existing);
    fs::copy_file(chemin.string() + suffixe, laisse / ("A.dade" + suffixe),
                  fs::copy_options::overwrite_existing);
    if (annuler) sql(b.get(), "ROLLBACK");
  }
};

const std::vector<std::string> ECRITURE_INTERROMPUE = {"PRAGMA cache_size = 1", "BEGIN",
                                                       "UPDATE JOUEUR SET Nom = Nom || 'xxxxxxxxxxxxxxxx'"};

TEST_F(VoisinsTest, JournalDuFichierRejoueCeluiDUnAutreMisDeCote) {
  laisser("-journal", ECRITURE_INTERROMPUE);
  const fs::path journal = chemin.string() + "-journal";
  // Its own journal: the write is undone, as SQLite does.
  fs::remove(chemin);
  fs::copy_file(laisse / "A.dade", chemin);
  fs::copy_file(laisse / "A.dade-journal", journal);
  EXPECT_EQ(joueurs(chemin, "xxxx"), 0);
  EXPECT_EQ(joueurs(chemin, "INSCRIT"), 600);
  EXPECT_FALSE(fs::exists(journal));
  // Beside the colleague's copy (copied over, then renamed over): set aside, the copy untouched.
  for (bool renomme : {false, true}) {
    SCOPED_TRACE(renomme ? "renommé" : "copié");
    for (const auto& e : fs::directory_iterator(dossier.chemin()))
      if (e.path().filename().string().find(".ecarte-") != std::string::npos) fs::remove(e.path());
    fs::copy_file(laisse / "A.dade", chemin, fs::copy_options::overwrite_existing);
    fs::copy_file(laisse / "A.dade-journal", journal, fs::copy_options::overwrite_existing);
    if (renomme) {
      fs::copy_file(collegue, dossier / "tmp.dade", fs::copy_options::overwrite_existing);
      fs::rename(dossier / "tmp.dade", chemin);
    } else {
      fs::copy_file(collegue, chemin, fs::copy_options::overwrite_existing);
    }
    const std::string copie = octets(chemin);
    try {
      Tournoi t(chemin);
      ADD_FAILURE() << "ouvert";
    } catch (const FichierVoisinEcarte& e) {
      EXPECT_EQ(e.voisin(), journal);
      EXPECT_TRUE(fs::exists(e.ecarte()));
      EXPECT_EQ(octets(e.ecarte()), octets(laisse / "A.dade-journal"));
      EXPECT_NE(
          std::string(e.what()).find("Journal mis de côté : une écriture interrompue a laissé A.dade-journal "
                                     "à côté d'un fichier remplacé depuis : il n'y est pas rejoué et il est "
                                     "gardé à part sous le nom " +
                                     e.ecarte().filename().string()),
          std::string::npos)
          << e.what();
    }
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(octets(chemin), copie);
    EXPECT_EQ(joueurs(chemin, "COLLEGUE"), 40);
    EXPECT_EQ(joueurs(chemin, "xxxx"), 0);
    EXPECT_EQ(octets(chemin), copie);
  }
}

TEST_F(VoisinsTest, LogDUnAutreFichierMisDeCoteSansPointDeControle) {
  {
    Base b = ouvrir(chemin);
    sql(b.get(), "PRAGMA journal_mode = WAL");
  }
  // A commit in the log, the log kept by a connection still open.
  laisser("-wal", {"UPDATE JOUEUR SET Elo = Elo + 1"}, false);
  const fs::path wal = chemin.string() + "-wal";
  fs::remove(chemin);
  fs::copy_file(laisse / "A.dade", chemin);
  fs::copy_file(laisse / "A.dade-wal", wal);
  fs::copy_file(collegue, chemin, fs::copy_options::overwrite_existing);
  const std::string copie = octets(chemin);
  EXPECT_THROW(Tournoi t(chemin), FichierVoisinEcarte);
  EXPECT_FALSE(fs::exists(wal));
  EXPECT_EQ(octets(chemin), copie);
  EXPECT_EQ(joueurs(chemin, "COLLEGUE"), 40);
  EXPECT_EQ(octets(chemin), copie);
}

// A model holding the file in WAL mode (another program switched it), its commit in the log, when the
// colleague's copy is copied over: the next read sets the log aside, its connection closes without writing
// the log into the copy, and the one after reads the copy.
TEST_F(VoisinsTest, ModeleOuvertEnWalFermeSansEcrireLeLog) {
  Tournoi t(chemin);
  {
    Base b = ouvrir(chemin);
    sql(b.get(), "PRAGMA journal_mode = WAL");
  }
  t.conn().cursor().execute("UPDATE INFO SET [Value] = 'Ici' WHERE Variable = 'Lieu'");
  ASSERT_GT(fs::file_size(chemin.string() + "-wal"), 0u);
  fs::copy_file(collegue, chemin, fs::copy_options::overwrite_existing);
  const std::string copie = octets(chemin);
  EXPECT_THROW(t.load_joueurs(), FichierVoisinEcarte);
  t.load_joueurs();
  const auto liste = t.liste_joueurs();
  EXPECT_EQ(std::count_if(liste.begin(), liste.end(),
                          [](const Joueur* j) { return j->nom_complet().starts_with("COLLEGUE"); }),
            40);
  t.close();
  EXPECT_EQ(octets(chemin), copie);
}

}  // namespace
}  // namespace qovi::db
