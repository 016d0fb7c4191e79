// Who competes for a prize line: the player's prize category and the rules of each line type.
#pragma once

#include <optional>
#include <string>

#include "fichier/tournoi.h"
#include "prix/definition/tables.h"

namespace qovi::db::prix {

// "U08" ... "U20", "S50", "S65" from the card's "Cat"; none for a senior or an unreadable category.
std::optional<std::string> categorie_prix(const Joueur& joueur);
// `nc`: the player is unrated; `comite`: his departmental committee; `cote`: his rating in the bands.
bool concerne(const Objet& ligne, const Joueur& joueur, bool nc = false,
              const std::optional<std::string>& comite = std::nullopt,
              std::optional<long long> cote = std::nullopt);

}  // namespace qovi::db::prix
