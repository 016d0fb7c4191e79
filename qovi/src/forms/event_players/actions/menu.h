// The context menu of the event players list, built from the rows selected when it opens.
#pragma once

#include <memory>
#include <vector>

#include "event_players/lignes/lignes.h"

class wxMenu;

namespace qovi::forms::event_players {

class VueJoueurs;

// The menu over `choisies` whose entries act on `vue`; none for an empty selection. Each command
// keeps the rows it was built with.
std::unique_ptr<wxMenu> menu_joueurs(VueJoueurs& vue, const std::vector<Ligne>& choisies);

}  // namespace qovi::forms::event_players
