// The order of the entries a journal's lines were made in: by their dates, and within one second by what
// each line says it found (a line that waited for the journal to be writable lands after later ones).
#pragma once

#include <cstddef>
#include <vector>

#include "export/journal.h"

namespace qovi::db::rejeu {

// The lines' indexes in the order the entries were made.
std::vector<std::size_t> ordre_des_saisies(const std::vector<LigneJournal>& lignes);
std::vector<LigneJournal> dans_l_ordre(const std::vector<LigneJournal>& lignes,
                                       const std::vector<std::size_t>& ordre);

}  // namespace qovi::db::rejeu
