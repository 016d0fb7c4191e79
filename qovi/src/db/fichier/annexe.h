// The few keys of a tournament's side file (<stem>.qovi, JSON) that the model itself keeps.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace qovi::db {

std::filesystem::path chemin_annexe(const std::filesystem::path& tournoi, bool prive = false);
// The side file's object; an empty object when missing or unreadable.
nlohmann::json lire_annexe(const std::filesystem::path& tournoi);
// Sets (or removes, for a null value) one top-level key, keeping the others; the file is
// replaced through a temporary file.
void ecrire_cle_annexe(const std::filesystem::path& tournoi, const std::string& cle,
                       const nlohmann::json& valeur);
// Copies the side files of `source` next to `dest` under its names.
void copier_annexes(const std::filesystem::path& source, const std::filesystem::path& dest);

}  // namespace qovi::db
