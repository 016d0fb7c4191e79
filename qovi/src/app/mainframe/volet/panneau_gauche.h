// The left side of the main window: the mini bar that always stays visible, the player pane shown docked
// beside the tournaments or in a free window of its own among the tournament windows, and the pressed
// states that mirror it. The main window owns one and delegates to it; it outlives every event it binds.
#pragma once

#include <wx/bmpbndl.h>
#include <wx/bookctrl.h>
#include <wx/toolbar.h>

#include <functional>
#include <map>
#include <vector>

#include "conteneur/conteneur.h"
#include "mainframe/commandes/fenetre.h"
#include "mainframe/volet/volet_joueurs.h"

class wxCloseEvent;
class wxFrame;

namespace qovi::conteneur {
class Cadre;
class ConteneurFenetres;
}  // namespace qovi::conteneur

namespace qovi::app {
class MainToolBar;
}

namespace qovi::app::mainframe {

// Main tool bar icon size to the mini bar's: one step larger.
inline const std::map<int, int> TAILLE_MINI = {{16, 24}, {24, 32}, {32, 48}};

class PanneauGauche {
 public:
  struct Places {
    wxFrame* frame;    // the mini bar's tool events are bound on it
    wxWindow* body;    // laid out again after a show or a hide
    wxWindow* gauche;  // windows mode: the strip with the mini bar (and the docked pane); else none
    conteneur::ConteneurFenetres* fenetres;  // windows mode, else none
    conteneur::Cadre* cadre_volet;           // the free pane window, else none
    wxWindow* zone;                          // the tournaments area (the container's `fenetre`)
    MainToolBar& toolbar;
    std::function<std::vector<conteneur::Page*>()> panels;  // the open tournament pages
  };

  // Binds the page change of the pane's notebook to `_volet_page_changee`.
  PanneauGauche(Places places, VoletJoueurs& left);
  PanneauGauche(const PanneauGauche&) = delete;
  PanneauGauche& operator=(const PanneauGauche&) = delete;

  // Builds the mini bar on `parent` (the body panel, or `gauche`) and binds its tools on the frame.
  wxToolBar* _mini_barre(wxWindow* parent);
  static wxBitmapBundle _fleche_volet(bool ouvert);

  bool volet_ouvert() const;
  void montrer_panneau_gauche(int page_index);
  void cacher_panneau_gauche();
  void basculer_panneau_gauche(int page_index = PAGE_BASE);
  void basculer_volet_gauche();
  void _volet_page_changee(wxBookCtrlEvent& evt);
  void _redessiner_corps();
  void _maj_mini();

  void _montrer_volet_libre();
  void _ajuster_volet_libre();
  // Into the preferences only; the main window's close saves them.
  void _memoriser_volet_libre();
  // The free window's close handler (the main window hands it to `creer_volet`).
  void _fermeture_volet_libre(wxCloseEvent& evt);

  wxToolBar* mini = nullptr;
  int outil_volet = wxID_NONE;
  std::map<int, int> mini_ids;  // page index to its check tool's identifier

 private:
  int largeur_volet() const;

  Places places_;
  VoletJoueurs& left_;
};

}  // namespace qovi::app::mainframe
