// The performance editions: the best performances, progressions and surprises up to the last complete
// round, and the best results of the active round.
#pragma once

#include <filesystem>
#include <map>

#include "fichier/tournoi.h"

namespace qovi::db {

inline constexpr int NB_PERFS = 15;
// Lines of the surprises section by the lower-rated player's result: a win, a draw.
inline const std::map<int, int> NB_SURPRISES = {{3, 15}, {2, 10}};
inline constexpr int NB_PERFS_RONDE = 20;

// out/<nom_fichier>_Perfs.htm. RienAEditer without a complete round.
std::filesystem::path perfs_surprises_html(const Tournoi& tournoi);
// out/<nom_fichier>_PerfsR<ronde>.htm. RienAEditer without an active round or a qualifying game.
std::filesystem::path perfs_ronde_html(const Tournoi& tournoi);

}  // namespace qovi::db
