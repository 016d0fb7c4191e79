// What a tournament tab asks of the main window besides the commands: the status bar, the filters of the
// tool bar, and being told that its tournament changed. The main window implements it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mainframe/commandes/fenetre.h"

namespace qovi::db {
class Tournoi;
}

namespace qovi::app::mainframe {

class HoteOnglet : public Fenetre {
 public:
  // The information field of the main status bar.
  virtual void informer_statut(const std::string& texte) = 0;
  // The tool bar's name search as typed, and the filter chosen (negative: none).
  virtual std::string recherche_joueur() = 0;
  virtual int filtre_joueur() = 0;
  // The tab's tournament changed: the card and, for the active tab, the menus follow.
  virtual void on_tournoi_change(Page& page) = 0;
  // The card of the players pane follows the player selected in the tab (the current tab only).
  virtual void afficher_fiche(Page& page, std::optional<int> ref) = 0;
  // A table of the tab was selected or deselected: the right pane and the card follow.
  virtual void on_pairing_selected(Page& page) = 0;
  // The right-side panel follows this tab.
  virtual void maj_volet(Page* page) = 0;
  // After a focus change inside a tab.
  virtual void suivre_focus() = 0;
  // (page, title) of each open tournament, and the active page.
  virtual std::pair<std::vector<std::pair<Page*, std::string>>, Page*> tournois_ouverts() const = 0;
  // A command of the main window's table, as its menu entry would run it.
  virtual void on_menu(const std::string& nom) = 0;
  // The tool bar's name search gets the keyboard, its text selected (F4).
  virtual void focus_pointeur() = 0;
  // A tab is about to replace its tournament object (a reload): nothing may keep pointing to the old one.
  virtual void oublier_tournoi(const db::Tournoi& ancien) = 0;
  // Players of `source` moved (or copied) into the tournament of `cible`, after the arbiter's confirmation.
  virtual void transferer(Page& source, const std::vector<int>& refs, Page* cible, bool copie) = 0;
  // Lines pasted in the tab's players list: the players they name are registered in `page`.
  virtual void coller_joueurs(Page* page, const std::string& texte) = 0;
};

}  // namespace qovi::app::mainframe
