// This program's standings forced into the copy sent to the federation site: the first tie-break
// becomes Dade's manual one and each ranked player's "Fixe" orders equal points as our standings do.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classement/classement.h"

namespace qovi::db::publication {

inline constexpr int FIXE_MANUEL = 1000;
inline constexpr std::string_view DEPARTAGE_MANUEL = "Manuel";

using ValeursManuelles = std::map<int, int>;  // Ref -> fixed value, 1001 and up
using DonneesManuelles = std::pair<ValeursManuelles, std::array<std::string, 3>>;

// Within each run of equal points, the worst place gets 1001 and each better place one more.
ValeursManuelles valeurs_manuelles(const std::vector<LigneClassement>& lignes);

// From the tournament file itself; none when no round is complete.
std::optional<DonneesManuelles> _donnees_manuelles(const std::filesystem::path& chemin);

// Writes the values and Dep1 to Dep3 into `copie`; common3::web::ErreurEntreeSortie when the database
// refuses.
void _ecrire_departage_manuel(const std::filesystem::path& copie, const ValeursManuelles& valeurs,
                              const std::array<std::string, 3>& deps);

}  // namespace qovi::db::publication
