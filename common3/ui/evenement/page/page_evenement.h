// The event tab shared by the desktop manager and the web companion: a view mode (the event's tournaments,
// a summary and its rules) and an edit mode. Everything that differs between the programs goes through the
// host; tournament files are read only through it.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "evenement.h"
#include "evenement/controles/colonnes.h"
#include "evenement/hote.h"

class wxButton;
class wxCheckBox;
class wxCommandEvent;
class wxEvent;
class wxListCtrl;
class wxListEvent;
class wxNotebook;
class wxSizer;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;
class wxToolBar;
class wxToolBarToolBase;

namespace common3::ui {

class ChampMotDePasse;
class Couleur;
class MarqueOnglets;

// A host tab that can re-read what it shows.
class OngletRafraichissable {
 public:
  virtual ~OngletRafraichissable() = default;
  virtual void rafraichir() = 0;
};

// One numeric setting of an event: the event's field, its label, unit and maximum.
struct Reglage {
  std::int64_t Evenement::*champ;
  const char* cle;
  const char* libelle;
  const char* unite;
  int maximum;
};
extern const std::vector<Reglage> REGLAGES_PAGE;
extern const char* const INFO_REGLAGES;
extern const char* const INFO_ARBITRE;
extern const char* const INFO_INSCRIPTIONS;

// What the arbiter chose to publish: the tournaments' tags for the event site and for the federation site.
struct ChoixPublication {
  std::vector<std::string> site;
  std::vector<std::string> ffe;
};
// The publishing dialog, shown modally: nothing when cancelled; on OK the options changed in it are stored.
using DialoguePublication = std::function<std::optional<ChoixPublication>(
    wxWindow* parent, PublicationEvenement& p, const std::string& titre)>;
// Installs the program's publishing dialog; gives the previous one.
DialoguePublication definir_dialogue_publier(DialoguePublication dialogue);

// Reads an event file; a failure is shown through the host and gives nothing.
std::optional<Evenement> lire_ou_signaler(Hote& hote, wxWindow* parent, const std::string& chemin);

// The pairs of the event's tournaments that would write the same page on the event site, as messages.
std::vector<std::string> collisions_site(const Evenement& ev);

class EvenementPage : public wxPanel {
 public:
  static constexpr bool sans_menu_onglet = true;
  static const std::vector<Colonne> COLONNES_INFOS;
  static const std::vector<Colonne> COLONNES;

  EvenementPage(wxWindow* parent, Hote& hote, Evenement ev);
  ~EvenementPage() override;

  Hote& hote;
  Evenement ev;
  wxNotebook* principal = nullptr;
  std::unique_ptr<MarqueOnglets> marque_principal;
  wxPanel* page_infos = nullptr;
  wxStaticText* etoile = nullptr;
  bool mode_edition = false;
  wxStaticText* chemin = nullptr;
  wxPanel* consultation = nullptr;
  wxStaticText* titre_nom = nullptr;
  wxToolBar* outils = nullptr;
  wxToolBarToolBase* outil_ouvrir = nullptr;
  wxListCtrl* liste_infos = nullptr;
  wxStaticText* resume = nullptr;
  wxTextCtrl* regles_lues = nullptr;
  wxButton* bouton_modifier = nullptr;
  wxWindow* bouton_titre = nullptr;

  // Edit panel.
  wxPanel* edition = nullptr;
  wxTextCtrl* nom = nullptr;
  wxTextCtrl* nom_court = nullptr;
  wxNotebook* onglets = nullptr;
  std::unique_ptr<MarqueOnglets> marque;
  wxListCtrl* liste = nullptr;
  std::vector<wxButton*> boutons_selection;
  Couleur* couleur_defaut = nullptr;
  std::map<std::string, wxSpinCtrl*> reglages;
  wxTextCtrl* event_id = nullptr;
  ChampMotDePasse* event_pass = nullptr;
  wxCheckBox* json_complet = nullptr;
  wxTextCtrl* dorvik_id = nullptr;
  ChampMotDePasse* dorvik_pass = nullptr;
  wxTextCtrl* dorvik_codeweb = nullptr;
  ChampMotDePasse* mdp_arbitre = nullptr;
  wxCheckBox* exclusif = nullptr;
  wxTextCtrl* regles = nullptr;
  wxWindow* barre_regles = nullptr;
  wxTextCtrl* assignment_reference = nullptr;
  wxCheckBox* noter_regle = nullptr;
  int SOUS_ONGLET_INSCRIPTIONS = 4;
  wxButton* bouton_terminer = nullptr;
  wxButton* bouton_charger = nullptr;

  // Not owned: hosts keep their followers alive as long as the page.
  std::vector<SuiviEvenement*> suiveurs;
  std::vector<std::pair<std::string, wxWindow*>> onglets_enregistre;
  wxButton* bouton_recharger = nullptr;
  bool publication_en_cours = false;

  bool modifie() const { return _modifie; }
  void modifie(bool valeur);
  std::string titre() const;

  // Loading, modes and the view.
  void _charger(Evenement nouvel);
  void _afficher_mode();
  void passer_edition(int sous_onglet = 0);
  void _terminer();
  void _remplir_infos();
  void _ouvrir_un_tournoi(wxListEvent& evt);
  bool enregistre() const;
  void _maj_onglets();
  void recharger();
  bool montrer_onglet(const std::string& titre);
  bool exiger_enregistrement(const std::string& action);
  void _titre();
  void _enregistrer_et_charger();
  void _remplir(long selection = -1);
  void _etat_boutons();
  void _noter(wxEvent* evt = nullptr);
  void _noter_couleur();
  void _ajouter(const std::vector<std::string>& fichiers);

  // The tournament list's actions.
  void _ajouter_fichiers();
  void _ajouter_ouverts();
  void _modifier();
  void _retirer();
  void _deplacer(int sens);
  void _ouvrir_tournois();
  void ouvrir_tournois() { _ouvrir_tournois(); }

  // Publishing and the public page.
  void _publier();
  void _voir();
  void _etat_voir() {}
  void publier();
  void voir();
  void _publie(const ResultatsPublication& resultats);

  // The form, saving and the passwords handed to the tournaments.
  void _lire_saisie();
  void _choisir_reference();
  void _nom_court_saisi(wxCommandEvent& evt);
  void _colorer_nom_court();
  bool _enregistrer(bool sous = false);
  void _mots_de_passe_vers_tournois();

  // Opening, recent events, loading and leaving.
  void _ouvrir();
  void _menu_recents(wxCommandEvent& evt);
  void _ouvrir_recent(const std::string& chemin_ev);
  bool charger_evenement(Evenement nouvel);
  bool _abandonner_si_besoin();
  bool peut_fermer() { return _abandonner_si_besoin(); }
  void fermer();

 private:
  bool _modifie = false;
  // Lets a completion posted after the page is gone find out.
  std::shared_ptr<bool> vivante_ = std::make_shared<bool>(true);

  void _construire_outils();
  void _construire_consultation();
  void _construire_edition();
  void _construire_tournois(wxWindow* page);
  void _construire_reglages(wxWindow* page);
  void _construire_publication(wxWindow* page);
  void _construire_arbitre(wxWindow* page);
  void _construire_affectation(wxWindow* page);
  void _construire_reference(wxWindow* page, wxSizer* boite);
  void _disposer_edition();
  void _disposer();
  void _mesurer_modes();
  void _remplir_formulaire();
  void _remplir_ligne(long i, const TournoiEvenement& t, std::vector<std::string>& ecarts);
  std::string _resume(const std::vector<std::string>& ecarts);
  void _largeur_numeros(bool ecart);
  void _signaler_collisions();
  std::optional<std::string> _demander_fichier(bool sous);
  void _reancrer(const std::string& cible);
  int _question(const std::string& texte, long boutons);
};

}  // namespace common3::ui
