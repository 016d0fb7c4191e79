// The lines in force in their global order, and the titles of lines and groups.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "prix/definition/tables.h"

namespace qovi::db::prix {

// A line with its index in the definition's "lignes"; the line is the definition's own.
using LigneActive = std::pair<std::size_t, const Objet*>;

std::string groupe(std::string_view type_);
std::string libelle_groupe(std::string_view type_);
// Unrated players stand apart from the Elo bands ("elo_nc" missing or none).
bool nc_actif(const Objet& definition);
// General first, then the groups in the definition's order, then the line order.
std::vector<LigneActive> lignes_actives(const Objet& definition);
std::string libelle(const Objet& ligne);

}  // namespace qovi::db::prix
