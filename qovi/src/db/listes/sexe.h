// The sex letter of a player, as the player lists and the club standings read it from the card.
#pragma once

#include <string>
#include <string_view>

#include "fichier/tournoi.h"

namespace qovi::db::listes {

// "Sexe" when filled in, else the last letter of a four-letter category ("SenF"), upper-cased; "" when
// neither gives one.
std::string _sexe(const Joueur& j);

// A word of the player's status agreed with his sex: "inscrit", "inscrite" for a woman.
std::string accorde(const Joueur& j, std::string_view masculin);

}  // namespace qovi::db::listes
