// The desktop manager's main window: menu bar, tool bar, status bar, the container of the open tournaments
// (tabs, or our own windows), the player pane with its mini bar. It opens and closes tournaments, keeps the
// menus in step with the active one, and saves the workspace whenever it changes.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "avis/user_notices.h"
#include "conteneur/conteneur.h"
#include "mainframe/cadre/hote_onglet.h"
#include "mainframe/cadre/modules.h"
#include "mainframe/commandes/editions.h"
#include "mainframe/commandes/fenetre.h"
#include "mainframe/disposition/menu_fenetres.h"
#include "mainframe/cycle/mise_a_jour.h"
#include "mainframe/cycle/ouverture.h"
#include "mainframe/cycle/redemarrage.h"
#include "mainframe/disposition/taille_fenetre.h"
#include "registre/attente/fichier_attente.h"
#include "registre/evenements/fiches.h"

class wxActivateEvent;
class wxChildFocusEvent;
class wxCloseEvent;
class wxKeyEvent;
class wxMenuEvent;
class wxMenu;
class wxContextMenuEvent;

namespace common3::ui {
class InstanceUnique;
}

namespace qovi::conteneur {
class Cadre;
}

namespace qovi::app {
class MainMenu;
class MainStatusStrip;
class MainToolBar;
}  // namespace qovi::app

namespace qovi::app::mainframe {

class PanneauGauche;
class VoletJoueurs;
class VoletResultats;

// Default size of a window placed for the first time: tall enough for the new player's card in the pane,
// its buttons included, above the status bar.
inline const wxSize TAILLE_DEFAUT{1100, 740};
inline constexpr int DELAI_NETTOYAGE_MS = 10000;
// The searches show the reference base once the window is up.
inline constexpr int DELAI_BASE_MS = 100;
// Groups the reconciliations of an event's registry.
inline constexpr int DELAI_REGISTRE_MS = 800;

// The window's title: `TITRE`, with the number for a beta.
std::string titre_fenetre(const std::string& numero);

// The stored `window` value as a rectangle and the maximised flag; none unless it is five numbers.
struct Placement {
  wxRect rect;
  bool maximise = false;
};
std::optional<Placement> placement_memorise(const nlohmann::ordered_json& valeur);

// The checks a file passes before it opens, in their order; raises the text the user reads.
void controler_ouvrable(const std::filesystem::path& chemin);

// Undo records that point to `fermant` (transfers, and groups holding one) leave `t`'s list.
void oublier_annulations(db::Tournoi& t, const db::Tournoi* fermant);

class MainFrame : public wxFrame, public HoteOnglet, public common3::ui::HoteAvis {
 public:
  // Built hidden; the program shows it.
  MainFrame();
  ~MainFrame() override;

  // Ctrl+F6: the open tournament after the active one, the first after the last.
  void fenetre_suivante();
  // Menu help in the status bar; the tools' empty long help leaves the engine field as it is.
  void DoGiveHelp(const wxString& aide, bool montrer) override;

  // The open tournament pages in container order, annex pages left out.
  std::vector<Page*> panels() const;
  Page* courant() override;
  // (page, title) of each open tournament, and the active page.
  std::pair<std::vector<std::pair<Page*, std::string>>, Page*> tournois_ouverts() const override;
  Page* tournoi_au_point(wxPoint pos) const;

  // Opening and closing tournaments.
  Page* ouvrir(const std::string& path, bool selectionner, std::vector<std::string>* erreurs = nullptr);
  void ouvrir(const std::string& chemin) override { ouvrir(chemin, true); }
  std::vector<Page*> ouvrir_plusieurs(const std::vector<std::string>& paths);
  void fermer(Page& page) override;
  void fermer_tout() override;

  // Menus, tools and state.
  void on_menu(const std::string& nom) override;
  void maj_etat();
  void maj_recents() override;
  void maj_moteur();
  void _on_page_changed();

  // The workspace the next start offers back (open tournaments, event page, recent lists): written
  // whenever it changed, so that a crash loses none of it; only once the start has taken the previous
  // one (`suivre_espace_travail`), and no more from the close on.
  void noter_espace_travail();
  void suivre_espace_travail();

  // Close and second launch.
  void on_close(wxCloseEvent& evt);
  void recevoir_instance(const std::vector<std::filesystem::path>& fichiers);

  // Players in the event's files: the waiting-list file kept in step with the open tournaments,
  // registering one player, moving players between open tournaments.
  db::registre::Ouverts tournois_par_chemin() const;
  // The first open page of that file, paths compared in their normalised form; null when none.
  Page* page_de_fichier(const std::string& chemin) const;
  // The event's waiting-list file over its open page's tournament when it has one; null when the event
  // has no such file on disk.
  std::unique_ptr<db::registre::Registre> registre_ouvert(const common3::Evenement& ev);
  // Players of that file changed: its event is reconciled once, DELAI_REGISTRE_MS after the first change.
  void registre_a_jour(const std::string& chemin);
  void _synchroniser_registres();
  // True to go on registering `fiche` in `t`: no exclusive event, no duplicate, or the arbiter confirmed.
  bool _controle_evenement(const db::Fiche& fiche, db::Tournoi& t, const std::vector<std::string>& sauf = {},
                           std::vector<std::string>* refus = nullptr);
  void _retirer_du_registre(db::Tournoi& t, const db::Fiche& fiche);
  bool _ajouter(const db::Fiche& fiche, Page* page = nullptr, std::vector<std::string>* refus = nullptr,
                bool controle = true, const std::vector<std::string>& sauf = {},
                bool retirer_registre = true);
  void _noter_places_main(const std::string& chemin, const std::vector<db::Fiche>& fiches);
  void transferer_joueurs(Page* source, const std::vector<int>& refs, Page* cible, bool copie = false,
                          bool confirmer = true, const std::map<int, std::string>& regles_notees = {},
                          bool manuel = true);
  // What a cut left of a desk action on `page`'s file whose write note could not tell it (`reglee`: one
  // did): a move between two files, where the player stands, and the offer to finish it when he is in both
  // tournaments; a round's erase stopped inside its transaction, told as not recorded.
  void reprendre_coupees(Page* page, bool reglee);
  void reprendre_transfert(Page* source);
  // Federation-base records (`db::Enregistrement`), one or several, registered in `page`, else in the
  // current tournament; several: refusals gathered in one box. True when one at least was registered.
  bool inscrire_ffe(const std::vector<db::Fiche>& joueurs_ffe, Page* page = nullptr);
  // Lines pasted in a players list of `page`, read against the federation base; one undo for them all.
  void coller_joueurs(Page* page, const std::string& texte) override;
  // A card typed by hand, registered in the current tournament under a reference of its own.
  bool inscrire_manuel(const db::Fiche& fiche);
  // The current tab's operation, then the keyboard to its tables list; nothing without a current tab.
  void _sur_courant(MethodePage methode);
  // The card of the players pane saved `t`, or acted on its rounds: every page of it reloads its lists.
  void _fiche_modifiee(db::Tournoi& t);
  // The searches of the players pane show the reference base and run their search again.
  void _database_update();

  // Fenetre.
  void nouveau_tournoi(Page* source) override;
  void dialogue_ouvrir() override;
  void ouvrir_dossier_recent(int n) override;
  void rouvrir_espace_travail() override;
  // After an abnormal end of the previous run: the start-up checks, and the next group opening tested.
  void controler_session(const std::string& trace);
  void ouvrir_qoviweb() override;
  void enregistrer_sous(Page& page) override;
  // Closes the page, puts a compacted copy in place of its file, opens it again.
  void compacter(Page& page);
  void annuler(Page& cible) override;
  Page* page_a_annuler() override;
  void options(Onglet onglet) override;
  void editer_configuration() override;
  void database_update_locale() override;
  void quitter() override;
  void cascade() override;
  void diviser(int direction) override;
  void a_propos() override;
  void raccourcis() override;
  void montrer_panneau_gauche(int page) override;
  void basculer_panneau_gauche(int page) override;
  void base_clubs() override;
  void acces_base() override;
  void choisir_base(const std::string& fournisseur) override;
  void editer_tournoi(Page& page) override;
  void ouvrir_emplacement(Page& page) override;
  void sauvegarder(const std::vector<Page*>& pages) override;
  void sauvegarder_tous() override;
  void voir_site(Page& page) override;
  void restaurer(Page& page) override;
  void reimporter(Page& page) override;
  void rapport(Page& page, Ecrivain ecrivain) override;
  void avertir_cotes_sans_type(Page& page);
  // Writes an edition of the page's tournament under a busy cursor, says "Créé : <file>" and opens the file
  // with the desktop's program; nothing without a page.
  void rapport(Page* page, const Edition& fonction);
  // The same for a tournament the window may not hold (one of the event's, read for the edition).
  void rapport(db::Tournoi& tournoi, const Edition& fonction);
  // The filtered list's writer for that page.
  Edition liste_filtree(Page& page);
  void custom_list(Page& page) override;
  void anniversaires(Page& page) override;
  void redemarrer() override;
  void module(Module module, Page* page) override;
  void nouvel_evenement() override;
  void ouvrir_evenement(const std::optional<std::string>& chemin) override;
  std::optional<std::string> evenement_recent(int n) override;
  void action_evenement(const std::string& id) override;
  void editer_evenement() override;
  bool evenement_actif() override;
  void recharger_evenement() override;
  void not_available() override;
  void methode(Page& page, MethodePage methode) override;
  std::string texte_pointeur() override;
  void pointer_nom(Page& page, const std::string& texte) override;
  std::optional<int> ref_joueur(Page& page) override;
  std::optional<int> ref_blanc(Page& page) override;
  void modifier(Page& page, std::optional<int> ref) override;
  bool toutes_rondes(Page& page) override;

  // HoteOnglet.
  void informer_statut(const std::string& texte) override;
  std::string recherche_joueur() override;
  int filtre_joueur() override;
  void on_tournoi_change(Page& page) override;
  void afficher_fiche(Page& page, std::optional<int> ref) override;
  void on_pairing_selected(Page& page) override;
  // The right pane's buttons: a result for the current tab's selected table, a player action.
  void on_resultat(int code);
  void _action_volet(const std::string& action);
  void transferer(Page& source, const std::vector<int>& refs, Page* cible, bool copie) override {
    transferer_joueurs(&source, refs, cible, copie);
  }
  void maj_volet(Page* page) override;
  void suivre_focus() override;
  void oublier_tournoi(const db::Tournoi& ancien) override;
  void focus_pointeur() override;

  // Notices of the windows inside it: a coloured line over the status bar's information field.
  void informer_barre(const std::string& texte, const common3::ui::Remarques& remarques,
                      common3::ui::Niveau niveau) override;

  // Context menus, built anew at each call: a tournament's (its tab, its window's title bar), the event
  // page's (the event menu's entries that act on the event shown).
  std::unique_ptr<wxMenu> menu_tournoi_construit(Page& page);
  std::unique_ptr<wxMenu> menu_evenement_construit();
  void menu_evenement(wxPoint pos);

  bool mode_fenetres() const { return mode_fenetres_; }
  bool volet_libre() const { return volet_libre_; }

  std::unique_ptr<MainMenu> menu;
  MainToolBar* toolbar = nullptr;
  MainStatusStrip* status = nullptr;
  std::unique_ptr<conteneur::Conteneur> conteneur;
  conteneur::Cadre* cadre_volet = nullptr;
  wxWindow* gauche = nullptr;
  wxWindow* body = nullptr;
  VoletJoueurs* left = nullptr;
  VoletResultats* right = nullptr;  // none when the modules give no right pane
  std::unique_ptr<PanneauGauche> volet;
  std::unique_ptr<Dimensionneur> dimensionneur;
  std::unique_ptr<MenuFenetres> menu_fenetres;
  std::unique_ptr<AvisMaj> avis_maj;
  std::unique_ptr<VerificationMaj> verification_maj;
  Redemarrage redemarrage{this};
  RecentsMontres recents;
  common3::ui::InstanceUnique* instance = nullptr;
  // Lets the crash watch go to the run a restart starts.
  std::function<void()> ceder_session;

  bool _ouverture_groupee = false;
  bool _tester_fichiers = false;
  // Events whose waiting-list file awaits its reconciliation: (event path, event), in the order first noted.
  std::vector<std::pair<std::string, common3::Evenement>> _registre_attente;
  // Runs while a reconciliation is pending.
  wxTimer _registre_minuterie;
  // Players moved by hand, by event path: (card, short name of the tournament), until the reconciliation.
  std::map<std::string, std::vector<std::pair<db::Fiche, std::string>>> _places_main;

 private:
  void construire_conteneur(conteneur::Rappels rappels);
  void disposer();
  void placer();
  void lancer_differes();
  void _char_hook(wxKeyEvent& evt);
  void _menu_ouvert(wxMenuEvent& evt);
  void _liberer(Page* page);
  void _fermeture_utilisateur(Page* page);
  void menu_tournoi(Page* page, wxPoint pos);
  void _menu_fond(wxContextMenuEvent& evt);
  void verifier_ouvrable(const std::filesystem::path& chemin);
  Page* creer_page(const std::filesystem::path& chemin, bool selectionner);
  HoteEvenement& evenements() const;
  // Stores the open tournaments and the event page's state, and saves the preferences when the
  // workspace differs from the one last saved.
  void _ecrire_espace_travail(const nlohmann::ordered_json& ouverts, bool evenement_ouvert);

  Modules modules_;
  nlohmann::ordered_json espace_ecrit_;
  bool espace_suivi_ = false;
  bool fermeture_ = false;
  bool mode_fenetres_;
  bool volet_libre_;
  wxTimer nettoyage_;
  wxTimer base_;
};

}  // namespace qovi::app::mainframe
