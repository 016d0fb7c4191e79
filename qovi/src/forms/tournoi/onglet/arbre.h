// The window tree of a tournament tab: the notebook of its pages, the players list, the three zones of the
// Rondes page on their two splitters. Windows are named, created and laid out here, nothing else.
#pragma once

#include <string_view>
#include <utility>

class wxListCtrl;
class wxPanel;
class wxWindow;

namespace qovi::forms {

void construire_tournoi(wxPanel* panel);
// A zone: its panel named `nom_panel` holding the list `nom_liste`, alone in a vertical sizer.
std::pair<wxPanel*, wxListCtrl*> _zone(wxWindow* parent, std::string_view nom_panel,
                                       std::string_view nom_liste, long style = 0);

}  // namespace qovi::forms
