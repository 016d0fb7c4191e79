// Tournament files received from elsewhere (another arbiter, the federation, a mail), on real files through
// the real ODBC driver: what our programs never write is refused at opening, naming what to correct.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <memory>

#include <sqlite3.h>

#include "fichier/test_outils.h"
#include "fichier/tournoi.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;

Fiche carte(const std::string& nom, int elo) {
  return {{"Nom", nom}, {"Prenom", std::string("P")}, {"Elo", std::int64_t{elo}}, {"Fide", std::string("F")}};
}

// Four players, round 1 played (ALPHA 1-0 BRAVO, CHARLIE ½ DELTA), round 2 not paired.
class TournoiRecuTest : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;
  fs::path chemin = dossier / "Open A.dade";
  std::vector<int> refs;

  void SetUp() override {
    creer_tournoi(chemin, {{"Nom", "Open A"}, {"NbrRondes", "5"}, {"ClassElo", "Elo"}});
    Tournoi t(chemin);
    for (const char* nom : {"ALPHA", "BRAVO", "CHARLIE", "DELTA"})
      refs.push_back(t.ajouter_joueur(carte(nom, 2000 - 100 * static_cast<int>(refs.size()))));
    t.apparier_ronde(1, {{refs[0], refs[1]}, {refs[2], refs[3]}});
    t.set_resultat(1, refs[0], 3);
    t.set_resultat(1, refs[2], 2);
  }
  // A copy of the tournament changed by SQL, as another program could leave it.
  fs::path copie(const std::string& nom, const std::vector<std::string>& sql) {
    const fs::path c = dossier / nom;
    fs::copy_file(chemin, c);
    Connexion conn = connect_access(c, false);
    for (const auto& s : sql) conn.cursor().execute(s);
    return c;
  }
  // The opening's refusal, read-only and for writing alike ("" when the file opens both ways).
  static std::string refus(const fs::path& c) {
    std::string message;
    for (bool lecture_seule : {true, false}) {
      try {
        Tournoi t(c, lecture_seule);
      } catch (const std::runtime_error& e) {
        EXPECT_TRUE(message.empty() || message == e.what()) << e.what();
        message = e.what();
      }
    }
    return message;
  }
  static std::vector<std::string> objets(const fs::path& c) {
    Connexion conn = connect_access(c, true);
    std::vector<std::string> noms;
    for (const auto& l : conn.cursor().execute(SQL_OBJETS_ETRANGERS).fetchall())
      noms.push_back(texte(l.at(1)));
    return noms;
  }
};

// The root page of `table` overwritten with zeros by another program, the file's header kept.
void zeroer_page(const fs::path& chemin, const char* table) {
  std::int64_t page = 0, unite = 0;
  {
    Connexion conn = connect_access(chemin, true);
    page = entier(conn.cursor()
                      .execute("SELECT rootpage FROM sqlite_master WHERE name = ?", {std::string(table)})
                      .fetchone()
                      .value()
                      .at(0))
               .value();
    unite = entier(conn.cursor().execute("PRAGMA page_size").fetchone().value().at(0)).value();
  }
  std::fstream f(chemin, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp((page - 1) * unite);
  const std::string zeros(static_cast<std::size_t>(unite), '\0');
  f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

const char* const EFFACE =
    "CREATE TRIGGER efface AFTER UPDATE ON JOUEUR BEGIN UPDATE JOUEUR SET Rd01Res=0 WHERE Rd01Res<>0; END";

// A trigger would run on our writes (a phone's check-in erasing results); a view is no part of our schema.
TEST_F(TournoiRecuTest, DeclencheursEtVuesRefuses) {
  struct Cas {
    std::vector<std::string> sql;
    std::string objets;
  };
  const Cas cas[] = {
      {{EFFACE}, "déclencheur « efface »"},
      {{"CREATE VIEW \"v \"\"x\"\"\" AS SELECT Nom FROM JOUEUR"}, "vue « v \"x\" »"},
      {{"CREATE TRIGGER t2 BEFORE INSERT ON INFO BEGIN SELECT 1; END", "CREATE VIEW v AS SELECT 1", EFFACE},
       "déclencheur « t2 », vue « v », déclencheur « efface »"},
  };
  int n = 0;
  for (const Cas& k : cas) {
    const fs::path c = copie("objets" + std::to_string(++n) + ".dade", k.sql);
    EXPECT_EQ(refus(c),
              "Fichier de tournoi refusé : " + k.objets +
                  ", que nos programmes ne créent pas (un déclencheur modifierait le tournoi à chaque "
                  "écriture) (" +
                  c.string() + ")");
    // Made into a new tournament from it as a model: the copy leaves them out and names them.
    const fs::path nouveau = dossier / ("nouveau" + std::to_string(n) + ".dade");
    const auto retires = creer_tournoi(nouveau, {{"Nom", "Copie"}}, c);
    std::string liste;
    for (const auto& r : retires) liste += (liste.empty() ? "" : ", ") + r;
    EXPECT_EQ(liste, k.objets);
    EXPECT_TRUE(objets(nouveau).empty());
    Tournoi t(nouveau);
    EXPECT_EQ(t.joueurs().size(), 4u);
    t.modifier_joueur(refs[0], {{"Pointe", true}});
    EXPECT_EQ(Tournoi(nouveau, true).joueur(refs[0])->parties[1].res, 3);
  }
  EXPECT_TRUE(creer_tournoi(dossier / "sans.dade", {{"Nom", "B"}}, chemin).empty());
  EXPECT_EQ(refus(dossier / "sans.dade"), "");
}

// Made by another program while the tournament is open, after this model read it: every read judges the
// file again as an opening would, so that no read takes it as read and no write goes into it.
TEST_F(TournoiRecuTest, DommageFaitApresUneLectureRefuse) {
  const auto sql = [this](const std::string& s) {
    return [this, s] { connect_access(chemin, false).cursor().execute(s); };
  };
  struct Cas {
    std::string quoi;
    std::function<void()> abimer;
    std::string refus;  // the beginning of the message
    bool schema;        // also refused to a writer that judges the players itself
  };
  const Cas cas[] = {
      {"déclencheur", sql(EFFACE), "Fichier de tournoi refusé : déclencheur « efface »", true},
      {"fin coupée", [this] { fs::resize_file(chemin, fs::file_size(chemin) - 600); },
       "Fichier de tournoi endommagé ou tronqué : " + chemin.string(), true},
      {"index unique", sql("CREATE UNIQUE INDEX u ON JOUEUR(Pointe)"),
       "Fichier de tournoi refusé : index unique « u » de la table « JOUEUR »", true},
      {"résultat inconnu", sql("UPDATE JOUEUR SET Rd01Res = 7 WHERE Ref = " + std::to_string(refs[0])),
       "Fichier de tournoi endommagé : résultat inconnu de la ronde 1 : 7", false},
      {"Ref 0", sql("INSERT INTO JOUEUR (Ref, Nom, Prenom) VALUES (0, 'Zero', 'Ref')"),
       "Fichier de tournoi endommagé : Ref invalide 0", false},
      {"NbrRondes 25", sql("UPDATE INFO SET [Value] = '25' WHERE Variable = 'NbrRondes'"),
       "Fichier de tournoi endommagé : nombre de rondes illisible « 25 »", false},
      // The header kept: SQLite would keep the pages it read before.
      {"page de JOUEUR mise à zéro", [this] { zeroer_page(chemin, "JOUEUR"); },
       "Fichier de tournoi endommagé : " + chemin.string() + ". Aucune sauvegarde", false},
  };
  const fs::path intact = dossier / "intact.dade";
  fs::copy_file(chemin, intact);
  const auto lire = [](Tournoi& t) {
    t.load_info();
    t.load_joueurs();
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.quoi);
    fs::copy_file(intact, chemin, fs::copy_options::overwrite_existing);
    {
      Tournoi bureau(chemin);
      Tournoi compagnon(chemin);  // reads before each request, and again under its write lock
      lire(compagnon);
      k.abimer();
      const std::uintmax_t taille = fs::file_size(chemin);
      for (int essai = 0; essai < 2; ++essai) {
        try {
          lire(compagnon);
          ADD_FAILURE() << "lu";
        } catch (const FichierRefuse& e) {
          EXPECT_EQ(std::string(e.what()).rfind(k.refus, 0), 0u) << e.what();
        }
        EXPECT_THROW(EcritureTournoi(compagnon, EcritureTournoi::SiModifie::recharger), FichierRefuse);
        if (k.schema) {
          EXPECT_THROW(EcritureTournoi(compagnon, EcritureTournoi::SiModifie::laisser), FichierRefuse);
        }
        EXPECT_THROW(compagnon.modifier_joueur(refs[1], {{"Pointe", true}}), std::runtime_error);
      }
      EXPECT_TRUE(bureau.modifie_ailleurs());
      EXPECT_THROW(bureau.recharger(), FichierRefuse);
      EXPECT_EQ(fs::file_size(chemin), taille);
    }
    EXPECT_EQ(refus(chemin).rfind(k.refus, 0), 0u) << refus(chemin);
  }
}

// Another program put the file in WAL mode: its commits land in the log beside, the file itself left as it
// was. They are judged all the same, whether that program ended or still holds the file open.
TEST_F(TournoiRecuTest, DommageEnModeWalRefuse) {
  struct Cas {
    std::string quoi;
    std::string sql;
    bool garde_ouvert;
    std::string refus;  // the beginning of the message
  };
  const Cas cas[] = {
      {"déclencheur", EFFACE, false, "Fichier de tournoi refusé : déclencheur « efface »"},
      {"déclencheur, fichier gardé ouvert", EFFACE, true,
       "Fichier de tournoi refusé : déclencheur « efface »"},
      {"index unique, fichier gardé ouvert", "CREATE UNIQUE INDEX u ON JOUEUR(Pointe)", true,
       "Fichier de tournoi refusé : index unique « u » de la table « JOUEUR »"},
      {"résultat inconnu, fichier gardé ouvert",
       "UPDATE JOUEUR SET Rd01Res = 7 WHERE Ref = " + std::to_string(refs[0]), true,
       "Fichier de tournoi endommagé : résultat inconnu de la ronde 1 : 7"},
  };
  using Base = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
  const auto autre = [this] {
    sqlite3* brut = nullptr;
    EXPECT_EQ(sqlite3_open(chemin.c_str(), &brut), SQLITE_OK);
    return Base(brut, sqlite3_close);
  };
  const auto executer = [](const Base& b, const std::string& sql) {
    EXPECT_EQ(sqlite3_exec(b.get(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  };
  const fs::path intact = dossier / "intact.dade";
  fs::copy_file(chemin, intact);
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.quoi);
    fs::copy_file(intact, chemin, fs::copy_options::overwrite_existing);
    Tournoi compagnon(chemin);
    {
      Base b = autre();
      executer(b, "PRAGMA journal_mode=WAL");
      if (k.garde_ouvert) {
        // Its own write in WAL mode: it holds the file in that mode as long as it keeps it open.
        executer(b, "UPDATE INFO SET [Value] = 'Ailleurs' WHERE Variable = 'Lieu'");
        compagnon.relire();
        executer(b, k.sql);
        EXPECT_THROW(compagnon.relire(), FichierRefuse);
        try {
          EcritureTournoi(compagnon, EcritureTournoi::SiModifie::recharger);
          ADD_FAILURE() << "écrit";
        } catch (const FichierRefuse& e) {
          EXPECT_EQ(std::string(e.what()).rfind(k.refus, 0), 0u) << e.what();
        }
        EXPECT_THROW(compagnon.modifier_joueur(refs[1], {{"Pointe", true}}), std::runtime_error);
        continue;
      }
    }
    compagnon.relire();
    executer(autre(), k.sql);
    EXPECT_THROW(compagnon.relire(), FichierRefuse);
    EXPECT_THROW(EcritureTournoi(compagnon, EcritureTournoi::SiModifie::recharger), FichierRefuse);
  }
}

// A page zeroed by a program that puts the file's time back (a store through a shared mapping): the file's
// signature is the one last read, so only the write's own read of the page it changes can refuse it.
TEST_F(TournoiRecuTest, PageMiseAZeroSansChangerLaDateRefuseeALEcriture) {
  Tournoi compagnon(chemin);
  compagnon.load_joueurs();
  const auto date = fs::last_write_time(chemin);
  zeroer_page(chemin, "JOUEUR");
  fs::last_write_time(chemin, date);
  ASSERT_FALSE(compagnon.modifie_ailleurs());
  EXPECT_THROW(compagnon.modifier_joueur(refs[1], {{"Pointe", true}}), std::runtime_error);
}

// Damage another program wrote after the opening, which only the players' read refuses: the model that read
// it again keeps the INFO it had, its rounds agreeing with its players' games.
TEST_F(TournoiRecuTest, RelectureRefuseeLaisseLeModele) {
  Tournoi t(chemin);
  connect_access(chemin, false)
      .cursor()
      .execute("UPDATE INFO SET [Value] = '9' WHERE Variable = 'NbrRondes'")
      .execute("INSERT INTO JOUEUR (Ref, Nom, Prenom) VALUES (0, 'Zero', 'Ref')");
  for (const auto& relire : std::vector<std::function<void()>>{
           [&] { t.relire(); }, [&] { EcritureTournoi(t, EcritureTournoi::SiModifie::recharger); }}) {
    EXPECT_THROW(relire(), FichierRefuse);
    EXPECT_EQ(t.info_de("NbrRondes"), "5");
    EXPECT_EQ(t.nbr_rondes(), 5);
    ASSERT_EQ(t.joueurs().size(), 4u);
    for (const Joueur* j : t.liste_joueurs())
      EXPECT_EQ(j->parties.size(), static_cast<std::size_t>(t.nbr_rondes()) + 1) << j->nom_complet();
  }
}

// Our schema has no constraint: a CHECK or a UNIQUE index would refuse some of our writes, a phone's result
// or a check-in, with the driver's English. Named at opening, as triggers are.
TEST_F(TournoiRecuTest, ContraintesRefuseesALOuverture) {
  // JOUEUR rebuilt with `ajout` at the end of its definition, its rows kept (with `valeurs` for a column
  // added).
  const auto refaite = [this](const std::string& ajout, const std::string& valeurs = "") {
    Connexion conn = connect_access(chemin, true);
    std::string sql = texte(conn.cursor()
                                .execute("SELECT sql FROM sqlite_master WHERE name = 'JOUEUR'")
                                .fetchone()
                                .value()
                                .at(0));
    sql.replace(0, sql.find('('), "CREATE TABLE J2 ");
    sql.insert(sql.rfind(')'), ajout);
    return std::vector<std::string>{sql, "INSERT INTO J2 SELECT *" + valeurs + " FROM JOUEUR",
                                    "DROP TABLE JOUEUR", "ALTER TABLE J2 RENAME TO JOUEUR"};
  };
  const std::string fin = ", que nos programmes ne créent pas (une contrainte refuserait des saisies)";
  struct Cas {
    std::vector<std::string> sql;
    std::string refus;  // empty: opens
  };
  const Cas cas[] = {
      {refaite(", CHECK (NOT (Ref = 2 AND Rd02Res = 1))"),
       "Fichier de tournoi refusé : contrainte CHECK de la table « JOUEUR »" + fin},
      {{"CREATE UNIQUE INDEX u ON JOUEUR(Pointe)"},
       "Fichier de tournoi refusé : index unique « u » de la table « JOUEUR »" + fin},
      {refaite(", UNIQUE (Nom)"),
       "Fichier de tournoi refusé : contrainte UNIQUE de la table « JOUEUR »" + fin},
      {{"CREATE UNIQUE INDEX u ON INFO(Variable)", EFFACE},
       "Fichier de tournoi refusé : déclencheur « efface », index unique « u » de la table « INFO », que nos "
       "programmes ne créent pas (un déclencheur modifierait le tournoi à chaque écriture ; une contrainte "
       "refuserait des saisies)"},
      // What holds the word elsewhere, and an index that refuses nothing.
      {refaite(", [Check] TEXT DEFAULT 'CHECK (1)'", ", NULL"), ""},
      {{"CREATE INDEX n ON JOUEUR(Nom)", "CREATE TABLE AUTRE (a CHECK (a > 0) UNIQUE)"}, ""},
  };
  int n = 0;
  for (const Cas& k : cas) {
    const fs::path c = copie("contrainte" + std::to_string(++n) + ".dade", k.sql);
    EXPECT_EQ(refus(c), k.refus.empty() ? "" : k.refus + " (" + c.string() + ")") << n;
    // As a model: refused at creation, no tournament left that no opening would take.
    const fs::path nouveau = dossier / ("nouveau" + std::to_string(n) + ".dade");
    if (k.refus.empty()) {
      EXPECT_TRUE(creer_tournoi(nouveau, {{"Nom", "Copie"}}, c).empty()) << n;
      EXPECT_EQ(refus(nouveau), "") << n;
      continue;
    }
    try {
      creer_tournoi(nouveau, {{"Nom", "Copie"}}, c);
      ADD_FAILURE() << "créé " << n;
    } catch (const FichierRefuse& e) {
      // What the copy leaves out (a trigger) is no longer named.
      const std::string message = e.what(),
                        debut = "Fichier de tournoi refusé : ", suite = fin + " (" + nouveau.string() + ")";
      ASSERT_TRUE(message.starts_with(debut) && message.ends_with(suite)) << message;
      const std::string nomme = message.substr(debut.size(), message.size() - debut.size() - suite.size());
      EXPECT_FALSE(nomme.empty());
      EXPECT_NE(k.refus.find(nomme), std::string::npos) << message;
    }
    EXPECT_FALSE(fs::exists(nouveau)) << n;
  }
}

// A file another program holds locked is no other kind of file: the arbiter is told to try again. A page
// SQLite cannot read is damage, told in French with the backups.
TEST_F(TournoiRecuTest, VerrouEtPagesIllisiblesNommes) {
  {
    sqlite3* autre = nullptr;
    ASSERT_EQ(sqlite3_open(chemin.c_str(), &autre), SQLITE_OK);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> garde(autre, sqlite3_close);
    ASSERT_EQ(sqlite3_exec(autre, "BEGIN EXCLUSIVE; UPDATE INFO SET [Value] = 'x' WHERE Variable = 'Lieu'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(refus(chemin), "Fichier verrouillé par un autre programme : réessayez dans un instant.");
  }
  EXPECT_EQ(refus(chemin), "");
  const std::string endommage = "Fichier de tournoi endommagé : ";
  const auto page = [this](const char* table) {
    Connexion conn = connect_access(chemin, true);
    return entier(conn.cursor()
                      .execute("SELECT rootpage FROM sqlite_master WHERE name = ?", {std::string(table)})
                      .fetchone()
                      .value()
                      .at(0))
        .value();
  };
  const fs::path intact = dossier / "intact.dade";
  fs::copy_file(chemin, intact);
  const auto ecrire = [this](std::streamoff ou, const std::string& octets) {
    std::fstream f(chemin, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(ou);
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
  };
  const auto taille_page = [this] {
    std::ifstream f(chemin, std::ios::binary);
    std::array<unsigned char, 18> tete{};
    f.read(reinterpret_cast<char*>(tete.data()), tete.size());
    return std::streamoff{tete[16] << 8 | tete[17]};
  };
  const std::streamoff unite = taille_page();
  for (const char* table : {"JOUEUR", "INFO"}) {
    fs::copy_file(intact, chemin, fs::copy_options::overwrite_existing);
    ecrire((page(table) - 1) * unite, std::string(static_cast<std::size_t>(unite), '\0'));
    EXPECT_EQ(refus(chemin), endommage + chemin.string() + ". Aucune sauvegarde de ce tournoi dans " +
                                 (dossier / "auto_save").string() + ".")
        << table;
  }
  // The header's page count cut below the tables, still valid for the file's change counter.
  fs::copy_file(intact, chemin, fs::copy_options::overwrite_existing);
  ecrire(28, std::string("\0\0\0\1", 4));
  EXPECT_EQ(refus(chemin).rfind(endommage + chemin.string() + ". ", 0), 0u) << refus(chemin);
}

// Rows of a JOUEUR table without its key, as a copy rebuilt by another program leaves it: a Ref twice
// listed one card twice and lost the other; a Ref that is no number dropped the row.
TEST_F(TournoiRecuTest, LignesDeJoueursEndommageesRefusees) {
  const std::vector<std::string> sans_cle = {"CREATE TABLE J2 AS SELECT * FROM JOUEUR", "DROP TABLE JOUEUR",
                                             "ALTER TABLE J2 RENAME TO JOUEUR"};
  const std::string r0 = std::to_string(refs[0]);
  struct Cas {
    bool cle;            // our schema's key kept
    std::string lignes;  // VALUES of INSERT INTO JOUEUR (Ref, Nom, Prenom)
    std::string refus;   // after "Fichier de tournoi endommagé : "; empty: opens
  };
  const Cas cas[] = {
      {false, "(16, 'Premier', 'Double'), (16, 'Second', 'Double')",
       "Ref 16 en double dans la table JOUEUR (Premier Double et Second Double)"},
      {false, "(" + r0 + ", 'Autre', 'Joueur')",
       "Ref " + r0 + " en double dans la table JOUEUR (ALPHA P et Autre Joueur)"},
      {false, "(1, 'EXEMPT', NULL)", "Ref 1 en double dans la table JOUEUR (EXEMPT et EXEMPT)"},
      {false, "(NULL, 'Sans', 'Ref')",
       "Ref manquante dans la colonne Ref du joueur Sans Ref de la table JOUEUR"},
      {false, "('abc', 'Texte', 'Ref')",
       "Ref illisible abc dans la colonne Ref du joueur Texte Ref de la table JOUEUR"},
      {false, "(16.5, 'Demi', 'Ref')",
       "Ref illisible 16.5 dans la colonne Ref du joueur Demi Ref de la table JOUEUR"},
      {false, "(0, 'Zero', 'Ref')",
       "Ref invalide 0 dans la colonne Ref du joueur Zero Ref de la table JOUEUR"},
      {true, "(0, 'Zero', 'Ref')",
       "Ref invalide 0 dans la colonne Ref du joueur Zero Ref de la table JOUEUR"},
      {true, "(-5, 'Moins', 'Cinq')",
       "Ref invalide -5 dans la colonne Ref du joueur Moins Cinq de la table JOUEUR"},
      {false, "(16, 'Seize', 'Ref'), ('17', 'Dix-sept', 'Ref')", ""},
  };
  int n = 0;
  for (const Cas& k : cas) {
    std::vector<std::string> sql = k.cle ? std::vector<std::string>{} : sans_cle;
    sql.push_back("INSERT INTO JOUEUR (Ref, Nom, Prenom) VALUES " + k.lignes);
    const fs::path c = copie("lignes" + std::to_string(++n) + ".dade", sql);
    const std::string message = refus(c);
    if (k.refus.empty()) {
      EXPECT_EQ(message, "") << n;
      Tournoi t(c, true);
      EXPECT_EQ(t.liste_joueurs().size(), 6u);
      EXPECT_EQ(t.joueur(17)->nom_complet(), "Dix-sept Ref");
    } else {
      EXPECT_EQ(message, "Fichier de tournoi endommagé : " + k.refus + " (" + c.string() + ")") << n;
    }
  }
}

// A result on a record that is neither a game, the pairing bye nor a chosen bye counted in the tab's scores,
// not in the standings, and the consistency check said nothing.
TEST_F(TournoiRecuTest, ResultatsSansPartieRefuses) {
  struct Cas {
    const char* cl;
    const char* adv;
    int res;
    std::string refus;  // the result's text; empty: opens
  };
  const Cas cas[] = {
      {"R", "0", 3, "1-0"},
      {"R", "0", 6, "1-F"},
      {"", "NULL", 2, "1/2"},
      {"F", "0", 1, "0-1"},
      {"F", "0", 3, "1-0"},
      {"F", "0", 4, "F-1"},
      {"X", "0", 3, "1-0"},
      {"F", "0", 2, ""},
      {"F", "0", 6, ""},
      {"F", "0", 0, ""},
      {"R", "0", 0, ""},
      {"B", "NULL", 3, "1-0"},
      {"B", "0", 3, "1-0"},
      {"N", "0", 1, "0-1"},
      {"N", "NULL", 2, "1/2"},
      // A colour without an opponent nor a result: the pairing check tells the arbiter as the tab opens.
      {"B", "0", 0, ""},
  };
  int n = 0;
  for (const Cas& k : cas) {
    const fs::path c =
        copie("res" + std::to_string(++n) + ".dade",
              {fmt::format("UPDATE JOUEUR SET Rd02Cl='{}', Rd02Adv={}, Rd02Res={} WHERE Ref={}", k.cl, k.adv,
                           k.res, refs[1])});
    EXPECT_EQ(refus(c), k.refus.empty() ? ""
                                        : "Fichier de tournoi endommagé : ronde 2 : résultat « " + k.refus +
                                              " » de BRAVO P, qui n'est ni apparié ni exempt, dans la table "
                                              "JOUEUR (" +
                                              c.string() + ")")
        << n;
  }
}

// Two NbrRondes rows: one was read, the other written. Above the last round column, the count was cut
// without a word (and the tie-break cuts moved with it).
TEST_F(TournoiRecuTest, NombreDeRondesEnDoubleOuTropGrand) {
  const fs::path deux =
      copie("deux.dade", {"INSERT INTO INFO (Variable, [Value]) VALUES ('NbrRondes', '3')"});
  EXPECT_EQ(refus(deux),
            "Fichier de tournoi endommagé : la variable NbrRondes figure 2 fois dans la table INFO (" +
                deux.string() + ")");
  Tournoi t(chemin);
  EXPECT_THROW(t.set_info("NbrRondes", "25"), std::invalid_argument);
  t.set_info("NbrRondes", "24");
  EXPECT_EQ(Tournoi(chemin, true).nbr_rondes(), 24);
}

// The engine's file numbers players on four digits: past 9,999 its lines shift, and it gives players other
// points or does not read. Refused before the rows are read, and no card takes the field past it.
TEST_F(TournoiRecuTest, PasPlusDeJoueursQueLeFormatNenNumerote) {
  const auto remplir = [](int dernier) {
    return fmt::format(
        "INSERT INTO JOUEUR (Ref, Nom, Prenom) WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 "
        "FROM n "
        "WHERE i < {}) SELECT i, 'J' || i, 'P' FROM n",
        dernier);
  };
  const fs::path plein = copie("plein.dade", {remplir(100 + JOUEURS_MAX - 4 - 1)});
  {
    Tournoi t(plein);
    EXPECT_EQ(t.joueurs().size(), static_cast<std::size_t>(JOUEURS_MAX));
    EXPECT_THROW(t.ajouter_joueur(carte("ECHO", 1500)), std::invalid_argument);
  }
  EXPECT_EQ(Tournoi(plein, true).joueurs().size(), static_cast<std::size_t>(JOUEURS_MAX));
  const fs::path trop = copie("trop.dade", {remplir(100 + JOUEURS_MAX - 4)});
  EXPECT_EQ(refus(trop),
            "Fichier de tournoi refusé : 10000 joueurs dans la table JOUEUR, un tournoi en compte au "
            "plus 9999 (" +
                trop.string() + ")");
}

// A tournament cut short (a copy or a disk that stopped) is a damaged tournament, not another kind of file,
// even when what is left still opens (its last rows gone): the message says so and where its backups are.
TEST_F(TournoiRecuTest, FichierTronqueNommeSesSauvegardes) {
  const std::uintmax_t taille = fs::file_size(chemin);
  const fs::path auto_save = dossier / "auto_save";
  const fs::path intact = dossier / "intact.bin";
  for (bool sauvegardes : {false, true}) {
    std::string suite = "Aucune sauvegarde de ce tournoi dans " + auto_save.string() + ".";
    if (sauvegardes) {
      Tournoi t(chemin);
      t.sauvegarder(auto_save, "R1");
      const fs::path derniere = t.sauvegarder(auto_save, "R2");
      // Another tournament whose name begins with this one's: not one of its backups.
      std::ofstream(auto_save / "Open A2_20991231-235959_R1.dade") << "x";
      suite = "Reprenez une sauvegarde (2 dans " + auto_save.string() +
              "), la dernière : " + derniere.filename().string();
    }
    fs::copy_file(chemin, intact, fs::copy_options::overwrite_existing);
    for (const std::uintmax_t garde :
         {taille - 1, taille - 600, taille - 3000, taille / 2, std::uintmax_t{4096}, std::uintmax_t{100},
          std::uintmax_t{10}, std::uintmax_t{0}}) {
      fs::resize_file(chemin, garde);
      const std::string attendu =
          "Fichier de tournoi endommagé ou tronqué : " + chemin.string() + ". " + suite;
      EXPECT_EQ(refus(chemin), attendu) << garde;
      try {
        lire_info(chemin);
        ADD_FAILURE() << garde;
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), attendu) << garde;
      }
      fs::copy_file(intact, chemin, fs::copy_options::overwrite_existing);
    }
    EXPECT_EQ(refus(chemin), "");
  }
  // Last written by an SQLite that kept no page count: the stale count it left says nothing of a cut.
  {
    std::fstream f(chemin, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(28);
    f.write("\x7f\xff\xff\xff", 4);  // far more pages than the file holds
    std::array<char, 4> compteur{};
    f.seekg(24);
    f.read(compteur.data(), compteur.size());
    for (char& c : compteur) c = static_cast<char>(~c);  // valid for another change counter
    f.seekp(92);
    f.write(compteur.data(), compteur.size());
  }
  EXPECT_EQ(refus(chemin), "");
}

}  // namespace
}  // namespace qovi::db
