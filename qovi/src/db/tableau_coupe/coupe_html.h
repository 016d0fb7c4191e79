// The bracket page of a knock-out cup: one column per stage, filled in as results come in, optionally cut
// into sheets of a few columns to glue side by side.
#pragma once

#include <filesystem>
#include <optional>

#include "fichier/tournoi.h"

namespace qovi::db {

// Stages `premier` to `dernier` (none: the final), clamped to the cup; `echelle` keeps the whole
// bracket's heights on a sheet that does not start with stage 1; `groupe` stage columns per sheet, 0 for
// one sheet. out/<nom_fichier>_Coupe.htm; std::invalid_argument for a tournament that is not a cup, an
// incomplete draw or fewer than two numbered players.
std::filesystem::path coupe_html(const Tournoi& tournoi, int premier = 1,
                                 std::optional<int> dernier = std::nullopt, bool echelle = true,
                                 int groupe = 0);

}  // namespace qovi::db
