// The real window under the virtual X server, with the real server on loopback: an event opened and
// served, read by an HTTP client through the address shown, a device entry, a pause, a blocked access
// thread; a start on a port in use; lines logged around the window's end; a load whose group state fails;
// a close that would lose journal lines kept in memory only.
#include "essai_fenetre.h"
#include "essai/essai_ui.h"

#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/statbmp.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <fstream>
#include <regex>
#include <system_error>
#include <thread>

#include "brislog/liaison/connexion.h"
#include "images/qr_dialogue.h"
#include "saisie/attente.h"
#include "saisie/saisies.h"
#include "serveur/demarrage.h"

namespace qw::fenetre {
namespace {

// A port another program listens on, as the server itself would take it (any address, address reuse):
// a plain socket, so that this window test does not parse the network library.
struct PortOccupe {
  common3::Connexion ecoute{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  int port = 0;

  PortOccupe() {
    const int oui = 1;
    ::setsockopt(ecoute.fd(), SOL_SOCKET, SO_REUSEADDR, &oui, sizeof oui);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_ANY);
    socklen_t taille = sizeof adresse;
    auto* brute = reinterpret_cast<sockaddr*>(&adresse);
    if (!ecoute.ouverte() || ::bind(ecoute.fd(), brute, taille) != 0 || ::listen(ecoute.fd(), 1) != 0 ||
        ::getsockname(ecoute.fd(), brute, &taille) != 0)
      throw std::runtime_error("port d'essai indisponible");
    port = ntohs(adresse.sin_port);
  }
};

TEST_F(FenetreEssai, ConstruiteArreteeSansEvenement) {
  EXPECT_EQ(utf8(fenetre->GetTitle()).rfind(std::string(TITRE), 0), 0u);
  EXPECT_EQ(fenetre->onglets->GetPageCount(), 4u);
  EXPECT_EQ(utf8(fenetre->onglets->GetPageText(2)), "Appareils (0)");
  auto* barre = fenetre->GetMenuBar();
  EXPECT_TRUE(barre->IsEnabled(fenetre->ids.at("demarrer")));
  EXPECT_TRUE(barre->IsEnabled(fenetre->ids.at("ouvrir")));
  for (const char* nom : {"arreter", "navigateur", "qrcode", "emplacement", "recharger", "pause_tournois",
                          "publier", "editer_annonce", "voir_brisquel"})
    EXPECT_FALSE(barre->IsEnabled(fenetre->ids.at(nom))) << nom;
  EXPECT_EQ(etat(), "Arrêté (port 80)");
  EXPECT_EQ(voyant(), "Serveur arrêté");
  EXPECT_EQ(utf8(fenetre->barre_etat->GetStatusText(BarreEtat::EVENEMENT)), "Aucun événement");
  EXPECT_EQ(fenetre->_aide_menu(fenetre->ids.at("demarrer")), "Démarrer le serveur web");
  EXPECT_EQ(fenetre->_aide_menu(wxID_ANY), "");

  // One binding per identifier: the accelerators' commands show their tabs.
  wxCommandEvent commande(wxEVT_MENU, fenetre->ids.at("groupe"));
  fenetre->GetEventHandler()->ProcessEvent(commande);
  EXPECT_EQ(fenetre->onglets->GetSelection(), 3);
  commande.SetId(fenetre->ids.at("appareils"));
  fenetre->GetEventHandler()->ProcessEvent(commande);
  EXPECT_EQ(fenetre->onglets->GetSelection(), 2);
}

TEST_F(FenetreEssai, ServirUnEvenement) {
  ASSERT_TRUE(charger());
  EXPECT_EQ(fenetre->menu_recents->GetMenuItemCount(), 1u);
  EXPECT_TRUE(fenetre->item_recents->IsEnabled());
  EXPECT_EQ(fenetre->_aide_menu(fenetre->menu_recents->FindItemByPosition(0)->GetId()),
            ev.chemin_evenement().string());
  ASSERT_TRUE(demarrer_serveur()) << messages();
  EXPECT_EQ(voyant(), "Serveur en marche");
  EXPECT_TRUE(fenetre->barre_etat->icone_qr->IsShown());
  ASSERT_TRUE(attendre_message("Serveur démarré : http://"));

  // The first address shown, as a phone would type it.
  std::smatch m;
  const std::string texte = etat();
  ASSERT_TRUE(std::regex_search(texte, m, std::regex(R"(En service : http://([0-9.]+):([0-9]+)/)"))) << texte;
  const std::string hote = m[1];
  const int port = std::stoi(m[2]);
  EXPECT_EQ(port, *fenetre->serveur.port());
  EXPECT_EQ(statut_get(hote, port, "/api/ronde/A"), 200);
  capturer(fenetre.get(), "qoviweb", "fenetre_en_service");

  // A result entered from a device: an entry line, in the entry colour.
  const auto reponse = essai::requete_http(port, essai::http::verb::post, "/api/resultat",
                                           nlohmann::json{{"tag", "A"},
                                                          {"ronde", 1},
                                                          {"table", 1},
                                                          {"blanc", ev.ref("A", 0)},
                                                          {"noir", ev.ref("A", 1)},
                                                          {"res", "1-0"}}
                                               .dump());
  ASSERT_EQ(reponse.statut, 200) << reponse.corps;
  ASSERT_TRUE(attendre_que([&] { return messages().find("1-0") != std::string::npos; }, 5s)) << messages();
  EXPECT_EQ(couleur_de("1-0"), wxColour(0, 90, 170));

  // Pause of one tournament: refused to the devices, shown in the bar, kept for the event.
  fenetre->basculer_pause_tournoi("A");
  EXPECT_TRUE(attendre_message("En pause : A (rondes, pointage, joueurs)"));
  EXPECT_NE(etat().find("EN PAUSE - http://"), std::string::npos) << etat();  // A is the only tournament
  EXPECT_EQ(voyant(), "Serveur en marche, rondes en pause");
  EXPECT_EQ(statut_get(hote, port, "/api/ronde/A"), 503);
  EXPECT_EQ(config::lire_etat()["pauses"][ev.chemin_evenement().string()], nlohmann::json::array({"A"}));
  EXPECT_TRUE(fenetre->GetMenuBar()->IsEnabled(fenetre->ids.at("demarrer")));  // starting ends the pause
  fenetre->demarrer();
  EXPECT_TRUE(attendre_message("Fin de la pause : tous les tournois reprennent"));
  EXPECT_EQ(statut_get(hote, port, "/api/ronde/A"), 200);

  // The QR code of the address, answered and captured.
  Reponses reponses;
  reponses.agir([&](wxDialog& d) {
    auto& qr = dynamic_cast<DialogueQR&>(d);
    EXPECT_EQ(qr.adresse().rfind("http://", 0), 0u);
    capturer(&d, "qoviweb", "qr_adresse");
    return wxID_OK;
  });
  fenetre->afficher_qr();
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, std::string(TITRE) + " - QR code de l'adresse");

  fenetre->arreter();
  EXPECT_TRUE(attendre_message("Serveur arrêté"));
  EXPECT_EQ(voyant(), "Serveur arrêté");
}

TEST_F(FenetreEssai, AccesBloqueSignaleEnPanne) {
  ASSERT_TRUE(charger());
  fenetre->seuil_blocage = 0.3;
  std::atomic<bool> fini = false;
  fenetre->acces.executer(
      [] {
        std::this_thread::sleep_for(1500ms);
        return Json();
      },
      [&](std::exception_ptr, Json) { fini = true; });
  ASSERT_TRUE(attendre_que([&] {
    fenetre->surveiller();
    return !fenetre->_pannes.empty();
  }));
  EXPECT_EQ(fenetre->_pannes, std::vector<std::string>{"access"});
  EXPECT_EQ(voyant(), "Panne : voir le panneau rouge");
  EXPECT_TRUE(fenetre->barre_etat->alerte->IsShown());
  ASSERT_TRUE(attendre_message(
      "Accès aux tournois bloqué : cliquer pour relancer l'accès aux tournois (nouvelles connexions)"));
  EXPECT_EQ(couleur_de("Accès aux tournois bloqué"), wxColour(200, 30, 30));
  capturer(fenetre.get(), "qoviweb", "fenetre_acces_bloque");
  ASSERT_TRUE(attendre_que([&] { return fini.load(); }));
  ASSERT_TRUE(attendre_que([&] {
    fenetre->surveiller();
    return fenetre->_pannes.empty();
  }));
  EXPECT_EQ(voyant(), "Serveur arrêté");
}

TEST_F(FenetreEssai, AideDesMenusDansLaBarre) {
  wxMenuEvent survol(wxEVT_MENU_HIGHLIGHT, fenetre->ids.at("pause"));
  fenetre->GetEventHandler()->ProcessEvent(survol);
  EXPECT_EQ(etat(),
            " Tous les tournois en pause (ou tous repris) : plus d'affichage ni de saisie sur les appareils "
            "(rondes, pointage, fiches des joueurs)");
  wxMenuEvent separateur(wxEVT_MENU_HIGHLIGHT, wxID_NONE);
  fenetre->GetEventHandler()->ProcessEvent(separateur);
  EXPECT_EQ(etat(), "");
  wxMenuEvent fermeture(wxEVT_MENU_CLOSE);
  fenetre->GetEventHandler()->ProcessEvent(fermeture);
  EXPECT_EQ(etat(), "Arrêté (port 80)");
}

TEST_F(FenetreEssai, ReglagesModifiesPendantLeServicePuisClic) {
  ASSERT_TRUE(demarrer_serveur()) << messages();
  const int ancien = *fenetre->serveur.port();
  const int nouveau = port_libre();
  regler_port(nouveau);
  fs::last_write_time(fenetre->xni, fs::file_time_type::clock::now() + 2s);  // a change even within a tick
  fenetre->surveiller();
  EXPECT_EQ(fenetre->_alertes, std::vector<std::string>{"config"});
  EXPECT_TRUE(fenetre->barre_etat->icone_alerte->IsShown());
  EXPECT_TRUE(fenetre->barre_etat->alerte->IsShown());
  EXPECT_TRUE(attendre_message("qoviweb.xni modifié : cliquer pour redémarrer le serveur"));
  fenetre->clic_alerte();
  EXPECT_EQ(*fenetre->serveur.port(), nouveau);
  EXPECT_NE(nouveau, ancien);
  fenetre->surveiller();
  EXPECT_TRUE(fenetre->_alertes.empty());
  EXPECT_FALSE(fenetre->barre_etat->alerte->IsShown());
}

// The notice names the event file as it is called, whatever its name.
TEST_F(FenetreEssai, EvenementModifieNommeSonFichier) {
  const fs::path chemin = ev.dossier / "open_ete.xni";
  fs::copy_file(ev.chemin_evenement(), chemin);
  fenetre->charger(chemin);
  ASSERT_TRUE(attendre_que([&] { return !fenetre->_chargement && fenetre->acces.evenement(); }, 10s));
  std::ofstream(chemin, std::ios::app) << "\n";
  fs::last_write_time(chemin, fs::file_time_type::clock::now() + 2s);  // a change even within a tick
  fenetre->surveiller();
  EXPECT_EQ(fenetre->_alertes, std::vector<std::string>{"event"});
  EXPECT_TRUE(attendre_message("open_ete.xni modifié : cliquer pour recharger l'événement")) << messages();
  EXPECT_EQ(messages().find("event.xni modifié"), std::string::npos);
  capturer(fenetre.get(), "qoviweb", "evenement_modifie_avis");
}

TEST_F(FenetreEssai, VoletBorneAuxDernieresLignes) {
  // The control counts the empty line after the last line end.
  for (int i = 0; i < MAX_LIGNES - 1; ++i) fenetre->_ajouter("INFO", "ligne " + std::to_string(i));
  EXPECT_EQ(fenetre->texte->GetNumberOfLines(), MAX_LIGNES);
  EXPECT_EQ(utf8(fenetre->texte->GetLineText(0)), "ligne 0");
  fenetre->_ajouter("ERREUR", "ligne de trop");
  EXPECT_EQ(utf8(fenetre->texte->GetLineText(0)), "ligne " + std::to_string(MAX_LIGNES / 10));
  EXPECT_EQ(fenetre->texte->GetNumberOfLines(), MAX_LIGNES + 1 - MAX_LIGNES / 10);
  fenetre->_ajouter("INFO", "ensuite");
  EXPECT_EQ(couleur_de("ligne de trop"), wxColour(200, 30, 30));
  EXPECT_NE(couleur_de("ensuite"), wxColour(200, 30, 30));
}

TEST_F(FenetreEssai, UneLignePlusLargeQueLeVoletPasseALaLigne) {
  // A refused start's hint is far wider than the pane: read whole, on several rows, none past the edge.
  const std::string ligne = "12:00:00  Démarrage impossible sur le port 80 : Permission non accordée (" +
                            std::string(PORT_RESERVE) + " : Fichier > Options...)";
  fenetre->_ajouter("ERREUR", ligne);
  pomper(100ms);
  const long fin = fenetre->texte->GetLastPosition() - 2;
  const wxPoint debut = fenetre->texte->PositionToCoords(0), dernier = fenetre->texte->PositionToCoords(fin);
  EXPECT_GT(dernier.y, debut.y);
  EXPECT_LT(dernier.x, fenetre->texte->GetClientSize().x);
  capturer(fenetre.get(), "qoviweb", "message_long_a_la_ligne");
}

TEST_F(FenetreEssai, RecentIntrouvableAnnonceEtAlerteDuGroupe) {
  const std::string perdu = (ev.dossier / "parti" / "event.xni").string();
  config::ecrire_etat({{"recents", {perdu}}});
  fenetre->maj_recents();
  ASSERT_TRUE(fenetre->item_recents->IsEnabled());
  Reponses reponses;
  reponses.repondre(wxID_OK);
  fenetre->ouvrir_recent(perdu);
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].message, "Fichier introuvable, retiré des récents :\n" + perdu);
  EXPECT_FALSE(fenetre->item_recents->IsEnabled());
  EXPECT_FALSE(fenetre->_chargement);

  fenetre->basculer_annonce();
  EXPECT_EQ(config::lire_etat()["annonce"], false);
  EXPECT_FALSE(fenetre->GetMenuBar()->IsChecked(fenetre->ids.at("annonce")));
  EXPECT_TRUE(attendre_message("Annonce sur les pages : désactivée"));

  // The group's hook comes from the server's thread; its box opens on the window's.
  std::thread([&] { fenetre->groupe.alerte("Mots de passe arbitre différents"); }).join();
  reponses.repondre(wxID_OK);
  EXPECT_TRUE(attendre_que([&] { return reponses.vues.size() == 2; }));
  EXPECT_EQ(reponses.vues.back().titre, std::string(TITRE) + " - mot de passe arbitre");
}

TEST_F(FenetreEssai, PortDejaPris) {
  PortOccupe occupant;
  const int port = occupant.port;
  regler_port(port);
  fenetre->demarrer();
  EXPECT_FALSE(fenetre->serveur.actif());
  const std::string debut = "Démarrage impossible sur le port " + std::to_string(port) + " : ";
  ASSERT_TRUE(attendre_message(debut));
  EXPECT_NE(messages().find(" (port déjà pris par un autre programme ?)"), std::string::npos) << messages();
  EXPECT_EQ(couleur_de(debut), wxColour(200, 30, 30));
  EXPECT_EQ(voyant(), "Serveur arrêté");
  occupant.ecoute.fermer();
  fenetre->demarrer();  // free again
  EXPECT_TRUE(fenetre->serveur.actif());
}

TEST_F(FenetreEssai, DemarrageQuiNAbouitPasAbandonneALaBorne) {
  // No thread binds and listens this fast, unless this thread was descheduled in between: start
  // again until a start is abandoned.
  fenetre->delai_demarrage = 1e-6;
  for (int essai = 0; essai < 50; ++essai) {
    fenetre->demarrer();
    if (!fenetre->serveur.actif()) break;
    fenetre->arreter();
  }
  EXPECT_FALSE(fenetre->serveur.actif());
  EXPECT_TRUE(attendre_message("le serveur n'a pas démarré en 1e-06 s")) << messages();
  EXPECT_EQ(voyant(), "Serveur arrêté");
  // The abandoned thread lets the port go: a start with the usual bound gets it.
  fenetre->delai_demarrage = 15;
  EXPECT_TRUE(attendre_que([&] {
    fenetre->demarrer();
    return fenetre->serveur.actif();
  }));
}

TEST_F(FenetreEssai, LignesApresLaFinDeLaFenetreOubliees) {
  journal.info("ligne postée avant la fin");
  fenetre->serveur.arreter();
  fenetre.reset();
  std::thread([] { journal.info("ligne d'un autre fil après la fin"); }).join();
  pomper(100ms);  // the deferred lines find no window and are dropped
  fenetre = std::make_unique<Fenetre>(reglages_essai());
  journal.info("ligne de la nouvelle fenêtre");
  EXPECT_TRUE(attendre_message("ligne de la nouvelle fenêtre"));
  EXPECT_EQ(messages().find("avant la fin"), std::string::npos);
}

TEST_F(FenetreEssai, EtatDeGroupeIlliblePausesDuNouvelEvenement) {
  ASSERT_TRUE(charger());
  fenetre->basculer_pause_tournoi("A");
  ASSERT_EQ(*fenetre->acces.pauses(), std::set<std::string>{"A"});

  essai::EvenementEssai autre;  // its own folder, no pause stored
  autre.ajouter_a_premiere_ronde();
  autre.ecrire();
  autre.fermer_modeles();
  fenetre->charger_groupe = [](const common3::Evenement&) {
    throw std::runtime_error("état de groupe illisible");
  };
  fenetre->charger(autre.chemin_evenement());
  ASSERT_TRUE(attendre_que([&] { return !fenetre->_chargement; }, 10s));
  EXPECT_EQ(fenetre->acces.evenement()->chemin, autre.chemin_evenement().string());
  EXPECT_TRUE(fenetre->acces.pauses()->empty());
  EXPECT_TRUE(attendre_message("Chargement de " + autre.chemin_evenement().string() +
                               " impossible : état de groupe illisible"));
}

// An entry whose journal line neither the journal nor the user folder could take lives in memory only:
// closing the window asks first, naming it, and "Non" keeps the window serving.
TEST_F(FenetreEssai, QuitterDemandeQuandUneSaisieNEstQuEnMemoire) {
  namespace saisies = qovi::db::saisies;
  const fs::path pas_un_dossier = ev.dossier / "pas_un_dossier";
  std::ofstream(pas_un_dossier) << "";
  const auto journal_reel = saisies::journal;
  saisies::dossier_attente = [pas_un_dossier] { return pas_un_dossier; };
  saisies::journal = [](qovi::db::Tournoi&, const saisies::EntreeJournal&, std::string_view) {
    throw std::system_error(EROFS, std::generic_category(), "out");
  };
  struct Remise {
    std::function<void(qovi::db::Tournoi&, const saisies::EntreeJournal&, std::string_view)> journal;
    ~Remise() {
      saisies::journal = journal;
      saisies::dossier_attente = [] { return fs::path(); };
      saisies::_oublier_attente();
    }
  } remise{journal_reel};
  qovi::db::Tournoi t(ev.chemin("A"));
  saisies::saisir_resultat(t, 1, ev.ref("A", 0), 3, 1, {.source = "qoviweb Table 1", .erreur = [](auto&) {}});
  const std::vector<std::string> perdues = saisies::saisies_en_memoire_seulement();
  ASSERT_EQ(perdues.size(), 1u);

  Reponses reponses;
  reponses.repondre(wxID_NO);
  EXPECT_FALSE(fenetre->Close());
  pomper(50ms);
  ASSERT_EQ(reponses.vues.size(), 1u);
  const std::string& m = reponses.vues[0].message;
  EXPECT_NE(m.find("ne sont gardées qu'en mémoire"), std::string::npos) << m;
  EXPECT_NE(m.find("« " + perdues[0] + " »"), std::string::npos) << m;
  EXPECT_TRUE(fenetre->IsShown());
}

}  // namespace
}  // namespace qw::fenetre
