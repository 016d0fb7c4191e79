// The "Joueurs de l'événement" tab of the event page: every player of the event's tournaments and
// waiting-list file, and the registrations without a player, in one virtual list with its filters,
// search, tournament choice, counts and legend.
#pragma once

#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "evenement.h"  // common3
#include "evenement/hote.h"
#include "fichier/stockage/fichier_sqlite.h"
#include "event_players/vue/filtres.h"
#include "event_players/lignes/lignes.h"
#include "event_players/vue/principale.h"
#include "inscriptions/identification.h"
#include "reference/ffe.h"
#include "registre/evenements/forfaits.h"
#include "registre/rapprochement/presences.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxContextMenuEvent;
class wxSearchCtrl;
class wxStaticText;

namespace qovi::app::mainframe {
class MainFrame;
}

namespace qovi::forms::event_players {

class VueJoueurs;

// The virtual list: its cells and colours are asked of the view.
class ListeJoueurs : public wxListView {
 public:
  ListeJoueurs(wxWindow* parent, VueJoueurs& vue);
  wxString OnGetItemText(long item, long col) const override;
  wxItemAttr* OnGetItemAttr(long item) const override;

 private:
  VueJoueurs& vue_;
};

class VueJoueurs : public wxPanel, public common3::ui::SuiviEvenement {
 public:
  // The tab has no tab menu: the main window's tab marker draws no dot on it.
  static constexpr bool sans_menu_onglet = true;
  static constexpr const auto& COLONNES = event_players::COLONNES;
  static constexpr int COL_CLASSEMENT = event_players::COL_CLASSEMENT;
  static constexpr int DELAI_FICHE_MS = 200;
  static constexpr int DELAI_RAFRAICHIR_MS = 1200;

  // `charger` false leaves the list empty until `changer_evenement`.
  VueJoueurs(wxWindow* parent, std::unique_ptr<Principale> frame, common3::Evenement ev, bool charger = true);

  std::string titre() const { return std::string(TITRE_VUE); }
  void custom_list();
  void changer_evenement(const common3::Evenement& ev) override;
  bool peut_fermer() const { return true; }

  void rafraichir();
  // Read again when another program (or a tab) wrote one of the event's files since the last reading: an
  // action decides on the files as they are, not on what the list shows.
  void rafraichir_si_modifie();
  std::string _tournoi_choisi() const;
  std::pair<bool, bool> _forfaits_de(const Ligne& lg);

  Criteres criteres() const;
  void _afficher();
  std::string _texte(long item, long col) const;
  wxItemAttr* _attribut(long item) const;
  void _trier(wxListEvent& evt);
  std::vector<Ligne> selection() const;
  void _touche(wxKeyEvent& evt);
  wxWindow* _page(const std::filesystem::path& chemin);
  void _double_clic();
  void ouvrir_fiche();

  // A refresh DELAI_RAFRAICHIR_MS later, once the main window's grouped reconciliation has run.
  void rafraichir_plus_tard();

  // The context menu and its actions (actions/). Virtual so that tests of the list can note the calls.
  virtual void _menu(wxContextMenuEvent& evt);
  // Assignment to tournaments.
  virtual void affecter(const std::vector<Ligne>& lignes, const std::string& nom);
  virtual void affecter_regles(const std::vector<Ligne>& lignes, const std::string& titre = "Affectation",
                               int a_identifier = 0);
  virtual void rendre_aux_regles(const std::vector<Ligne>& lignes);
  virtual void reaffecter();
  // The values typed at registration and the identification request built from them.
  static std::pair<reg::Carte, db::inscriptions::Demande> _demande(const Ligne& lg);
  // Identification in the federation base.
  virtual void identifier(const Ligne& lg);
  virtual void identifier_auto(const std::vector<Ligne>& lignes);
  struct Passe {
    int faits = 0;
    std::vector<std::pair<Ligne, std::string>> restes;
    bool interrompu = false;
  };
  Passe _passe(db::BaseFFE& base, const std::string& libelle, const std::vector<Ligne>& lignes,
               std::map<std::string, wxWindow*>& pages);
  wxWindow* _appliquer_identification(const Ligne& lg, const db::Fiche& joueur, const std::string& confiance,
                                      const std::string& note);
  // Putting players back.
  virtual void remettre(const std::vector<Ligne>& lignes);
  virtual void remettre_origine(const std::vector<Ligne>& lignes);
  // Deleting and withdrawing.
  virtual void supprimer(const std::vector<Ligne>& lignes);
  virtual void retirer(const std::vector<Ligne>& lignes);
  // The waiting-list file reconciled on demand, or created.
  void rapprocher();
  void creer_registre();

  std::unique_ptr<Principale> frame;
  common3::Evenement ev;
  std::vector<Ligne> lignes;
  // Indices into `lignes` of the rows shown, in display order.
  std::vector<std::size_t> visibles;
  std::string classement = "Elo";
  Tri tri = TRI_INITIAL;
  wxChoice* filtre = nullptr;
  wxChoice* tournoi = nullptr;
  wxChoice* filtre_joueurs = nullptr;
  std::map<std::string, std::shared_ptr<const reg::Forfaits>> _forfaits;
  wxSearchCtrl* recherche = nullptr;
  wxStaticText* compte = nullptr;
  wxCheckBox* manquants = nullptr;
  wxButton* bouton_reaffecter = nullptr;
  ListeJoueurs* liste = nullptr;
  std::map<std::string, wxItemAttr, std::less<>> _attrs;
  wxStaticText* erreurs = nullptr;
  wxStaticText* legende = nullptr;
  // Codes of the tournament choice's entries; none before the first refresh.
  std::optional<std::vector<std::string>> _choix_tournois;

 private:
  struct Lecture {
    std::vector<reg::Presence> presences;
    std::vector<reg::Inscription> inscriptions;
    std::vector<std::string> messages;
  };
  // The rating kind (and its column header), the players and the registrations, under a busy cursor.
  Lecture lire(bool registre);
  void construire_controles();
  void disposer();
  void lier();
  void remplir_tournois(bool avec_registre);

  // The signature of each file of the event as the last reading found it.
  std::map<std::string, db::Signature> lus_;
  std::map<std::string, db::Signature> signatures() const;

  wxTimer minuterie_fiche_;
  wxTimer minuterie_rafraichir_;
  wxWeakRef<wxWindow> page_fiche_;
  int ref_fiche_ = 0;
};

// The players tab of the event page `page` (the page's notebook `parent` holds it), empty until the
// page gives it its saved event.
wxWindow* creer_vue(wxWindow* page, wxWindow* parent);
// The players view of the event page open in `frame`; null when none.
VueJoueurs* vue_ouverte(app::mainframe::MainFrame& frame);
// Brings the players tab of the saved event open in `frame` up to date and its page's followers along.
void rafraichir_vue(app::mainframe::MainFrame& frame);

// The parameterised list dialog's entry (frame, first page, pages offered, label of all of them);
// its module installs it. Unset: the command is not available.
using ListeParametree =
    std::function<void(Principale& frame, db::Tournoi* page, const std::vector<db::Tournoi*>& pages,
                       const std::string& libelle_tous)>;
void definir_liste_parametree(ListeParametree entree);

}  // namespace qovi::forms::event_players
