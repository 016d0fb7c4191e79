// The texts the group tab makes of a group snapshot (`Groupe::instantane`): no state, no window.
#pragma once

#include <string>

#include "acces/fil/futur.h"

namespace qw::fenetre::groupe_ui {

// Time since a member's last contact `t` (seconds since the epoch; 0: never), as of `maintenant`.
std::string depuis(double t, double maintenant);
std::string depuis(double t);
// One tournament summary of a member, marked when its TAG is in `conflits` (an array of TAGs).
std::string ligne_tournoi(const Json& t, const Json& conflits);
// A member's clock against the group's reference clock; `moi`: `m` is this server.
std::string heure_membre(const Json& m, bool moi, const Json& g);
std::string libelle_onglet(const Json& g);

}  // namespace qw::fenetre::groupe_ui
