// What the update dialogs show of a proposed version, and where the arbiter finds it. On this platform
// the program never downloads nor runs an installer: it tells that a version exists and opens its
// address in the browser.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace common3::web::program_update {

enum Choix { PLUS_TARD = 0, INSTALLER = 1 };

// "Mise à jour de {titre}": the title of every window and message box of the update.
std::string titre(std::string_view titre_programme);
// "0.7.0.1 (beta)" for a beta proposal, the version alone otherwise.
std::string libelle(const nlohmann::ordered_json& info);
// The page of changes since the installed version, none when the proposal names none.
std::optional<std::string> url_notes(const nlohmann::ordered_json& info, std::string_view numero_installe);
// Whether this installation can update itself: never here.
bool installable();
// The address to open for the proposal (its "zip"), none when it is not an http or https address.
std::optional<std::string> adresse_a_ouvrir(const nlohmann::ordered_json& info);

}  // namespace common3::web::program_update
