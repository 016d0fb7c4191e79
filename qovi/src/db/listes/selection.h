// The players of a list: those of the entries that pass every filter of the model, in the order of its
// sort levels and then of its grouping.
#pragma once

#include <vector>

#include "listes/lignes.h"
#include "listes/modele.h"
#include "listes/valeurs.h"

namespace qovi::db::listes {

Paires selection(const Modele& modele, const Entrees& entrees);
// Players without a value for a level stay after the others in both directions; ties keep their order.
Paires trier(const Modele& modele, const Paires& paires, const std::vector<const Tournoi*>& tournois);

}  // namespace qovi::db::listes
