// A player's record of one round, for the tie-break and performance rules.
#pragma once

#include <fmt/format.h>

#include <stdexcept>

#include "fichier/tournoi.h"

namespace qovi::db {

// The rules need a record for every round they count; a missing one is the caller's error.
inline const Partie& partie_de_ronde(const Joueur& j, int n) {
  if (n < 1 || static_cast<std::size_t>(n) >= j.parties.size())
    throw std::out_of_range(fmt::format("Aucune partie en ronde {} pour le joueur {}", n, j.ref));
  return j.parties[static_cast<std::size_t>(n)];
}

}  // namespace qovi::db
