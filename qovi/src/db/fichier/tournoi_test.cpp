// The tournament model on real files through the real ODBC driver.
#include "fichier/tournoi.h"

#include <gtest/gtest.h>

#include <fstream>
#include <chrono>
#include <limits>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "fichier/test_outils.h"
#include "reference/complement.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;

// Minimal player card for the tests. The rating is widened to a 64-bit integer, the type that
// later comparisons such as Valeur{std::int64_t{1500}} expect; without a title argument the title
// is an empty string, not null.
Fiche carte(const std::string& nom, const std::string& prenom, int elo, const std::string& titre = "") {
  return {{"Nom", nom},
          {"Prenom", prenom},
          {"Elo", std::int64_t{elo}},
          {"FideTitre", titre},
          {"Fide", std::string("F")}};
}

// Gives each test its own file of five rounds in a temporary folder, with no players until ajouter
// is called. Members are destroyed in reverse order, so the model goes before the folder that
// holds its file; keep `dossier` declared first.
class TournoiTest : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;
  // Built from `dossier`, so it must be declared after it. The backup test relies on the stem
  // "Open A", space included.
  fs::path chemin = dossier / "Open A.dade";
  // Held by pointer so that a test can drop the model with reset() before it copies or alters the
  // file behind its back.
  std::unique_ptr<Tournoi> t;
  // Ref of each added player in order of addition. Tests go through these indexes because the Ref
  // is chosen by ajouter_joueur and is not the index itself.
  std::vector<int> refs;

  // Five rounds is a limit the tests lean on: pairing round 6 is refused, and a general forfeit is
  // asked about up to round 5.
  void SetUp() override {
    creer_tournoi(chemin, {{"Nom", "Open A"}, {"NbrRondes", "5"}, {"ClassElo", "Elo"}});
    t = std::make_unique<Tournoi>(chemin);
  }
  // Adds the first n of eight names, so n must not exceed 8. Ratings fall by 100 from 2000, which
  // makes the pairing number the index plus one: after ajouter(7), refs[6] is GOLF, rated 1400,
  // number 7. A second call would start again at ALPHA.
  void ajouter(int n) {
    static const char* const noms[] = {"ALPHA", "BRAVO",   "CHARLIE", "DELTA",
                                       "ECHO",  "FOXTROT", "GOLF",    "HOTEL"};
    for (int i = 0; i < n; ++i) refs.push_back(t->ajouter_joueur(carte(noms[i], "P", 2000 - 100 * i)));
  }
};

// A copy of the file with one cell of a player's row set by SQL, as another program could leave it.
fs::path copie_changee(const fs::path& source, const fs::path& copie, const char* colonne,
                       const Valeur& valeur, int ref) {
  // copy_file throws when the target exists, hence a different name for each case. Just the
  // database is copied: a mark kept in the side file has to be written for the copy separately.
  fs::copy_file(source, copie);
  Connexion c = connect_access(copie, false);
  // The column name is joined into the text because an SQL parameter can stand for a value but not
  // for an identifier. The value stays a parameter, so its type (integer, text, real or null)
  // reaches the cell as the test chose it.
  c.cursor().execute(std::string("UPDATE JOUEUR SET [") + colonne + "]=? WHERE [Ref]=?",
                     {valeur, std::int64_t{ref}});
  return copie;
}

// What a reader sees of a round, to compare two models.
std::vector<std::tuple<int, int, int, int, std::string>> vue(const Tournoi& t, int r) {
  // One tuple per board: number, White's Ref, Black's Ref, result, label. Black is a null pointer
  // on a bye and becomes 0 here; White is dereferenced without a test because a bye puts its
  // player on that side.
  std::vector<std::tuple<int, int, int, int, std::string>> v;
  for (const auto& a : t.appariements(r))
    v.emplace_back(a.board, a.blanc->ref, a.noir ? a.noir->ref : 0, a.res, a.no_table);
  return v;
}

// Equal ratings are ordered by title (GM before IM before none), then by name whatever its case.
TEST_F(TournoiTest, NumerosDeClassementDepartagesParTitrePuisNom) {
  // Players are added out of rank order, and the names contradict the titles: ZULU must precede
  // alpha through his title alone. The lower-case "alpha" matters too, since a byte comparison
  // would put "BRAVO" first ('B' is 66, 'a' is 97).
  const int sans = t->ajouter_joueur(carte("BRAVO", "P", 2400));
  const int mi = t->ajouter_joueur(carte("ZULU", "P", 2400, "m"));
  const int gmi = t->ajouter_joueur(carte("YANKEE", "P", 2400, "g"));
  const int alpha = t->ajouter_joueur(carte("alpha", "P", 2400));
  const int fort = t->ajouter_joueur(carte("XRAY", "P", 2500));
  const std::map<int, int> attendu = {{fort, 1}, {gmi, 2}, {mi, 3}, {alpha, 4}, {sans, 5}};
  EXPECT_EQ(t->numeros_classement(), attendu);
}

TEST_F(TournoiTest, PartieCompleteRelueParUnSecondModele) {
  // An odd number of players, so that both rounds need a bye.
  ajouter(7);
  EXPECT_EQ(t->liste_joueurs().size(), 7u);
  // The bye has a row in the JOUEUR table but must not appear among the players, or it would be
  // ranked and paired like them.
  EXPECT_EQ(t->joueurs().count(EXEMPT_REF), 0u);
  auto tpn = t->tpn();
  EXPECT_EQ(tpn.at(refs[0]), 1);
  EXPECT_EQ(tpn.at(refs[6]), 7);

  // Round 1: 1-4, 5-2, 3-6, 7 bye.
  t->apparier(1, refs[0], refs[3]);
  t->apparier(1, refs[4], refs[1]);
  t->apparier(1, refs[2], refs[5]);
  t->apparier(1, refs[6], EXEMPT_REF);
  EXPECT_EQ(t->etat_ronde(1), "EnCours");
  EXPECT_EQ(t->derniere_ronde(), 1);
  t->set_resultat(1, refs[0], 3);
  t->set_resultat(1, refs[1], 2);  // Black's side: a draw both ways
  // White loses with code 1, so the other record, refs[5], must hold the mirrored code 3. Scores
  // after the round: 1 for refs[0], refs[5] and refs[6], 0.5 for refs[1] and refs[4], 0 for
  // refs[2] and refs[3].
  t->set_resultat(1, refs[2], 1);
  // Three results were entered for four boards: the bye received its result when it was paired, so
  // it does not hold the round open.
  EXPECT_EQ(t->etat_ronde(1), "Termine");
  EXPECT_EQ(t->derniere_ronde_complete(), 1);
  EXPECT_EQ(t->joueur(refs[6])->parties[1].res, 6);  // bye worth a point by default
  EXPECT_EQ(t->joueur(refs[5])->parties[1].res, 3);
  EXPECT_DOUBLE_EQ(t->joueur(refs[4])->points(1), 0.5);

  // Round 2 in FIDE board order: the pair with the higher score first, the bye last.
  t->apparier(2, refs[1], refs[0]);  // 0.5 + 1
  t->apparier(2, refs[3], refs[2]);  // 0 + 0
  t->apparier(2, refs[5], refs[6]);  // 1 + 1
  t->apparier(2, refs[4], EXEMPT_REF);
  // The two top pairs each have a player on 1 point, and the other player decides: 1+1 goes before
  // 0.5+1. The bye comes last although its player has 0.5, more than either player of the 0+0
  // pair.
  auto a = t->appariements(2);
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[0].blanc->ref, refs[5]);
  EXPECT_EQ(a[1].blanc->ref, refs[1]);
  EXPECT_EQ(a[2].blanc->ref, refs[3]);
  EXPECT_EQ(a[3].noir, nullptr);
  EXPECT_EQ(a[3].board, 4);
  EXPECT_EQ(a[0].no_table, "1");
  // Code 7 is an entry code. The record stores 5, as for a double forfeit, and a separate mark
  // tells the two apart; the second model below checks both halves.
  t->set_resultat(2, refs[5], 7);  // a played 0-0
  // Named here by White, refs[3]; afterwards refs[2] must hold "B". The swap comes after the
  // pairing and before the second model is opened, so it must have reached the file.
  t->permuter(2, refs[3]);
  t->set_info("Lieu", "Nice");
  t->set_ronde_active(2);

  // Everything compared from here on comes from disk. A change that `t` kept in memory without
  // writing it would show up as a difference.
  Tournoi autre(chemin);
  EXPECT_EQ(autre.nom(), "Open A");
  EXPECT_EQ(autre.info_de("Lieu"), "Nice");
  EXPECT_EQ(autre.ronde_active(), 2);
  EXPECT_EQ(autre.liste_joueurs().size(), 7u);
  for (int r = 1; r <= 2; ++r) EXPECT_EQ(vue(autre, r), vue(*t, r)) << "ronde " << r;
  EXPECT_TRUE(autre.est_zero_zero(2, refs[5]));
  EXPECT_TRUE(autre.est_zero_zero(2, refs[6]));
  EXPECT_EQ(autre.joueur(refs[6])->parties[2].res, 5);
  EXPECT_EQ(autre.joueur(refs[2])->parties[2].cl, "B");
  for (int ref : refs) {
    EXPECT_EQ(autre.joueur(ref)->fiche, t->joueur(ref)->fiche);
    EXPECT_DOUBLE_EQ(autre.joueur(ref)->points(2), t->joueur(ref)->points(2));
  }
  EXPECT_EQ(autre.tpn(), t->tpn());

  // The stored code is 5 before and after, so this entry changes nothing but the mark. If the mark
  // stayed behind, the game would still read as a played 0-0.
  t->set_resultat(2, refs[5], 5);  // now a real double forfeit
  EXPECT_FALSE(t->est_zero_zero(2, refs[5]));
  EXPECT_EQ(t->tout_desapparier(), 8);  // four boards in each round, byes included
  EXPECT_EQ(t->derniere_ronde(), 0);
}

TEST_F(TournoiTest, RefusDesEcrituresImpossibles) {
  // Three players leave refs[2] free once the first two are paired. Each refusal below then has
  // one cause: opponent already paired, player against himself, round beyond the last, or unknown
  // Ref.
  ajouter(3);
  t->apparier(1, refs[0], refs[1]);
  EXPECT_THROW(t->apparier(1, refs[0], refs[2]), std::invalid_argument);
  EXPECT_THROW(t->apparier(1, refs[2], refs[2]), std::invalid_argument);
  EXPECT_THROW(t->apparier(6, refs[2], EXEMPT_REF), std::invalid_argument);  // 5 rounds
  EXPECT_THROW(t->apparier(1, refs[2], 999), std::invalid_argument);
  EXPECT_THROW(t->set_resultat(1, refs[2], 3), std::invalid_argument);  // not paired
  // A player who already has a game in the round can get neither a joker nor be deleted: his
  // opponent's record would be left answering nobody.
  EXPECT_THROW(t->joker(refs[0], 1, 2), std::invalid_argument);
  EXPECT_THROW(t->supprimer_joueur(refs[1]), std::invalid_argument);
  t->apparier(1, refs[2], EXEMPT_REF);
  // A try block instead of EXPECT_THROW, because the wording of the message is checked as well as
  // the type. FAIL() covers the case where no exception comes.
  try {
    t->permuter(1, refs[2]);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Impossible de permuter les couleurs d'un exempt");
  }
  // Nothing half-written: the file agrees with memory.
  Tournoi autre(chemin);
  EXPECT_EQ(vue(autre, 1), vue(*t, 1));
}

TEST_F(TournoiTest, AbsencesEtForfaits) {
  ajouter(2);
  // The third argument is the result code granted for the absence: 2 gives half a point. The
  // record then carries "F" like a forfeit and is not paired, so it is the result that separates
  // the two.
  t->joker(refs[0], 1, 2);
  EXPECT_EQ(t->joueur(refs[0])->parties[1].cl, "F");
  EXPECT_EQ(t->joueur(refs[0])->parties[1].res, 2);
  EXPECT_FALSE(t->joueur(refs[0])->parties[1].appariee);
  t->rappeler(refs[0], 1);  // a bye is not a forfeit: kept
  EXPECT_EQ(t->joueur(refs[0])->parties[1].res, 2);
  // A joker with code 0 takes the absence back: the colour cell returns to "R", the same state
  // that rappeler gives to a forfeited round.
  t->joker(refs[0], 1, 0);
  EXPECT_EQ(t->joueur(refs[0])->parties[1].cl, "R");
  // Forfeits in all five rounds amount to a general forfeit. Recalling round 3 alone is enough to
  // end it, and the player is again among the unpaired of that round.
  for (int r = 1; r <= 5; ++r) t->forfait(refs[1], r);
  EXPECT_TRUE(t->joueur(refs[1])->forfait_general(5));
  t->rappeler(refs[1], 3);
  EXPECT_FALSE(t->joueur(refs[1])->forfait_general(5));
  EXPECT_EQ(t->non_apparies(3).size(), 2u);
  EXPECT_FALSE(t->joueur(refs[1])->premiere_ronde_appariee());
  Tournoi autre(chemin);
  EXPECT_EQ(autre.joueur(refs[1])->parties[4].cl, "F");
  EXPECT_EQ(autre.joueur(refs[1])->parties[3].cl, "R");
}

TEST_F(TournoiTest, PointsDeLExemptDuFichierAnnexe) {
  ajouter(1);
  // Written after the model was opened, and still used by the pairing that follows: the bye gets
  // code 2 (half a point) where the default gives 6 (a full point).
  complement::ecrire(chemin, {{"points_exempt", 0.5}});
  t->apparier(1, refs[0], EXEMPT_REF);
  EXPECT_EQ(t->joueur(refs[0])->parties[1].res, 2);
  EXPECT_EQ(t->etat_ronde(1), "Termine");
}

TEST_F(TournoiTest, MarquesZeroZeroHorsBornesIgnorees) {
  ajouter(2);
  t->apparier(1, refs[0], refs[1]);
  // A double forfeit, so that the marks written next are the one thing that can turn this game
  // into a played 0-0.
  t->set_resultat(1, refs[0], 5);
  const std::string a = std::to_string(refs[0]), b = std::to_string(refs[1]);
  // The bad keys list refs[0]: text, a number beyond 32 bits, and "1x", which a lenient parser
  // would take for round 1. The valid key holds an overflowing number, a negative and a fraction
  // before refs[1]. Bad entries must be skipped one by one: refs[1] is still marked and refs[0] is
  // not.
  complement::ecrire(
      chemin, {{"zero_zero", nlohmann::ordered_json::parse(
                                 R"({"abc": [)" + a + R"(], "99999999999": [)" + a + R"(], "1x": [)" + a +
                                 R"(], "1": [99999999999, -3, 2.5, )" + b + "]}")}});
  Tournoi relu(chemin);
  EXPECT_TRUE(relu.est_zero_zero(1, refs[1]));
  EXPECT_FALSE(relu.est_zero_zero(1, refs[0]));
}

// Two programs marking played 0-0 games of one file: neither loses the other's marks.
TEST_F(TournoiTest, MarquesZeroZeroDeDeuxProgrammes) {
  ajouter(4);
  t->apparier(1, refs[0], refs[1]);
  t->apparier(1, refs[2], refs[3]);
  // Opened before the first mark is written, so its memory lacks that mark for the rest of the
  // test.
  Tournoi autre(chemin);
  t->set_resultat(1, refs[0], 7);
  // Refused until the file is taken as read; taken so without reading it, the marks in memory stay as they
  // were, so that each write must take the other program's marks from the side file.
  EXPECT_THROW(autre.set_resultat(1, refs[2], 7), FichierModifie);
  // Accepts the file's present state without reading it. The next write is then allowed, yet
  // starts from old marks in memory, which is the situation where the first program's marks could
  // be lost.
  autre.noter_fichier();
  autre.set_resultat(1, refs[2], 7);
  Tournoi relu(chemin);
  for (int ref : refs) EXPECT_TRUE(relu.est_zero_zero(1, ref)) << ref;
  // Same step in the other direction: `t` has not read the marks for refs[2] and refs[3], and its
  // removal of one game's marks must leave them in the side file.
  t->noter_fichier();
  t->set_resultat(1, refs[0], 5);  // now a real double forfeit: only that game's marks go
  Tournoi relu2(chemin);
  EXPECT_FALSE(relu2.est_zero_zero(1, refs[0]));
  EXPECT_TRUE(relu2.est_zero_zero(1, refs[3]));
}

TEST_F(TournoiTest, ForfaitsSurPlusieursRondesToutOuRien) {
  ajouter(2);
  // The pairing sits in the last round of the list {2, 3}. Round 2 is free, so code that wrote
  // round by round would have stored a forfeit there before meeting the refusal.
  t->apparier(3, refs[0], refs[1]);
  EXPECT_THROW(t->forfaits(refs[0], {2, 3}), std::invalid_argument);
  EXPECT_EQ(Tournoi(chemin).joueur(refs[0])->parties[2].cl, "R");  // round 2 not written either
  EXPECT_THROW(t->forfait_general(refs[0], 1), std::invalid_argument);

  t->joker(refs[1], 1, 2);
  // Unpairing round 3 also frees refs[1], whose general forfeit from round 1 would otherwise be
  // refused just as it was for refs[0].
  t->desapparier(3, refs[0]);
  t->forfait_general(refs[1], 1);  // the joker becomes a forfeit as well
  Tournoi relu(chemin);
  EXPECT_TRUE(relu.joueur(refs[1])->forfait_general(5));
  t->joker(refs[1], 5, 6);
  // Starts at round 2, so the forfeit of round 1 stays. Round 5 stays as well, because its joker
  // carries points (code 6) and is not a forfeit.
  t->retour_definitif(refs[1], 2);  // rounds 2-4 come back, the joker of round 5 stays
  Tournoi relu2(chemin);
  for (int r = 2; r <= 4; ++r) EXPECT_EQ(relu2.joueur(refs[1])->parties[r].cl, "R") << r;
  EXPECT_EQ(relu2.joueur(refs[1])->parties[1].cl, "F");
  EXPECT_EQ(relu2.joueur(refs[1])->parties[5].res, 6);
}

TEST_F(TournoiTest, ModifieAilleurs) {
  ajouter(2);
  // Both models start from the same state of the file; the write by `t` must then look foreign to
  // this one and familiar to `t`.
  Tournoi autre(chemin);
  EXPECT_FALSE(autre.modifie_ailleurs());
  t->apparier(1, refs[0], refs[1]);
  EXPECT_FALSE(t->modifie_ailleurs());  // our own write
  EXPECT_TRUE(autre.modifie_ailleurs());
  autre.recharger();
  EXPECT_FALSE(autre.modifie_ailleurs());
  EXPECT_TRUE(autre.joueur(refs[0])->parties[1].appariee);

  // The entry journal counts too.
  fs::create_directories(dossier / "out");
  // ofstream does not create folders, hence the line before. The stream is a temporary, closed at
  // the end of the statement, so the added line is on disk before the next check.
  std::ofstream(chemin_journal(chemin), std::ios::app) << "ligne\n";
  EXPECT_TRUE(t->modifie_ailleurs());
  // Notes the journal's new state, after which the same added line no longer counts as a change
  // from elsewhere.
  t->noter_journal();
  EXPECT_FALSE(t->modifie_ailleurs());
}

TEST_F(TournoiTest, FichierVerrouilleParUnAutre) {
  ajouter(2);
  // The uncommitted UPDATE keeps a write lock until annuler(). The model's write must fail as
  // "locked" and not as some other database error, since the caller can retry in that case.
  Connexion autre = connect_access(chemin, false);
  autre.commencer();
  autre.cursor().execute("UPDATE INFO SET [Value]='x' WHERE Variable='Lieu'");
  try {
    t->apparier(1, refs[0], refs[1]);
    FAIL() << "écriture acceptée sur un fichier verrouillé";
  } catch (const ErreurOdbc& e) {
    EXPECT_TRUE(e.verrouille()) << e.what();
  }
  // The model may not keep in memory a pairing that the file refused, or the two would disagree.
  EXPECT_FALSE(t->joueur(refs[0])->parties[1].appariee);  // memory follows the file
  // The rollback releases the lock and leaves the file as it was, so the same pairing must now go
  // through on the same model.
  autre.annuler();
  t->apparier(1, refs[0], refs[1]);
}

// Another program's write holds the file, some of its pages already in it and its journal beside it, past
// the driver's busy wait, then commits while the read waits on (the catalogue's read cut short by the lock,
// the check of its empty answer let through): the file is told locked or read, the other program's write
// kept, never "not a tournament". The tab's reading again, and an opening.
TEST_F(TournoiTest, UnCommitTenuAilleursNEstPasUnAutreFichier) {
  // Covers two ways of reading (the open model again, a new opening) with two holding times, one
  // and three seconds, so four runs on the same file.
  ajouter(2);
  for (const bool relire : {true, false})
    for (const double tenue : {1.0, 3.0}) {
      SCOPED_TRACE(::testing::Message() << (relire ? "relu" : "ouvert") << ", tenu " << tenue << " s");
      const fs::path pret = dossier / "pret";
      // The flag left by the previous run would end the wait below at once, before the new process
      // holds its lock.
      fs::remove(pret);
      // isolation_level=None leaves BEGIN and COMMIT to the script. A cache of one page makes
      // SQLite spill changed pages to the file before the commit, with a rollback journal beside
      // it. The flag file is created after the updates, so its presence means that the lock is
      // held and the writes are pending.
      const std::string ecrire =
          "import sqlite3, sys, time\n"
          "b = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
          "for s in ('PRAGMA cache_size = 1', 'BEGIN EXCLUSIVE', 'PRAGMA user_version = 77',\n"
          "          'UPDATE JOUEUR SET Elo = Elo + 1', \"UPDATE INFO SET [Value] = 'x' WHERE Variable = "
          "'Lieu'\"):\n"
          "    b.execute(s)\n"
          "open(sys.argv[2], 'w').close()\n"
          "time.sleep(float(sys.argv[3]))\n"
          "b.execute('COMMIT')\n";
      // execl takes C strings, so the duration is turned into text before the fork and kept in a
      // variable that outlives the call.
      const std::string duree = std::to_string(tenue);
      // A real second process, as file locks belong to processes. The child does nothing but exec;
      // if that fails, _exit(127) ends it without running the test program's exit handlers, and
      // the status check below reports it.
      const pid_t autre = ::fork();
      if (autre == 0) {
        ::execl("/usr/bin/python3", "python3", "-c", ecrire.c_str(), chemin.c_str(), pret.c_str(),
                duree.c_str(), nullptr);
        ::_exit(127);
      }
      ASSERT_GT(autre, 0);
      // Bounds the wait: if Python fails to start or an SQL statement fails, the flag never
      // appears and the assertion reports it instead of the test hanging.
      const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!fs::exists(pret) && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      ASSERT_TRUE(fs::exists(pret)) << "l'autre programme dans son écriture";
      // Either outcome is accepted, a completed read or a "locked" error. Any other exception,
      // "not a tournament" included, is a failure. ADD_FAILURE does not leave the function, so the
      // child is still waited for below.
      try {
        if (relire)
          t->relire();
        else
          Tournoi ouvert(chemin);
      } catch (const ErreurOdbc& e) {
        EXPECT_TRUE(e.verrouille()) << e.what();
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
      int etat = 0;
      // Waits for the other program to finish, so the checks that follow see the file after its
      // commit. A COMMIT that failed would raise in Python and give a non-zero status.
      ASSERT_EQ(::waitpid(autre, &etat, 0), autre);
      EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
      EXPECT_EQ(Tournoi(chemin, true).info_de("Lieu"), "x") << "l'écriture de l'autre programme tenue";
      // A rollback journal left behind could be replayed at the next opening and undo the
      // committed write.
      EXPECT_FALSE(fs::exists(chemin.string() + "-journal"));
    }
}

TEST_F(TournoiTest, FichesEtAnnulations) {
  // Text values are converted by column: "03/02/1990" becomes 3 February and "1500" an integer,
  // whereas the licence-like "007" stays text and keeps its zeros. The unknown column does not
  // make the addition fail, and a null stays null.
  int a = t->ajouter_joueur({{"Nom", std::string("DUPONT")},
                             {"Prenom", std::string("Jean")},
                             {"NeLe", std::string("03/02/1990")},
                             {"Elo", std::string("1500")},
                             {"NrFFE", std::string("007")},
                             {"Inconnue", std::string("x")},
                             {"Club", nul()}});
  const Joueur* j = t->joueur(a);
  ASSERT_TRUE(j);
  EXPECT_EQ(j->nom_complet(), "DUPONT Jean");
  EXPECT_EQ(champ(j->fiche, "NeLe"), (Valeur{DateHeure{{1990, 2, 3}, 0, 0, 0}}));
  EXPECT_EQ(champ(j->fiche, "Elo"), Valeur{std::int64_t{1500}});
  EXPECT_EQ(champ(j->fiche, "NrFFE"), Valeur{std::string("007")});
  EXPECT_TRUE(est_nul(champ(j->fiche, "Club")));
  EXPECT_EQ(t->libelle_annulation(), "Annuler l'ajout de DUPONT Jean");

  t->modifier_joueur(a, {{"Pointe", true ? Valeur{std::int64_t{1}} : nul()}, {"Club", std::string("Nice")}});
  EXPECT_TRUE(vrai(champ(t->joueur(a)->fiche, "Pointe")));
  EXPECT_EQ(champ(t->joueur(a)->fiche, "Elo"), Valeur{std::int64_t{1500}});  // untouched column kept
  // Both values have a plausible type but cannot be converted: letters for a rating, and a day
  // that February lacks.
  EXPECT_THROW(t->modifier_joueur(a, {{"Elo", std::string("abc")}}), std::invalid_argument);
  EXPECT_THROW(t->modifier_joueur(a, {{"NeLe", std::string("31/02/1990")}}), std::invalid_argument);

  t->supprimer_joueur(a);
  EXPECT_FALSE(t->joueur(a));
  EXPECT_EQ(t->libelle_annulation(), "Annuler la suppression de DUPONT Jean");
  // The undo returns the Ref of the restored player, and it is the same Ref as before the
  // deletion. His card includes the Club set by the later change.
  EXPECT_EQ(t->annuler(), a);
  ASSERT_TRUE(t->joueur(a));
  EXPECT_EQ(champ(t->joueur(a)->fiche, "Club"), Valeur{std::string("Nice")});
  // Nothing is returned because no player remains. This follows the undone deletion directly, so
  // the card change in between left no undo record of its own.
  EXPECT_EQ(t->annuler(), std::nullopt);  // undoes the addition
  EXPECT_FALSE(t->joueur(a));
  EXPECT_FALSE(t->peut_annuler());
  Tournoi autre(chemin);
  EXPECT_TRUE(autre.liste_joueurs().empty());

  // An import of three players undone at once.
  std::size_t avant = t->annulations.size();
  for (const char* nom : {"A", "B", "C"}) t->ajouter_joueur(carte(nom, "x", 1500));
  // Merges the records from index `avant` onward into one. Three additions go from avant + 3
  // records to avant + 1, and a single annuler() then removes the three players.
  t->regrouper_ajouts(avant);
  ASSERT_EQ(t->annulations.size(), avant + 1);
  EXPECT_EQ(t->libelle_annulation(), "Annuler l'ajout de 3 joueurs");
  t->annuler();
  EXPECT_TRUE(t->liste_joueurs().empty());

  int r1 = t->nouvelle_ref_ffe();
  t->ajouter_joueur({{"Nom", std::string("X")}, {"RefFFE", std::int64_t{r1}}});
  // Once a player carries r1, the next number must be higher, or two players would share a
  // reference.
  EXPECT_GT(t->nouvelle_ref_ffe(), r1);
}

TEST_F(TournoiTest, TransfertEntreDeuxTournoisAnnule) {
  ajouter(1);
  fs::path chemin_b = dossier / "Open B.dade";
  creer_tournoi(chemin_b, {{"Nom", "Open B"}});
  Tournoi b(chemin_b);
  // Move: add in B, delete in A, then one transfer record.
  int ref_b = b.ajouter_joueur(t->joueur(refs[0])->fiche);
  t->supprimer_joueur(refs[0]);
  // Called after both halves are done. It replaces the deletion on A's list and the addition on
  // B's with a shared transfer: A keeps two records, B one.
  t->noter_transfert(b, refs[0], ref_b);
  ASSERT_EQ(t->annulations.size(), 2u);  // A's addition, then the transfer
  ASSERT_EQ(b.annulations.size(), 1u);
  EXPECT_EQ(t->annulations.back()->genre, "transfert");
  // The record points at the two models themselves, since undoing from one side has to act on the
  // other as well.
  EXPECT_EQ(t->annulations.back()->source, t.get());
  EXPECT_EQ(t->annulations.back()->cible, &b);
  // Equal order numbers show that both lists hold the same action, not two that could be undone
  // separately.
  EXPECT_EQ(t->ordre_annulation(), b.ordre_annulation());
  EXPECT_EQ(b.libelle_annulation(), "Annuler le transfert de ALPHA P");

  // Undone from the receiving side: the player leaves B and returns to A under his old Ref, and
  // the record disappears from both lists. A is left with his first addition.
  b.annuler();
  EXPECT_TRUE(b.liste_joueurs().empty());
  ASSERT_TRUE(t->joueur(refs[0]));
  EXPECT_EQ(t->annulations.size(), 1u);
}

TEST_F(TournoiTest, SauvegardeDansAutoSave) {
  ajouter(2);
  t->apparier(1, refs[0], refs[1]);
  // A played 0-0 needs a mark in the side file, which gives the backup something to carry besides
  // the database.
  t->set_resultat(1, refs[0], 7);
  fs::path copie = t->sauvegarder(dossier / "auto_save", "R1");
  EXPECT_EQ(copie.parent_path(), dossier / "auto_save");
  std::string nom = copie.filename().string();
  EXPECT_EQ(nom.rfind("Open A_", 0), 0u);
  // The time in the name changes from run to run, so the length is compared with that of a sample
  // name, and the prefix is checked apart.
  EXPECT_EQ(nom.size(), std::string("Open A_20260101-120000_R1.dade").size()) << nom;
  EXPECT_TRUE(fs::exists(complement::chemin(copie)));  // the 0-0 marks go along
  // Opened read-only: the backup must read like the live tournament, and the last check shows that
  // a write to it is refused.
  Tournoi relu(copie, true);
  EXPECT_EQ(vue(relu, 1), vue(*t, 1));
  EXPECT_TRUE(relu.est_zero_zero(1, refs[1]));
  EXPECT_THROW(relu.set_info("Nom", "x"), std::runtime_error);
}

TEST_F(TournoiTest, TablesFixesEtNumerotation) {
  ajouter(6);
  // Fixed boards are set before the pairing because they take effect when a round is paired.
  t->modifier_joueur(refs[2], {{"Fixe", std::int64_t{2}}});  // second board's own number
  t->modifier_joueur(refs[5], {{"Fixe", std::int64_t{50}}});
  t->remplacer_appariements({{1, {{refs[0], refs[1]}, {refs[2], refs[3]}, {refs[4], refs[5]}}}});

  auto a = t->appariements(1);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].board, 1);
  EXPECT_EQ(a[1].board, 2);
  // The second pair counts as moved even though its fixed number, 2, equals its natural place.
  EXPECT_TRUE(a[1].deplacee);
  EXPECT_EQ(a[2].board, 50);
  // The third pair shows 50 but keeps its place in the order, 3, as its initial number. The fixed
  // board belongs to refs[5], who has Black: either player's setting moves the pair.
  EXPECT_EQ(a[2].initial, 3);
  EXPECT_EQ(a[2].no_initial, "3");

  // These two hooks are static and so shared by all models of the process. They are saved here and
  // put back at the end; otherwise later tests would get labels such as "A01".
  auto ancien = Tournoi::reglage_tables;
  auto trous = Tournoi::garder_trous;
  Tournoi::reglage_tables = [](const Tournoi&) { return ReglageTables{"A99", 1, {}}; };
  Tournoi::garder_trous = [] { return true; };
  a = t->appariements(1);
  EXPECT_EQ(a[0].no_table, "A01");
  EXPECT_EQ(a[1].no_table, "2");  // a fixed board shows as entered
  EXPECT_EQ(a[2].no_table, "50");
  Tournoi::reglage_tables = ancien;
  Tournoi::garder_trous = trous;
}

TEST(ModeleVierge, LivreEtConforme) {
  test::DossierTemporaire dossier;
  fs::path vierge = modele_vierge();
  ASSERT_TRUE(fs::exists(vierge)) << vierge;
  fs::path chemin = dossier / "t.dade";
  creer_tournoi(chemin, {{"Nom", "Depuis le modèle"}}, vierge);
  Tournoi t(chemin);
  EXPECT_EQ(t.nom(), "Depuis le modèle");
  // The call gave just a name, so the seven rounds and the "Suisse" type come from the template.
  EXPECT_EQ(t.nbr_rondes(), 7);
  EXPECT_EQ(t.info_de("Genre"), "Suisse");
  EXPECT_TRUE(t.liste_joueurs().empty());
  // Read by SQL because the model leaves the bye out of its list of players, while the file must
  // hold it.
  auto bye = t.lecture().lire_une("SELECT [Nom] FROM JOUEUR WHERE [Ref]=1");
  ASSERT_TRUE(bye);
  EXPECT_EQ(texte((*bye)[0]), "EXEMPT");
  // The target exists by now: creation must refuse it and not overwrite a tournament.
  EXPECT_THROW(creer_tournoi(chemin, {}, vierge), std::runtime_error);

  std::ifstream f(vierge, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string contenu((std::istreambuf_iterator<char>(f)), {});
  creer_tournoi_contenu(dossier / "u.dade", {{"NbrRondes", "9"}}, contenu);
  EXPECT_EQ(Tournoi(dossier / "u.dade").nbr_rondes(), 9);
}

TEST(Lecture, FichiersQuiNeSontPasDesTournois) {
  test::DossierTemporaire dossier;
  std::ofstream(dossier / "texte.dade") << "bonjour";
  // A valid database without the tournament tables, next to a file that is no database: both must
  // give the same message to the user.
  creer_base(dossier / "autre.dade", {"CREATE TABLE X (a TEXT)"});
  for (const char* nom : {"texte.dade", "autre.dade"}) {
    try {
      Tournoi t(dossier / nom);
      FAIL() << nom;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "Ce fichier n'est pas un tournoi : " + (dossier / nom).string());
    }
  }
  EXPECT_THROW(Tournoi(dossier / "absent.dade"), ErreurOdbc);
  // SQLite creates a missing file by default, so a failed opening must also be checked for leaving
  // an empty one behind.
  EXPECT_FALSE(fs::exists(dossier / "absent.dade"));
}

// A JOUEUR table cut short opens nowhere: as it was, it opened and failed at the first result entered.
TEST(Lecture, ColonnesDesRondesManquantes) {
  test::DossierTemporaire dossier;
  // Makes a tournament file whose JOUEUR table lacks the columns starting with `sans`. An empty
  // `sans` is tested apart, because each name starts with the empty string and the table would
  // lose its columns. The INSERT for JOUEUR becomes a harmless SELECT, as it might name a dropped
  // column.
  auto creer = [&dossier](const std::string& nom, const std::string& sans) {
    std::vector<std::string> instructions = instructions_vierge();
    std::string table = "CREATE TABLE JOUEUR (";
    for (const auto& c : table_joueur().colonnes)
      if (sans.empty() || !c.nom.starts_with(sans))
        table += (table.ends_with("(") ? "[" : ", [") + c.nom + "] TEXT";
    for (auto& i : instructions)
      if (i.starts_with("CREATE TABLE JOUEUR"))
        i = table + ")";
      else if (i.starts_with("INSERT INTO JOUEUR"))
        i = "SELECT 1";
    creer_base(dossier / nom, instructions);
    return dossier / nom;
  };
  struct Cas {
    const char* sans;
    const char* manquante;
  };
  // `sans` is a prefix: "Rd0" drops rounds 1 to 9 with three columns each, 27 in all, of which the
  // message names five and counts 22 others. Columns are reported in the order Cl, Adv, Res.
  for (const Cas& k : {Cas{"Rd24Res", "Rd24Res"}, Cas{"Rd01Cl", "Rd01Cl"}, Cas{"Ref", "Ref"},
                       Cas{"Rd0", "Rd01Cl, Rd01Adv, Rd01Res, Rd02Cl, Rd02Adv et 22 autres"}}) {
    fs::path chemin = creer(std::string("sans_") + k.sans + ".dade", k.sans);
    for (bool lecture_seule : {false, true}) {
      try {
        Tournoi t(chemin, lecture_seule);
        FAIL() << k.sans;
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  std::string("Fichier de tournoi endommagé : il manque à la table JOUEUR les colonnes ") +
                      k.manquante + " (" + chemin.string() + ")");
      }
    }
  }
  EXPECT_NO_THROW(Tournoi(creer("complet.dade", "")));
  EXPECT_EQ(colonnes_manquantes_joueur({"REF", "rd01cl"}).front(), "Rd01Adv");  // case does not matter
  // The required columns are Ref and three per round; other missing columns are not reported.
  EXPECT_EQ(colonnes_manquantes_joueur({}).size(), 1u + 3u * NB_RONDES_MAX);
}

// Cut to 32 bits, these cells read as the bye, a win, or another player's card.
TEST_F(TournoiTest, CellulesAuDelaDe32BitsRefusees) {
  ajouter(2);
  t->apparier(1, refs[0], refs[1]);
  t->set_resultat(1, refs[0], 3);
  // Closes the model before its file is copied and altered.
  t.reset();
  struct Cas {
    const char* colonne;
    std::int64_t valeur;
    std::string joueur;
  };
  const std::string alpha = " du joueur Ref " + std::to_string(refs[0]) + " (ALPHA P)";
  // In 32 bits, 4294967297 (2^32 + 1) would become 1, -4294967296 would become 0 and 4294967298
  // would become 2. When the Ref itself is out of range, the message identifies the player by name
  // alone.
  for (const Cas& k : {Cas{"Rd01Adv", 4294967297, alpha}, Cas{"Rd01Adv", -4294967296, alpha},
                       Cas{"Ref", 4294967298, " du joueur ALPHA P"}}) {
    const fs::path copie =
        copie_changee(chemin, dossier / (std::string(k.colonne) + std::to_string(k.valeur) + ".dade"),
                      k.colonne, k.valeur, refs[0]);
    try {
      Tournoi relu(copie, true);
      ADD_FAILURE() << k.colonne << " " << k.valeur;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "Fichier de tournoi endommagé : valeur hors limites " +
                                           std::to_string(k.valeur) + " dans la colonne " + k.colonne +
                                           k.joueur + " de la table JOUEUR (" + copie.string() + ")");
    }
  }
  // The alterations were made on copies, so the source file must still open with its result.
  EXPECT_EQ(Tournoi(chemin, true).joueurs().at(refs[0]).parties[1].res, 3);
}

// A rating no list gives, or a result code the file cannot hold, refuses the file with the player
// named: summed into tie-breaks or counted as a result it would give absurd standings or block pairing.
TEST_F(TournoiTest, ClassementsEtResultatsHorsLimitesRefuses) {
  ajouter(2);
  t->apparier(1, refs[0], refs[1]);
  t->set_resultat(1, refs[0], 3);
  t.reset();
  const std::string alpha = " du joueur Ref " + std::to_string(refs[0]) + " (ALPHA P)";
  struct Cas {
    const char* colonne;
    Valeur valeur;
    std::string refus;  // empty: the file opens
  };
  // Ratings from 0 to 4000 pass, bounds included, and so does null. 4294967299 is 2^32 + 3, which
  // would read as a win once cut. Code 7 is refused as a stored value, though set_resultat accepts
  // it. Code 6 is a known code, but the opponent's record still holds 1.
  const Cas cas[] = {
      {"Elo", std::int64_t{-1}, "classement hors limites -1"},
      {"Elo", std::int64_t{0}, ""},
      {"Elo", std::int64_t{4000}, ""},
      {"Elo", std::int64_t{4001}, "classement hors limites 4001"},
      {"Rapide", std::int64_t{100000}, "classement hors limites 100000"},
      {"Blitz", std::numeric_limits<std::int64_t>::max(),
       "classement hors limites " + std::to_string(std::numeric_limits<std::int64_t>::max())},
      {"Elo", std::numeric_limits<std::int64_t>::min(),
       "classement hors limites " + std::to_string(std::numeric_limits<std::int64_t>::min())},
      {"Elo", std::string("abc"), "classement illisible abc"},
      {"Elo", 1e300, "classement illisible 1.0e+300"},
      {"Elo", Valeur{}, ""},
      {"Rd01Res", std::int64_t{8}, "résultat inconnu de la ronde 1 : 8"},
      {"Rd01Res", std::int64_t{-1}, "résultat inconnu de la ronde 1 : -1"},
      {"Rd01Res", std::int64_t{99}, "résultat inconnu de la ronde 1 : 99"},
      {"Rd01Res", std::int64_t{4294967299}, "résultat inconnu de la ronde 1 : 4294967299"},
      {"Rd01Res", std::string("x"), "résultat inconnu de la ronde 1 : x"},
      {"Rd01Res", std::int64_t{7}, "résultat inconnu de la ronde 1 : 7"},
      {"Rd01Res", std::string("7"), "résultat inconnu de la ronde 1 : 7"},
      {"Rd01Res", std::int64_t{6}, "ronde 1 : ALPHA P - BRAVO P : résultats incompatibles"},
  };
  int n = 0;
  for (const Cas& k : cas) {
    const fs::path copie = copie_changee(chemin, dossier / ("cas" + std::to_string(++n) + ".dade"), k.colonne,
                                         k.valeur, refs[0]);
    try {
      Tournoi relu(copie, true);
      EXPECT_TRUE(k.refus.empty()) << k.colonne << " " << texte(k.valeur);
    } catch (const std::runtime_error& e) {
      // Code 6 passes the check of the cell and fails in the comparison of the two records, which
      // words its message differently; only its beginning is checked here.
      if (k.refus.starts_with("ronde "))  // a code the file holds, but not the opponent's
        EXPECT_TRUE(std::string(e.what()).starts_with("Fichier de tournoi endommagé : " + k.refus))
            << e.what();
      else
        EXPECT_EQ(std::string(e.what()), "Fichier de tournoi endommagé : " + k.refus + " dans la colonne " +
                                             k.colonne + alpha + " de la table JOUEUR (" + copie.string() +
                                             ")");
    }
  }
}

// Every code a round's result cell may hold, on both records of a game: the Dade codes open with the
// points they give; a played 0-0 is a double forfeit plus its mark in the side file, never a code.
TEST_F(TournoiTest, CodesDeResultatStockes) {
  ajouter(2);
  t->apparier(1, refs[0], refs[1]);
  t.reset();
  const std::string alpha = " du joueur Ref " + std::to_string(refs[0]) + " (ALPHA P)";
  // The codes stored in the two records, then what the model must make of them. `lu` differs from
  // `blanc` for the marked game, stored as 5 and read as 7.
  struct Cas {
    int blanc, noir;
    bool marque_zero_zero;
    int lu;  // White's code as the pairings give it; -1: refused
    double points_blanc, points_noir;
  };
  const Cas cas[] = {
      {0, 0, false, 0, 0, 0},  {1, 3, false, 1, 0, 1},  {2, 2, false, 2, 0.5, 0.5}, {3, 1, false, 3, 1, 0},
      {4, 6, false, 4, 0, 1},  {5, 5, false, 5, 0, 0},  {6, 4, false, 6, 1, 0},     {5, 5, true, 7, 0, 0},
      {7, 7, false, -1, 0, 0}, {8, 8, false, -1, 0, 0},
  };
  int n = 0;
  for (const Cas& k : cas) {
    const fs::path copie = copie_changee(chemin, dossier / ("code" + std::to_string(++n) + ".dade"),
                                         "Rd01Res", std::int64_t{k.blanc}, refs[0]);
    {
      // Black's cell has to be set as well: with White's alone, most rows would be refused as
      // incompatible before their code was tested.
      Connexion c = connect_access(copie, false);
      c.cursor().execute("UPDATE JOUEUR SET [Rd01Res]=? WHERE [Ref]=?",
                         {std::int64_t{k.noir}, std::int64_t{refs[1]}});
    }
    // The mark goes into the copy's own side file under round "1" with both players' Refs, after
    // the connection that wrote the cells has gone out of scope.
    if (k.marque_zero_zero)
      complement::ecrire(copie, {{"zero_zero", complement::Objet{{"1", {refs[0], refs[1]}}}}});
    try {
      Tournoi relu(copie, true);
      // Reaching this point means the file opened, which is an error for a row that expects a
      // refusal (-1).
      ASSERT_NE(k.lu, -1) << k.blanc;
      const auto jeux = relu.appariements(1);
      ASSERT_EQ(jeux.size(), 1u);
      EXPECT_EQ(jeux[0].res, k.lu) << k.blanc;
      EXPECT_EQ(relu.joueur(refs[0])->points(1), k.points_blanc) << k.blanc;
      EXPECT_EQ(relu.joueur(refs[1])->points(1), k.points_noir) << k.blanc;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(k.lu, -1) << k.blanc;
      EXPECT_EQ(std::string(e.what()),
                "Fichier de tournoi endommagé : résultat inconnu de la ronde 1 : " + std::to_string(k.blanc) +
                    " dans la colonne Rd01Res" + alpha + " de la table JOUEUR (" + copie.string() + ")");
    }
  }
}

// Cells of players' rows set by SQL on a copy: (column, value, index in `refs`).
struct Cellule {
  // The player is given by index because the case tables are written in terms of `refs`; the Ref
  // is looked up when the cell is written.
  const char* colonne;
  Valeur valeur;
  int joueur;
};

// Each round record of a paired game must be answered by the opponent's: a game noted on one side only
// counts in the standings and the engine's history, not in the tab's scores.
TEST_F(TournoiTest, PartiesQuiNeSeRepondentPasRefusees) {
  // Two games with different results: ALPHA beats BRAVO, CHARLIE draws with DELTA. The second pair
  // supplies a wrong opponent who is himself paired.
  ajouter(4);
  t->apparier(1, refs[0], refs[1]);
  t->set_resultat(1, refs[0], 3);
  t->apparier(1, refs[2], refs[3]);
  t->set_resultat(1, refs[2], 2);
  t.reset();
  struct Cas {
    std::vector<Cellule> cellules;
    std::string refus;  // after "ronde 1 : "; empty: the file opens
  };
  const Valeur exempt{std::int64_t{EXEMPT_REF}};
  // One altered cell usually breaks the answer between two records, and the message starts from
  // the one that still claims a game: with "X" in ALPHA's colour cell, it is BRAVO who faces an
  // unpaired player. Changing both results of CHARLIE and DELTA to 4 and 6 keeps them mirrored, so
  // that file opens.
  const Cas cas[] = {
      {{{"Rd01Adv", std::int64_t{99}, 0}}, "ALPHA P contre Ref 99, qui n'est pas un joueur du tournoi"},
      {{{"Rd01Adv", std::int64_t{refs[2]}, 0}},
       "ALPHA P (Blancs) contre CHARLIE P, mais CHARLIE P joue contre DELTA P"},
      {{{"Rd01Adv", std::int64_t{refs[0]}, 0}}, "ALPHA P apparié contre lui-même"},
      {{{"Rd01Cl", std::string("X"), 0}}, "BRAVO P (Noirs) contre ALPHA P, mais ALPHA P n'est pas apparié"},
      {{{"Rd01Adv", exempt, 1}}, "ALPHA P (Blancs) contre BRAVO P, mais BRAVO P est exempt"},
      {{{"Rd01Res", std::int64_t{3}, 1}},
       "ALPHA P - BRAVO P : résultats incompatibles (« 1-0 » chez les Blancs, « 1-0 » chez les Noirs)"},

      {{{"Rd01Res", std::int64_t{4}, 2}},
       "CHARLIE P - DELTA P : résultats incompatibles (« F-1 » chez les Blancs, « 1/2 » chez les Noirs)"},
      // Both on one colour is what a colour swap cut short leaves: the scores hold, the companion repairs it.
      {{{"Rd01Cl", std::string("N"), 0}}, ""},
      {{{"Rd01Res", std::int64_t{4}, 2}, {"Rd01Res", std::int64_t{6}, 3}}, ""},
      // A result on one side only is a write cut short: each side counts its own, the companion completes it.
      {{{"Rd01Res", Valeur{}, 0}}, ""},
  };
  int n = 0;
  for (const Cas& k : cas) {
    const fs::path copie = dossier / ("cas" + std::to_string(++n) + ".dade");
    fs::copy_file(chemin, copie);
    {
      // The cells of a case are written through one connection, whose scope ends before the model
      // opens the copy.
      Connexion c = connect_access(copie, false);
      for (const Cellule& e : k.cellules)
        c.cursor().execute(std::string("UPDATE JOUEUR SET [") + e.colonne + "]=? WHERE [Ref]=?",
                           {e.valeur, std::int64_t{refs[static_cast<std::size_t>(e.joueur)]}});
    }
    try {
      Tournoi relu(copie, true);
      EXPECT_TRUE(k.refus.empty()) << n;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "Fichier de tournoi endommagé : ronde 1 : " + k.refus +
                                           " dans la table JOUEUR (" + copie.string() + ")");
    }
  }
}

// The number of rounds says how many round records count: unreadable, it would open the tournament as
// one without rounds; too small, it would hide results.
TEST_F(TournoiTest, NombreDeRondesIllisibleOuTropPetitRefuse) {
  // Results in rounds 1 and 2 make 2 the smallest number of rounds that hides nothing: 1 is
  // refused and 2 accepted.
  ajouter(2);
  for (int r : {1, 2}) {
    t->apparier(r, refs[0], refs[1]);
    t->set_resultat(r, refs[0], 3);
  }
  EXPECT_THROW(t->set_infos({{"NbrRondes", "1"}}), std::invalid_argument);
  EXPECT_THROW(t->set_info("NbrRondes", "abc"), std::invalid_argument);
  t->set_info("NbrRondes", "2");
  t->set_info("NbrRondes", "5");
  t.reset();
  const std::string alpha = " du joueur Ref " + std::to_string(refs[0]) + " (ALPHA P)";
  // `rondes` is the number the model must report, with 0 meaning that the opening fails.
  struct Cas {
    std::optional<std::string> valeur;  // none: no NbrRondes row
    int rondes;                         // 0: refused
  };
  // Spaces around a number are tolerated, while an empty, fractional, negative or missing one is
  // not. 24 is the highest value. "4294967298" is 2^32 + 2 and would pass for 2 rounds if cut to
  // 32 bits. "1" is readable but too small for the results present.
  const Cas cas[] = {
      {"abc", 0}, {"", 0},    {"7.5", 0}, {"0", 0},  {"-3", 0}, {std::nullopt, 0},  {"1", 0},
      {"2", 2},   {" 3 ", 3}, {"24", 24}, {"25", 0}, {"99", 0}, {"99999999999", 0}, {"4294967298", 0},
  };
  int n = 0;
  for (const Cas& k : cas) {
    const fs::path copie = dossier / ("rondes" + std::to_string(++n) + ".dade");
    fs::copy_file(chemin, copie);
    {
      Connexion c = connect_access(copie, false);
      if (k.valeur)
        c.cursor().execute("UPDATE INFO SET [Value]=? WHERE Variable='NbrRondes'", {*k.valeur});
      else
        c.cursor().execute("DELETE FROM INFO WHERE Variable='NbrRondes'");
    }
    // An absent value compares unequal to "1", so it takes the second wording, where value_or
    // shows it as empty quotes.
    const std::string attendu = k.valeur == "1"
                                    ? "ronde 2 au-delà du nombre de rondes (1) : " + std::to_string(refs[1]) +
                                          " dans la colonne Rd02Adv" + alpha + " de la table JOUEUR"
                                    : "nombre de rondes illisible « " + k.valeur.value_or("") +
                                          " » dans la variable NbrRondes de la table INFO (1 à 24)";
    try {
      Tournoi relu(copie, true);
      EXPECT_EQ(relu.nbr_rondes(), k.rondes) << n;
      EXPECT_EQ(relu.joueurs().at(refs[0]).parties[2].res, 3) << n;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(k.rondes, 0) << n;
      EXPECT_EQ(std::string(e.what()),
                "Fichier de tournoi endommagé : " + attendu + " (" + copie.string() + ")");
    }
  }
}

// The same ratings are refused when written, so that no import or card can make the file unreadable.
TEST_F(TournoiTest, ClassementHorsLimitesNonEcrit) {
  ajouter(1);
  // One above the upper bound; the Blitz rating of 4000 further down is the bound itself and is
  // accepted.
  EXPECT_THROW(t->ajouter_joueur(carte("GOLF", "P", 4001)), std::invalid_argument);
  EXPECT_THROW(t->modifier_joueur(refs[0], {{"Rapide", std::int64_t{-5}}}), std::invalid_argument);
  t->modifier_joueur(refs[0], {{"Blitz", std::int64_t{4000}}});
  // Read again from disk: the refused addition left no player, and the refused Rapide value left
  // its cell null.
  Tournoi relu(chemin, true);
  EXPECT_EQ(relu.joueurs().size(), 1u);
  EXPECT_EQ(champ(relu.joueurs().at(refs[0]).fiche, "Blitz"), Valeur{std::int64_t{4000}});
  EXPECT_TRUE(est_nul(champ(relu.joueurs().at(refs[0]).fiche, "Rapide")));
}

TEST(Lecture, InfoDUnFichierFerme) {
  test::DossierTemporaire dossier;
  creer_tournoi(dossier / "t.dade", {{"ClassElo", "Rapide"}});
  // Stays open while the model reads the same file: two read-only connections must not get in each
  // other's way.
  Connexion c = connect_access(dossier / "t.dade", true);
  EXPECT_EQ(lire_info(c).at("ClassElo"), "Rapide");
  Tournoi t(dossier / "t.dade", true);
  EXPECT_EQ(t.classement(), "Rapide");
}

TEST(Lecture, InfoParChemin) {
  test::DossierTemporaire dossier;
  creer_tournoi(dossier / "t.dade", {{"Nom", "Open"}});
  // Taken before lire_info, to show that reading the information by path leaves the file's
  // modification time alone.
  auto avant = fs::last_write_time(dossier / "t.dade");
  EXPECT_EQ(lire_info(dossier / "t.dade").at("Nom"), "Open");
  EXPECT_EQ(fs::last_write_time(dossier / "t.dade"), avant);

  std::ofstream(dossier / "texte.dade") << "bonjour";
  creer_base(dossier / "autre.dade", {"CREATE TABLE X (a TEXT)"});
  // Same two files and same message as for opening a model, so a caller gets one answer whichever
  // way it looks at the file.
  for (const char* nom : {"texte.dade", "autre.dade"}) {
    try {
      lire_info(dossier / nom);
      ADD_FAILURE() << nom;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "Ce fichier n'est pas un tournoi : " + (dossier / nom).string());
    }
  }
  EXPECT_THROW(lire_info(dossier / "absent.dade"), ErreurOdbc);
  EXPECT_FALSE(fs::exists(dossier / "absent.dade"));
}

}  // namespace
}  // namespace qovi::db
