// How the calling thread waits for the disk-bound part of a write step: the note, the commit and the side
// files, whose syncs a stalling medium may hold for seconds. That part uses the file, its connection and the
// side files only, never the tournament's memory, so the desk may have it done on a thread of its own while
// its window stays alive; the connection is then used by that thread alone until the part ends.
#pragma once

#include "attente_du_fil.h"

namespace qovi::db {

using TravailDisque = common3::Travail;
using AttenteDisque = common3::Attente;

// While it lives, the write steps committed from this thread go through its waiting.
using AttenteEcriture = common3::AttenteDuFil<struct EcritureSurDisque>;

inline void attendre_disque(const TravailDisque& travail) { AttenteEcriture::attendre(travail); }

}  // namespace qovi::db
