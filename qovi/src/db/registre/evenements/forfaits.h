// General forfeits and forfeits in the active round of a tournament's players, for the player filters.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <utility>

#include "registre/evenements/fiches.h"

namespace qovi::db::registre {

// Ref -> (general forfeit, forfeit in the active round). A player missing has neither.
using Forfaits = std::map<int, std::pair<bool, bool>>;

std::shared_ptr<const Forfaits> forfaits_de(const std::filesystem::path& chemin, const Ouverts& ouverts);

}  // namespace qovi::db::registre
