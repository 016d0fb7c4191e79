// The edition "État du tirage au sort": the validated players of one or several tournaments, read again
// from their side files, one table per day in validation order.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fichier/tournoi.h"

namespace qovi::db::tirage {

// Writes out/<nom_fichier>_Tirages.htm (_TiragesTous.htm for several tournaments) beside `tournoi`;
// `noms`: displayed name by tournament path. RienAEditer when no player is validated.
std::filesystem::path tirages_html(const Tournoi& tournoi, const std::vector<Tournoi*>& tournois,
                                   const std::map<std::filesystem::path, std::string>& noms = {});

}  // namespace qovi::db::tirage
