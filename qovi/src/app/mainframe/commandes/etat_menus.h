// Which menus, entries and tools the main window enables for the tournament shown, computed from plain
// facts about that tournament, then written to the menu bar and the tool bar only where they change.
#pragma once

#include <wx/string.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class wxWindow;

namespace qovi::db {
class Tournoi;
}

namespace qovi::app {
class MainMenu;
class MainToolBar;
}  // namespace qovi::app

namespace qovi::app::mainframe {

// What the state pass reads of the active tournament.
struct EtatTournoi {
  int ronde_active = 0;
  int nbr_rondes = 0;
  // The state of the active round; unread while it is 0.
  std::string etat_ronde;
  // The information variable "Genre", empty when missing.
  std::string genre;
  bool coupe = false;
  std::string nom_fichier;
  // "Elo", "Rapide" or "Blitz".
  std::string classement = "Elo";
};

// What it reads of the tournament whose last operation Undo would undo.
struct CibleAnnulation {
  bool peut_annuler = false;
  std::string libelle;
  std::string nom_fichier;
};

struct Situation {
  std::optional<EtatTournoi> tournoi;  // none: no tournament page in front
  std::optional<CibleAnnulation> cible;
  bool evenement_actif = false;
  // An event page is open, in front or not.
  bool evenement_ouvert = false;
};

struct Etats {
  bool evenement = false;
  // Menus and entries to enable or grey, in the order they are written.
  std::vector<std::pair<std::string, bool>> menus;
  // The Undo entry's whole label; none keeps it.
  std::optional<wxString> libelle_annuler;
  // For the tool bar's `set_etat`.
  std::optional<std::string> etat;
  bool recharger = false;
  // The grid tool's help text; none keeps it.
  std::optional<wxString> aide_grille;
  // For the player search.
  std::string classement;
  wxString titre_volet;
};

EtatTournoi etat_tournoi(const db::Tournoi& t);
CibleAnnulation cible_annulation(const db::Tournoi& t);
bool toutes_rondes(const db::Tournoi& t);

Etats calculer_etats(const Situation& situation);

// Writes only what differs from the bars' current state; the free player pane's window, when there is one,
// gets its title (its label).
void appliquer(const Etats& etats, MainMenu& menu, MainToolBar& barre, wxWindow* cadre_volet = nullptr);

// The tool bar's player filter is in use (a search text, or a filter past the first): a newly shown
// tournament then refreshes its lists before the state pass.
bool filtre_en_usage(const wxString& texte, int selection);

}  // namespace qovi::app::mainframe
