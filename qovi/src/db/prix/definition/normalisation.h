// Category lines, the empty definition and normalisation: whatever was stored, read or rebuilt
// becomes a complete and clean definition that the other prize modules count on.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "prix/definition/tables.h"

namespace qovi::db::prix {

// Categories that compete for a category line, youngest first.
std::vector<std::string> categories_couvertes(const Objet& ligne);
// Extents a category line may take, in the order offered, AUCUNE last.
std::vector<std::string> choix_etendue(std::string_view cat);
// Categories whose lines are switched off by the extent of another line in force.
std::set<std::string> categories_desactivees(const Objet& lignes);
// A new line of the type; `criteres` may hold "cat" (required for a category line), "etendue",
// "zone", "min", "max".
Objet ligne_vide(std::string_view type_, const Objet& criteres = Objet::object());
// An Elo bound: the whole number a value spells, none otherwise.
std::optional<long long> _entier(const Objet& v);
Objet defaut();
// Never changes its argument; anything that is not a definition gives the empty one.
Objet normaliser(const Objet& definition);

}  // namespace qovi::db::prix
