// Loading an event and running requests on its tournament files, shared with other programs.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "acces/essai_acces.h"
#include "export/journal.h"
#include "fichier/odbc/odbc.h"
#include "processus.h"
#include "saisie/saisies.h"

namespace qw {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using essai::carte;

// Expected word for word in two situations: when the driver reports the lock itself, and when a
// later request is refused without reaching the file.
const std::string OCCUPE_A =
    "A : fichier occupé par un autre programme, réessayez dans un instant. / File in use, try again in a "
    "moment.";

// Members are destroyed in reverse order, so acces goes first, while the event it opened still
// exists; keep ev declared before it.
class Connexions : public ::testing::Test {
 public:
  // Runs f on the tournament through _sur, by way of sur_le_fil. What _sur throws comes back to
  // the caller, which is how the tests below catch the refusals.
  Json sur(const std::string& tag, const Acces::OperationTournoi& f) {
    return essai::sur_le_fil(acces, [&] { return acces._sur(tag, f); });
  }
  std::vector<std::string> erreurs() { return essai::EspionJournal::instance().textes(ERREUR); }
  std::vector<std::string> infos() { return essai::EspionJournal::instance().textes(INFO); }

  essai::EvenementEssai ev;
  Acces acces;
};

TEST_F(Connexions, ChargementSansLesFichiersManquantsNiLesDoublons) {
  // Four event lines result: A, B without a file, A a second time, and C. The errors checked below
  // come in that same order.
  ev.ajouter("A", 5, {carte("Alpha", 2000)});
  ev.lignes.push_back({"B", "manquant.dade"});
  ev.lignes.push_back({"A", "A.dade"});
  ev.ajouter("C", 5, {carte("Gamma", 1800)});
  ev.fermer_modeles();
  ev.ecrire();
  essai::EspionJournal::instance().vider();
  // The second argument lists files that must not be opened. C is therefore reported as an error
  // and is missing from the tags, whereas B, whose file is only absent, keeps its tag.
  acces.charger(ev.chemin_evenement(), {ev.chemin("C").string()});
  // B's file away: listed, unreadable until it is there.
  EXPECT_EQ(*acces.tags(), (Tags{"A", "B"}));
  EXPECT_EQ(acces.nom_evenement(), "Open d'essai");
  const auto e = erreurs();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_TRUE(e[0].starts_with("B : ouverture de ")) << e[0];
  EXPECT_EQ(e[1], "A : nom court en double dans l'événement, ignoré");
  EXPECT_EQ(e[2],
            "C : non ouvert, le pilote ODBC SQLite plante sur ce fichier (" + ev.chemin("C").string() + ")");
  // The total counts event lines, not distinct tournaments: of A, B, the second A and C, only the
  // first A opens, hence 1 of 4.
  EXPECT_EQ(infos().back(), "Événement chargé : 1 tournoi(s) ouvert(s) sur 4");
  try {
    sur("B", [](auto&, auto&) { return Json(); });
    FAIL();
  } catch (const TournoiRefuse& r) {
    EXPECT_EQ(r.tag(), "B");
    EXPECT_TRUE(std::string(r.what()).starts_with("Fichier du tournoi introuvable : ")) << r.what();
  }
  // Loaded again without exclusion, C opens.
  acces.charger(ev.chemin_evenement());
  EXPECT_EQ(*acces.tags(), (Tags{"A", "B", "C"}));
  EXPECT_FALSE(acces.evenement_modifie());
  // No tournament line changes here; an appended line end is enough for the event to count as
  // modified.
  std::ofstream(ev.chemin_evenement(), std::ios::app) << "\n";
  EXPECT_TRUE(acces.evenement_modifie());
  // After closing, tags() can still be dereferenced: it gives an empty list, not a null pointer.
  acces.fermer();
  EXPECT_EQ(acces.nom_evenement(), "");
  EXPECT_TRUE(acces.tags()->empty());
}

// Two kinds of database error are told apart: an ordinary one reopens the connection and runs the
// operation again, a lock is refused at once and holds off the following requests for a moment.
TEST_F(Connexions, ErreurDeBaseReconnecteUneFoisVerrouRefuseAussitot) {
  ev.ajouter("A", 5, {carte("Alpha", 2000)});
  ev.fermer_modeles();
  ev.ecrire();
  acces.charger(ev.chemin_evenement());
  essai::EspionJournal::instance().vider();
  int appels = 0;
  EXPECT_EQ(sur("A",
                [&](auto&, auto&) -> Json {
                  // The first call fails and the second, on the new connection, answers. An
                  // operation given to _sur may thus run twice in one request, so whatever it
                  // captures must bear a second run, as this counter does.
                  if (++appels == 1) throw qovi::db::ErreurOdbc("HY000", "disk I/O error");
                  return "ok";
                }),
            "ok");
  EXPECT_EQ(appels, 2);
  EXPECT_EQ(erreurs(), std::vector<std::string>{"A : erreur Access ([HY000] disk I/O error) : reconnexion"});
  EXPECT_EQ(infos(), std::vector<std::string>{"A : connexion rouverte"});

  appels = 0;
  const auto verrouille = [&](auto&, auto&) -> Json {
    ++appels;
    // The SQLSTATE is the same HY000 as for the disk error above, so only the text identifies a
    // lock, and the capitals check that its case does not matter.
    throw qovi::db::ErreurOdbc("HY000", "database is LOCKED");
  };
  for (int i = 0; i < 2; ++i) {
    try {
      sur("A", verrouille);
      FAIL();
    } catch (const Indisponible& e) {
      EXPECT_EQ(e.what(), OCCUPE_A);
    }
  }
  EXPECT_EQ(appels, 1);  // the second was refused without touching the file
  // Longer than the time during which requests are refused unheard; after it the file is tried
  // again and the operation really runs.
  std::this_thread::sleep_for(1100ms);
  EXPECT_EQ(sur("A", [](auto&, auto&) { return Json("libre"); }), "libre");
}

// A file that fails a write and can no longer be opened (another program wrote over it meanwhile): no model
// is left behind, every request says the tournament is unreadable, and it is served again once the file is
// sound.
TEST_F(Connexions, FichierQuiNeSeRouvrePlusRefuseJusquAuRetour) {
  ev.ajouter("A", 5, {carte("Alpha", 2000)});
  ev.fermer_modeles();
  ev.ecrire();
  acces.charger(ev.chemin_evenement());
  // A sound copy taken before the damage, used at the end to bring the file back.
  const fs::path sain = ev.chemin("A").string() + ".sain";
  fs::copy_file(ev.chemin("A"), sain);
  // Passes when f ends in TournoiRefuse for A. ADD_FAILURE records a served request without
  // leaving the test, so the later steps still run.
  const auto refuse = [&](const Acces::OperationTournoi& f) {
    try {
      sur("A", f);
      ADD_FAILURE() << "servi";
    } catch (const TournoiRefuse& e) {
      EXPECT_EQ(e.tag(), "A");
    }
  };
  // The file is overwritten from inside the operation, while the connection is open, and the error
  // thrown is not a lock. The reopening that follows therefore meets 3000 bytes that are no
  // database.
  refuse([&](auto&, auto&) -> Json {
    std::ofstream(ev.chemin("A"), std::ios::binary | std::ios::trunc) << std::string(3000, 'x');
    throw qovi::db::ErreurOdbc("HY000", "disk I/O error");
  });
  int appels = 0;
  // Two requests, to show that the refusal lasts; appels stays at 0 because neither operation is
  // called without a readable file.
  for (int i = 0; i < 2; ++i) refuse([&](auto&, auto&) { return Json(++appels); });
  EXPECT_EQ(appels, 0);
  // The target still exists with its damaged content, so the copy needs overwrite_existing. The
  // event is not loaded again: the next request alone has to find the file sound.
  fs::copy_file(sain, ev.chemin("A"), fs::copy_options::overwrite_existing);
  EXPECT_EQ(sur("A", [](auto&, qovi::db::Tournoi& t) { return Json(t.joueurs().size()); }), 1);
}

// Entries of the companion and of the desktop manager on one file at the same time.
TEST_F(Connexions, DeuxProgrammesEnMemeTempsRienNeSePerd) {
  std::vector<qovi::db::Fiche> cartes;
  for (int i = 0; i < 40; ++i) cartes.push_back(carte("J" + std::to_string(100 + i), 2400 - i));
  auto& t = ev.ajouter("A", 5, cartes);
  // Board b + 1 opposes players 2b and 2b + 1: for b = 3, players 6 and 7 on board 4. The loops
  // below rely on this numbering.
  for (int b = 0; b < 20; ++b) t.apparier(1, ev.ref("A", 2 * b), ev.ref("A", 2 * b + 1));
  ev.fermer_modeles();
  ev.ecrire();
  acces.charger(ev.chemin_evenement());

  common3::Commande autre;
  // The other program receives the file, round 1, then pairs of White's reference and result. It
  // takes boards 11 to 20 while this process enters boards 1 to 10, so no game is written by both.
  autre.argv = {AUTRE_PROGRAMME, "resultats", ev.chemin("A").string(), "1"};
  for (int b = 10; b < 20; ++b) {
    autre.argv.push_back(std::to_string(ev.ref("A", 2 * b)));
    autre.argv.push_back("2");
  }
  autre.delai = 60s;
  // The task holds autre by reference. The future's destructor waits for the task and runs before
  // autre is destroyed, so an assertion that leaves the test early is no danger to it.
  auto enfant = std::async(std::launch::async, [&] { return common3::lancer(autre); });
  for (int b = 0; b < 10; ++b) {
    // Tries one board until it is accepted. The counter hides the namespace of the same name, but
    // essai::sur_le_fil still compiles, since a name before :: is looked up among namespaces and
    // types only.
    for (int essai = 0;; ++essai) {
      try {
        essai::sur_le_fil(acces, [&] {
          return acces._resultat("Tel", {}, "A", 1, b + 1, ev.ref("A", 2 * b), ev.ref("A", 2 * b + 1), "1-0");
        });
        break;
      } catch (const Indisponible&) {  // the page sends it again
        // Gives up after 100 waits of 100 ms, about 10 s for one board, so a file that stays
        // locked fails the test instead of hanging it.
        ASSERT_LT(essai, 100);
        std::this_thread::sleep_for(100ms);
      }
    }
  }
  const auto r = enfant.get();
  ASSERT_TRUE(r.reussi()) << r.erreurs;
  // A connection of its own reads what the file holds, whatever Acces keeps in memory.
  qovi::db::Tournoi relu(ev.chemin("A"));
  for (int b = 0; b < 20; ++b) {
    // A 1-0 is stored as 3 on White's line and 1 on Black's; the other program's boards carry 2 on
    // both lines. Checking both players also catches a game written by half.
    EXPECT_EQ(relu.joueur(ev.ref("A", 2 * b))->parties[1].res, b < 10 ? 3 : 2) << b;
    EXPECT_EQ(relu.joueur(ev.ref("A", 2 * b + 1))->parties[1].res, b < 10 ? 1 : 2) << b;
  }
  // The desk refuses a write when the companion wrote after its read: its line then stands marked "not
  // written" (the replay skips the pair) and the desk writes again. One standing line per game.
  int resultats = 0, annulees = 0;
  for (const auto& l : qovi::db::lire_journal(qovi::db::chemin_journal(relu))) {
    // Each comparison adds 0 or 1. If the desk was refused three times, there are 23 result lines
    // and 3 marked ones, and the difference is still 20.
    resultats += l.action == "resultat";
    annulees += l.action == qovi::db::saisies::NON_ENREGISTRE;
  }
  EXPECT_EQ(resultats - annulees, 20);
}

TEST_F(Connexions, FichierVerrouilleParUnAutreProgramme) {
  ev.ajouter("A", 5, {carte("Alpha", 2000)});
  ev.ajouter("B", 5, {carte("Beta", 2000)});
  ev.fermer_modeles();
  ev.ecrire();
  acces.charger(ev.chemin_evenement());
  // The other program creates this file once it holds the lock. Waiting for it ensures that the
  // first request below really meets a locked file.
  const fs::path marque = ev.dossier / "verrou.pret";
  common3::Commande autre;
  autre.argv = {AUTRE_PROGRAMME, "verrou", ev.chemin("A").string(), marque.string(), "6"};
  auto enfant = std::async(std::launch::async, [&] { return common3::lancer(autre); });
  while (!fs::exists(marque)) std::this_thread::sleep_for(20ms);
  // The driver waits for the lock a few seconds before it reports it: the lock outlasts that.
  const auto pointer = [&](const std::string& tag) {
    // Reference 2 has to exist in both files, otherwise the check-in would be refused for an
    // unknown player and not for the lock.
    return essai::sur_le_fil(acces, [&] { return acces._pointage("Tel", {}, tag, 2, true); });
  };
  try {
    pointer("A");
    FAIL();
  } catch (const Indisponible& e) {
    EXPECT_EQ(e.what(), OCCUPE_A);
  }
  // The clock starts after the first refusal, which includes the driver's own wait. From here on A
  // must be refused from memory and B served, together in under half a second.
  const auto debut = std::chrono::steady_clock::now();
  EXPECT_THROW(pointer("A"), Indisponible);
  EXPECT_EQ(pointer("B"), (Json{{"ok", true}, {"pointe", true}}));
  EXPECT_LT(std::chrono::steady_clock::now() - debut, 500ms);
  // get() returns when the other program has ended, so the lock is gone; the pause after it lets
  // the refusal period for A run out too.
  ASSERT_TRUE(enfant.get().reussi());
  std::this_thread::sleep_for(1100ms);
  EXPECT_EQ(pointer("A"), (Json{{"ok", true}, {"pointe", true}}));
}

// Replies covering the whole event are served from the tournaments that can be read, at once.
TEST_F(Connexions, UnTournoiVerrouilleNeRetientPasLesAutres) {
  ev.ajouter("A", 5, {carte("Alpha", 2000)});
  ev.ajouter("B", 5, {carte("Beta", 2000), carte("Gamma", 1900)});
  ev.fermer_modeles();
  ev.ecrire();
  acces.charger(ev.chemin_evenement());
  // Read before the lock is taken, so that Acces has a last known state of A to answer with, and
  // the test something to compare it to.
  const Json avant = essai::sur_le_fil(acces, [&] { return acces._config({}); });
  const fs::path marque = ev.dossier / "verrou.pret";
  common3::Commande autre;
  autre.argv = {AUTRE_PROGRAMME, "verrou", ev.chemin("A").string(), marque.string(), "4"};
  auto enfant = std::async(std::launch::async, [&] { return common3::lancer(autre); });
  while (!fs::exists(marque)) std::this_thread::sleep_for(20ms);
  // Unlike in the previous test, the clock also covers the very first request on the locked file:
  // these reads must not sit through the driver's wait.
  const auto debut = std::chrono::steady_clock::now();
  EXPECT_THROW(essai::sur_le_fil(acces, [&] { return acces._ronde("A"); }), Indisponible);
  const Json config = essai::sur_le_fil(acces, [&] { return acces._config({}); });
  const Json joueurs = essai::sur_le_fil(acces, [&] { return acces._joueurs(); });
  EXPECT_LT(std::chrono::steady_clock::now() - debut, 500ms);  // no busy timeout waited
  ASSERT_EQ(config["tournois"].size(), 2u);
  EXPECT_EQ(config["tournois"][0]["nom"], avant["tournois"][0]["nom"]);  // as last read
  // A's entry gains this mark, which is why only its name is compared with the earlier reply,
  // whereas B's entry must be identical as a whole.
  EXPECT_TRUE(config["tournois"][0]["occupe"].get<bool>());
  EXPECT_EQ(config["occupes"], Json::array({"A"}));
  EXPECT_EQ(config["tournois"][1], avant["tournois"][1]);
  EXPECT_EQ(joueurs["occupes"], Json::array({"A"}));
  // The configuration still shows a busy tournament, but the player list leaves its players out:
  // only the two of B remain.
  ASSERT_EQ(joueurs["data"].size(), 2u);
  EXPECT_EQ(joueurs["data"][0]["trn"], "B");
  ASSERT_TRUE(enfant.get().reussi());
  const Json apres = essai::sur_le_fil(acces, [&] { return acces._joueurs(); });
  // Once all files can be read the key is absent, not an empty array, and A's player is back: 1 +
  // 2 = 3.
  EXPECT_FALSE(apres.contains("occupes"));
  EXPECT_EQ(apres["data"].size(), 3u);
}

// A compaction or a restore renames a new file over the open one.
TEST_F(Connexions, FichierRemplaceSousLaConnexion) {
  ev.ajouter("A", 5, {carte("Alpha", 2000), carte("Beta", 1900)});
  ev.fermer_modeles();
  ev.ecrire();
  acces.charger(ev.chemin_evenement());
  // In the same folder as the original, because a rename cannot cross file systems.
  const fs::path copie = ev.dossier / "copie.dade";
  fs::copy_file(ev.chemin("A"), copie);
  {
    // The inner block closes this connection before the rename, so the changed copy is complete
    // when it takes the place of A.
    qovi::db::Tournoi t(copie);
    t.modifier_joueur(ev.ref("A", 1), {{"Commentaire", std::string("restauré")}});
  }
  fs::rename(copie, ev.chemin("A"));
  essai::EspionJournal::instance().vider();
  // Read through the connection of the replaced file, the change would not be seen.
  EXPECT_EQ(
      sur("A",
          [&](auto&, qovi::db::Tournoi& t) {
            t.load_joueurs();
            return Json(qovi::db::texte(qovi::db::champ(t.joueur(ev.ref("A", 1))->fiche, "Commentaire")));
          }),
      "restauré");
  // A write after the replacement must land in the new file: the fresh reading below finds both
  // the check-in and the restored comment.
  essai::sur_le_fil(acces, [&] { return acces._pointage("Tel", {}, "A", ev.ref("A", 0), true); });
  qovi::db::Tournoi relu(ev.chemin("A"));
  EXPECT_TRUE(qovi::db::vrai(qovi::db::champ(relu.joueur(ev.ref("A", 0))->fiche, "Pointe")));
  EXPECT_EQ(qovi::db::texte(qovi::db::champ(relu.joueur(ev.ref("A", 1))->fiche, "Commentaire")), "restauré");
  EXPECT_TRUE(erreurs().empty());
  // The replacement is noticed without any error, and one reopening serves both requests.
  EXPECT_EQ(infos(), std::vector<std::string>{"A : connexion rouverte"});
}

}  // namespace
}  // namespace qw
