// The list of open tournaments at the bottom of the Fenêtres menu, rebuilt each time that menu opens and
// kept current before it opens (a menu that grows while it opens is cut on GTK); the split views; the layout
// of zones 1 and 2 of every tournament, kept as a preference.
#pragma once

#include <wx/defs.h>

#include <map>
#include <string>
#include <vector>

#include "conteneur/conteneur.h"

class wxMenu;
class wxMenuEvent;
class wxCommandEvent;

namespace qovi::app {
class Config;
}

namespace qovi::app::mainframe {

// Entry `n` (from 1): "&n name" up to 9, so that the digit is its accelerator, the bare name after.
std::string libelle_fenetre(int n, const std::string& nom_fichier);

class MenuFenetres {
 public:
  // `fenetres`: the Fenêtres sub-menu of the menu bar (`menus` of `MainMenu`, "MenuFenetres").
  // Both must outlive it.
  MenuFenetres(wxMenu* fenetres, conteneur::Conteneur& conteneur);
  ~MenuFenetres();
  MenuFenetres(const MenuFenetres&) = delete;
  MenuFenetres& operator=(const MenuFenetres&) = delete;

  // The menu-open event: lets it go on, and rebuilds the list when it is the Fenêtres menu.
  void _menu_ouvert(wxMenuEvent& evt);
  // Rebuilds the entries, or only moves the tick when the same tournaments are listed.
  void _liste_tournois(wxMenu* menu);
  // Brings the list up to date; called whenever the open tournaments or the current one change.
  void suivre();

  // The separator's identifier first, then one per tournament entry, as the last rebuild added them.
  std::vector<int> _ids_tournois;

 private:
  struct Entree {
    conteneur::Page* page;
    std::string libelle, aide;
    bool operator==(const Entree&) const = default;
  };

  // Each entry's click selects the tournament it was built for.
  void _clic(wxCommandEvent& evt);

  wxMenu* fenetres_;
  std::map<int, conteneur::Page*> cibles_;
  std::vector<Entree> entrees_;  // what the entries built last show
  conteneur::Conteneur& conteneur_;
};

// Fenêtres > Horizontal (`wxBOTTOM`) and Vertical (`wxRIGHT`).
void diviser(conteneur::Conteneur& conteneur, wxDirection direction);

// Stores and saves the layout, then lays every open tournament out again.
void disposer_zones(Config& preferences, conteneur::Conteneur& conteneur, bool superposees);

}  // namespace qovi::app::mainframe
