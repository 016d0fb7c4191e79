// The selection aids of the tab's lists: the player card following a click, selecting players from code,
// the full name of a cut zone 1 row in a tooltip, copy and paste of players, and the type-ahead of the
// tool bar's player search.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fichier/odbc/valeur.h"

class wxKeyEvent;
class wxListCtrl;
class wxMouseEvent;

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms {

class OngletActions;

// What the main window offers the selection aids. One left empty: the card does not follow, and a
// paste tells the arbiter that the command is not available.
struct SuiviSelection {
  std::function<void(std::optional<int> ref)> afficher_fiche;
  std::function<void(const std::string& texte)> coller_joueurs;
};

// ---- without the toolkit

// One line per card, "NrFFE\tFideCode\tNom\tPrenom", lines joined by CR LF, none after the last.
std::string texte_fiches(const std::vector<const db::Fiche*>& fiches);
// Whether `nom` starts with `recherche`, accents and case folded as the tab's name search does.
bool commence_par(std::string_view nom, std::string_view recherche);
// The index of the first name that starts with `recherche`, accents and case folded.
std::optional<std::size_t> premier_nom(const std::vector<std::string>& noms, std::string_view recherche);

// ---- on the tab

std::string _texte_joueurs(const db::Tournoi& t, const std::vector<int>& refs);
// The player the main window's card shows for this tab.
std::optional<int> joueur_selectionne(OngletActions& o);
// Exactly those players of the players list shown, the card left where it is; nothing when none shows.
void selectionner_joueurs(OngletActions& o, const std::vector<int>& refs);
// After the current event: the card shows the first selected player of `lst` as it then is.
void _joueur_clique(OngletActions& o, wxListCtrl* lst, std::function<const std::vector<int>&()> rows,
                    const SuiviSelection& s);
// `infobulle`: the tooltip last set on zone 1.
void _survol_indispo(OngletActions& o, wxMouseEvent& evt, std::optional<std::string>& infobulle);
// The players of `lst` (a players list or zone 1) on the clipboard; false when it has none to give.
bool copier_joueurs(OngletActions& o, wxListCtrl* lst);
void _coller_presse_papiers(OngletActions& o, const SuiviSelection& s);
// Ctrl+C in the players lists and zone 1, Ctrl+V in the players lists; other keys go on.
void _touche_presse_papiers(OngletActions& o, wxListCtrl* lst, const SuiviSelection& s, wxKeyEvent& evt);
// The first player whose name starts with `texte`: zone 2 (or the Joueurs list), else a board of
// zone 3, given the keyboard unless `focus` is false; the bell when none.
void pointer_nom(OngletActions& o, const std::optional<std::string>& texte, const SuiviSelection& s = {},
                 bool focus = true);

// Binds the selection events, the hover of zone 1 and the clipboard keys of the lists.
void lier_selection(OngletActions& o, SuiviSelection s = {});

}  // namespace qovi::forms
