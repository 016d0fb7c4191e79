// Files served from disk: device pages, shared scripts, icon and static folders. Paths from the
// network are decoded once and must stay inside their folder.
#pragma once

#include <filesystem>
#include <optional>

#include "serveur/http/requete.h"

namespace qw {

std::string type_contenu(const std::filesystem::path& chemin);
// The regular file that the raw URL path names below `dossier`, or null. A path that tries to
// leave the folder or hides a separator in its encoding raises a 400.
std::optional<std::filesystem::path> resoudre_dans(const std::filesystem::path& dossier,
                                                   std::string_view chemin_brut);
// The same check for one name that must not hold a folder part (a photo, a page).
bool nom_simple(std::string_view nom);
Reponse reponse_fichier(const std::filesystem::path& chemin);

Reponse page(const Requete& requete);
Reponse js_commun(const Requete& requete);
Reponse favicon(const Requete& requete);

}  // namespace qw
