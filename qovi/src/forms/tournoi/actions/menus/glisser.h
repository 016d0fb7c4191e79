// Dragging the selected players out of the tab's players lists, towards another open tournament: the
// source side. Which tab and which players are dragged is kept for the whole program while the drag runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

class wxListEvent;
class wxWindow;

namespace qovi::forms {

class OngletActions;

// ---- without the toolkit

// The dragged data: the Refs in decimal joined with "," without blanks.
std::string contenu_joueurs(const std::vector<int>& refs);

// ---- on the tab

struct JoueursGlisses {
  wxWindow* source = nullptr;  // the tab the players come from
  std::vector<int> refs;
};
// None outside a drag of players started from a tab.
const std::optional<JoueursGlisses>& joueurs_tournoi_glisses();

// Starts the drag of the selected players of the list shown; nothing without a selection.
void _glisser_joueurs(OngletActions& o, wxListEvent& e);
// Binds the start of a drag on the Joueurs page's list and on zone 2.
void lier_glisser(OngletActions& o);

}  // namespace qovi::forms
