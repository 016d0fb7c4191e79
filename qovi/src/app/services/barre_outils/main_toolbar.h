// The desktop manager's main tool bar: its tools and its two player fields send their ids to the main
// window's command handler; the main window tells it the round state, the event and the recent files.
#pragma once

#include <wx/timer.h>
#include <wx/toolbar.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class wxActivateEvent;
class wxMenuEvent;
class wxChoice;
class wxSearchCtrl;

namespace qovi::app {

class MainToolBar : public wxToolBar {
 public:
  using Gestionnaire = std::function<void(const std::string& id)>;

  // Built on the main window, which takes it as its tool bar when it is a frame. With `supra` the tools of
  // that mode are shown, with the mode's star.
  MainToolBar(wxWindow* frame, Gestionnaire gestionnaire, bool supra = false);
  ~MainToolBar() override;

  // "Chercher un joueur": each change sends "FiltreJoueur" then "PointeurNom", Enter "PointeurNom".
  wxSearchCtrl* pointeur = nullptr;
  // True while a change of the typed text is being sent: the arbiter is still typing in the field.
  bool saisie_en_cours = false;
  // Entry 0 shows every player, the others the player filters; a change sends "FiltreJoueur".
  wxChoice* filtre = nullptr;
  // The interface language, only when more than one is available: a choice is stored and saved in the
  // preferences, then `langue_changee` runs (the main window proposes a restart).
  wxChoice* langue = nullptr;
  std::function<void()> langue_changee;

  // Pressed state of a two-state tool ("BtBaseJoueurs", "BtEvenement"); other names are ignored.
  void toggle(std::string_view nom, bool presse);
  // The event tool stays pressed while an event is active.
  void montrer_evenement(bool actif);
  // "Ronde0", the state of the active round, or none while no tournament is the active page; `recharger`
  // then tells whether an event page can be read again.
  void set_etat(const std::optional<std::string>& etat, bool recharger = false);
  // The help text of a tool; other names are ignored.
  void aide(std::string_view nom, const wxString& texte);
  // The recent tournaments under the arrow of the Open tool (at most 8); an entry sends
  // "MenuTournoiLastFile" and its rank from 1. The same list again changes nothing.
  void set_fichiers(const std::vector<std::string>& chemins);

  // Lookups by tool name.
  int id_de(std::string_view nom) const;  // wxID_NONE for a tool not on the bar
  bool est_actif(std::string_view nom) const;
  bool est_presse(std::string_view nom) const;
  const std::vector<std::string>& fichiers() const { return fichiers_; }
  wxMenu* menu_fichiers();
  int id_fichier(std::size_t rang) const;  // rank from 0

 private:
  void _ajouter_outils(bool supra, int taille);
  void _ajouter_champs();
  void _ajouter_langue();
  void _bulle_au_mouvement();
  void _retenir_bulle();
  void _sur_activation(wxActivateEvent& evenement);
  void _sur_fermeture_menu(wxMenuEvent& evenement);
  void _on_outil(wxCommandEvent& evenement);
  void _envoyer(std::string_view id);
  void _remplir_fichiers();

  Gestionnaire gestionnaire_;
  wxWindow* cadre_ = nullptr;  // the top-level window whose activation hides the fields' tooltips
  wxTimer attente_bulle_;      // watches the pointer until it moves away from `pointeur_au_repos_`
  wxPoint pointeur_au_repos_;
  std::vector<std::pair<wxWindow*, wxString>> bulles_retenues_;  // each held-back field with its tooltip
  std::map<int, std::string> noms_;
  std::map<int, bool> presses_;
  std::vector<int> ids_fichiers_;
  std::vector<std::string> fichiers_;
};

// The label of a recent file in a menu: "&1 open2024   (Open A)".
std::string libelle_fichier(std::size_t rang, const std::string& chemin);

}  // namespace qovi::app
