// The check of an event's assignment rules against its players: what the rules would do, told as
// text, with nothing changed anywhere.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "affectation/affectation.h"
#include "event_players/lignes/lignes.h"

namespace qovi::forms::event_players {

namespace aff = db::affectation;

inline constexpr std::size_t MAXIMUM_CITES = 40;

// Lines joined by "\n", none after the last. Only a badly written rule or reference is reported
// as such; any other failure reaches the caller.
std::string rapport_regles(const std::vector<std::string>& textes, const std::vector<std::string>& tournois,
                           const std::vector<Ligne>& lignes, bool enregistre = true,
                           std::size_t maximum = MAXIMUM_CITES,
                           const std::filesystem::path& chemin_reference = {});

}  // namespace qovi::forms::event_players
