#include "event_players/vue/vue.h"

namespace qovi::forms::event_players {

void VueJoueurs::affecter(const std::vector<Ligne>&, const std::string&) { frame->not_available(); }
void VueJoueurs::affecter_regles(const std::vector<Ligne>&, const std::string&, int) { frame->not_available(); }
void VueJoueurs::rendre_aux_regles(const std::vector<Ligne>&) { frame->not_available(); }
void VueJoueurs::reaffecter() { frame->not_available(); }

}  // namespace qovi::forms::event_players
