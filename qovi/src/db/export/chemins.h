// Where a tournament's editions, exports, journal and backups go: `out` and `auto_save` beside the file.
#pragma once

#include <filesystem>
#include <string_view>

namespace qovi::db {

class Tournoi;

// The `out` folder beside the tournament file, created (with its parents) when missing.
std::filesystem::path dossier_out(const Tournoi& tournoi);
// The `auto_save` folder beside the tournament file; not created here (the first backup does it).
std::filesystem::path dossier_auto_save(const Tournoi& tournoi);
// `out/<nom_fichier><suffixe>`; the folder exists on return.
std::filesystem::path _chemin(const Tournoi& tournoi, std::string_view suffixe);

}  // namespace qovi::db
