// What a driver failure means for the arbiter: the few failures of the file itself (full disk, read-only
// file, I/O error, file locked) told in French; any other failure keeps the driver's text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qovi::db {

enum class Panne { disque_plein, lecture_seule, entree_sortie, verrouille };

// The failure a driver's text reports, if it is one of those.
std::optional<Panne> panne(std::string_view texte_pilote);
// The French text the user reads for it.
std::string message_panne(Panne p);

}  // namespace qovi::db
