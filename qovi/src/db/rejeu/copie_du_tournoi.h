// Whether a copy of a tournament file (a backup in its auto_save folder) is that tournament's.
#pragma once

#include <filesystem>
#include <vector>

#include "fichier/identite/rapprochement.h"
#include "fichier/tournoi.h"

namespace qovi::db::rejeu {

// Another tournament's copy: their identities where both carry one, else their players by name and licence
// (a trial made from the blank and saved before its first write, against the tournament made since). An
// Access copy or an unreadable one says nothing: not another's.
bool copie_d_un_autre_tournoi(const Tournoi& t, const std::filesystem::path& copie);
// The same for a copy already read.
bool copie_d_un_autre_tournoi(const Tournoi& t, const Tournoi& copie);

}  // namespace qovi::db::rejeu
