// One send of a tournament file to the federation's administration site,
// recorded afterwards in the record of federation uploads.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "web/federation/admin.h"

namespace qovi::db::publication {

struct EnvoiFfe {
  common3::web::federation_site::Publication pub;  // the session after the upload
  bool nettoyer = true;                            // the copy sent had no private data
  bool note = true;                                // the upload was recorded
};

// The options left none follow the tournament's own settings. The copy is
// removed before the upload is recorded; a record that cannot be written only
// makes `note` false.
EnvoiFfe publier_tournoi_ffe(const std::filesystem::path& chemin, const std::string& numero,
                             const std::string& mot_de_passe, std::optional<bool> affiche,
                             const std::string& programme, std::optional<bool> nettoyer = std::nullopt,
                             std::optional<bool> manuel = std::nullopt);

}  // namespace qovi::db::publication
