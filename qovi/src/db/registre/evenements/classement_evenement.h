// The rating type (INFO ClassElo) of an event's tournaments, and its copy into the waiting-list file.
#pragma once

#include <filesystem>
#include <string>

#include "registre/evenements/fiches.h"

namespace qovi::db::registre {

class Registre;

// ClassElo as stored, trimmed; "" when missing.
std::string classement_de(const std::filesystem::path& chemin, const Ouverts& ouverts);
// The value most of the readable tournaments hold (the first met on a tie); "" when none.
std::string classement_evenement(const common3::Evenement& ev, const Ouverts& ouverts);
// Writes the event's value into the waiting-list file when it differs; true when written.
bool aligner_classement(Registre& reg, const common3::Evenement& ev, const Ouverts& ouverts);

}  // namespace qovi::db::registre
