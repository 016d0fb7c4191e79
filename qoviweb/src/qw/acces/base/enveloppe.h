// The envelope every device reply that reads a tournament carries under "params".
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "fichier/tournoi.h"

namespace qw {

// {"format": "1", "prg": version, "stamp": local time to the second, ISO 8601 without zone}.
nlohmann::ordered_json params();

// The companion's version text.
std::string numero();

// Status of player `j` announced for `ronde`: none, or {"statut", "ronde"}.
std::optional<nlohmann::ordered_json> absence_prochaine(const qovi::db::Tournoi& t, const qovi::db::Joueur& j,
                                                        int ronde);

}  // namespace qw
