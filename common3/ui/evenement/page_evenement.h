// The event tab shared by the desktop manager and the web companion: a view mode (the event's tournaments,
// a summary and its rules) and an edit mode. Everything that differs between the programs goes through the
// host; tournament files are read only through it.
#pragma once

#include <wx/panel.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "evenement.h"
#include "evenement/colonnes.h"
#include "evenement/hote.h"

class wxButton;
class wxListCtrl;
class wxListEvent;
class wxNotebook;
class wxStaticText;
class wxTextCtrl;
class wxToolBar;
class wxToolBarToolBase;

namespace common3::ui {

class MarqueOnglets;

// A host tab that can re-read what it shows.
class OngletRafraichissable {
 public:
  virtual ~OngletRafraichissable() = default;
  virtual void rafraichir() = 0;
};

// Reads an event file; a failure is shown through the host and gives nothing.
std::optional<Evenement> lire_ou_signaler(Hote& hote, wxWindow* parent, const std::string& chemin);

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
  wxPanel* edition = nullptr;
  wxWindow* barre_regles = nullptr;
  // Not owned: hosts keep their followers alive as long as the page.
  std::vector<SuiviEvenement*> suiveurs;
  std::vector<std::pair<std::string, wxWindow*>> onglets_enregistre;
  wxButton* bouton_recharger = nullptr;

  bool modifie() const { return _modifie; }
  void modifie(bool valeur);

  bool enregistre() const;
  void recharger();
  bool montrer_onglet(const std::string& titre);

  void _charger(Evenement nouvel);
  void _maj_onglets();
  void _remplir_infos();
  void _ouvrir_un_tournoi(wxListEvent& evt);
  void _afficher_mode();
  void _titre();

 private:
  bool _modifie = false;

  void _construire_outils();
  void _construire_consultation();
  void _disposer();
  void _mesurer_modes();
  void _remplir_ligne(long i, const TournoiEvenement& t, std::vector<std::string>& ecarts);
  std::string _resume(const std::vector<std::string>& ecarts);
};

}  // namespace common3::ui
