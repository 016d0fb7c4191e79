// The American crosstable "_GA.htm": each player's rounds as result sign, opponent's place and colour.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "classement/classement.h"

namespace qovi::db {

// Result code -> sign of a cell; any other code shows "?".
extern const std::map<int, std::string> SIGNES_GA;

std::filesystem::path grille_americaine_html(const Tournoi& tournoi);
std::filesystem::path _grille_americaine_html(const Tournoi& tournoi, const Classement& cl);

// The cell of player `j` in round `n`; `place` maps Ref to place in the standings.
std::string _case_ga(const Tournoi& tournoi, const std::map<int, int>& place, const Joueur& j, int n);

}  // namespace qovi::db
