// The federation players base fetched from its address (a setting), unzipped when zipped, checked, then
// put in place of the Base Locale file in one rename.
#pragma once

#include <filesystem>
#include <string>

#include "web/reseau/telechargements.h"

namespace qovi::app::database_update {

// The preference `ffe_base_url`, else the federation site's players base.
std::string adresse_base();

// The new base, downloaded from `url` and made ready beside `cible` (same folder, so that the swap is a
// rename); the old file is not touched. Raises with a text for the user, or Interruption.
std::filesystem::path preparer_base(const std::string& url, const std::filesystem::path& cible,
                                    const common3::web::Progression& progression = {});

// Closes the program's reference base, renames `nouvelle` over `cible` and opens the base again.
void remplacer_base(const std::filesystem::path& nouvelle, const std::filesystem::path& cible);

}  // namespace qovi::app::database_update
