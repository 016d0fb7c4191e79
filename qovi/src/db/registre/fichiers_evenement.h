// The event a tournament file belongs to, the event's tournament files and their players.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "evenement.h"
#include "fichier/tournoi.h"

namespace qovi::db::registre {

// The event whose .xni in the file's folder lists it ("event.xni" first, then the others by name);
// none when no event lists it. Reading errors pass.
std::optional<common3::Evenement> evenement_de(const std::filesystem::path& chemin);

// (short name, full path) of the event's tournaments, in event order.
std::vector<std::pair<std::string, std::filesystem::path>> fichiers_tournois(
    const common3::Evenement& evenement);

// The comparison key of a path: absolute and normalised.
std::string chemin_normalise(const std::filesystem::path& chemin);

// (Ref, card) of a tournament's players: from the open tournament when its normalised path is in
// `ouverts`, else read from the file.
std::vector<std::pair<int, Fiche>> fiches_de(const std::filesystem::path& chemin,
                                             const std::map<std::string, const Tournoi*>& ouverts);

}  // namespace qovi::db::registre
