// The web companion's main window: it owns the companion's services (access thread, sessions, group,
// server, publication), shows their state and offers their commands.
#pragma once

#include <wx/frame.h>
#include <wx/iconbndl.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "acces/acces.h"
#include "avis/user_notices.h"
#include "config.h"
#include "constantes.h"
#include "greffons.h"
#include "groupe/groupe.h"
#include "publication.h"
#include "serveur/serveur.h"
#include "sessions.h"

class wxMenu;
class wxMenuItem;
class wxNotebook;
class wxTextCtrl;
class wxToolBar;

namespace common3::ui {
class InstanceUnique;
class MarqueOnglets;
}  // namespace common3::ui

namespace qw::fenetre {

class BarreEtat;

// The command names, in the order their identifiers are made.
extern const std::vector<std::string> COMMANDES;

class Fenetre : public wxFrame {
 public:
  explicit Fenetre(config::Reglages reglages);
  ~Fenetre() override;

  using Vie = std::weak_ptr<Fenetre* const>;
  // Runs `action` on the window thread, from any thread; dropped when the window is gone by then.
  static void poster(const Vie& vie, std::function<void(Fenetre&)> action);
  void poster(std::function<void(Fenetre&)> action) { poster(vie_, std::move(action)); }

  // Menus, tool bar, recent events.
  wxMenuItem* _element(wxMenu* menu, const std::string& nom, const std::string& libelle,
                       const std::string& aide = {}, int genre = 0);
  void creer_menus();
  void creer_barre_outils();
  void maj_recents();
  std::string _aide_menu(int ident) const;

  // Message pane.
  void _recevoir(const std::string& niveau, const std::string& ligne);
  void _ajouter(const std::string& niveau, const std::string& ligne);

  // State display.
  std::string adresse(const std::string& ip) const;
  // The page address on each local address.
  std::vector<std::string> pages() const;
  void maj_etat();
  void maj_groupe();
  bool groupe_libre() const;

  // Version check and health monitor.
  void verifier_version();
  void _version_lue(const std::optional<nlohmann::ordered_json>& v);
  void surveiller();
  void clic_alerte();
  void relancer_access();

  // Server and publication.
  // A start ends a pause of every tournament unless `garder_pause` (a restart that the referee did not
  // ask to resume).
  void demarrer(bool garder_pause = false);
  void arreter();
  void publier();
  void voir_brisquel();

  // Pauses and banner.
  void basculer_pause();
  void choisir_pauses();
  void basculer_pause_tournoi(const std::string& tag);
  void appliquer_pauses(const std::set<std::string>& nouvelles);
  void garder_pauses();
  void basculer_annonce();
  void editer_annonce();
  void _annonce_reprise(bool active);

  // Events.
  void choisir_evenement();
  void ouvrir_recent(const std::string& chemin);
  void recharger();
  void charger(const std::filesystem::path& chemin);
  void _fin_chargement(const std::filesystem::path& chemin, bool ok, bool change = false);
  void restaurer_pauses(const std::filesystem::path& chemin);
  void nouvel_evenement();
  void editer_evenement(bool modifier = true);
  void ouvrir_emplacement();

  // Settings and other programs.
  void options();
  void editer_configuration();
  void ouvrir_qovi();

  // Tabs.
  void afficher_groupe();
  void afficher_appareils();
  void _onglet_appareils(int nombre);
  void _libelle_onglet(wxWindow* page, const std::string& libelle);
  // A short report over the state field, also logged with its remarks.
  void informer_barre(const std::string& texte, const std::vector<std::string>& remarques = {},
                      std::optional<common3::ui::Niveau> niveau = std::nullopt);

  // Group.
  void creer_groupe();
  void rejoindre_groupe();
  void infos_groupe();
  void quitter_groupe();
  // This event folder copies a member's: served as an event of its own from now on, at the arbiter's word.
  void servir_copie();
  // The arbiter removes a member: chosen in a list, with the new code the others get and it does not.
  void retirer_membre();
  // The arbiter admits a PC waiting to join through this one, once its fingerprint matches on both screens.
  void admettre_membre();
  // The arbiter types the group fingerprint a PC he trusts shows: once it is this PC's, writes are relayed.
  void confirmer_groupe();

  // Browser, QR code, about, restart, close.
  void ouvrir_navigateur();
  void afficher_qr();
  void a_propos();
  void redemarrer();
  void on_close(wxCloseEvent& evt);

  config::Reglages reglages;
  wxIconBundle icones;
  Acces acces;
  Sessions sessions;
  groupe::Groupe groupe;
  Serveur serveur;
  Publication publication;

  wxWeakRef<wxWindow> event_window;
  bool _chargement = false;
  bool tester_tournois = false;
  common3::ui::InstanceUnique* instance = nullptr;
  std::map<std::string, int> ids;
  wxNotebook* onglets = nullptr;
  wxTextCtrl* texte = nullptr;
  Onglet* panneau_tournois = nullptr;
  Onglet* appareils = nullptr;
  Onglet* panneau_groupe = nullptr;
  std::unique_ptr<common3::ui::MarqueOnglets> marque_onglets;
  BarreEtat* barre_etat = nullptr;
  std::optional<config::Signature> signature_config;
  std::vector<std::string> _alertes;
  std::vector<std::string> _pannes;
  wxTimer verification;
  std::optional<std::string> _version_signalee;
  wxTimer minuterie_version;
  wxMenu* menu_recents = nullptr;
  wxMenuItem* item_recents = nullptr;
  wxToolBar* barre_outils = nullptr;
  bool _redemarrer = false;
  // The settings file in use, and the health monitor's thresholds in seconds (tests shorten them).
  std::filesystem::path xni = config::xni();
  double seuil_fige = FIGE;
  double seuil_blocage = BLOCAGE;
  // Reads the group state of a loaded event (on the loading thread); a seam for the tests.
  std::function<void(const common3::Evenement&)> charger_groupe;
  // How long a start waits for the server thread, in seconds.
  double delai_demarrage = 15;

 private:
  void construire_onglets();
  void lier_commandes();
  void activer(const std::string& nom, bool oui, bool outil = true);
  void sur_recent(wxCommandEvent& evt);
  void boite_groupe(const std::string& texte);

  std::map<int, std::string> recents_;  // identifier of a recent entry -> its path

  wxTimer premiere_version_;
  std::shared_ptr<Fenetre* const> soi_;
  const Vie vie_;  // copied by other threads; only soi_ changes
};

}  // namespace qw::fenetre
