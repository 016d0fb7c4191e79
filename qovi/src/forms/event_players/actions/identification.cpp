#include "event_players/vue/vue.h"

namespace qovi::forms::event_players {

std::pair<reg::Carte, db::inscriptions::Demande> VueJoueurs::_demande(const Ligne&) {
  return {reg::Carte::object(), db::inscriptions::Demande(0, {})};
}
void VueJoueurs::identifier(const Ligne&) { frame->not_available(); }
void VueJoueurs::identifier_auto(const std::vector<Ligne>&) { frame->not_available(); }
VueJoueurs::Passe VueJoueurs::_passe(db::BaseFFE&, const std::string&, const std::vector<Ligne>&,
                                     std::map<std::string, wxWindow*>&) {
  return {};
}
wxWindow* VueJoueurs::_appliquer_identification(const Ligne&, const db::Fiche&, const std::string&,
                                                const std::string&) {
  return nullptr;
}

}  // namespace qovi::forms::event_players
