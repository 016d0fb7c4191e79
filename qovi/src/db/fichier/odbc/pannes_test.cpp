// Failures of the file itself, through the real SQLite ODBC driver: the French texts the user reads, the
// connection's state after SQLite ended a transaction on its own, and the read-only opening of a file
// that cannot be written.
#include "fichier/odbc/pannes.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>

#include "fichier/odbc/odbc.h"
#include "fichier/stockage/acces.h"
#include "fichier/stockage/schema.h"
#include "fichier/test_outils.h"
#include "fichier/tournoi.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;

TEST(Pannes, TexteDuPiloteEnFrancais) {
  struct Cas {
    const char* pilote;
    std::optional<Panne> panne;
    const char* debut;  // what the user reads
  };
  const Cas cas[] = {
      {"[SQLite]database or disk is full (13) [UPDATE INFO SET [Value]=? WHERE Variable=?]",
       Panne::disque_plein, "Disque plein"},
      {"attempt to write a readonly database (8)", Panne::lecture_seule, "Fichier en lecture seule"},
      {"unable to open database file (14)", Panne::lecture_seule, "Fichier en lecture seule"},
      {"[SQLite]disk I/O error (10)", Panne::entree_sortie, "Erreur de lecture ou d'écriture sur le disque"},
      {"database is locked (5)", Panne::verrouille, "Fichier verrouillé par un autre programme"},
      {"database table is locked (6)", Panne::verrouille, "Fichier verrouillé par un autre programme"},
      {"no such table: JOUEURS (1)", std::nullopt,
       "Erreur de la base du tournoi : l'opération n'a pas été faite. Détail : [HY000] no such table"},
      {"panne simulee (19) [UPDATE JOUEUR SET x=1]", std::nullopt,
       "Erreur de la base du tournoi : l'opération n'a pas été faite. Détail : [HY000] panne simulee"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(panne(c.pilote), c.panne) << c.pilote;
    const ErreurOdbc e("HY000", c.pilote);
    EXPECT_TRUE(std::string(e.what()).starts_with(c.debut)) << c.pilote << " -> " << e.what();
    EXPECT_EQ(e.texte_pilote(), c.pilote);
    EXPECT_EQ(e.diagnostic(), std::string("[HY000] ") + c.pilote);
    // Nothing of the driver's English in a French text.
    if (c.panne) {
      EXPECT_EQ(std::string(e.what()).find("SQLite"), std::string::npos) << e.what();
    }
  }
  // Damage is none of those failures, told apart by its own test.
  for (const char* pilote : {"database disk image is malformed (11)", "[SQLite]File is not a database (26)",
                             "DATABASE DISK IMAGE IS MALFORMED"})
    EXPECT_TRUE(endommage(pilote) && !panne(pilote)) << pilote;
  for (const auto& c : cas) EXPECT_FALSE(endommage(c.pilote)) << c.pilote;
  // Callers still tell a locked file from other failures.
  EXPECT_TRUE(ErreurOdbc("HY000", "database is locked").verrouille());
  EXPECT_FALSE(ErreurOdbc("HY000", "disk I/O error").verrouille());
}

std::string info_lue(Connexion& c, const std::string& variable) {
  auto l = c.cursor().execute("SELECT [Value] FROM INFO WHERE Variable=?", {variable}).fetchone();
  return l ? texte(l->at(0)) : "";
}

std::string octets_de(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// A file the system refuses to write, even to root, while it stays readable; false where the file
// system or the rights do not allow it.
bool rendre_immuable(const fs::path& p, bool oui) {
  const int fd = ::open(p.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int attributs = 0;
  bool fait = ::ioctl(fd, FS_IOC_GETFLAGS, &attributs) == 0;
  attributs = oui ? attributs | FS_IMMUTABLE_FL : attributs & ~FS_IMMUTABLE_FL;
  fait = fait && ::ioctl(fd, FS_IOC_SETFLAGS, &attributs) == 0;
  ::close(fd);
  return fait;
}

// A small disk of its own (a tmpfs), for a disk that fills; none where mounting is not allowed.
class PetitDisque {
 public:
  explicit PetitDisque(const fs::path& dossier) : dossier_(dossier) {
    fs::create_directories(dossier_);
    monte_ = ::mount("tmpfs", dossier_.c_str(), "tmpfs", 0, "size=2m") == 0;
  }
  ~PetitDisque() {
    if (monte_) ::umount2(dossier_.c_str(), MNT_DETACH);
  }
  bool monte() const { return monte_; }
  // Writes until the disk refuses a byte more.
  void remplir() const {
    std::ofstream f(dossier_ / "remplissage", std::ios::binary);
    const std::string bloc(4096, 'x');
    while (f.write(bloc.data(), static_cast<std::streamsize>(bloc.size()))) {
    }
    f.close();
    std::ofstream g(dossier_ / "miettes", std::ios::binary);
    while (g.put('x')) g.flush();
  }

 private:
  fs::path dossier_;
  bool monte_ = false;
};

class ConnexionsApresPanne : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;
  fs::path chemin = dossier / "tournoi.dade";
  void SetUp() override { creer_tournoi(chemin, {{"Nom", "Open"}, {"Lieu", "Brest"}}); }
};

// SQLite ends the whole transaction when a trigger says ROLLBACK, as it does by itself on some I/O
// errors; the next transactions must be transactions again: all of it written, or nothing.
TEST_F(ConnexionsApresPanne, EtatConnuApresUneTransactionTermineeParSQLite) {
  {
    Connexion c = connect_access(chemin, false);
    c.cursor().execute(
        "CREATE TRIGGER panne BEFORE UPDATE ON INFO WHEN NEW.[Value]='panne' BEGIN SELECT RAISE(ROLLBACK, "
        "'panne simulee'); END");
    c.cursor().execute(
        "CREATE TRIGGER refus BEFORE UPDATE ON INFO WHEN NEW.[Value]='refus' BEGIN SELECT RAISE(ABORT, "
        "'refus simule'); END");
  }
  struct Cas {
    const char* nom;
    std::vector<std::string> lieux;  // values written in one transaction, in order
    bool continuer;                  // the caller goes on after a failed statement, then commits
    bool valide;                     // the commit is expected to succeed
    const char* lieu_final;
  };
  const Cas cas[] = {
      {"une écriture", {"Quimper"}, false, true, "Quimper"},
      {"la seconde refusée", {"Quimper", "refus"}, false, false, "Brest"},
      {"une écriture après la perte, dans la même transaction",
       {"Quimper", "panne", "Lorient"},
       true,
       false,
       "Brest"},
  };
  for (const auto& x : cas) {
    SCOPED_TRACE(x.nom);
    Connexion c = connect_access(chemin, false);
    c.cursor().execute("UPDATE INFO SET [Value]='Brest' WHERE Variable='Lieu'");
    try {
      Transaction tx(c);
      c.cursor().execute("UPDATE INFO SET [Value]='panne' WHERE Variable='Nom'");
      FAIL() << "le déclencheur n'a pas refusé";
    } catch (const ErreurOdbc&) {
    }
    bool valide = true;
    try {
      Transaction tx(c);
      for (const auto& lieu : x.lieux) {
        try {
          c.cursor().execute("UPDATE INFO SET [Value]=? WHERE Variable='Lieu'", {lieu});
        } catch (const ErreurOdbc&) {
          if (!x.continuer) throw;
        }
      }
      tx.valider();
    } catch (const ErreurOdbc& e) {
      EXPECT_FALSE(x.valide) << e.what();
      valide = false;
    }
    EXPECT_EQ(valide, x.valide);
    Connexion autre = connect_access(chemin, true);
    EXPECT_EQ(info_lue(autre, "Lieu"), x.lieu_final);
    EXPECT_EQ(info_lue(autre, "Nom"), "Open");
    EXPECT_FALSE(c.en_transaction());
  }
}

// A full disk through the driver: the statement refused in French, and the connection good for the next.
TEST_F(ConnexionsApresPanne, DisquePleinPuisEcritureSuivante) {
  Connexion c = connect_access(chemin, false);
  auto cur = c.cursor();
  const auto pages = entier(cur.execute("PRAGMA page_count").fetchone()->at(0)).value_or(0);
  cur.execute("PRAGMA max_page_count = " + std::to_string(pages));
  try {
    Transaction tx(c);
    cur.execute("UPDATE INFO SET [Value]='Quimper' WHERE Variable='Lieu'");
    cur.execute("UPDATE INFO SET [Value]=? WHERE Variable='Nom'", {std::string(200000, 'x')});
    tx.valider();
    FAIL() << "écriture acceptée sur un disque plein";
  } catch (const ErreurOdbc& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("Disque plein")) << e.what();
  }
  EXPECT_EQ(info_lue(c, "Lieu"), "Brest");
  Transaction tx(c);
  cur.execute("UPDATE INFO SET [Value]='Vannes' WHERE Variable='Lieu'");
  tx.valider();
  Connexion lecture = connect_access(chemin, true);
  EXPECT_EQ(info_lue(lecture, "Lieu"), "Vannes");
}

// The file refused to the program in the middle of a session (a USB key, a network share): the write
// fails with SQLite's I/O error; once the file is back, the next writes are transactions again.
TEST_F(ConnexionsApresPanne, EcrituresApresUneErreurDEntreeSortie) {
  Connexion c = connect_access(chemin, false);
  c.cursor().execute(
      "CREATE TRIGGER refus BEFORE UPDATE ON INFO WHEN NEW.[Value]='refus' BEGIN SELECT RAISE(ABORT, "
      "'refus simule'); END");
  if (!rendre_immuable(chemin, true)) GTEST_SKIP() << "attribut immuable impossible ici";
  try {
    Transaction tx(c);
    c.cursor().execute("UPDATE INFO SET [Value]='Quimper' WHERE Variable='Lieu'");
    tx.valider();
    rendre_immuable(chemin, false);
    FAIL() << "écriture acceptée dans un fichier immuable";
  } catch (const ErreurOdbc& e) {
    rendre_immuable(chemin, false);
    EXPECT_TRUE(panne(e.texte_pilote())) << e.diagnostic();
  }
  try {
    Transaction tx(c);
    c.cursor().execute("UPDATE INFO SET [Value]='Lorient' WHERE Variable='Lieu'");
    c.cursor().execute("UPDATE INFO SET [Value]='refus' WHERE Variable='Nom'");
    tx.valider();
    FAIL() << "le déclencheur n'a pas refusé";
  } catch (const ErreurOdbc& e) {
    EXPECT_NE(e.texte_pilote().find("refus simule"), std::string::npos) << e.diagnostic();
  }
  {
    Connexion autre = connect_access(chemin, true);
    EXPECT_EQ(info_lue(autre, "Lieu"), "Brest");
  }
  Transaction tx(c);
  c.cursor().execute("UPDATE INFO SET [Value]='Vannes' WHERE Variable='Lieu'");
  EXPECT_NO_THROW(tx.valider());
  Connexion autre = connect_access(chemin, true);
  EXPECT_EQ(info_lue(autre, "Lieu"), "Vannes");
}

// A tournament that cannot be written opens read-only, said in French, and its file stays as it was.
TEST(OuvertureEnLectureSeule, DisquePleinOuFichierProtege) {
  test::DossierTemporaire dossier;
  PetitDisque disque(dossier / "disque");
  struct Cas {
    const char* nom;
    fs::path chemin;
    std::function<bool(const fs::path&)> panne;  // false: cannot be set up here
    const char* avis;
  };
  const Cas cas[] = {
      {"écrivable", dossier / "libre.dade", [](const fs::path&) { return true; }, ""},
      {"disque plein", dossier / "disque" / "plein.dade",
       [&](const fs::path&) {
         if (!disque.monte()) return false;
         disque.remplir();
         return true;
       },
       "Tournoi ouvert en lecture seule (disque plein)"},
      {"fichier immuable", dossier / "immuable.dade",
       [](const fs::path& p) { return rendre_immuable(p, true); },
       "Tournoi ouvert en lecture seule (fichier ou dossier protégé en écriture)"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    creer_tournoi(c.chemin, {{"Nom", "Open"}, {"NbrRondes", "5"}});
    {
      Tournoi t(c.chemin);
      t.ajouter_joueur({{"Nom", std::string("MARTIN")}});
    }
    if (!c.panne(c.chemin)) {
      std::cout << "cas « " << c.nom << " » non essayé ici\n";
      continue;
    }
    const std::string avant = octets_de(c.chemin);
    std::string avis;
    auto t = Tournoi::ouvrir_ou_lire(c.chemin, avis);
    ASSERT_TRUE(t);
    EXPECT_TRUE(avis.starts_with(c.avis)) << avis;
    EXPECT_EQ(t->lecture_seule(), !std::string(c.avis).empty());
    EXPECT_EQ(t->joueurs().size(), 1u);
    t.reset();
    EXPECT_EQ(octets_de(c.chemin), avant);
    rendre_immuable(c.chemin, false);
  }
}

}  // namespace
}  // namespace qovi::db
