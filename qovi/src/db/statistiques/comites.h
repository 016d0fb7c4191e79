// The departmental committee of every player of a tournament, from the club's code in the federation base:
// for the committee prizes and the player lists.
#pragma once

#include <string>
#include <vector>

#include "fichier/tournoi.h"
#include "reference/ffe.h"

namespace qovi::db {

// One label per player of `liste_joueurs`, in that order: the committee, "Comité inconnu" for a club
// whose committee cannot be told, "Sans club". Errors reading the base's clubs reach the caller.
std::vector<std::string> comites(const Tournoi& tournoi, BaseFFE& base);

}  // namespace qovi::db
