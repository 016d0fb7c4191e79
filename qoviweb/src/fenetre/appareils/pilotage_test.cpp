// The devices tab of the real window on the real server, with headless Chromium pages as the devices
// (driven through chromedriver's WebDriver protocol): the tab lists them, the pilot dialog sends each its
// page or its settings, and each device follows. Referee logins withdrawn from the tab.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <future>
#include <thread>

#include "appareils/dialogue_piloter.h"
#include "appareils/page_reglages.h"
#include "appareils/panneau_appareils.h"
#include "essai/essai_ui.h"
#include "essai_fenetre.h"

// Drives the window, its server and real browsers together, then checks each effect where it
// shows: the message pane, the list's cells, the browser's address or its local storage. The
// Pilotage fixture owns the window; servir() must run before any test that uses base() or an HTTP
// request. HTTP calls to chromedriver go through en_pompant, so the window keeps handling its
// events while the test waits for a browser. Tests that need no page rendering use plain HTTP
// requests or write to the sessions object directly.
extern char** environ;

namespace qw::fenetre {
namespace {

using essai::requete_http;
using http = essai::http::verb;

// Runs `f` on another thread while the window's loop goes on.
template <class F>
auto en_pompant(F f) {
  // launch::async matters: a deferred task would never report ready, and the wait would run its
  // full 120 s. get() then hands over the result, or rethrows here what `f` threw on its thread.
  auto futur = std::async(std::launch::async, std::move(f));
  attendre_que([&] { return futur.wait_for(0s) == std::future_status::ready; }, 120s);
  return futur.get();
}

// Only a POST carries the body; other verbs send an empty one. An answer that is not JSON makes
// parse throw, which ends the test.
json webdriver(int port, http verbe, const std::string& cible, const json& corps = json::object()) {
  const auto r =
      en_pompant([=] { return requete_http(port, verbe, cible, verbe == http::post ? corps.dump() : ""); });
  return json::parse(r.corps);
}

// chromedriver on a free port, ended by its own process id.
class PiloteEssai {
 public:
  // The port is chosen first because it goes both into the command line and to each Appareil.
  // `option` must stay alive through the spawn call, since argv only points into it.
  PiloteEssai() : port(port_libre()) {
    const std::string option = "--port=" + std::to_string(port);
    char* argv[] = {const_cast<char*>("chromedriver"), const_cast<char*>(option.c_str()), nullptr};
    // posix_spawnp returns an error number and leaves errno alone. pid_ goes back to 0 on failure,
    // the value pret() and the destructor read as no process.
    if (posix_spawnp(&pid_, "chromedriver", nullptr, nullptr, argv, environ) != 0) pid_ = 0;
    attendre_que(
        [&] {
          // Until chromedriver listens, a request may throw; that counts as not ready yet, and the
          // wait tries again for up to 20 s.
          try {
            return requete_http(port, http::get, "/status").statut == 200;
          } catch (const std::exception&) {
            return false;
          }
        },
        20s);
  }
  ~PiloteEssai() {
    // kill() with 0 would signal the test's own process group, and with -1 nearly every process of
    // the user, so nothing is sent without a real child.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Reaps the child, so that no zombie is left and the process has really ended when the
    // destructor returns.
    waitpid(pid_, nullptr, 0);
  }
  bool pret() const { return pid_ > 0; }
  const int port;

 private:
  pid_t pid_ = 0;
};

// One device: a Chromium session of its own, with its own cookie and local storage.
class Appareil {
 public:
  // The braces build JSON by shape: a list of pairs that each start with a text becomes an object,
  // the five plain texts become an array. Each POST to /session starts a browser with a fresh
  // profile, which is what makes each Appareil a separate device for the server.
  explicit Appareil(PiloteEssai& pilote) : port_(pilote.port) {
    const json options = {{"args",
                           {"--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                            "--window-size=800,600"}}};
    const json r = webdriver(port_, http::post, "/session",
                             {{"capabilities", {{"alwaysMatch", {{"goog:chromeOptions", options}}}}}});
    // A refused session answers with an error object that has no sessionId, so session_ stays
    // empty and pret() is false.
    session_ = r["value"].value("sessionId", "");
  }
  ~Appareil() {
    if (!session_.empty()) webdriver(port_, http::delete_, "/session/" + session_);
  }
  bool pret() const { return !session_.empty(); }
  void ouvrir(const std::string& url) { webdriver(port_, http::post, chemin("/url"), {{"url", url}}); }
  // The address the browser is on now, after any redirect or script navigation; empty when
  // chromedriver answers with something other than a text.
  std::string url() {
    const json v = webdriver(port_, http::get, chemin("/url"))["value"];
    return v.is_string() ? v.get<std::string>() : "";
  }
  // The script's value; null while the page changes under it.
  json script(const std::string& code) {
    return webdriver(port_, http::post, chemin("/execute/sync"),
                     {{"script", code}, {"args", json::array()}})["value"];
  }
  // The device's identifier as the server gave it, comparable with the tab's `ids`. An unknown
  // cookie answers with an error object, which has no "value" key and so gives an empty text.
  std::string cookie() {
    const json v = webdriver(port_, http::get, chemin("/cookie/") + COOKIE)["value"];
    return v.is_object() ? v.value("value", "") : "";
  }
  // getItem gives null for a key never set, so a missing entry and an empty one both read as "".
  // The key is pasted between single quotes and must not contain one.
  std::string local(const std::string& cle) {
    const json v = script("return localStorage.getItem('" + cle + "');");
    return v.is_string() ? v.get<std::string>() : "";
  }

 private:
  std::string chemin(const std::string& suite) const { return "/session/" + session_ + suite; }
  int port_;
  std::string session_;
};

// Helpers that act on the tab as a user would and read back what it displays. They reach straight
// into the panel's public controls, so the column numbers used by the tests follow COLONNES: 0
// name, 2 address, 3 referee, 5 requests, 6 page.
class Pilotage : public FenetreEssai {
 protected:
  // The cast is to a reference, so a panel of another type throws bad_cast instead of giving a
  // null pointer.
  PanneauAppareils& onglet() { return dynamic_cast<PanneauAppareils&>(*fenetre->appareils); }
  std::string libelle_onglet() {
    return utf8(
        fenetre->onglets->GetPageText(static_cast<size_t>(fenetre->onglets->FindPage(fenetre->appareils))));
  }
  std::string cellule(long ligne, int colonne) { return utf8(onglet().liste->GetItemText(ligne, colonne)); }
  // ids[i] is the device on row i, so a position in `ids` is a row number. Rows move when a device
  // gets a name, hence the lookup at each use; -1 when the device is not listed.
  long ligne_de(const std::string& id) {
    const auto& ids = onglet().ids;
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<long>(it - ids.begin());
  }
  // value() needs a port, so the server must be running.
  std::string base() { return "http://127.0.0.1:" + std::to_string(fenetre->serveur.port().value()) + "/"; }
  void servir() {
    ASSERT_TRUE(charger());
    ASSERT_TRUE(demarrer_serveur()) << messages();
  }
  // The pilot dialog answered by `choix`, then OK.
  void piloter(const std::function<void(DialoguePiloter&)>& choix, const std::function<void()>& ouvrir) {
    // The answer must be in place before ouvrir() runs, because the dialog is modal and would
    // otherwise wait for a user.
    Reponses reponses;
    reponses.agir([&](wxDialog& d) {
      auto& p = dynamic_cast<DialoguePiloter&>(d);
      choix(p);
      // Setters such as SetPath, or SetValue on a radio button, send no event in wxWidgets, so the
      // dialog is brought up to date by hand before its OK button is read.
      p._maj();
      EXPECT_TRUE(p.FindWindow(wxID_OK)->IsEnabled());
      return wxID_OK;
    });
    ouvrir();
    // Exactly one dialog: an error box after OK would make it two.
    ASSERT_EQ(reponses.vues.size(), 1u);
  }
  // `i` follows ONGLETS_PILOTER: 1 is Rondes, 3 Fichier, 4 Album and 6 Réglages.
  static void page(DialoguePiloter& d, int i) { d.classeur->SetSelection(static_cast<size_t>(i)); }
  // ProcessEvent runs the handlers at once, so a dialog opened by the event has been answered and
  // closed by the time this returns.
  void evenement_liste(wxEventType type, long ligne) {
    wxListEvent evt(type, onglet().liste->GetId());
    evt.m_itemIndex = ligne;
    evt.SetEventObject(onglet().liste);
    onglet().liste->GetEventHandler()->ProcessEvent(evt);
  }
  bool suit(Appareil& a, const std::string& debut) {
    // rfind with position 0 is a prefix test: addresses ending in a server-given number can be
    // checked up to "id=".
    return attendre_que([&] { return a.url().rfind(base() + debut, 0) == 0; }, 15s);
  }
};

// The server is not started here: the counts and the disabled buttons must already be right before
// any device is seen.
TEST_F(Pilotage, OngletAppareilsZeroDesLaConstruction) {
  EXPECT_EQ(libelle_onglet(), "Appareils (0)");
  EXPECT_EQ(utf8(onglet().titre->GetLabel()), "0 appareil(s) depuis le lancement, dont 0 avec un nom");
  EXPECT_FALSE(onglet().afficher->IsEnabled());
  EXPECT_FALSE(onglet().bouton_deconnecter->IsEnabled());
}

TEST_F(Pilotage, TroisNavigateursListesPilotesEtRegles) {
  servir();
  PiloteEssai pilote;
  ASSERT_TRUE(pilote.pret());
  // Declared after `pilote`, hence destroyed before it: each destructor still needs chromedriver
  // to close its session.
  Appareil tablette(pilote), ecran(pilote), anonyme(pilote);
  ASSERT_TRUE(tablette.pret() && ecran.pret() && anonyme.pret());
  // Each device's name is given on the device itself, in its local storage.
  for (auto [a, nom] : {std::pair{&tablette, "Tablette"}, std::pair{&ecran, "écran salle"}}) {
    // Local storage belongs to an origin, so a page of the server has to be open before the name
    // can be stored. The home page is loaded afterwards, with the name in place, and is the one
    // column 6 must show.
    a->ouvrir(base() + "info.html");
    a->script(std::string("localStorage.setItem('nom-appareil', JSON.stringify('") + nom + "'));");
    a->ouvrir(base());
  }
  anonyme.ouvrir(base() + "pointage.html");
  const std::string id_t = tablette.cookie(), id_e = ecran.cookie(), id_a = anonyme.cookie();
  // Names and pages reach the tab at different moments, so the wait covers the count, a name on
  // the first row and a page on the last before the exact checks begin.
  ASSERT_TRUE(attendre_que(
      [&] { return onglet().ids.size() == 3 && cellule(0, 0) == "Tablette" && cellule(2, 6) == "Pointage"; },
      10s));
  // Named first, by code point of the lower-cased name ("t" before "é"), then the unnamed one.
  EXPECT_EQ(onglet().ids, (std::vector<std::string>{id_t, id_e, id_a}));
  EXPECT_EQ(cellule(1, 0), "écran salle");
  EXPECT_EQ(cellule(2, 0), "(sans nom)");
  for (long i = 0; i < 3; ++i) EXPECT_EQ(cellule(i, 2), "127.0.0.1");
  EXPECT_EQ(cellule(0, 6), "Accueil");
  EXPECT_EQ(libelle_onglet(), "Appareils (3)");
  EXPECT_EQ(utf8(onglet().titre->GetLabel()), "3 appareil(s) depuis le lancement, dont 2 avec un nom");
  fenetre->afficher_appareils();
  capturer(fenetre.get(), "qoviweb", "appareils_trois_navigateurs");

  // The room screen: checked, then "Piloter...".
  evenement_liste(wxEVT_LIST_ITEM_CHECKED, 0);
  onglet().liste->CheckItem(0, true);
  ASSERT_TRUE(onglet().afficher->IsEnabled());
  piloter(
      [](DialoguePiloter& d) {
        page(d, 1);
        d.tournoi->SetSelection(0);
        // Entry 1 of ONGLETS has code TOUS with scrolling, which must come out as
        // onglet=TOUS&defilement=1 in the address and "(Tous, défilement)" in the message.
        d.onglets[1]->SetValue(true);
        capturer(&d, "qoviweb", "piloter_rondes_defilement");
      },
      [&] {
        wxCommandEvent clic(wxEVT_BUTTON, onglet().afficher->GetId());
        clic.SetEventObject(onglet().afficher);
        onglet().afficher->ProcessWindowEvent(clic);
      });
  EXPECT_TRUE(attendre_message("Appareils : Rondes A (Tous, défilement) demandée à Tablette"));
  // The message only proves that the page was requested; the address proves that the browser went
  // there, and the text below that the page was filled in.
  ASSERT_TRUE(suit(tablette, "ronde.html?t=A&onglet=TOUS&defilement=1")) << tablette.url();
  EXPECT_TRUE(attendre_que([&] {
    // dump() turns a null into the text "null", so a script run while the page changes means one
    // more try, where get() would throw.
    return tablette.script("return document.body.innerText;").dump().find("Alpha") != std::string::npos;
  }));

  // A file to the second, by a double-click on its row: it alone, whatever is checked.
  const fs::path fichier = ev.dossier / "classement.html";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // dialog reads it.
  std::ofstream(fichier) << "<html><body><h1>Classement final</h1></body></html>";
  piloter(
      [&](DialoguePiloter& d) {
        page(d, 3);
        d.fichier->SetPath(common3::ui::wx_chemin(fichier));
      },
      [&] { evenement_liste(wxEVT_LIST_ITEM_ACTIVATED, ligne_de(id_e)); });
  EXPECT_TRUE(attendre_message("Appareils : Page classement.html (défilement) demandée à écran salle"));
  ASSERT_TRUE(suit(ecran, "document.html?id=")) << ecran.url();
  EXPECT_TRUE(attendre_que([&] {
    // The document is displayed in an iframe, whose own document loads later than the page around
    // it; the script gives '' until then.
    return ecran.script(
               "const c = document.querySelector('iframe'); return c && c.contentDocument ? "
               "c.contentDocument.body.innerText : '';") == "Classement final";
  }));
  EXPECT_EQ(tablette.url(), base() + "ronde.html?t=A&onglet=TOUS&defilement=1");

  // An album to the unnamed one.
  const fs::path photos = ev.dossier / "Photos";
  fs::create_directories(photos);
  for (const char* nom : {"photo10.png", "photo2.png"})
    wxImage(40, 30).SaveFile(common3::ui::wx_chemin(photos / nom), wxBITMAP_TYPE_PNG);
  piloter(
      [&](DialoguePiloter& d) {
        page(d, 4);
        d.album->SetPath(common3::ui::wx_chemin(photos));
        d.album_duree->SetValue(3);
      },
      [&] { evenement_liste(wxEVT_LIST_ITEM_ACTIVATED, ligne_de(id_a)); });
  EXPECT_TRUE(attendre_message("Appareils : Album Photos (2 photos) demandée à (sans nom)"));
  ASSERT_TRUE(suit(anonyme, "album.html?id=")) << anonyme.url();
  EXPECT_NE(anonyme.url().find("&duree=3"), std::string::npos);
  EXPECT_TRUE(attendre_que([&] {
    // Which photo is up depends on when the script runs, so either name passes.
    const json alt = anonyme.script("const p = document.getElementById('photo'); return p ? p.alt : '';");
    return alt == "photo2.png" || alt == "photo10.png";
  }));
  ASSERT_TRUE(attendre_que([&] { return cellule(ligne_de(id_a), 6) == "Album Photos"; }));

  // Settings to the room screen alone.
  piloter(
      [](DialoguePiloter& d) {
        page(d, 6);
        auto& r = *d.page_reglages;
        // The choice comes first, then _choix(), which SetSelection does not trigger by itself,
        // and only then the value of the row's control.
        r.lignes[2].choix->SetSelection(2);
        r._choix();
        dynamic_cast<wxSpinCtrl*>(r.lignes[2].controle)->SetValue(30);
        r.lignes[4].choix->SetSelection(2);
        r._choix();
        capturer(&d, "qoviweb", "piloter_reglages_choisis");
      },
      [&] {
        // The target is passed as identifier and name, so neither the checks nor a double-click
        // play a part.
        onglet().afficher_page(PanneauAppareils::Choisis{{id_t, "Tablette"}});
      });
  EXPECT_TRUE(
      attendre_message("Appareils : Réglages : rafraîchissement 30, défilement oui, envoyés à Tablette"));
  EXPECT_TRUE(attendre_que([&] { return tablette.local("reglage-rafraichissement") == "30"; }, 15s));
  EXPECT_EQ(tablette.local("defilement-vertical"), "true");
  // The settings must not leak to the other devices: local() gives "" for a key that was never
  // written.
  for (auto* autre : {&ecran, &anonyme}) {
    EXPECT_EQ(autre->local("reglage-rafraichissement"), "");
    EXPECT_EQ(autre->local("defilement-vertical"), "");
  }
  // Sending settings leaves the pages alone: both rows still show what was sent earlier.
  ASSERT_TRUE(attendre_que([&] {
    return cellule(ligne_de(id_t), 6) == "Rondes A (Tous, défilement)" &&
           cellule(ligne_de(id_e), 6) == "Document classement.html";
  }));
  capturer(fenetre.get(), "qoviweb", "appareils_pilotes");
  // The dialog's last page is saved under its label, not its index.
  EXPECT_EQ(config::lire_etat()["piloter"]["classeur"], "Réglages");
}

// Plain HTTP devices carrying their cookies.
TEST_F(Pilotage, ArbitreDeconnecteApresConfirmation) {
  servir();
  const int port = fenetre->serveur.port().value();
  for (const char* id : {"qw-00000000000a", "qw-00000000000b"})
    requete_http(port, http::get, "/api/config", "", id);
  // Makes the first device a referee without a login page; the second stays an ordinary one, for
  // the disabled button below.
  fenetre->sessions.connecter("qw-00000000000a");
  ASSERT_TRUE(attendre_que([&] { return onglet().ids.size() == 2 && cellule(0, 3) == "oui"; }));
  onglet().liste->CheckItem(1, true);
  onglet()._cocher(1, true);
  EXPECT_FALSE(onglet().bouton_deconnecter->IsEnabled());  // not a referee
  onglet().deconnecter();                                  // shows nothing: no Reponses alive
  onglet().liste->CheckItem(0, true);
  onglet()._cocher(0, true);
  ASSERT_TRUE(onglet().bouton_deconnecter->IsEnabled());
  {
    // One Reponses per scope: its answers and the dialogs it saw end with the block, so the No
    // cannot serve the second question.
    Reponses non;
    non.repondre(wxID_NO);
    onglet().deconnecter();
    ASSERT_EQ(non.vues.size(), 1u);
    EXPECT_EQ(non.vues[0].titre, "qoviweb - Déconnecter l'arbitre");
    EXPECT_NE(non.vues[0].message.find("Déconnecter l'arbitre sur : (sans nom) ?"), std::string::npos);
  }
  EXPECT_TRUE(fenetre->sessions.est_arbitre("qw-00000000000a"));
  {
    Reponses oui;
    oui.repondre(wxID_YES);
    onglet().deconnecter();
  }
  EXPECT_TRUE(attendre_message("Appareils : arbitre déconnecté sur (sans nom)"));
  // The button follows at the tab's next refresh; 3 s leaves room for several periods of 1000 ms.
  ASSERT_TRUE(attendre_que([&] { return !onglet().bouton_deconnecter->IsEnabled(); }, 3s));
  EXPECT_FALSE(fenetre->sessions.est_arbitre("qw-00000000000a"));
  EXPECT_EQ(onglet().selection().size(), 2u);  // the checks stay
}

// Devices as the server records their requests: a new text is written in place, a new name reorders.
TEST_F(Pilotage, RangsMisAJourEnPlaceOuRefaits) {
  // No server and no timer to wait for: requests are recorded by hand with vu() and the rows
  // brought up to date with maj().
  auto& s = fenetre->sessions;
  s.vu("qw-00000000000b", "Bêta", "10.0.0.2", "/");
  s.vu("qw-00000000000a", "", "10.0.0.1", "/");
  onglet().maj();
  ASSERT_EQ(onglet().ids, (std::vector<std::string>{"qw-00000000000b", "qw-00000000000a"}));
  EXPECT_EQ(onglet().liste->GetItemTextColour(1), wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  onglet().liste->CheckItem(1, true);
  onglet()._cocher(1, true);
  onglet().liste->SetItemData(0, 42);  // gone if the rows are made again

  // Same name, so same order: only the texts of row 0 change. The count reaches 2 because this is
  // the second vu() for that device.
  s.vu("qw-00000000000b", "Bêta", "10.0.0.7", "/pointage.html?onglet=NO");
  onglet().maj();
  EXPECT_EQ(onglet().liste->GetItemData(0), 42);
  EXPECT_EQ(cellule(0, 2), "10.0.0.7 (avant : 10.0.0.2)");
  EXPECT_EQ(cellule(0, 5), "2");
  EXPECT_EQ(cellule(0, 6), "Pointage (Non pointés)");

  // The unnamed device names itself "alpha": first now, still checked.
  s.vu("qw-00000000000a", "alpha", "10.0.0.1");
  onglet().maj();
  EXPECT_EQ(onglet().ids, (std::vector<std::string>{"qw-00000000000a", "qw-00000000000b"}));
  EXPECT_EQ(cellule(0, 0), "alpha");
  // The check belongs to the device, not to the row: it was put on row 1 and must now be on row 0,
  // with `coches` still holding the same identifier.
  EXPECT_TRUE(onglet().liste->IsItemChecked(0));
  EXPECT_FALSE(onglet().liste->IsItemChecked(1));
  EXPECT_EQ(onglet().coches, std::set<std::string>{"qw-00000000000a"});
  EXPECT_EQ(onglet().selection(), (PanneauAppareils::Choisis{{"qw-00000000000a", "alpha"}}));
  onglet()._cocher(7, true);  // outside the rows
  onglet()._cocher(0, false);
  EXPECT_FALSE(onglet().afficher->IsEnabled());
  EXPECT_TRUE(attendre_que([&] { return libelle_onglet() == "Appareils (2)"; }));
}

// Cancel keeps the choices and sends nothing; a file the server refuses is reported and sends nothing.
TEST_F(Pilotage, AnnulerPuisFichierRefuse) {
  servir();
  const std::string id = "qw-00000000000c";
  requete_http(fenetre->serveur.port().value(), http::get, "/api/config", "", id);
  ASSERT_TRUE(attendre_que([&] { return onglet().ids.size() == 1; }));
  const PanneauAppareils::Choisis choisis{{id, "(sans nom)"}};
  const fs::path archive = ev.dossier / "resultats.zip";
  std::ofstream(archive) << "PK";
  {
    Reponses reponses;
    reponses.agir([&](wxDialog& d) {
      auto& p = dynamic_cast<DialoguePiloter&>(d);
      page(p, 3);
      p.fichier->SetPath(common3::ui::wx_chemin(archive));
      return wxID_CANCEL;
    });
    onglet().afficher_page(choisis);
  }
  // The choices are kept twice, in the saved state and in the panel's `memoire`. The next dialog
  // opens on them, which is why a bare OK is enough to send the archive.
  EXPECT_EQ(config::lire_etat()["piloter"]["fichier"], archive.string());
  EXPECT_EQ(onglet().memoire["classeur"], "Fichier");
  {
    Reponses reponses;
    reponses.repondre(wxID_OK).repondre(wxID_OK);  // the dialog as kept, then the refusal
    onglet().afficher_page(choisis);
    ASSERT_EQ(reponses.vues.size(), 2u);
    EXPECT_EQ(reponses.vues[1].titre, "qoviweb - Piloter les appareils");
    EXPECT_EQ(
        reponses.vues[1].message.rfind("Page impossible à envoyer :\nType de fichier non pris en charge", 0),
        0u)
        << reponses.vues[1].message;
  }
  // An absence cannot be waited for, so the loop runs a little longer to let a late message appear
  // before the check.
  pomper(200ms);
  EXPECT_EQ(messages().find("Appareils : "), std::string::npos) << messages();
  EXPECT_TRUE(fenetre->sessions.appareils().front()["demande"].is_null());
}

}  // namespace
}  // namespace qw::fenetre
