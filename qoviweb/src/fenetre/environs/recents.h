// The recent events of the state file etat.json: "recents", newest first, and "evenement", the last loaded.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qw::fenetre {

inline constexpr std::size_t MAX_RECENTS = 10;

std::vector<std::string> recents();
// First in the list, absolute, without the other entries naming the same file; also the last loaded event.
void ajouter_recent(const std::filesystem::path& chemin);
void retirer_recent(const std::filesystem::path& chemin);
// "Open 2025 - event.xni": the folder holding the file, then the file's name.
std::string libelle_recent(const std::string& chemin);

}  // namespace qw::fenetre
