/*
 * Derives output paths from the tournament file's own folder, creating `out` on the way.
 */
#include "export/chemins.h"

#include "fichier/tournoi.h"

namespace qovi::db {

namespace fs = std::filesystem;

fs::path dossier_out(const Tournoi& tournoi) {
  fs::path dossier = tournoi.path().parent_path() / "out";
  // An existing folder is accepted; a plain file named `out` makes this throw.
  fs::create_directories(dossier);
  return dossier;
}

fs::path dossier_auto_save(const Tournoi& tournoi) { return tournoi.path().parent_path() / "auto_save"; }

fs::path _chemin(const Tournoi& tournoi, std::string_view suffixe) {
  return dossier_out(tournoi) / (tournoi.nom_fichier() + std::string(suffixe));
}

}  // namespace qovi::db
