// Values of a player's card as the device API writes them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fichier/tournoi.h"

namespace qw {

// The card's text, "" when missing or empty; `nu` also drops surrounding blanks.
std::string texte_carte(const qovi::db::Joueur& j, std::string_view colonne, bool nu = false);
// The card's whole number, 0 when missing, empty or not a number.
std::int64_t nombre_carte(const qovi::db::Joueur& j, std::string_view colonne);
// The rating in column `champ` followed by its rating type ("1850F"); "" for no rating.
std::string texte_classement(const qovi::db::Joueur& j, std::string_view champ);

}  // namespace qw
