// Pairing one round of a cup into the tournament file: pairs as ordinary games, byes as one-point
// jokers, the table numbers in the cup record.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "coupe/couleurs.h"

namespace qovi::db::coupe {

// Returns the number of boards (pairs and byes). All or nothing: pairs, jokers, the number of rounds
// and the variables `infos` (the first round's answers) go in one transaction, in the cup's table order.
int apparier_ronde(Tournoi& t, int ronde, const std::map<std::string, std::string>& infos = {});
// One line per player of the draw who withdrew before round 1 and is left out of it, in draw order,
// for the arbiter to read once a round is paired.
std::vector<std::string> remarques_tirage(const Tournoi& t);
// White's Ref -> table of a paired cup round; none when no table map is stored for it.
std::optional<std::map<int, int>> tables_ronde(CheminTournoi t, int ronde);

}  // namespace qovi::db::coupe
