// The duplicate finder of both cards: another player of the tournament whose stored code (trimmed, any
// case, a false value as none) is the typed one.
#pragma once

#include <optional>
#include <string>

#include "fichier/tournoi.h"

namespace qovi::forms {

std::optional<std::string> doublon_dans(const db::Tournoi* t, const std::string& champ,
                                        const std::string& valeur, std::optional<int> sauf = std::nullopt);

}  // namespace qovi::forms
