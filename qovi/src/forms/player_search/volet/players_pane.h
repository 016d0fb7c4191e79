// The players pane: a notebook of four tabs, the player search, the club search, the manual entry form
// and the card of the player selected in a tournament; the two forms are built the first time they are
// needed. The main window owns it and hands it its own operations as callbacks.
#pragma once

#include <wx/scrolwin.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "fichier/odbc/valeur.h"
#include "mainframe/volet/volet_joueurs.h"
#include "player_search/recherche/player_search_panel.h"

namespace common3::ui {
class MarqueOnglets;
}
namespace qovi::app::mainframe {
class MainFrame;
}

namespace qovi::forms {

class ClubSearchPanel;

namespace players_pane {

inline constexpr int PAGE_BASE = 0;
inline constexpr int PAGE_CLUBS = 1;
inline constexpr int PAGE_MANUEL = 2;
inline constexpr int PAGE_FICHE = 3;
inline constexpr int LARGEUR_RECHERCHE = 300;

// What the pane asks of the card of the "Joueur" tab (and of its stand-in until the card exists).
class Fiche {
 public:
  virtual ~Fiche() = default;
  virtual void afficher(db::Tournoi* tournoi, std::optional<int> ref_joueur) = 0;
  virtual void rafraichir(db::Tournoi* tournoi) = 0;
  virtual void oublier(const db::Tournoi* tournoi) = 0;
};

// What the pane asks of the built forms.
class Formulaire {
 public:
  virtual ~Formulaire() = default;
  virtual void focus() = 0;
};
class Saisie : public Formulaire {
 public:
  virtual void set_club(const db::Fiche& club) = 0;
};
class Carte : public Formulaire, public Fiche {};

// The player remembered until the card exists; tournaments are compared by identity.
class FicheEnAttente : public Fiche {
 public:
  void afficher(db::Tournoi* t, std::optional<int> ref_joueur) override {
    tournoi = t;
    ref = ref_joueur;
  }
  void rafraichir(db::Tournoi*) override {}
  void oublier(const db::Tournoi* t) override {
    if (t != tournoi) return;
    tournoi = nullptr;
    ref.reset();
  }

  db::Tournoi* tournoi = nullptr;
  std::optional<int> ref;
};

// A notebook page that scrolls its form vertically when the page is shorter than the form.
class Defilant : public wxScrolledWindow {
 public:
  explicit Defilant(wxWindow* parent);
  wxWindow* contenir(wxWindow* panneau);
};

// The main window's operations the pane hands on.
struct Rappels {
  PlayerSearchPanel::Inscrire on_inscrire_ffe;
  std::function<bool(const db::Fiche& joueur)> on_inscrire_manuel;
  std::function<void(const std::string& commande)> on_base;
  std::function<void(db::Tournoi& tournoi)> on_fiche_change;
  PlayerSearchPanel::ListeTournois tournois;
};

// How the two forms are made, as children of their scrolling page; each returns a window that is a
// `Saisie` (manual entry) or a `Carte` (card).
struct Createurs {
  std::function<wxWindow*(wxWindow* zone, const Rappels& rappels)> saisie;
  std::function<wxWindow*(wxWindow* zone, const Rappels& rappels)> carte;
};
// The forms of the program: the manual entry panel and the player card.
Createurs createurs_programme();

}  // namespace players_pane

class PlayersPane : public app::mainframe::VoletJoueurs {
 public:
  PlayersPane(wxWindow* parent, players_pane::Rappels rappels,
              players_pane::Createurs createurs = players_pane::createurs_programme());
  ~PlayersPane() override;

  wxNotebook* nb() const override { return nb_; }
  bool preparer(int page) override;
  void montrer(int page) override;
  void oublier(const db::Tournoi& tournoi) override { fiche().oublier(&tournoi); }
  void afficher_fiche(db::Tournoi* tournoi, std::optional<int> ref) override {
    fiche().afficher(tournoi, ref);
  }
  void rafraichir_fiche(db::Tournoi* tournoi) override { fiche().rafraichir(tournoi); }
  std::vector<PanneauBase> panneaux_base() override;
  void set_classement(const std::string& classement) override;

  players_pane::Saisie& manuel();
  // The card once built, else the stand-in that remembers the player to show; read anew for each call.
  players_pane::Fiche& fiche();

  void _ecrire_club(const db::Fiche& club);
  void _ajuster_largeur();

  PlayerSearchPanel* recherche;
  ClubSearchPanel* clubs;
  std::unique_ptr<common3::ui::MarqueOnglets> onglets;
  std::map<int, players_pane::Defilant*> _zones;
  std::map<int, std::function<wxWindow*(wxWindow*)>> _creer;
  std::map<int, wxWindow*> _fiches;
  players_pane::FicheEnAttente _attente;

 private:
  wxNotebook* nb_;
};

namespace players_pane {

// Registering reference-base players: the main window's own registration; tests put theirs.
using InscrireFFE = std::function<void(app::mainframe::MainFrame& frame,
                                       const std::vector<db::Fiche>& joueurs, wxWindow* page)>;
InscrireFFE& inscrire_ffe();

// The pane of the program's main window, its callbacks the window's operations.
app::mainframe::VoletJoueurs* creer(wxWindow* parent, app::mainframe::MainFrame& frame);

}  // namespace players_pane

}  // namespace qovi::forms
