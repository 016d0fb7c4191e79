// Who competes for a prize line: the player's prize category and the rules of each line type.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "fichier/tournoi.h"
#include "prix/definition/tables.h"

namespace qovi::db::prix {

// "U08" ... "U20", "S50", "S65" from the card's "Cat"; none for a senior or an unreadable category.
std::optional<std::string> categorie_prix(const Joueur& joueur);
// The card field a zone line of this type compares ("Club" for "club"); none for other types.
const char* champ_zone(std::string_view type);
// A card's zone (club, league, federation) against the zone of a line: accents, case and blank runs
// ignored; an empty card value matches nothing.
bool meme_zone(std::string_view carte, std::string_view zone);
// `nc`: the player is unrated; `comite`: his departmental committee; `cote`: his rating in the bands.
bool concerne(const Objet& ligne, const Joueur& joueur, bool nc = false,
              const std::optional<std::string>& comite = std::nullopt,
              std::optional<long long> cote = std::nullopt);

}  // namespace qovi::db::prix
