// Side files left beside a tournament file by an interrupted write or another program's WAL mode, made by
// SQLite itself, then a colleague's copy put over the file: opened through the real driver.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "fichier/test_outils.h"
#include "fichier/tournoi.h"
#include "fichier/stockage/voisins.h"
#include "reference/complement.h"
#include "fichier/acces_essai.h"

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

int elo(const fs::path& chemin, int ref) {
  Base b = ouvrir(chemin);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(b.get(), ("SELECT Elo FROM JOUEUR WHERE Ref = " + std::to_string(ref)).c_str(), -1, &q,
                     nullptr);
  const int e = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : -1;
  sqlite3_finalize(q);
  return e;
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
// Values of fixed size: SQLite saves no first page before the commit.
const std::vector<std::string> TAILLE_FIXE = {"PRAGMA cache_size = 1", "BEGIN",
                                              "UPDATE JOUEUR SET Elo = Elo + 1"};
// Its first page saved early (the mark changed), then pages spilled: the file stands at that first page.
const std::vector<std::string> PREMIERE_PAGE = {"PRAGMA cache_size = 1", "BEGIN", "PRAGMA user_version = 77",
                                                "UPDATE JOUEUR SET Elo = Elo + 1"};
// A write none of whose pages reached the file yet.
const std::vector<std::string> EN_MEMOIRE = {"BEGIN", "UPDATE JOUEUR SET Elo = Elo + 1"};

// A journal SQLite would play back is played only when it is proved the file's own; any other is set aside,
// named and kept, and the file stays byte for byte as it was put there.
TEST_F(VoisinsTest, JournalRejoueSeulementSIlEstProuveCeluiDuFichier) {
  const fs::path journal = chemin.string() + "-journal";
  // Copies of the file before the write: one written once as the interrupted write's file was not, one
  // written with as many writes (the same first page), one bigger (the colleague's).
  const fs::path meme_taille = dossier / "meme_taille.dade";
  const fs::path autant = dossier / "autant.dade";
  const fs::path base = dossier / "base.dade";
  fs::copy_file(chemin, base);
  fs::copy_file(chemin, meme_taille);
  sql(ouvrir(meme_taille).get(), "UPDATE JOUEUR SET Elo = 1999 WHERE Ref = 300");
  struct Cas {
    const char* nom;
    const std::vector<std::string>& ecriture;
    std::optional<fs::path> copie;  // put over the file after the kill; none: the file as the write left it
    bool rejoue;
    bool page_nulle =
        false;  // the header's page size 0, as SQLite before 3.5.8 wrote it: played all the same
    bool autre_etat = false;  // the copy two commits further: no way back offered
    // The file at the journal's first page: the way back by hand offered, its pages the only ones that
    // differ.
    bool retour = false;
  };
  const std::vector<Cas> cas = {
      {"rien n'a atteint le fichier, son fichier", EN_MEMOIRE, std::nullopt, true},
      {"lignes allongées, copie plus grande", ECRITURE_INTERROMPUE, collegue, false, false, true},
      {"taille fixe, copie de même taille", TAILLE_FIXE, meme_taille, false},
      {"taille fixe, copie de même taille, taille de page 0", TAILLE_FIXE, meme_taille, false, true},
      {"taille fixe, copie plus grande", TAILLE_FIXE, collegue, false},
      {"taille fixe, copie écrite autant de fois", TAILLE_FIXE, autant, false},
      // Another program's own file: nothing proves the journal its own once its pages reached the file.
      {"taille fixe, son fichier", TAILLE_FIXE, std::nullopt, false},
      {"première page sauvée, son fichier", PREMIERE_PAGE, std::nullopt, false, false, false, true},
      {"première page sauvée, copie une écriture plus loin", PREMIERE_PAGE, meme_taille, false},
  };
  for (const auto& c : cas)
    for (bool renomme : {false, true}) {
      SCOPED_TRACE(std::string(c.nom) + (renomme ? ", renommé" : ", copié"));
      fs::remove_all(laisse);
      fs::create_directories(laisse);
      fs::copy_file(base, chemin, fs::copy_options::overwrite_existing);
      fs::remove(autant);
      fs::copy_file(chemin, autant);
      sql(ouvrir(autant).get(), "UPDATE JOUEUR SET Elo = 1999 WHERE Ref = 300");
      const std::string avant = octets(chemin);
      laisser("-journal", c.ecriture);
      if (c.page_nulle) {
        std::fstream j(laisse / "A.dade-journal", std::ios::binary | std::ios::in | std::ios::out);
        j.seekp(24);
        j.write("\0\0\0\0", 4);
      }
      for (const auto& e : fs::directory_iterator(dossier.chemin()))
        if (e.path().filename().string().find(".ecarte-") != std::string::npos) fs::remove(e.path());
      fs::copy_file(laisse / "A.dade-journal", journal, fs::copy_options::overwrite_existing);
      const fs::path source = c.copie ? *c.copie : laisse / "A.dade";
      if (renomme) {
        fs::copy_file(source, dossier / "tmp.dade", fs::copy_options::overwrite_existing);
        fs::rename(dossier / "tmp.dade", chemin);
      } else {
        fs::copy_file(source, chemin, fs::copy_options::overwrite_existing);
      }
      const std::string copie = octets(chemin);
      if (c.rejoue) {
        // SQLite marks a journal hot only once synced: this one it leaves for the next write.
        EXPECT_EQ(joueurs(chemin, "INSCRIT"), 600);
        EXPECT_EQ(octets(chemin), avant);
        continue;
      }
      try {
        Tournoi t(chemin);
        ADD_FAILURE() << "ouvert";
      } catch (const FichierVoisinEcarte& e) {
        EXPECT_EQ(e.voisin(), journal);
        EXPECT_EQ(octets(e.ecarte()), octets(laisse / "A.dade-journal"));
        const std::string debut =
            "Journal mis de côté : une écriture interrompue a laissé A.dade-journal à côté de ce fichier "
            "sans "
            "qu'il soit prouvé le sien (il peut venir d'un autre programme ou d'un autre fichier de ce nom) "
            ": il "
            "n'y est pas rejoué et il est gardé à part sous le nom " +
            e.ecarte().filename().string() + " ; ";
        const std::string suite =
            c.autre_etat
                ? "ce journal appartient à un autre état du fichier : il ne doit pas y être rejoué (ne "
                  "le renommez pas en A.dade-journal)."
            : !c.retour
                ? "le fichier peut contenir une partie de cette écriture, ou être un autre état du fichier "
                  "(une copie remise depuis, par exemple), que ce journal abîmerait : gardez-le à part et "
                  "ne le rejouez pas (ne le renommez pas en A.dade-journal) ; si le fichier est refusé "
                  "comme endommagé, reprenez une sauvegarde."
                : "le fichier peut contenir une partie de cette écriture. S'il était celui de ce "
                  "fichier : fermez le tournoi dans tous les programmes, renommez " +
                      e.ecarte().filename().string() +
                      " en A.dade-journal, puis ouvrez le fichier une fois avec sqlite3 (sqlite3 "
                      "A.dade \"PRAGMA quick_check\") : SQLite défait cette écriture.";
        EXPECT_NE(std::string(e.what()).find(debut + suite), std::string::npos) << e.what();
      }
      EXPECT_FALSE(fs::exists(journal));
      EXPECT_EQ(octets(chemin), copie);
    }
  fs::copy_file(collegue, chemin, fs::copy_options::overwrite_existing);
  EXPECT_EQ(joueurs(chemin, "COLLEGUE"), 40);
}

// Our own write cut after its pages began to reach the file: its note names the journal it opened, and the
// file it was made on, so the journal is played back there and nowhere else.
TEST_F(VoisinsTest, NotreJournalRejoueSurSonFichierSeulement) {
  const fs::path journal = chemin.string() + "-journal";
  Identite id = 0;
  {
    Connexion c = connect_access(chemin, false);
    id = lire_identite(c);
  }
  ASSERT_NE(id, SANS_IDENTITE);
  const std::string avant = octets(chemin);
  // The copy one write ahead of the write's start, as a round trip elsewhere leaves it.
  const fs::path ailleurs = dossier / "ailleurs.dade";
  fs::copy_file(chemin, ailleurs);
  sql(ouvrir(ailleurs).get(), "PRAGMA user_version = 12345");
  {
    Base b = ouvrir(chemin);
    sql(b.get(), "BEGIN");
    sql(b.get(), "PRAGMA user_version = 4242");
    // Read as the note reads it: the journal's header before SQLite synced it (its magic still zero).
    const auto nonce = nonce_du_journal(chemin);
    ASSERT_TRUE(nonce);
    sql(b.get(), "PRAGMA cache_size = 1");
    sql(b.get(), "UPDATE JOUEUR SET Nom = Nom || 'xxxxxxxxxxxxxxxx'");
    // Its line, as the write's end appends it to the journal of entries once the commit held.
    const complement::Objet ligne = {{"source", "qovi"},
                                     {"date", "2027-01-02 00:53:17"},
                                     {"action", "resultat"},
                                     {"texte", "JOUEUR004 P - JOUEUR005 P : 1-0"},
                                     {"journal_depuis", 0}};
    complement::noter_en_cours(chemin, {{"marque", 4242},
                                        {"identite", texte_identite(id)},
                                        {"journal", *nonce},
                                        {"lignes", complement::Objet::array({ligne})}});
    fs::copy_file(chemin, laisse / "A.dade");
    fs::copy_file(journal, laisse / "A.dade-journal");
    fs::copy_file(complement::chemin_en_cours(chemin), laisse / "note");
    sql(b.get(), "COMMIT");
    fs::create_directories(dossier / "out");
    std::ofstream(dossier / "out" / "A_resultats.log")
        << "2027-01-02 00:53:17\tqovi\tresultat\t1\t2\t4\t5\t\t1\tJOUEUR004 P - JOUEUR005 P : 1-0\n";
  }
  // The write's end reached, then another program's commit that leaves the mark as it is.
  const fs::path fini = dossier / "fini.dade", fini_ailleurs = dossier / "fini_ailleurs.dade";
  fs::copy_file(chemin, fini);
  fs::copy_file(chemin, fini_ailleurs);
  sql(ouvrir(fini_ailleurs).get(), "UPDATE JOUEUR SET Elo = Elo + 7 WHERE Ref >= 100");
  struct Cas {
    const char* nom;
    fs::path fichier;
    bool rejoue;
    const char* dit = "";
  };
  const std::string jamais = " : il ne doit pas y être rejoué (ne le renommez pas en A.dade-journal).";
  for (const auto& c : {
           // Its line in the journal of entries all the same: the file holds pages the write had not reached.
           Cas{"son fichier", laisse / "A.dade", true},
           Cas{"journal et note d'une écriture terminée, revenus d'une copie", fini, false,
               "Journal mis de côté : le journal A.dade-journal d'une écriture de QOVI que ce fichier a "
               "menée à son terme est revenu à côté de lui"},
           Cas{"les mêmes, un autre programme ayant écrit depuis", fini_ailleurs, false,
               "le fichier garde cette écriture ; le journal appartient à un état du fichier d'avant la fin "
               "de "
               "celle-ci"},
           Cas{"une écriture plus loin", ailleurs, false,
               "Journal mis de côté : le journal A.dade-journal d'une écriture de QOVI est à côté de ce "
               "fichier, qui n'est plus dans l'état où cette écriture l'a trouvé"},
           Cas{"un autre tournoi", collegue, false},
       }) {
    SCOPED_TRACE(c.nom);
    fs::copy_file(laisse / "note", complement::chemin_en_cours(chemin), fs::copy_options::overwrite_existing);
    if (c.fichier == collegue) {
      // Another tournament made under this name: another identity.
      Base b = ouvrir(collegue);
      sql(b.get(), "PRAGMA application_id = 7");
    }
    fs::copy_file(c.fichier, chemin, fs::copy_options::overwrite_existing);
    fs::copy_file(laisse / "A.dade-journal", journal, fs::copy_options::overwrite_existing);
    const std::string copie = octets(chemin);
    if (c.rejoue) {
      EXPECT_EQ(joueurs(chemin, "xxxx"), 0);
      EXPECT_EQ(octets(chemin), avant);
    } else {
      try {
        Tournoi t(chemin);
        ADD_FAILURE() << "ouvert";
      } catch (const FichierVoisinEcarte& e) {
        const std::string texte = e.what();
        EXPECT_NE(texte.find(c.dit), std::string::npos) << texte;
        // No way back where the file is known not to be inside the write.
        if (c.fichier != collegue) {
          EXPECT_NE(texte.find(jamais), std::string::npos) << texte;
          EXPECT_EQ(texte.find("sqlite3"), std::string::npos) << texte;
          EXPECT_EQ(texte.find("peut contenir une partie"), std::string::npos) << texte;
        }
      }
      EXPECT_EQ(octets(chemin), copie);
    }
    EXPECT_FALSE(fs::exists(journal));
    for (const auto& e : fs::directory_iterator(dossier.chemin()))
      if (e.path().filename().string().find(".ecarte-") != std::string::npos) fs::remove(e.path());
  }
  // Opened once the journal is aside: the finished write is in the file, its line once in the journal.
  fs::copy_file(fini, chemin, fs::copy_options::overwrite_existing);
  fs::copy_file(laisse / "note", complement::chemin_en_cours(chemin), fs::copy_options::overwrite_existing);
  fs::copy_file(laisse / "A.dade-journal", journal, fs::copy_options::overwrite_existing);
  EXPECT_THROW(Tournoi t(chemin), FichierVoisinEcarte);
  EXPECT_EQ(joueurs(chemin, "xxxx"), 600);
  // The note settled: its end marked in the file, nothing else of it changed.
  {
    Connexion c = connect_access(chemin, false);
    EXPECT_EQ(entier(c.cursor().execute("PRAGMA user_version").fetchone()->at(0)), -4242);
  }
  EXPECT_FALSE(complement::en_cours_present(chemin));
}

// A write of ours with lines notes the nonce of the journal its transaction opened, while the journal's
// magic number is still zero: the proof a cut in its commit needs.
TEST_F(VoisinsTest, LaNoteDUneEcritureNommeSonJournal) {
  Tournoi t(chemin);
  std::optional<complement::Objet> note;
  std::string entete;
  {
    EcritureTournoi e(t);
    db::test::connexion(t).cursor().execute("UPDATE INFO SET [Value] = 'Brest' WHERE Variable = 'Lieu'");
    entete = octets(chemin.string() + "-journal").substr(0, 28);
    e.lignes(complement::Objet::array({{{"texte", "Lieu"}}}), [&] { note = complement::en_cours(chemin); });
    e.valider();
  }
  ASSERT_EQ(entete.size(), 28u);
  ASSERT_TRUE(note);
  ASSERT_TRUE(note->contains("journal")) << note->dump();
  const auto octet = [&](int i) { return std::uint32_t{static_cast<unsigned char>(entete[i])}; };
  EXPECT_EQ(note->at("journal").get<std::uint32_t>(),
            octet(12) << 24 | octet(13) << 16 | octet(14) << 8 | octet(15));
}

// The temporary files a writer killed between their write and their rename left are removed by the next
// opening; those of a program still at work are its own.
TEST_F(VoisinsTest, TemporairesLaissesRetiresALOuverture) {
  const pid_t mort = ::fork();
  if (mort == 0) ::_exit(0);
  ASSERT_GT(mort, 0);
  ::waitpid(mort, nullptr, 0);
  const std::string vivant = std::to_string(::getpid()), parti = std::to_string(mort);
  const std::vector<std::pair<std::string, bool>> fichiers = {
      {".A.qovi.tmp" + parti + "-12-0", false},
      {".A.priv.tmp" + parti + "-12-1", false},
      {"..A.qovi.ecriture.tmp" + parti + "-12-2", false},
      {".A.qovi.tmp" + vivant + "-12-3", true},
      {".B.qovi.tmp" + parti + "-12-4", true},
      {".A.qovi.tmpx-1", true},
      // A backup copy a kill cut in auto_save/, and its journal.
      {"auto_save/.A_20270102-101010_avant_effacer_R3.dade.tmp" + parti + "-", false},
      {"auto_save/.A_20270102-101010_avant_effacer_R3.dade.tmp" + parti + "--journal", false},
      {"auto_save/.A_20270102-101011_avant_effacer_R3.dade.tmp" + vivant + "-", true},
      {"auto_save/.B_20270102-101010_avant_effacer_R3.dade.tmp" + parti + "-", true},
  };
  fs::create_directories(dossier / "auto_save");
  for (const auto& [nom, garde] : fichiers) std::ofstream(dossier / nom) << "{";
  { Tournoi t(chemin); }
  for (const auto& [nom, garde] : fichiers) EXPECT_EQ(fs::exists(dossier / nom), garde) << nom;
}

// A journal a write killed before its first sync left (its header still zero): SQLite never plays it, and it
// is gone once the file opens, the file as it was.
TEST_F(VoisinsTest, JournalJamaisSynchroniseRetire) {
  const fs::path journal = chemin.string() + "-journal";
  laisser("-journal", ECRITURE_INTERROMPUE);
  std::string vide = octets(laisse / "A.dade-journal");
  std::fill_n(vide.begin(), std::min<std::size_t>(vide.size(), 28), '\0');
  std::ofstream(journal, std::ios::binary) << vide;
  const std::string avant = octets(chemin);
  { Tournoi t(chemin); }
  EXPECT_FALSE(fs::exists(journal));
  EXPECT_EQ(octets(chemin), avant);
  EXPECT_EQ(joueurs(chemin, "INSCRIT"), 600);
}

// A side file that is no regular file refuses the tournament at once, named: SQLite would wait on a pipe.
TEST_F(VoisinsTest, VoisinQuiNEstPasUnFichier) {
  struct Cas {
    fs::path voisin;
    bool tube;
    const char* nature;
  };
  const fs::path note = complement::chemin_en_cours(chemin);
  const fs::path verrou = complement::chemin_verrou_en_cours(chemin);
  const auto voisin = [&](const char* suffixe) { return fs::path(chemin.string() + suffixe); };
  for (const auto& c :
       {Cas{voisin("-journal"), true, "un tube nommé"}, Cas{voisin("-journal"), false, "un dossier"},
        Cas{voisin("-wal"), false, "un dossier"}, Cas{voisin("-shm"), true, "un tube nommé"},
        // Our write's note and its lock, read and taken by every write.
        // (A folder as the note is a note that cannot be read: UneNoteIllisibleEstGardee.)
        Cas{note, true, "un tube nommé"}, Cas{verrou, true, "un tube nommé"},
        Cas{verrou, false, "un dossier"}}) {
    SCOPED_TRACE(c.voisin.string());
    const std::string attendu = c.voisin.filename().string() + " n'est pas un fichier mais " + c.nature;
    const auto poser = [&] {
      if (c.tube)
        ASSERT_EQ(::mkfifo(c.voisin.c_str(), 0600), 0);
      else
        fs::create_directory(c.voisin);
    };
    fs::remove(c.voisin);
    poser();
    try {
      Tournoi t(chemin);
      ADD_FAILURE() << "ouvert";
    } catch (const FichierRefuse& e) {
      EXPECT_NE(std::string(e.what()).find(attendu), std::string::npos) << e.what();
    }
    fs::remove(c.voisin);
    // Put there while the tournament is open: its next write is refused the same way, nothing written.
    Tournoi t(chemin);
    if (c.voisin == note || c.voisin == verrou) {
      poser();
      try {
        EcritureTournoi e(t);
        db::test::connexion(t).cursor().execute("UPDATE INFO SET [Value] = 'Brest' WHERE Variable = 'Lieu'");
        e.lignes(complement::Objet::array({{{"texte", "Lieu"}}}), [] {});
        e.valider();
        ADD_FAILURE() << "écrit";
      } catch (const FichierRefuse& e) {
        EXPECT_NE(std::string(e.what()).find(attendu), std::string::npos) << e.what();
      }
      fs::remove(c.voisin);
    }
    EXPECT_NE(Tournoi(chemin).info_de("Lieu").value_or(""), "Brest");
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

// The file in WAL mode, and a copy taken then (its header says WAL too) that a colleague wrote in: another
// program's commit left in the file's log is never played into the copy, whatever its size; our own cut
// commit, which its note names by its mark, is played back into its file; a log already written into the
// file changes nothing and is left.
TEST_F(VoisinsTest, LogACoteDUneCopieEnWal) {
  const fs::path wal = chemin.string() + "-wal";
  {
    Base b = ouvrir(chemin);
    sql(b.get(), "PRAGMA journal_mode = WAL");
  }
  Identite id = identite_du_fichier(chemin);
  ASSERT_NE(id, SANS_IDENTITE);
  const fs::path meme_taille = dossier / "meme_taille.dade";
  const fs::path plus_grande = dossier / "plus_grande.dade";
  fs::copy_file(chemin, meme_taille);
  fs::copy_file(chemin, plus_grande);
  sql(ouvrir(meme_taille).get(), "UPDATE JOUEUR SET Prenom = 'Q' WHERE Ref = 4");
  {
    Base c = ouvrir(plus_grande);
    sql(c.get(), "BEGIN");
    for (int ref = 700; ref < 740; ++ref)
      sql(c.get(), "INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo) VALUES (" + std::to_string(ref) +
                       ", 'COLLEGUE" + std::to_string(ref) + "', 'P', 1400)");
    sql(c.get(), "COMMIT");
  }
  ASSERT_EQ(octets(meme_taille).substr(18, 2), std::string("\x02\x02"));
  // Another program's commit, its mark 4242, in the log as a kill leaves it.
  laisser("-wal", {"BEGIN", "UPDATE JOUEUR SET Elo = Elo + 1", "PRAGMA user_version = 4242", "COMMIT"},
          false);
  const auto note = [&](std::int64_t marque) {
    complement::noter_en_cours(
        chemin,
        {{"marque", marque}, {"identite", texte_identite(id)}, {"lignes", complement::Objet::array()}});
  };
  struct Cas {
    const char* nom;
    fs::path fichier;
    std::optional<std::int64_t> marque;  // of the note of ours left beside it
    bool rejoue;
  };
  for (const auto& c : {Cas{"copie de même taille", meme_taille, std::nullopt, false},
                        Cas{"copie plus grande", plus_grande, std::nullopt, false},
                        Cas{"son fichier, sans note", laisse / "A.dade", std::nullopt, false},
                        Cas{"son fichier, note d'une autre écriture", laisse / "A.dade", 4243, false},
                        Cas{"son fichier, notre commit interrompu", laisse / "A.dade", 4242, true}}) {
    SCOPED_TRACE(c.nom);
    complement::oublier_en_cours(chemin);
    fs::remove(chemin.string() + "-shm");
    fs::copy_file(c.fichier, chemin, fs::copy_options::overwrite_existing);
    fs::copy_file(laisse / "A.dade-wal", wal, fs::copy_options::overwrite_existing);
    if (c.marque) note(*c.marque);
    const std::string copie = octets(chemin);
    if (c.rejoue) {
      EXPECT_NO_THROW(Tournoi t(chemin));
    } else {
      EXPECT_THROW(Tournoi t(chemin), FichierVoisinEcarte);
      EXPECT_EQ(octets(chemin), copie);
      EXPECT_FALSE(fs::exists(wal));
      EXPECT_NO_THROW(Tournoi t(chemin));
    }
    EXPECT_EQ(elo(chemin, 4), c.rejoue ? 1501 : 1500);
  }
  complement::oublier_en_cours(chemin);
  // Once written into the file (a checkpoint that left the log), playing it changes nothing.
  {
    Base b = ouvrir(chemin);
    sql(b.get(), "PRAGMA journal_mode = WAL");
    sql(b.get(), "PRAGMA wal_autocheckpoint = 0");
    sql(b.get(), "UPDATE JOUEUR SET Elo = 1600 WHERE Ref = 5");
    sql(b.get(), "PRAGMA wal_checkpoint(PASSIVE)");
    fs::copy_file(chemin, laisse / "A.dade", fs::copy_options::overwrite_existing);
    fs::copy_file(wal, laisse / "A.dade-wal", fs::copy_options::overwrite_existing);
  }
  fs::copy_file(laisse / "A.dade", chemin, fs::copy_options::overwrite_existing);
  fs::copy_file(laisse / "A.dade-wal", wal, fs::copy_options::overwrite_existing);
  EXPECT_NO_THROW(Tournoi t(chemin));
  EXPECT_EQ(elo(chemin, 5), 1600);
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
  db::test::connexion(t).cursor().execute("UPDATE INFO SET [Value] = 'Ici' WHERE Variable = 'Lieu'");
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

// Our own model keeps the log of a file another program switched to WAL mode and left: SQLite's locks of
// this process are not seen from here, yet its commit is never set aside.
TEST_F(VoisinsTest, LogDeNotreConnexionOuverteGarde) {
  Tournoi t(chemin);
  {
    Base b = ouvrir(chemin);
    sql(b.get(), "PRAGMA journal_mode = WAL");
  }
  db::test::connexion(t).cursor().execute("UPDATE INFO SET [Value] = 'Ici' WHERE Variable = 'Lieu'");
  ASSERT_GT(fs::file_size(chemin.string() + "-wal"), 0u);
  EXPECT_NO_THROW(t.load_joueurs());
  EXPECT_TRUE(fs::exists(chemin.string() + "-wal"));
  t.close();
  Base b = ouvrir(chemin);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(b.get(), "SELECT [Value] FROM INFO WHERE Variable = 'Lieu'", -1, &q, nullptr);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))), "Ici");
  sqlite3_finalize(q);
}

}  // namespace
}  // namespace qovi::db
