// The desktop manager's event-page host over real tournament files made from the blank model, its settings
// in a private folder, and a publication to a local folder standing for the event site.
#include "evenement/hote_qovi.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <future>
#include <mutex>

#include "reference/complement.h"
#include "services/reglages/essai_reglages.h"
#include "web/chiffre/chiffre.h"
#include "web/site_brisquel/cible.h"

namespace qovi::app {
namespace {

namespace fs = std::filesystem;
namespace chiffre = common3::web::chiffre;

// Gives each test its own settings and a host over them. `hote` is declared after `reglages`
// because it keeps a reference to them: members are destroyed in reverse order, so the host goes
// first.
class Hote_ : public essai::Reglages {
 protected:
  void SetUp() override {
    essai::Reglages::SetUp();
    // The settings must exist before the host is built on them in the next statement.
    reglages.emplace(dossier / "config.json");
    hote.emplace(*reglages);
  }

  // Creates the file with its INFO values, then adds one player for each surname in `joueurs`, the
  // first name being the same for each.
  fs::path tournoi(const std::string& nom, const std::map<std::string, std::string>& info,
                   const std::vector<std::string>& joueurs = {}) {
    const fs::path chemin = dossier / nom;
    db::creer_tournoi(chemin, info);
    // Opened without the read-only flag the host uses, since players are added. The object is
    // destroyed on return, before a test opens the path again.
    db::Tournoi t(chemin);
    for (const auto& j : joueurs) t.ajouter_joueur({{"Nom", j}, {"Prenom", std::string("Léa")}});
    return chemin;
  }

  std::optional<Config> reglages;
  std::optional<HoteQovi> hote;
};

TEST_F(Hote_, TitreEtStatut) {
  EXPECT_EQ(hote->titre, "Qovi");
  EXPECT_EQ(hote->appli, "qovi");
  hote->statut("sans fenêtre");  // no status function: nothing
  std::vector<std::string> vus;
  hote->afficher_statut = [&](const std::string& t) { vus.push_back(t); };
  hote->statut("Publication en cours...");
  EXPECT_EQ(vus, std::vector<std::string>{"Publication en cours..."});
}

// INFO values come back as stored, outer spaces included, and a missing key gives no value rather
// than an empty text.
TEST_F(Hote_, OuvrirTournoiLitInfo) {
  const auto chemin = tournoi("open.dade", {{"Nom", "Open A"}, {"Homologation", " 12345 "}});
  auto t = hote->ouvrir_tournoi(chemin.string());
  EXPECT_EQ(t->path(), chemin.string());
  EXPECT_EQ(t->info("Nom"), "Open A");
  EXPECT_EQ(t->info("Homologation"), " 12345 ");
  EXPECT_EQ(t->info("Absente"), std::nullopt);
  t->close();
  EXPECT_EQ(t->info("Nom"), "Open A");  // read before closing
}

// The program's own tournament is lent, never closed by the page.
TEST_F(Hote_, TournoiOuvertDuProgramme) {
  const auto chemin = tournoi("open.dade", {{"Nom", "Open A"}});
  db::Tournoi ouvert(chemin);
  // Built from a reference, so `lu` reads through the tournament opened above and `close` has
  // nothing to close.
  TournoiLuQovi lu(ouvert);
  EXPECT_EQ(lu.path(), chemin.string());
  EXPECT_EQ(lu.info("Nom"), "Open A");
  lu.close();
  // Writing through the program's own object proves that it is still open; the new name is then
  // seen through `lu`, which holds no copy.
  EXPECT_NO_THROW(ouvert.set_info("Nom", "Open B"));
  EXPECT_EQ(lu.info("Nom"), "Open B");
}

// The same three bad files go through each reading method: `ouvrir_tournoi` must throw with a
// message naming the path, the two others must answer with no value.
TEST_F(Hote_, FichierIllisible) {
  std::ofstream(dossier / "texte.dade") << "pas un tournoi";
  // A real Access file goes through the converter: this one holds no tournament.
  fs::copy_file(fs::path(REPO_ROOT) / "qovi/testdata/access/DateTestDatabase.mdb", dossier / "base.mdb");
  struct Cas {
    const char* fichier;
    const char* message;
  } cas[] = {{"absent.dade", "Fichier introuvable : "},
             {"texte.dade", "Ce fichier n'est pas un tournoi : "},
             {"base.mdb", "Ce fichier n'est pas un tournoi : "}};
  for (const auto& c : cas) {
    const auto chemin = (dossier / c.fichier).string();
    try {
      hote->ouvrir_tournoi(chemin);
      // Reached when the opening did not throw, which is the failure this case looks for.
      ADD_FAILURE() << c.fichier;
    } catch (const std::exception& e) {
      const std::string message = e.what();
      // A search rather than an equality: the expected text and path may be surrounded by further
      // detail.
      EXPECT_NE(message.find(c.message + chemin), std::string::npos) << message;
    }
    EXPECT_EQ(hote->nb_joueurs(chemin), std::nullopt) << c.fichier;
    EXPECT_EQ(hote->homologation(chemin), std::nullopt) << c.fichier;
  }
}

TEST_F(Hote_, JoueursEtHomologation) {
  // The number is stored with spaces around it and must come out as "12345", whereas `info`
  // returns it untouched.
  const auto avec = tournoi("a.dade", {{"Homologation", " 12345 "}}, {"ALPHA", "BRAVO", "CHARLIE"});
  // "12x" is not a number, so the host must report none rather than the digits it starts with.
  const auto sans = tournoi("b.dade", {{"Homologation", "12x"}});
  EXPECT_EQ(hote->nb_joueurs(avec.string()), 3);  // the bye is no player
  EXPECT_EQ(hote->homologation(avec.string()), "12345");
  EXPECT_EQ(hote->nb_joueurs(sans.string()), 0);
  EXPECT_EQ(hote->homologation(sans.string()), std::nullopt);
}

TEST_F(Hote_, MotDePasseAllerRetour) {
  const auto chemin = tournoi("open.dade", {{"Nom", "Open A"}});
  // The opened tournament is a temporary that lives until the end of the statement, long enough
  // for the host to ask its path.
  EXPECT_EQ(hote->mot_de_passe(*hote->ouvrir_tournoi(chemin.string())), "");
  // False means that nothing was written: an empty password for a tournament that has none changes
  // nothing.
  EXPECT_FALSE(hote->ranger_mot_de_passe(chemin.string(), ""));
  // The checks above need no enciphering; those below do, and are skipped in a build without it.
  if (!common3::web::chiffre::pieces_presentes()) GTEST_SKIP() << "build sans pièces de chiffrement";
  EXPECT_TRUE(hote->ranger_mot_de_passe(chemin.string(), "s3cret é"));
  EXPECT_FALSE(hote->ranger_mot_de_passe(chemin.string(), "s3cret é"));  // already stored
  EXPECT_EQ(hote->mot_de_passe(*hote->ouvrir_tournoi(chemin.string())), "s3cret é");

  // Reads the side file directly, past the host: the stored text must not contain the password in
  // clear, yet must decipher to it.
  const auto stocke = db::complement::lire(chemin, true)["mdp_ffe"].get<std::string>();
  EXPECT_EQ(stocke.find("s3cret"), std::string::npos);
  EXPECT_EQ(chiffre::dechiffrer(stocke), "s3cret é");
}

// Without a folder for the side file, or without the means to encipher, the page is told by a system error.
TEST_F(Hote_, MotDePasseNonRange) {
  // The parent folder is never created, so the side file cannot be written, whether or not
  // enciphering is available.
  const auto chemin = (dossier / "absent" / "open.dade").string();
  EXPECT_THROW(hote->ranger_mot_de_passe(chemin, "secret"), std::system_error);
  // With enciphering available the second path could be written, so there would be no failure to
  // expect.
  if (common3::web::chiffre::pieces_presentes()) return;
  EXPECT_THROW(hote->ranger_mot_de_passe((dossier / "open.dade").string(), "secret"), std::system_error);
}

TEST_F(Hote_, RecentsEtDossierDesTournois) {
  EXPECT_TRUE(hote->recents().empty());
  EXPECT_EQ(hote->dossier_tournois(), "");
  const auto a = (dossier / "a" / "event.xni").string();
  const auto b = (dossier / "b" / "event.xni").string();
  hote->ajouter_recent(a);
  hote->ajouter_recent(b);
  // Adding `a` again moves it to the front without a duplicate: after a, b, a the list is {a, b}.
  hote->ajouter_recent(a);
  EXPECT_EQ(hote->recents(), (std::vector<std::string>{a, b}));
  EXPECT_EQ(reglages->evenements_recents(), hote->recents());

  fs::create_directories(dossier / "tournois");
  // The file itself does not exist; the folder taken from its path does, and that is what the host
  // checks.
  reglages->add_last_file(dossier / "tournois" / "open.dade");
  EXPECT_EQ(hote->dossier_tournois(), (dossier / "tournois").string());
  // The settings still remember the folder, but the host tests it at each call and falls back to
  // the empty text.
  fs::remove_all(dossier / "tournois");
  EXPECT_EQ(hote->dossier_tournois(), "");
}

// Adds a local folder as publication target, an event with one tournament of two players, and a
// log kept in memory.
class Publication_ : public Hote_ {
 protected:
  void SetUp() override {
    Hote_::SetUp();
    site = dossier / "site";
    // The folder follows the event's identifier: "club.ev42" is published under club/ev42.
    fs::create_directories(site / "club" / "ev42");
    common3::web::site_brisquel::definir_site("file://" + site.string());
    ev.chemin = (dossier / "event.xni").string();
    ev.event_id = "club.ev42";
    ev.event_pass = "secret";
    ev.tournois = {common3::TournoiEvenement("Open A", "a.dade", "12345", "mdpA")};
    tournoi("a.dade", {{"Nom", "Open A"}}, {"ALPHA", "BRAVO"});
    // Must be replaced before `publication` is called, as the host passes the log to the
    // controller at that moment.
    hote->journal_publication = {[this](const std::string& t) { noter("INFO " + t); },
                                 [this](const std::string& t) { noter("ERREUR " + t); }};
  }
  void TearDown() override {
    // The target was set by a free function and would outlive this fixture, so the default is put
    // back for the tests that follow.
    common3::web::site_brisquel::definir_site();
    Hote_::TearDown();
  }
  void noter(const std::string& ligne) {
    // The lock lets the run write its lines from another thread than the one reading them.
    std::lock_guard l(m);
    lignes.push_back(ligne);
  }

  // Runs and waits for the one call of `fin`.
  common3::ui::ResultatsPublication lancer(std::vector<std::string> tags_site) {
    std::promise<common3::ui::ResultatsPublication> promesse;
    // The returned publication is a temporary released at the end of this statement, so the run
    // has to finish without the caller holding it.
    hote->publication(ev)->lancer(std::move(tags_site), {}, [&](common3::ui::ResultatsPublication r) {
      // Setting a promise twice throws, so a second call is merely counted and shows up in the
      // tests' check of `appels`.
      if (appels++ == 0) promesse.set_value(std::move(r));
    });
    auto futur = promesse.get_future();
    EXPECT_EQ(futur.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    return futur.get();
  }

  fs::path site;
  common3::Evenement ev;
  std::atomic<int> appels{0};
  std::mutex m;
  std::vector<std::string> lignes;
};

TEST_F(Publication_, VersLeSiteDeLEvenement) {
  const auto r = lancer({"Open A"});
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(r[0].first) << r[0].second;
  // The document is named after the tag, with the space replaced: "Open A" gives t_Open_A.json.
  EXPECT_TRUE(fs::exists(site / "club" / "ev42" / "t_Open_A.json"));
  EXPECT_EQ(appels, 1);
  // `noter` writes `lignes` under the same lock.
  std::lock_guard l(m);
  ASSERT_FALSE(lignes.empty());
  EXPECT_TRUE(lignes.back().starts_with("INFO ")) << lignes.back();
}

// An empty choice still has to call `fin`, once and with an empty list; otherwise `lancer` would
// wait in vain.
TEST_F(Publication_, RienDeChoisi) {
  EXPECT_TRUE(lancer({}).empty());
  EXPECT_EQ(appels, 1);
  EXPECT_FALSE(fs::exists(site / "club" / "ev42" / "t_Open_A.json"));
}

}  // namespace
}  // namespace qovi::app
