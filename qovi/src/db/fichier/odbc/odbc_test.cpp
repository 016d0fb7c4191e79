// The ODBC layer against real files through the real SQLite ODBC driver.
#include "fichier/odbc/odbc.h"

#include <gtest/gtest.h>

#include <fstream>

#include "fichier/odbc/dialecte.h"
#include "fichier/stockage/acces.h"
#include "fichier/stockage/schema.h"
#include "fichier/test_outils.h"
#include "fichier/tournoi.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;

// Both sides are compared as whole strings, so spacing, letter case and a final semicolon count
// too. "TOP n" leaves its place after SELECT or DISTINCT and comes back as "LIMIT n" at the end,
// but before a closing ";", since anything after it would be outside the statement.
TEST(Dialecte, FormesAccess) {
  struct Cas {
    const char* access;
    const char* sqlite;
  };
  const Cas cas[] = {
      {"SELECT TOP 5 Ref, Nom FROM CLUB ORDER BY Nom", "SELECT Ref, Nom FROM CLUB ORDER BY Nom LIMIT 5"},
      {"select top 1 [Nom] FROM JOUEUR;", "select [Nom] FROM JOUEUR LIMIT 1;"},
      {"SELECT DISTINCT TOP 3 Nom FROM CLUB", "SELECT DISTINCT Nom FROM CLUB LIMIT 3"},
      {"SELECT @@IDENTITY", "SELECT last_insert_rowid()"},
      {"CREATE TABLE T (Id COUNTER PRIMARY KEY, [A] TEXT(16), [B] MEMO, [C] LONG, [D] DATETIME)",
       "CREATE TABLE T (Id INTEGER PRIMARY KEY AUTOINCREMENT, [A] TEXT(16), [B] TEXT, [C] INTEGER, [D] "
       "DATETIME)"},
      {"ALTER TABLE T ADD COLUMN [Extra] MEMO", "ALTER TABLE T ADD COLUMN [Extra] TEXT"},
      // Literals and bracketed names are never rewritten.
      {"SELECT 'TOP 5 @@IDENTITY' FROM [MEMO]", "SELECT 'TOP 5 @@IDENTITY' FROM [MEMO]"},
      {"CREATE TABLE [LONG] ([MEMO] TEXT(5))", "CREATE TABLE [LONG] ([MEMO] TEXT(5))"},
      {"UPDATE INFO SET [Value]='it''s TOP 1' WHERE Variable=?",
       "UPDATE INFO SET [Value]='it''s TOP 1' WHERE Variable=?"},
  };
  for (const auto& c : cas) EXPECT_EQ(traduire_sql(c.access), c.sqlite) << c.access;
}

// gtest builds a new fixture object for each test, so no test sees another's rows. `dossier` must
// stay declared before `chemin`, whose initialiser uses it; it also outlives the connections,
// which are locals of the test bodies and close first.
class Fichier : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;
  fs::path chemin = dossier / "tournoi.dade";
  // The name "Open" is what TransactionAnnulee expects to find again after its rollback.
  void SetUp() override { creer_tournoi(chemin, {{"Nom", "Open"}}); }
};

// One cursor runs the whole sequence, and the later counts rest on the earlier inserts: a step
// moved or added here shifts the expected numbers below.
TEST_F(Fichier, InstructionsDesProgrammes) {
  Connexion c = connect_access(chemin, false);
  auto cur = c.cursor();
  cur.execute("INSERT INTO CLUB (Ref, NrFFE, Nom, Ligue, Commune) VALUES (?, ?, ?, ?, ?)",
              {std::int64_t{1}, std::string("C06001"), std::string("Nice Échecs"), std::string("PAC"),
               std::string("NICE")});
  // [Fixe] is 12, not 0, so that the reset further down has exactly one row to change. [ClubRef] 1
  // points at the club just inserted, which the joins need.
  cur.execute(
      "INSERT INTO JOUEUR ([Ref], [Nom], [Prenom], [ClubRef], [Fixe], [Adresse], [InscriptionRegle]) VALUES "
      "(?, ?, ?, ?, ?, ?, ?)",
      {std::int64_t{2}, std::string("MARTIN"), std::string("Léa"), std::int64_t{1}, std::int64_t{12},
       std::string("1 rue X"), 15.5});

  // Federation base searches.
  auto l = cur.execute(
                  "SELECT TOP 10 J.Nom, J.Prenom, C.Nom AS ClubNom, C.Ligue AS ClubLigue FROM JOUEUR AS J "
                  "LEFT JOIN CLUB AS C ON J.ClubRef = C.Ref WHERE J.Nom LIKE ? ORDER BY J.Nom, J.Prenom",
                  {std::string("MAR%")})
               .fetchall();
  // ASSERT rather than EXPECT: with no row, the test must stop before l[0] is read.
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(texte(l[0][2]), "Nice Échecs");
  EXPECT_TRUE(cur.execute("SELECT TOP 1 J.Nom, C.Nom AS ClubNom FROM JOUEUR AS J LEFT JOIN CLUB AS C ON "
                          "J.ClubRef = C.Ref WHERE J.Ref = ?",
                          {std::int64_t{2}})
                  .fetchone());
  EXPECT_EQ(cur.execute("SELECT Ref, NrFFE, Nom FROM CLUB").fetchall().size(), 1u);
  // The club matches more than one of the OR conditions but is still returned once. "%nice%" also
  // finds "Nice Échecs", because SQLite's LIKE ignores case for ASCII letters.
  EXPECT_EQ(cur.execute("SELECT TOP 20 Ref, NrFFE, Nom, Ligue, Commune FROM CLUB WHERE Commune LIKE ? OR Nom "
                        "LIKE ? OR NrFFE LIKE ? ORDER BY Commune, Nom",
                        {std::string("%NICE%"), std::string("%nice%"), std::string("NICE%")})
                .fetchall()
                .size(),
            1u);

  // Fixed tables and tie-breaks.
  cur.execute("UPDATE JOUEUR SET [Fixe]=0 WHERE [Fixe]<>0");
  // Only MARTIN (12) satisfies [Fixe]<>0; a row holding 0 or NULL does not match and is not
  // counted.
  EXPECT_EQ(cur.rowcount(), 1);
  cur.execute("UPDATE JOUEUR SET [Fixe]=? WHERE [Ref]=?", {std::int64_t{7}, std::int64_t{2}});
  EXPECT_EQ(cur.rowcount(), 1);
  // ODBC 3 lets a driver answer an UPDATE that touches no row with SQL_NO_DATA instead of success.
  // That must reach the caller as a count of 0, not as an exception, so that it can tell an insert
  // is needed, as done next.
  cur.execute("UPDATE INFO SET [Value]=? WHERE Variable=?", {std::string("Buchholz"), std::string("Dep9")});
  EXPECT_EQ(cur.rowcount(), 0);  // no row: success with 0 rows
  cur.execute("INSERT INTO INFO (Variable, [Value]) VALUES (?, ?)",
              {std::string("Dep9"), std::string("Buchholz")});

  // Private data stripping.
  cur.execute("SELECT [Adresse], [CP], [Tel], [EMail], [Commentaire] FROM JOUEUR");
  // There is no WHERE, and SQLite counts the rows matched, not the values that differ, so rows
  // whose fields were already NULL are included in the count.
  cur.execute(
      "UPDATE JOUEUR SET [Adresse]=NULL, [CP]=NULL, [Tel]=NULL, [EMail]=NULL, [Commentaire]=NULL, "
      "[InscriptionRegle]=0, [InscriptionDu]=0");
  EXPECT_EQ(cur.rowcount(), 2);  // the bye's row too
  // The rows are deliberately left unfetched: the next execute() on the same cursor must work all
  // the same.
  cur.execute("SELECT [Value] FROM INFO WHERE Variable IN (?, ?)",
              {std::string("UserRef"), std::string("Nom")});
  cur.execute("UPDATE INFO SET [Value]='' WHERE Variable IN (?, ?)",
              {std::string("UserRef"), std::string("FTPLogin")});
  // A new tournament has neither of these two variables in INFO, so nothing is changed.
  EXPECT_EQ(cur.rowcount(), 0);

  // Registry queries.
  EXPECT_EQ(texte(cur.execute("SELECT [Value] FROM INFO WHERE Variable = 'ClassElo'").fetchone()->at(0)),
            "Elo");
  EXPECT_EQ(cur.execute("SELECT Variable, [Value] FROM INFO WHERE Variable IN ('NbrRondes', 'RondeActive')")
                .fetchall()
                .size(),
            2u);
  // Names every field of CHAMPS_JOUEUR in one SELECT. A bracketed name is always an identifier for
  // SQLite, so a single column absent from the table makes the statement fail instead of reading
  // as a text.
  std::string sql = "SELECT [Ref]";
  for (const auto& c : CHAMPS_JOUEUR) sql += ", [" + c + "]";
  EXPECT_EQ(cur.execute(sql + " FROM JOUEUR").fetchall().size(), 2u);
  EXPECT_EQ(cur.execute("SELECT [Ref], [" + rd(1) + "Cl], [" + rd(24) + "Cl] FROM JOUEUR").fetchall().size(),
            2u);
}

// The server's settings (login time-out, read-only mode) go to the driver before it connects.
TEST_F(Fichier, OptionsAvantLaConnexion) {
  // Built directly rather than through connect_access, to pass the options by hand; `fichier` and
  // the two hooks keep their empty defaults.
  Connexion c(chaine_connexion(chemin, true, pilote_courant()),
              {.delai_connexion_s = 10, .lecture_seule = true});
  // A new file already holds the bye's row in JOUEUR, so an empty result would mean the read
  // failed.
  EXPECT_FALSE(c.cursor().execute("SELECT [Ref] FROM JOUEUR").fetchall().empty());
}

TEST_F(Fichier, TablesDuRegistre) {
  Connexion c = connect_access(chemin, false);
  auto cur = c.cursor();
  cur.execute("CREATE TABLE QOVI_REGISTRE (Variable TEXT(64), Valeur MEMO)");
  cur.execute("INSERT INTO QOVI_REGISTRE (Variable, Valeur) VALUES ('format', ?)", {std::string("1")});
  cur.execute(
      "CREATE TABLE QOVI_INSCRIPTION (Id COUNTER PRIMARY KEY, [Etat] TEXT(16), [RefFFE] LONG, [NeLe] "
      "DATETIME, [Saisie] MEMO)");
  cur.execute("ALTER TABLE QOVI_INSCRIPTION ADD COLUMN [Maj] DATETIME");

  // "007" is there to catch a conversion: a column with a numeric type would give back 7.
  cur.execute("INSERT INTO QOVI_INSCRIPTION ([Etat], [RefFFE], [NeLe], [Saisie]) VALUES (?, ?, ?, ?)",
              {std::string("attente"), nul(), DateHeure{{2001, 2, 3}, 0, 0, 0}, std::string("007")});
  // The translated query is last_insert_rowid(), which SQLite keeps per connection, so it must be
  // read on this connection and before the next insert.
  auto id1 = entier(cur.execute("SELECT @@IDENTITY").fetchone()->at(0));
  cur.execute("INSERT INTO QOVI_INSCRIPTION ([Etat]) VALUES (?)", {std::string("inscrit")});
  auto id2 = entier(cur.execute("SELECT @@IDENTITY").fetchone()->at(0));
  // Both are dereferenced below, so the test stops here if either is empty.
  ASSERT_TRUE(id1 && id2);
  EXPECT_EQ(*id2, *id1 + 1);

  auto l =
      cur.execute("SELECT Id, [Etat], [RefFFE], [NeLe], [Saisie], [Maj] FROM QOVI_INSCRIPTION ORDER BY Id")
          .fetchall();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0][0], Valeur{*id1});
  EXPECT_TRUE(est_nul(l[0][2]));
  EXPECT_EQ(l[0][3], (Valeur{DateHeure{{2001, 2, 3}, 0, 0, 0}}));
  EXPECT_EQ(l[0][4], Valeur{std::string("007")});  // a MEMO column keeps its text
  // [Maj] was in neither INSERT, so it reads as NULL.
  EXPECT_TRUE(est_nul(l[0][5]));

  cur.execute("UPDATE QOVI_INSCRIPTION SET [Etat]=? WHERE Id=?", {std::string("x"), std::int64_t{999}});
  EXPECT_EQ(cur.rowcount(), 0);

  // Looks for each name instead of comparing the full list, so other tables in the file do not
  // matter.
  auto tables = c.tables();
  for (const char* t : {"INFO", "JOUEUR", "CLUB", "QOVI_REGISTRE", "QOVI_INSCRIPTION"})
    EXPECT_NE(std::find(tables.begin(), tables.end(), t), tables.end()) << t;
  auto cols = c.colonnes("QOVI_INSCRIPTION");
  // Five columns from CREATE TABLE plus the one from ALTER TABLE, which SQLite appends: hence
  // "Maj" at index 5.
  ASSERT_EQ(cols.size(), 6u);
  EXPECT_EQ(cols[0].nom, "Id");
  EXPECT_EQ(cols[5].nom, "Maj");
}

TEST_F(Fichier, ValeursTypees) {
  Connexion c = connect_access(chemin, false);
  auto cur = c.cursor();
  // Any cut of the text short of 10000 characters, on the way in or out, fails the equality below.
  const std::string long_texte(10000, 'x');
  cur.execute(
      "INSERT INTO JOUEUR ([Ref], [Nom], [Elo], [NeLe], [Pointe], [InscriptionDu], [Commentaire], [NrFFE]) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {std::int64_t{5}, std::string("ÉLODIE «Ünï»"), std::int64_t{1850}, Date{1990, 12, 31}, std::int64_t{1},
       12.25, long_texte, std::string("007")});
  auto l = cur.execute(
                  "SELECT [Nom], [Elo], [NeLe], [Pointe], [InscriptionDu], [Commentaire], [NrFFE], [Prenom] "
                  "FROM JOUEUR WHERE [Ref]=?",
                  {std::int64_t{5}})
               .fetchone();
  ASSERT_TRUE(l);
  EXPECT_EQ((*l)[0], Valeur{std::string("ÉLODIE «Ünï»")});
  EXPECT_EQ((*l)[1], Valeur{std::int64_t{1850}});
  // Written as a Date, read back as a DateHeure at midnight: the column type decides what comes
  // back, not the type bound.
  EXPECT_EQ((*l)[2], (Valeur{DateHeure{{1990, 12, 31}, 0, 0, 0}}));
  EXPECT_TRUE(vrai((*l)[3]));
  // 12.25 has an exact binary form, so plain equality holds without a tolerance.
  EXPECT_EQ((*l)[4], Valeur{12.25});
  EXPECT_EQ(texte((*l)[5]), long_texte);
  EXPECT_EQ((*l)[6], Valeur{std::string("007")});
  // [Prenom] was left out of the INSERT, and must come back as NULL rather than as an empty text.
  EXPECT_TRUE(est_nul((*l)[7]));
}

// The names hold characters with a meaning of their own in a connection string (";", braces, "=")
// or in a URI ("%", "?", "#"). Badly escaped, they would cut the path short or point to another
// file.
TEST(Chemins, CaracteresDifficiles) {
  test::DossierTemporaire dossier;
  for (const char* nom :
       {"open; d'été 2026.dade", "a'b;c.dade", "été  Köln.dade", "x%20y?#.dade", "DRIVER={x};.dade"}) {
    fs::path chemin = dossier / nom;
    creer_tournoi(chemin, {{"Nom", nom}});
    // Counted once this file exists. The folder also keeps the files of the earlier names, so only
    // the difference within one pass is meaningful.
    auto avant = std::distance(fs::directory_iterator(dossier.chemin()), fs::directory_iterator());
    {
      Connexion c = connect_access(chemin, false);
      // The tournament is named after its own file, so this proves that the right file was opened
      // and not merely some file.
      EXPECT_EQ(texte(c.cursor().execute("SELECT [Value] FROM INFO WHERE Variable='Nom'").fetchone()->at(0)),
                nom);
      c.cursor().execute("UPDATE INFO SET [Value]=? WHERE Variable='Lieu'", {std::string("ici")});
    }
    // Opened after the inner block has closed the writing connection, so the value is read from
    // the file and not from that connection's state.
    Connexion lecture = connect_access(chemin, true);
    EXPECT_EQ(
        texte(lecture.cursor().execute("SELECT [Value] FROM INFO WHERE Variable='Lieu'").fetchone()->at(0)),
        "ici");
    // An extra entry would be a file created under a misread name, or a journal left behind.
    auto apres = std::distance(fs::directory_iterator(dossier.chemin()), fs::directory_iterator());
    EXPECT_EQ(avant, apres) << nom;
  }
}

TEST(Chemins, FichierAbsentJamaisCree) {
  test::DossierTemporaire dossier;
  for (bool ro : {false, true}) {
    EXPECT_THROW(connect_access(dossier / "absent; x'.dade", ro), ErreurOdbc);
    // SQLite creates a missing file by default; a failed opening must not leave an empty one that
    // later passes for a tournament.
    EXPECT_TRUE(fs::is_empty(dossier.chemin()));
  }
  // Even past our own check, the URI asks the driver not to create.
  fs::path absent = dossier / "absent.dade";
  EXPECT_THROW(Connexion(chaine_connexion(absent, false, ACCESS_DRIVER)), ErreurOdbc);
  EXPECT_FALSE(fs::exists(absent));
}

TEST_F(Fichier, LectureSeuleRefuseLesEcritures) {
  Connexion c = connect_access(chemin, true);
  // The connection itself opens outside EXPECT_THROW: read-only mode must refuse the write, not
  // the opening.
  EXPECT_THROW(c.cursor().execute("UPDATE INFO SET [Value]='x' WHERE Variable='Nom'"), ErreurOdbc);
}

TEST_F(Fichier, FichierVerrouille) {
  Connexion a = connect_access(chemin, false);
  Connexion b = connect_access(chemin, false);
  // Without `immediat`, the write lock is not asked for here; the UPDATE that follows takes it and
  // holds it until valider().
  a.commencer();
  a.cursor().execute("UPDATE INFO SET [Value]='A' WHERE Variable='Nom'");
  try {
    b.cursor().execute("UPDATE INFO SET [Value]='B' WHERE Variable='Nom'");
    // FAIL() returns from the test instead of throwing, so the handler below does not swallow it.
    FAIL() << "écriture concurrente acceptée";
  } catch (const ErreurOdbc& e) {
    EXPECT_TRUE(e.verrouille()) << e.what();
  }
  a.valider();
  // The same statement that was refused now passes on the same connection: a lock failure must
  // leave `b` usable.
  b.cursor().execute("UPDATE INFO SET [Value]='B' WHERE Variable='Nom'");
  EXPECT_EQ(texte(a.cursor().execute("SELECT [Value] FROM INFO WHERE Variable='Nom'").fetchone()->at(0)),
            "B");
}

TEST_F(Fichier, TransactionAnnulee) {
  Connexion c = connect_access(chemin, false);
  {
    // Left without valider(), so the destructor rolls back at the closing brace; the check must
    // stay outside this block.
    Transaction tx(c);
    c.cursor().execute("UPDATE INFO SET [Value]='perdu' WHERE Variable='Nom'");
  }
  EXPECT_EQ(texte(c.cursor().execute("SELECT [Value] FROM INFO WHERE Variable='Nom'").fetchone()->at(0)),
            "Open");
}

// One prepared statement over many parameter lists: each list's values land in its own row, the changed
// rows are summed, and a failing list stops the run with the driver's error, the transaction rolled back.
TEST_F(Fichier, UneInstructionPourPlusieursLignes) {
  Connexion c = connect_access(chemin, false);
  auto cur = c.cursor();
  cur.execute("CREATE TABLE T ([Id] LONG PRIMARY KEY, [A] TEXT(16), [B] DOUBLE)");
  // The lists vary between a text, an empty text and an empty Valeur for the same parameter, so
  // the prepared statement must take a fresh value and length each time.
  const std::vector<std::vector<Valeur>> lignes = {{std::int64_t{1}, std::string("un"), 1.5},
                                                   {std::int64_t{2}, std::string(""), 0.0},
                                                   {std::int64_t{3}, Valeur{}, -2.0}};
  cur.executemany("INSERT INTO T ([Id], [A], [B]) VALUES (?, ?, ?)", lignes);
  EXPECT_EQ(cur.rowcount(), 3);
  cur.executemany("UPDATE T SET [A]=? WHERE [Id]=?", {{std::string("deux"), std::int64_t{2}},
                                                      {std::string("absent"), std::int64_t{9}},
                                                      {std::string("trois"), std::int64_t{3}}});
  // 1 + 0 + 1: the list for Id 9 matches no row, which adds nothing and does not stop the run.
  EXPECT_EQ(cur.rowcount(), 2);
  const auto lues = cur.execute("SELECT [Id], [A], [B] FROM T ORDER BY [Id]").fetchall();
  ASSERT_EQ(lues.size(), 3u);
  const char* attendus[] = {"un", "deux", "trois"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(texte(lues[i].at(1)), attendus[i]) << i;
    EXPECT_EQ(reel(lues[i].at(2)), reel(lignes[i].at(2))) << i;
  }
  cur.executemany("DELETE FROM T WHERE [Id]=?", {});
  // With no list at all the sum is 0, not the 2 left by the previous run nor the -1 of a new
  // cursor.
  EXPECT_EQ(cur.rowcount(), 0);
  {
    // Id 4 goes in before the duplicate Id 1 fails. The exception is caught inside the block, then
    // the destructor undoes row 4, which is why the count below is still 3.
    Transaction tx(c);
    EXPECT_THROW(
        cur.executemany("INSERT INTO T ([Id], [A]) VALUES (?, ?)",
                        {{std::int64_t{4}, std::string("quatre")}, {std::int64_t{1}, std::string("double")}}),
        ErreurOdbc);
  }
  EXPECT_EQ(texte(cur.execute("SELECT COUNT(*) FROM T").fetchone()->at(0)), "3");
}

TEST_F(Fichier, JournalSansWal) {
  Connexion c = connect_access(chemin, false);
  EXPECT_EQ(texte(c.cursor().execute("PRAGMA journal_mode").fetchone()->at(0)), "delete");
}

TEST(Format, ReconnuParLEntete) {
  test::DossierTemporaire dossier;
  fs::path faux = dossier / "faux.mdb";
  // The temporary stream closes at the end of this statement, so the text is on file before the
  // format is read.
  std::ofstream(faux) << "pas une base";
  EXPECT_EQ(format_fichier(faux), FormatFichier::Inconnu);
  fs::path mdb = dossier / "copie.dade";  // an Access file under the tournament extension
  fs::copy_file(fs::path(REPO_ROOT) / "qovi/testdata/access/DateTestDatabase.mdb", mdb);
  EXPECT_EQ(format_fichier(mdb), FormatFichier::Access);
  fs::path sqlite = dossier / "vrai.mdb";
  creer_tournoi(sqlite, {});
  EXPECT_EQ(format_fichier(sqlite), FormatFichier::Sqlite);
  // The refusal follows the content, not the extension, and has its own type so that a caller can
  // tell it from a driver failure.
  EXPECT_THROW(connect_access(mdb, false), AccessAConvertir);
}

}  // namespace
}  // namespace qovi::db
