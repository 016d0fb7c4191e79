// The reference given to a player typed by hand (no federation base record).
#pragma once

#include <cstdint>

#include "registre/evenements/fiches.h"

namespace qovi::db::registre {

// The identity of registrations compares references across the whole event, so a hand-made player
// takes one above every reference of the event's tournament files, its waiting-list file and its
// registrations; a file in no event only counts itself. Open files in `ouverts` are read from memory.
std::int64_t nouvelle_ref_evenement(const Tournoi& t, const Ouverts& ouverts);

}  // namespace qovi::db::registre
