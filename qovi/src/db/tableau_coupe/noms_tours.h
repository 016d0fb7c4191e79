// The names under which a cup's stages are printed and offered for printing.
#pragma once

#include <string>
#include <vector>

#include "fichier/tournoi.h"

namespace qovi::db {

// "Finale", "Demi-finales" ... from the stages left after `tour`; "Tour n" beyond the sixteenths.
std::string _nom_tour(int tour, int tours);
// "Ronde 4", "Rondes 7-8".
std::string _libelle_rondes(const std::vector<int>& rondes);
// One entry per stage, first stage first, such as "Quarts de finale (rondes 5-6)"; counts every player.
std::vector<std::string> noms_tours_coupe(const Tournoi& tournoi);

}  // namespace qovi::db
