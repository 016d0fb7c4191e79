// Replacing a tournament file: the replaced one backed up with its side files, side files that would
// apply to the wrong tournament gone, and a failed copy or creation leaving nothing half done.
#include "fichier/stockage/remplacement.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <thread>
#include <sstream>

#include "fichier/test_outils.h"
#include "fichier/tournoi.h"
#include "reference/complement.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;

std::string nom_de(const fs::path& chemin) { return Tournoi(chemin, true).nom(); }
std::string octets_remplaces(const fs::path& f) {
  std::ifstream in(f);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
std::vector<fs::path> copies(const fs::path& dossier) {
  std::vector<fs::path> r;
  if (fs::exists(dossier / "auto_save"))
    for (const auto& e : fs::directory_iterator(dossier / "auto_save")) r.push_back(e.path());
  std::sort(r.begin(), r.end());
  return r;
}

class Remplacement : public ::testing::Test {
 protected:
  fs::path tournoi(const std::string& fichier, const std::string& nom, bool prive = false) {
    const fs::path chemin = dossier / fichier;
    creer_tournoi(chemin, {{"Nom", nom}});
    complement::ecrire(chemin, {{"de", nom}});
    if (prive) complement::ecrire(chemin, {{"secret", nom}}, true);
    return chemin;
  }
  test::DossierTemporaire dossier;
};

TEST_F(Remplacement, CopieVersUnNouveauNom) {
  const fs::path source = tournoi("Open.dade", "Open");
  copier_tournoi(source, dossier / "Copie.dade");
  EXPECT_EQ(nom_de(dossier / "Copie.dade"), "Open");
  EXPECT_EQ(complement::lire(dossier / "Copie.dade").value("de", ""), "Open");
  EXPECT_FALSE(fs::exists(complement::chemin(dossier / "Copie.dade", true)));
  EXPECT_TRUE(copies(dossier.chemin()).empty());  // nothing was replaced
  EXPECT_EQ(nom_de(source), "Open");
}

TEST_F(Remplacement, LAncienSauvegardeEtSesAnnexesRetirees) {
  const fs::path source = tournoi("Open.dade", "Open");
  const fs::path cible = tournoi("Vieux.dade", "Vieux", true);
  copier_tournoi(source, cible);
  EXPECT_EQ(nom_de(cible), "Open");
  EXPECT_EQ(complement::lire(cible).value("de", ""), "Open");
  EXPECT_FALSE(fs::exists(complement::chemin(cible, true)));  // the old password must not stick
  const auto sauvees = copies(dossier.chemin());
  ASSERT_EQ(sauvees.size(), 3u);  // the file, its side file and its private file
  const auto fichier = std::find_if(sauvees.begin(), sauvees.end(),
                                    [](const fs::path& p) { return p.extension() == ".dade"; });
  ASSERT_NE(fichier, sauvees.end());
  EXPECT_NE(fichier->filename().string().find("_remplace"), std::string::npos);
  EXPECT_EQ(nom_de(*fichier), "Vieux");
  EXPECT_EQ(complement::lire(*fichier, true).value("secret", ""), "Vieux");
}

TEST_F(Remplacement, CopieEchoueeLaCibleGardeSesOctets) {
  const fs::path cible = tournoi("Vieux.dade", "Vieux");
  const std::string avant = octets_remplaces(cible);
  EXPECT_THROW(copier_tournoi(dossier / "absent.dade", cible), fs::filesystem_error);
  EXPECT_EQ(octets_remplaces(cible), avant);
  EXPECT_EQ(complement::lire(cible).value("de", ""), "Vieux");
  for (const auto& e : fs::directory_iterator(dossier.chemin()))
    EXPECT_EQ(e.path().filename().string().find(".copie"), std::string::npos) << e.path();
}

// Save-as while the web companion writes the file: each copy is a whole database, never bytes taken in the
// middle of a commit. About 4 MB: enough for a byte copy to catch half-written commits that move pages
// around (7 of 400 byte copies failed the check).
TEST_F(Remplacement, CopiesPendantLesEcrituresDUnAutreProgramme) {
  using Base = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
  const auto ouvrir = [](const fs::path& chemin) {
    sqlite3* brut = nullptr;
    EXPECT_EQ(sqlite3_open(chemin.c_str(), &brut), SQLITE_OK);
    sqlite3_busy_timeout(brut, 5000);
    return Base(brut, sqlite3_close);
  };
  const fs::path source = tournoi("Vivant.dade", "Vivant");
  {
    const Base db = ouvrir(source);
    ASSERT_EQ(sqlite3_exec(db.get(),
                           "CREATE TABLE Bourre (id INTEGER PRIMARY KEY, v TEXT);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                           "INSERT INTO Bourre SELECT i, hex(randomblob(100)) FROM n",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  std::atomic<bool> fin = false;
  std::atomic<int> ecritures = 0;
  std::thread ecrivain([&] {
    const Base db = ouvrir(source);
    for (int k = 0; !fin; ++k) {
      // Rows that change size and place: pages split, merge and go to the free list.
      const std::string sql =
          "BEGIN; DELETE FROM Bourre WHERE id % 3 = " + std::to_string(k % 3) +
          "; INSERT INTO Bourre SELECT id + 20000 * (1 + " + std::to_string(k % 5) + "), hex(randomblob(" +
          std::to_string(20 + 60 * (k % 4)) + ")) FROM Bourre WHERE id % 3 = " + std::to_string((k + 1) % 3) +
          " LIMIT 3000; DELETE FROM Bourre WHERE id > 120000 AND id % 2 = " + std::to_string(k % 2) +
          "; COMMIT";
      if (sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
        ++ecritures;
      else
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
  });
  std::vector<std::string> abimees;
  for (int i = 0; i < 400; ++i) {
    const fs::path copie = dossier / ("Copie" + std::to_string(i) + ".dade");
    copier_tournoi(source, copie);
    const Base db = ouvrir(copie);
    std::string verdict;
    sqlite3_exec(
        db.get(), "PRAGMA integrity_check",
        [](void* v, int, char** valeurs, char**) {
          *static_cast<std::string*>(v) += valeurs[0] ? valeurs[0] : "";
          return 0;
        },
        &verdict, nullptr);
    if (verdict != "ok") abimees.push_back(copie.filename().string() + " : " + verdict.substr(0, 80));
    fs::remove(copie);
  }
  fin = true;
  ecrivain.join();
  EXPECT_GT(ecritures, 10);
  EXPECT_TRUE(abimees.empty()) << abimees.size() << " copies abîmées, dont " << abimees.front();
}

TEST_F(Remplacement, CreationALaPlace) {
  const fs::path cible = tournoi("Open.dade", "Vieux", true);
  creer_a_la_place(cible, [&] { creer_tournoi(cible, {{"Nom", "Neuf"}}); });
  EXPECT_EQ(nom_de(cible), "Neuf");
  EXPECT_FALSE(fs::exists(complement::chemin(cible)));
  EXPECT_FALSE(fs::exists(complement::chemin(cible, true)));
  EXPECT_EQ(copies(dossier.chemin()).size(), 3u);

  // A creation that fails after writing leaves no file behind.
  EXPECT_THROW(creer_a_la_place(cible,
                                [&] {
                                  creer_tournoi(cible, {{"Nom", "Rate"}});
                                  complement::ecrire(cible, {{"de", "Rate"}});
                                  throw std::runtime_error("disque plein");
                                }),
               std::runtime_error);
  EXPECT_FALSE(fs::exists(cible));
  EXPECT_FALSE(fs::exists(complement::chemin(cible)));
  EXPECT_EQ(copies(dossier.chemin()).size(), 4u);  // "Neuf" backed up beside "Vieux", in the same second
}

TEST_F(Remplacement, EnPlaceSeulementSiInchange) {
  const fs::path cible = tournoi("Open.dade", "Vieux");
  const fs::path compacte = tournoi("compacte.dade", "Compacte");
  Tournoi tenu(cible);  // another program's connection, open across the replacement
  // It writes as the companion does: the file read again under its write lock.
  const auto ecrire_lieu = [&tenu](const std::string& lieu) {
    EcritureTournoi tx(tenu, EcritureTournoi::SiModifie::recharger);
    tenu.set_info("Lieu", lieu);
    tx.valider();
  };
  const Signature avant = signature_fichier(cible);
  remplacer_si_inchange(compacte, cible, avant);
  EXPECT_EQ(nom_de(cible), "Compacte");
  EXPECT_FALSE(fs::exists(compacte));
  ecrire_lieu("Ecrit ensuite");
  EXPECT_EQ(Tournoi(cible, true).info_de("Lieu"), "Ecrit ensuite");

  // Written by the other program meanwhile: its write is kept, the stale copy goes.
  const fs::path perime = tournoi("perime.dade", "Perime");
  const Signature lue = signature_fichier(cible);
  ecrire_lieu("Ecrit pendant");
  EXPECT_THROW(remplacer_si_inchange(perime, cible, lue), std::runtime_error);
  EXPECT_EQ(nom_de(cible), "Compacte");
  EXPECT_EQ(Tournoi(cible, true).info_de("Lieu"), "Ecrit pendant");
  EXPECT_FALSE(fs::exists(perime));
}

}  // namespace
}  // namespace qovi::db
