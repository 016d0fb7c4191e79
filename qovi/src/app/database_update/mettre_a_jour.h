// The Base Locale update run by the arbiter: confirmation, download under a progress dialog he can abort,
// check, then the swap of the file and the reopening of the reference base.
#pragma once

#include <filesystem>
#include <optional>

class wxWindow;

namespace qovi::app::database_update {

inline constexpr const char* TITRE_MAJ_BASE = "Mise à jour de la Base Locale";

// `cible` defaults to the configured Base Locale file. The new base's path; none after a refusal, an
// abort or an error, which it has shown itself.
std::optional<std::filesystem::path> mettre_a_jour(
    wxWindow* parent, const std::optional<std::filesystem::path>& cible = std::nullopt);

}  // namespace qovi::app::database_update
