#include "event_players/vue/vue.h"

namespace qovi::forms::event_players {

void VueJoueurs::supprimer(const std::vector<Ligne>&) { frame->not_available(); }
void VueJoueurs::retirer(const std::vector<Ligne>&) { frame->not_available(); }
void VueJoueurs::rapprocher() { frame->not_available(); }
void VueJoueurs::creer_registre() { frame->not_available(); }

}  // namespace qovi::forms::event_players
