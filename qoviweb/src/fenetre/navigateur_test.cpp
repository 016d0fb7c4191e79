// What a phone's browser sees of the window's commands: headless Chromium on the real server started from
// the real window, through the address the window shows or the one its QR code holds. A round, the pause
// screen after a pause from the menu and after F8, a pause kept over a restart, the banner, an access
// relaunch after a blocked access thread; a start on port 80 by an unprivileged user.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/menu.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <future>
#include <regex>
#include <thread>

#include "essai_fenetre.h"
#include "essai_navigateur.h"
#include "essai/essai_ui.h"
#include "images/qr_dialogue.h"
#include "processus.h"

namespace qw::fenetre {
namespace {

constexpr const char* PAUSE_SERVEUR = "Serveur en pause : réessayez plus tard.";
constexpr const char* PAUSE_A = "Tournoi A en pause : réessayez plus tard.";
constexpr const char* ENFANT = "QOVIWEB_ESSAI_PORT_RESERVE";

bool contient(const std::string& texte, const std::string& morceau) {
  return texte.find(morceau) != std::string::npos;
}

// The text of the page's banner, empty when it has none.
std::string bandeau(const std::string& dom) {
  std::smatch m;
  if (!std::regex_search(dom, m, std::regex(R"(<div class="qw-annonce"[^>]*>([^<]*)</div>)"))) return {};
  return m[1];
}

class Navigateur : public FenetreEssai {
 protected:
  void commande(const std::string& nom) {
    wxCommandEvent evt(wxEVT_MENU, fenetre->ids.at(nom));
    fenetre->GetEventHandler()->ProcessEvent(evt);
  }
  // The first page address of the state field, as a phone's user types it.
  std::string adresse_affichee() {
    std::smatch m;
    const std::string texte = etat();
    EXPECT_TRUE(std::regex_search(texte, m, std::regex(R"((http://[0-9.]+(:[0-9]+)?/))"))) << texte;
    return m.empty() ? "" : m[1].str();
  }
  std::string ronde(const std::string& tag) { return page_vue(adresse_affichee() + "ronde.html?t=" + tag); }
  void servir() {
    ASSERT_TRUE(charger());
    ASSERT_TRUE(demarrer_serveur()) << messages();
  }
  // A second tournament, so that a pause of A alone is not the general pause.
  void avec_b() {
    auto& b = ev.ajouter("B", 3, {qovi::db::test::carte("Zeta", 1500), qovi::db::test::carte("Eta", 1400)});
    b.apparier(1, ev.ref("B", 0), ev.ref("B", 1));
    ev.ecrire();
    ev.fermer_modeles();
  }
};

TEST_F(Navigateur, RondeParLAdresseAfficheePuisPauseDuMenuEtParF8) {
  servir();
  std::string page = ronde("A");
  EXPECT_TRUE(contient(page, "Alpha")) << page;
  EXPECT_FALSE(contient(page, PAUSE_SERVEUR));

  commande("pause");
  EXPECT_EQ(voyant(), "Serveur en marche, rondes en pause");
  page = ronde("A");
  EXPECT_TRUE(contient(page, PAUSE_SERVEUR)) << page;
  EXPECT_FALSE(contient(page, "Alpha"));
  commande("pause");
  EXPECT_FALSE(contient(ronde("A"), PAUSE_SERVEUR));

  // The key of the menu entry, typed in the window.
  ASSERT_TRUE(donner_focus(fenetre->texte));
  wxUIActionSimulator().Char(WXK_F8);
  ASSERT_TRUE(attendre_que([&] { return fenetre->acces.pause(); }));
  EXPECT_TRUE(attendre_message("Tous les tournois en pause"));
  EXPECT_TRUE(contient(ronde("A"), PAUSE_SERVEUR));
  capturer(fenetre.get(), "qoviweb", "fenetre_pause_generale");
}

TEST_F(Navigateur, PauseDUnTournoiRetrouveeApresRedemarrage) {
  avec_b();
  servir();
  fenetre->basculer_pause_tournoi("A");
  EXPECT_TRUE(contient(ronde("A"), PAUSE_A));

  // The program starts again on the same data: a new window, the same event.
  fenetre->serveur.arreter();
  fenetre.reset();
  fenetre = std::make_unique<Fenetre>(reglages_essai());
  fenetre->xni = ev.dossier / "qoviweb.xni";
  fenetre->Show();
  servir();
  EXPECT_EQ(*fenetre->acces.pauses(), std::set<std::string>{"A"});
  EXPECT_TRUE(attendre_message("Tournois toujours en pause : A")) << messages();
  const std::string a = ronde("A");
  EXPECT_TRUE(contient(a, PAUSE_A)) << a;
  EXPECT_FALSE(contient(a, "Alpha"));
  EXPECT_TRUE(contient(ronde("B"), "Zeta"));
}

TEST_F(Navigateur, BandeauModifiePuisBascule) {
  servir();
  commande("editer_annonce");
  ASSERT_FALSE(bureau->demandes.empty());
  ASSERT_EQ(bureau->demandes.back().quoi, "editeur");
  const fs::path annonce = bureau->demandes.back().arguments.at(0);
  EXPECT_EQ(annonce.parent_path(), ev.dossier.chemin());
  // What the arbiter types in the editor.
  std::ofstream(annonce) << "Ronde 2 à 14 h, salle B\n";
  EXPECT_EQ(bandeau(ronde("A")), "Ronde 2 à 14 h, salle B");

  commande("annonce");
  EXPECT_FALSE(fenetre->GetMenuBar()->IsChecked(fenetre->ids.at("annonce")));
  EXPECT_EQ(bandeau(ronde("A")), "");
  commande("annonce");
  EXPECT_EQ(bandeau(ronde("A")), "Ronde 2 à 14 h, salle B");
}

TEST_F(Navigateur, AccesBloqueEnRougeClignotantPuisRelanceDepuisLAlerte) {
  servir();
  fenetre->seuil_blocage = 0.3;
  std::atomic<bool> fini = false;  // by the blocked operation itself: its answer is given up after 8 s
  fenetre->acces.executer(
      [&] {
        std::this_thread::sleep_for(9s);
        fini = true;
        return Json();
      },
      [](std::exception_ptr, Json) {});
  ASSERT_TRUE(attendre_que([&] {
    fenetre->surveiller();
    return !fenetre->_pannes.empty();
  }));
  auto& barre = *fenetre->barre_etat;
  EXPECT_TRUE(barre.alerte->IsShown());
  EXPECT_EQ(barre.alerte->GetBackgroundColour(), ROUGE_PANNE);
  EXPECT_EQ(utf8(barre.texte_alerte->GetLabel()), "Accès aux tournois bloqué");
  const bool allume = barre._allume;
  EXPECT_TRUE(attendre_que([&] { return barre._allume != allume; }, 2s)) << "le voyant ne clignote pas";
  capturer(fenetre.get(), "qoviweb", "fenetre_acces_bloque_clignotant");

  // A click on the red panel.
  wxMouseEvent clic(wxEVT_LEFT_UP);
  clic.SetEventObject(barre.alerte);
  barre.alerte->ProcessWindowEvent(clic);
  EXPECT_TRUE(attendre_message("Accès aux tournois relancé (nouvelles connexions)")) << messages();
  ASSERT_TRUE(attendre_que([&] { return !fenetre->_chargement; }, 10s));
  ASSERT_TRUE(attendre_que([&] {
    fenetre->surveiller();
    return fenetre->_pannes.empty();
  }));
  EXPECT_FALSE(barre.alerte->IsShown());
  EXPECT_FALSE(barre._clignotement.IsRunning());
  EXPECT_EQ(voyant(), "Serveur en marche");
  EXPECT_FALSE(fini.load());  // the old thread is still blocked: the new one serves
  EXPECT_TRUE(contient(ronde("A"), "Alpha"));
  ASSERT_TRUE(attendre_que([&] { return fini.load(); }, 15s));
}

TEST_F(Navigateur, QrCodeLuOuvertPuisSuivi) {
  servir();
  std::string lue, choisie;
  Reponses reponses;
  reponses.agir([&](wxDialog& d) {
    auto& qr = dynamic_cast<DialogueQR&>(d);
    choisie = qr.adresse();
    const fs::path image = capturer(&d, "qoviweb", "qr_a_decoder").replace_filename("qr_code_seul.png");
    qr.image->GetBitmap().SaveFile(common3::ui::wx_chemin(image), wxBITMAP_TYPE_PNG);
    common3::Commande zbar;
    zbar.argv = {"zbarimg", "--raw", "-q", image.string()};
    zbar.delai = 30s;
    const auto r = common3::lancer(zbar);
    EXPECT_TRUE(r.reussi()) << common3::description_fin(r) << r.erreurs;
    lue = r.sortie.substr(0, r.sortie.find_last_not_of("\r\n") + 1);
    // A click on the code opens its address.
    wxMouseEvent clic(wxEVT_LEFT_UP);
    clic.SetEventObject(qr.image);
    qr.image->ProcessWindowEvent(clic);
    return wxID_OK;
  });
  fenetre->afficher_qr();
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(lue, choisie);
  EXPECT_EQ(lue, adresse_affichee());
  ASSERT_FALSE(bureau->demandes.empty());
  EXPECT_EQ(bureau->demandes.back().quoi, "adresse");
  EXPECT_EQ(bureau->demandes.back().arguments, std::vector<std::string>{lue});
  EXPECT_TRUE(contient(page_vue(lue + "ronde.html?t=A"), "Alpha"));
}

// The child's side of the next test: a window of its own, run as the user "nobody".
TEST(PortReserve, DemarrageDansLEnfant) {
  if (!std::getenv(ENFANT)) GTEST_SKIP() << "lancé par PortReserve.MessageDuRefus";
  demarrer();
  Fenetre fenetre(reglages_essai());
  fenetre.xni = std::getenv(ENFANT);
  fenetre.Show();
  fenetre.demarrer();
  EXPECT_FALSE(fenetre.serveur.actif());
  attendre_que([&] { return !fenetre.texte->IsEmpty(); });
  std::cout << "PANNEAU " << utf8(fenetre.texte->GetValue()) << std::endl;
}

// Port 80 as an unprivileged user: this test program again, under setpriv as "nobody", with a display
// authority it may read.
TEST(PortReserve, MessageDuRefus) {
  if (::geteuid() != 0) GTEST_SKIP() << "il faut être root pour lancer l'enfant sous « nobody »";
  const passwd* personne = ::getpwnam("nobody");
  ASSERT_NE(personne, nullptr);
  const common3::ui::essai::DossierTemporaire dossier;
  const fs::path racine = dossier.chemin();
  ::chmod(racine.c_str(), 0777);
  std::ofstream(racine / "qoviweb.xni") << "[serveur]\nport = 80\n";
  std::vector<std::pair<std::string, std::string>> env = {{ENFANT, (racine / "qoviweb.xni").string()},
                                                          {"APPDATA", (racine / "appdata").string()},
                                                          {"HOME", racine.string()}};
  if (const char* autorite = std::getenv("XAUTHORITY")) {
    fs::copy_file(autorite, racine / "Xauthority");
    ::chmod((racine / "Xauthority").c_str(), 0644);
    env.emplace_back("XAUTHORITY", (racine / "Xauthority").string());
  }
  // Its own copy of this program, in a folder "nobody" may reach whatever the build folder's rights.
  const fs::path programme = racine / "essai_port_reserve";
  std::error_code ec;
  fs::create_hard_link(common3::executable_courant(), programme, ec);
  if (ec) fs::copy_file(common3::executable_courant(), programme);
  common3::Commande c;
  c.argv = {"setpriv",
            "--reuid=" + std::to_string(personne->pw_uid),
            "--regid=" + std::to_string(personne->pw_gid),
            "--clear-groups",
            programme.string(),
            "--gtest_filter=PortReserve.DemarrageDansLEnfant"};
  c.dossier = racine;
  c.environnement = env;
  c.delai = 60s;
  const auto r = lancer_en_pompant(c);
  ASSERT_TRUE(r.reussi()) << common3::description_fin(r) << "\n" << r.sortie << r.erreurs;
  EXPECT_TRUE(contient(r.sortie, "Démarrage impossible sur le port 80 : ")) << r.sortie;
  // What the port needs on Linux, and where to choose another.
  for (const char* morceau :
       {"CAP_NET_BIND_SERVICE", "utilisateur privilégié", "à partir de 1024", "Fichier > Options..."})
    EXPECT_TRUE(contient(r.sortie, morceau)) << r.sortie;
  EXPECT_FALSE(contient(r.sortie, "port déjà pris"));
}

}  // namespace
}  // namespace qw::fenetre
