// The statistics page of a tournament, or of the tournaments of an event counted together: the average
// rating and one distribution per characteristic, each row with its count and a bar.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fichier/tournoi.h"
#include "reference/ffe.h"

namespace qovi::db {

// `tournois` empty: `tournoi` alone. `noms`: short name by tournament path. `base` null: no committees.
// `chemin` empty: out/<nom_fichier>_St.htm, or _StEvenement.htm for several tournaments.
std::filesystem::path statistiques_html(const Tournoi& tournoi, BaseFFE* base = nullptr,
                                        const std::vector<Tournoi*>& tournois = {},
                                        const std::map<std::string, std::string>& noms = {},
                                        const std::optional<std::string>& titre = std::nullopt,
                                        std::optional<std::size_t> en_attente = std::nullopt,
                                        const std::filesystem::path& chemin = {});

}  // namespace qovi::db
