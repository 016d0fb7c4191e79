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
// Whether a driver's text says the file itself is damaged (a page SQLite cannot read, not a database):
// told in the caller's own words, apart from the failures above.
bool endommage(std::string_view texte_pilote);

}  // namespace qovi::db
