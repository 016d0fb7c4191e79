// Round-robin numbering: a round robin is a tournament whose INFO "Genre" is "ToutesRondes"; its
// Berger numbers live in the side file under "berger": {"numeros": {"<Ref>": number, ...}}.
#pragma once

#include <map>

#include "fichier/tournoi.h"

namespace qovi::db::berger {

bool est_toutes_rondes(const Tournoi& tournoi);
// Ref -> Berger number for the players of the tournament that have one; entries that are not whole
// numbers, or whose player left, are skipped.
std::map<int, int> lire_numeros(const Tournoi& tournoi);

}  // namespace qovi::db::berger
