// The tournament open dialog, the recent folders that start it, and the recent lists that the main window
// shows (menu bar and the tool bar's Open arrow), read from the preferences.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "choix_fichiers.h"

class wxWindow;

namespace qovi::app {
class Config;
class MainMenu;
class MainToolBar;
}  // namespace qovi::app

namespace qovi::app::mainframe {

inline constexpr const char* WILDCARD_OUVRIR = "Base de Tournoi (*.dade)|*.dade|Base Access (*.mdb)|*.mdb";
inline constexpr const char* TITRE_OUVRIR = "Ouvrir un Tournoi";

// Opens the chosen paths as one grouped opening (`ouvrir_plusieurs` of the main window).
using OuvrirPlusieurs = std::function<void(const std::vector<std::string>& chemins)>;

// The dialog's request: it starts in `dossier` when given and not empty, else in the folder used last,
// else where the toolkit chooses.
common3::ui::DemandeFichier demande_ouvrir(const Config& preferences,
                                           const std::optional<std::string>& dossier);

// Asks for tournament files through the file-chooser seam and opens them all, in the order given; a
// cancel opens nothing.
void dialogue_ouvrir(wxWindow* parent, const Config& preferences, const OuvrirPlusieurs& ouvrir_plusieurs,
                     const std::optional<std::string>& dossier = std::nullopt);

// The dialog in recent folder `n`, counted from 1; a number outside the list does nothing.
void ouvrir_dossier_recent(wxWindow* parent, const Config& preferences,
                           const OuvrirPlusieurs& ouvrir_plusieurs, int n);

// The lists as the main window shows them.
struct ListesRecentes {
  std::vector<std::string> fichiers;
  std::vector<std::string> dossiers;
  std::vector<std::string> evenements;  // existing files only, in their stored order
};

// Purges the preferences of missing files, then reads the three lists.
ListesRecentes listes_recentes(Config& preferences);

// The recent lists shown by the main window, kept so that an entry is looked up where the user saw it.
class RecentsMontres {
 public:
  // Refreshes the menu bar's three sub-menus and, when there is one, the tool bar's Open arrow. The menu
  // bar and the tool bar rebuild only what changed.
  void maj_recents(Config& preferences, MainMenu& menu, MainToolBar* barre);

  // Entry `n` (from 1) of the recent events sub-menu; none outside it.
  std::optional<std::string> evenement(int n) const;

  const ListesRecentes& listes() const { return listes_; }

 private:
  ListesRecentes listes_;
};

}  // namespace qovi::app::mainframe
