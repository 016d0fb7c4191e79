// The two absence editions: every absence round by round, and one grid of codes per player.
#pragma once

#include <filesystem>

#include "fichier/tournoi.h"

namespace qovi::db {

// out/<nom_fichier>_FD.htm. RienAEditer when nobody was absent.
std::filesystem::path forfaits_details_html(const Tournoi& tournoi);
// out/<nom_fichier>_FR.htm. RienAEditer when nobody was absent.
std::filesystem::path forfaits_recap_html(const Tournoi& tournoi);

}  // namespace qovi::db
