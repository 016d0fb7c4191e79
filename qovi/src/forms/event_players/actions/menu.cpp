#include "event_players/vue/vue.h"

namespace qovi::forms::event_players {

void VueJoueurs::_menu(wxContextMenuEvent&) {}

}  // namespace qovi::forms::event_players
