// A tournament's prize definition: whole in the side file under "prix", and mirrored into the Dade
// variables of the tournament file.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "fichier/tournoi.h"
#include "prix/definition/tables.h"

namespace qovi::db::prix {

// (line title, message), in line order.
using Erreurs = std::vector<std::pair<std::string, std::string>>;

// The side file's definition, else the one rebuilt from the Dade variables; always normalised.
Objet lire(const Tournoi& tournoi);
// What the arbiter typed that is not understood or is incomplete.
Erreurs erreurs(const Objet& definition);
// Stores the normalised definition: nothing is written to a read-only tournament; the changed Dade
// variables are written in one transaction after the side file.
void ecrire(Tournoi& tournoi, const Objet& definition);

}  // namespace qovi::db::prix
