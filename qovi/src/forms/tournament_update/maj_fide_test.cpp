// The update from the FIDE list in the real main window, against the fake site: the local list, a newer
// one on the site, the download with its progress, the abort and the failures.
#include "tournament_update/maj_fide.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/progdlg.h>
#include <wx/radiobox.h>
#include <wx/timer.h>

#include <fstream>
#include <sstream>

#include "database_update/progression.h"
#include "essai/essai_ui.h"
#include "services/reglages/config.h"
#include "texte_ui.h"
#include "tournament_update/choix_maj.h"
#include "tournament_update/essai_maj.h"
#include "tournament_update/liste_fide.h"
#include "tournament_update/rapport.h"
#include "tournoi/onglet/essai_onglet.h"
#include "web/reseau/http.h"
#include "web/testdata/faux_site.h"

namespace qovi::forms::tournament_update {
namespace {

namespace fs = std::filesystem;
namespace ui_essai = common3::ui::essai;
namespace maj_essai = app::tournament_update::essai;
using app::database_update::progression;
using app::tournament_update::NOM_LISTE;
using common3::ui::utf8;
using std::int64_t;

// Binary mode keeps the zip's bytes intact. A file that cannot be opened gives an empty string,
// not an error.
std::string lire_fichier(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

class MajFide : public essai::Onglet {
 protected:
  // The base set-up has to come first, because the player database path is built from the test
  // folder. The FIDE address is set again before each test, which undoes the address a previous
  // test chose.
  void SetUp() override {
    Onglet::SetUp();
    app::config().set("ffe_path", (dossier / "Data.sqlite").string());
    adresse(site.url("/fide/liste.zip"));
  }

  // Takes the current set of addresses, changes the FIDE list alone and puts the whole set back,
  // so the other sites keep their addresses.
  static void adresse(const std::string& url) {
    auto a = common3::web::adresses_sites();
    a.liste_fide = url;
    common3::web::definir_adresses_sites(a);
  }
  // The zipped list where DUPONT is rated `standard` and `rapide`.
  std::string liste(int standard, int rapide) {
    const std::string& e = maj_essai::ENTETE_FIDE;
    std::string texte = e + "\r\n";
    texte += maj_essai::ligne_fide(e, {{"ID", "20000101"},
                                       {"Name", "Dupont, Jean"},
                                       {"Tit", "FM"},
                                       {"SRtng", std::to_string(standard)},
                                       {"RRtng", std::to_string(rapide)}}) +
             "\r\n";
    // No filler can be taken for Dupont: the IDs run from 70000000 to 70051987 in steps of 13,
    // well away from 20000101. The ratings cycle between 1000 and 2699, so player 1700 is back at
    // 1000.
    for (int i = 0; i < 4000; ++i)
      texte += maj_essai::ligne_fide(e, {{"ID", std::to_string(70000000 + 13 * i)},
                                         {"Name", "Joueur, " + std::to_string(i)},
                                         {"SRtng", std::to_string(1000 + i % 1700)}}) +
               "\r\n";
    // The archive is built on disk, then read back as bytes, so one builder serves both the local
    // list and the body posted to the site. Each call overwrites this file.
    const fs::path zip = dossier / "liste.zip";
    maj_essai::creer_zip(zip, {{app::tournament_update::ENTREE_LISTE, texte}});
    return lire_fichier(zip);
  }
  void locale(int standard, int rapide) {
    // The temporary stream closes the file at the end of this statement, before the date is
    // changed. With a stream still open, a later flush would bring the date back to now.
    std::ofstream(dossier / NOM_LISTE, std::ios::binary) << liste(standard, rapide);
    // Two days old, so a list deposited with the present time counts as newer.
    fs::last_write_time(dossier / NOM_LISTE, fs::file_time_type::clock::now() - std::chrono::hours(48));
  }
  // Posts the zipped list to the fake site together with its date, which is the present moment in
  // GMT.
  void deposer(const std::string& octets) {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    // HTTP dates are English whatever the locale the windows run under.
    static const char* const jours[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const mois[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char date[64];
    // tm_mon counts from 0 and tm_year from 1900: time 0 has weekday 4, month 0 and year 70, and
    // is written "Thu, 01 Jan 1970 00:00:00 GMT".
    std::snprintf(date, sizeof date, "%s, %02d %s %d %02d:%02d:%02d GMT", jours[tm.tm_wday], tm.tm_mday,
                  mois[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    // The date holds spaces, a comma and colons, so it is percent-encoded before it goes into the
    // query; the list itself is the body.
    common3::web::ClientHttp().envoyer(
        {"POST", site.url("/fide/depot?date=" + common3::web::pourcent(date)), {}, octets});
  }
  // One player the list knows and one without a FIDE ID, so a single run shows both an update and
  // an untreated player. Dupont starts with an Elo of 1690 marked "F" and a rapid rating of 1500
  // marked "N", values that differ from those of the lists used here.
  std::string tournoi_fide(const std::string& classement = "Elo") {
    return maj_essai::creer_tournoi_maj(dossier / "tournois" / "rapide.dade",
                                        {{{"Nom", "DUPONT"},
                                          {"Prenom", "Jean"},
                                          {"FideCode", "20000101"},
                                          {"Elo", int64_t{1690}},
                                          {"Fide", "F"},
                                          {"Rapide", int64_t{1500}},
                                          {"RapideFide", "N"}},
                                         {{"Nom", "SANS"}, {"Prenom", "Code"}, {"Elo", int64_t{1400}}}},
                                        classement)
        .string();
  }
  // Opens the tournament again from its path, so the tests compare what reached the file and not
  // what the tab holds in memory. Only the first listed player is read, which is Dupont in the
  // tests that call this.
  static std::string dans_fichier(const std::string& chemin, const std::string& colonne) {
    db::Tournoi t(chemin, true);
    return db::texte(db::champ(t.liste_joueurs()[0]->fiche, colonne));
  }
  // Counts the entries of the auto_save folder beside the tournament. No folder means no backup
  // was made and counts as 0.
  static std::size_t copies(const std::string& chemin) {
    std::error_code ec;
    const fs::path d = fs::path(chemin).parent_path() / "auto_save";
    return fs::exists(d, ec)
               ? static_cast<std::size_t>(std::distance(fs::directory_iterator(d), fs::directory_iterator()))
               : 0;
  }
  // The options answered OK, the source choice set to `index` when it is shown; what it showed is noted.
  ui_essai::Reponses& choix(ui_essai::Reponses& r, int index = 0, const std::string& capture = "") {
    // The lambda runs later, when the dialog opens, so `index` and `capture` are captured by
    // value. What it notes goes into the fixture's members, where the test reads it after maj_fide
    // has returned.
    return r.agir([this, index, capture](wxDialog& d) {
      // A cast to a reference throws std::bad_cast if some other dialog is shown at this point, so
      // a wrong order of windows does not go unseen.
      auto& c = dynamic_cast<ChoixMajDialog&>(d);
      // Emptied at each showing, since one test opens the options twice. Without a source list the
      // loop adds nothing, and an empty `libelles` then means that no choice was offered.
      libelles.clear();
      for (unsigned i = 0; c.liste && i < c.liste->GetCount(); ++i)
        libelles.push_back(utf8(c.liste->GetString(i)));
      cases.clear();
      for (const auto& [cle, boite] : c.cases) cases.push_back(cle);
      if (c.liste) c.liste->SetSelection(index);
      if (!capture.empty()) ui_essai::capturer(&d, "qovi", capture);
      return wxID_OK;
    });
  }
  ui_essai::Reponses& rapport(ui_essai::Reponses& r) {
    // The text is copied while the dialog is open, because the control goes away with it.
    return r.agir([this](wxDialog& d) {
      texte = utf8(dynamic_cast<RapportDialog&>(d).zone->GetValue());
      return wxID_OK;
    });
  }

  common3::web::essai::FauxSite site;
  std::vector<std::string> libelles, cases;
  std::string texte;
};

TEST_F(MajFide, AucunJoueurAvecFideId) {
  const auto chemin =
      maj_essai::creer_tournoi_maj(dossier / "tournois" / "t.dade", {{{"Nom", "SANS"}}}).string();
  construire();
  ui_essai::Reponses r;
  maj_fide(frame, onglet(chemin));
  EXPECT_TRUE(r.vues.empty());
  EXPECT_EQ(site.journal().size(), 0u);  // the site is not asked
}

TEST_F(MajFide, ListeLocaleSiteInjoignable) {
  locale(1750, 0);
  adresse("http://127.0.0.1:9/fide/liste.zip");
  const auto chemin = tournoi_fide();
  construire();
  ui_essai::Reponses r;
  choix(r, 0, "maj_choix_fide");
  rapport(r);
  maj_fide(frame, onglet(chemin));
  // The options, then the report. ASSERT stops the test here if either is missing, as the next
  // lines index into the views.
  ASSERT_EQ(r.vues.size(), 2u);
  EXPECT_EQ(r.vues[0].titre, "Qovi - Mise à jour depuis le site FIDE");
  EXPECT_TRUE(libelles.empty());  // no source choice: the local list
  EXPECT_TRUE(cases.empty());     // a standard tournament: no rate option, never the club's
  // The list's 1750 replaces 1690, and its title "FM" is stored in the file as "f".
  EXPECT_EQ(dans_fichier(chemin, "Elo"), "1750");
  EXPECT_EQ(dans_fichier(chemin, "FideTitre"), "f");
  EXPECT_EQ(copies(chemin), 1u);
  // The day is read back from the report itself, as the ten characters after the first " du ", and
  // the rest of the line is built around it. The check therefore holds whatever the day of the
  // run.
  const std::string source = "Source : liste FIDE du " + texte.substr(texte.find(" du ") + 4, 10) + " (" +
                             (dossier / NOM_LISTE).string() + ")\n";
  EXPECT_NE(texte.find(source), std::string::npos) << texte;
  EXPECT_NE(texte.find("1 joueur mis à jour, 0 déjà à jour"), std::string::npos) << texte;
  EXPECT_NE(texte.find("1 joueur sans FIDE ID (non traités)"), std::string::npos);

  // Neither a local list nor the site: told, nothing asked.
  fs::remove(dossier / NOM_LISTE);
  ui_essai::Reponses r2;
  r2.repondre(wxID_OK);
  maj_fide(frame, onglet(chemin));
  ASSERT_EQ(r2.vues.size(), 1u);
  EXPECT_EQ(r2.vues[0].message, "Aucune liste FIDE locale dans " + dossier.string() +
                                    " et site de la FIDE injoignable :\nhttp://127.0.0.1:9/fide/liste.zip");
}

TEST_F(MajFide, TelechargementSansListeLocale) {
  deposer(liste(1760, 1810));
  const auto chemin = tournoi_fide("Rapide");
  construire();
  ui_essai::Reponses r;
  choix(r, 0);
  rapport(r);
  maj_fide(frame, onglet(chemin));
  EXPECT_EQ(libelles, std::vector<std::string>{"Télécharger la liste de la FIDE"});
  EXPECT_EQ(cases, std::vector<std::string>{"maj_rapide_par_fide_lent"});
  EXPECT_TRUE(fs::exists(dossier / NOM_LISTE));
  EXPECT_EQ(dans_fichier(chemin, "Elo"), "1760");
  // The list has a rapid rating for Dupont, so 1810 is taken and not the standard 1760, and the
  // national mark "N" becomes "F".
  EXPECT_EQ(dans_fichier(chemin, "Rapide"), "1810");
  EXPECT_EQ(dans_fichier(chemin, "RapideFide"), "F");
  EXPECT_NE(texte.find("(" + (dossier / NOM_LISTE).string() + ")"), std::string::npos);
}

TEST_F(MajFide, NouvelleListeLocaleOuTelechargee) {
  locale(1750, 0);
  deposer(liste(1800, 0));
  const auto chemin = tournoi_fide();
  construire();
  TournoiPanel& page = onglet(chemin);
  // The order matters. Using the local list leaves it in place, so the second pass still finds a
  // newer one on the site; a download would replace the local list and end the choice. The Elo
  // goes from 1690 to 1750, then to 1800.
  for (int index : {0, 1}) {
    ui_essai::Reponses r;
    choix(r, index, index ? "maj_choix_fide_nouvelle" : "");
    rapport(r);
    maj_fide(frame, page);
    EXPECT_EQ(libelles, (std::vector<std::string>{"Utiliser la liste locale",
                                                  "Télécharger la nouvelle liste de la FIDE"}));
    EXPECT_EQ(dans_fichier(chemin, "Elo"), index ? "1800" : "1750") << index;
  }
}

TEST_F(MajFide, ArretPendantLeTelechargement) {
  deposer(liste(1760, 0));
  // The same list, asked for in the site's slow mode, so that the progress dialog is still up when
  // the timer fires.
  adresse(site.url("/fide/liste.zip?mode=lent"));
  const auto chemin = tournoi_fide();
  construire();
  // The arbiter presses the progress dialog's abort button once the list is coming.
  bool arrete = false;
  wxTimer minuterie;
  // maj_fide does not return until the update is over, so the press has to come from an event
  // handled while it runs.
  minuterie.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* p = dynamic_cast<wxGenericProgressDialog*>(w);
          p && utf8(p->GetMessage()).find(" Mo") != std::string::npos)
        if (auto* b = dynamic_cast<wxButton*>(p->FindWindow(wxID_CANCEL))) {
          // rfind with position 0 tests the start of the message. The search for " Mo" above skips
          // a progress dialog that shows no amount yet.
          EXPECT_EQ(utf8(p->GetMessage()).rfind("Téléchargement de la liste FIDE : ", 0), 0u);
          ui_essai::capturer(p, "qovi", "maj_progression_fide");
          // Sent through the button's own event handling, the event reaches the dialog as a click
          // would, and the abort follows its usual path.
          wxCommandEvent evt(wxEVT_BUTTON, b->GetId());
          evt.SetEventObject(b);
          b->ProcessWindowEvent(evt);
          arrete = true;
          // Stopped after the press, so that the button is pressed once.
          minuterie.Stop();
        }
  });
  minuterie.Start(200);
  ui_essai::Reponses r;
  choix(r, 0);
  maj_fide(frame, onglet(chemin));
  // Covers a run where the button was not found and the timer is still going; the next check then
  // reports it.
  minuterie.Stop();
  EXPECT_TRUE(arrete);
  EXPECT_EQ(r.vues.size(), 1u);  // the options only: no message, no report
  EXPECT_EQ(dans_fichier(chemin, "Elo"), "1690");
  EXPECT_EQ(copies(chemin), 0u);
  for (const auto& e : fs::directory_iterator(dossier))  // no list, whole or partial
    EXPECT_NE(e.path().filename().string().rfind("players_list", 0), 0u) << e.path();
}

TEST_F(MajFide, ListeTelechargeeIllisible) {
  // A web page served in place of the archive: the transfer succeeds and it is the reading that
  // fails.
  deposer("<html>maintenance</html>");
  const auto chemin = tournoi_fide();
  construire();
  ui_essai::Reponses r;
  choix(r, 0);
  r.repondre(wxID_OK);
  maj_fide(frame, onglet(chemin));
  ASSERT_EQ(r.vues.size(), 2u);
  EXPECT_EQ(r.vues[1].titre, "Qovi - Mise à jour depuis le site FIDE");
  EXPECT_EQ(r.vues[1].message.rfind("Liste FIDE illisible : ", 0), 0u) << r.vues[1].message;
  // The unreadable download is not kept as the local list, so a later update cannot pick it up.
  EXPECT_FALSE(fs::exists(dossier / NOM_LISTE));
  EXPECT_EQ(dans_fichier(chemin, "Elo"), "1690");
  EXPECT_EQ(copies(chemin), 0u);
}

TEST_F(MajFide, Progression) {
  construire();
  wxProgressDialog d(common3::ui::wx("Essai"), common3::ui::wx("Liste FIDE..." + std::string(50, ' ')), 1000,
                     frame, wxPD_APP_MODAL | wxPD_CAN_ABORT);
  EXPECT_TRUE(progression(d, "Téléchargement de la liste FIDE :")(2500000, 2500000));
  // A full transfer stops at 999 of 1000: a wxProgressDialog that reaches its maximum counts as
  // finished, and without wxPD_AUTO_HIDE it waits for the user to close it.
  EXPECT_EQ(d.GetValue(), 999);
  EXPECT_EQ(utf8(d.GetMessage()), "Téléchargement de la liste FIDE : 2.5 / 2.5 Mo");
  // A total of 0 stands for an unknown size: only the amount received is shown, 1260000 bytes
  // rounding to 1.3 Mo.
  EXPECT_TRUE(progression(d, "Préparation :")(1260000, 0));
  EXPECT_EQ(utf8(d.GetMessage()), "Préparation : 1.3 Mo");
}

}  // namespace
}  // namespace qovi::forms::tournament_update
