// The draw list: the players validated by the random draw in one or several tournaments, read again from
// their side files, one block per day in validation order.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fichier/tournoi.h"

namespace qovi::db::tirage {

// Writes out/<nom_fichier>_Tirages.htm (_TiragesTous.htm for several tournaments) beside `tournoi`;
// `tournois` empty: `tournoi` alone; `noms`: displayed name by tournament path, else the file name.
// RienAEditer when no player is validated. Nothing is written to the tournaments.
std::filesystem::path tirages_html(Tournoi& tournoi, const std::vector<Tournoi*>& tournois = {},
                                   const std::map<std::filesystem::path, std::string>& noms = {});

}  // namespace qovi::db::tirage
