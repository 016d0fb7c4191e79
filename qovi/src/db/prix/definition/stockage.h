// A tournament's prize definition: whole in the side file under "prix", and mirrored into the Dade
// variables of the tournament file.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fichier/tournoi.h"
#include "prix/definition/tables.h"

namespace qovi::db::prix {

// (line title, message), in line order.
using Erreurs = std::vector<std::pair<std::string, std::string>>;

// The side file's definition, else the one rebuilt from the Dade variables; rebuilt from them too when
// another program changed an amount there since. Always normalised.
Objet lire(const Tournoi& tournoi);
// What the arbiter typed that is not understood or is incomplete.
Erreurs erreurs(const Objet& definition);
// Another program changed the prizes since they were read: nothing was written; `actuelle` is the file's.
struct PrixModifies : std::runtime_error {
  explicit PrixModifies(Objet a);
  Objet actuelle;
};
// Stores the normalised definition and its Dade variables in one write, on the file as its lock finds it;
// nothing is written to a read-only tournament. `lue`, the definition read before the arbiter changed it:
// PrixModifies when the file's is now another one.
void ecrire(Tournoi& tournoi, const Objet& definition, const std::optional<Objet>& lue = std::nullopt);

}  // namespace qovi::db::prix
