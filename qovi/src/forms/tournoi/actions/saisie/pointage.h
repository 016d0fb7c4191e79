// Checking players in from the Joueurs page: the toggle written at once through the entry module, and the
// click on the "Ok" cell.
#pragma once

#include <string>
#include <vector>

class wxListCtrl;
class wxMouseEvent;
class wxWindow;

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms {

class OngletActions;

// What a check-in write aims at: the player's `Pointe`.
std::string etat_pointage(const db::Tournoi& t, int ref);
// Toggles each player in order; the first failure is shown and stops the rest.
void basculer_pointage(OngletActions& o, const std::vector<int>& refs);
// Row `i` alone selected, focused and scrolled into view.
void _select_only(OngletActions& o, wxListCtrl* lst, long i);
// Left button down in a players list (on its rows' window): a click in the "Ok" cell of the Joueurs
// page toggles that player and is consumed; any other goes on to the list.
void _clic_joueurs(OngletActions& o, wxMouseEvent& evt);
// The window of a report list that draws its rows and receives their mouse events.
wxWindow* fenetre_lignes(wxListCtrl& lst);

}  // namespace qovi::forms
