// Which event a tournament file or a waiting-list file belongs to, and the note of the event kept
// in each tournament's side file so that a tournament in another folder still finds its event.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "evenement.h"  // common3

namespace qovi::db::registre {

// Key of a tournament's side file: the absolute path of its event's .xni file.
inline constexpr std::string_view CLE_EVENEMENT = "evenement";

// The event's waiting-list file name when it is a bare file name; "" otherwise (an event file is
// outside input: a name that leads out of the event's folder counts as unset).
std::string nom_attente(const common3::Evenement& ev);
// The waiting-list path of the event, as Evenement::chemin_registre with the name checked.
std::string chemin_registre(const common3::Evenement& ev);

std::optional<common3::Evenement> evenement_de(const std::filesystem::path& chemin);
bool est_registre(const std::filesystem::path& chemin);
// The event as its file now stands; null when it cannot be read.
std::shared_ptr<const common3::Evenement> relire_evenement(const std::filesystem::path& xni);
// The .xni path noted in the tournament's side file; "" when none.
std::string evenement_note(const std::filesystem::path& chemin);
// Notes the event's .xni path beside each of its tournament files that lacks it.
void noter_evenement(const common3::Evenement& ev);

bool _nom_ancien(const std::filesystem::path& chemin);
std::shared_ptr<const common3::Evenement> _evenement_attente(const std::filesystem::path& chemin);
// Read through the process-wide cache; every failure passes.
std::shared_ptr<const common3::Evenement> _lire_evenement(const std::filesystem::path& xni);

}  // namespace qovi::db::registre
