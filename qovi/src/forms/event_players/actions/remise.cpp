#include "event_players/vue/vue.h"

namespace qovi::forms::event_players {

void VueJoueurs::remettre(const std::vector<Ligne>&) { frame->not_available(); }
void VueJoueurs::remettre_origine(const std::vector<Ligne>&) { frame->not_available(); }

}  // namespace qovi::forms::event_players
