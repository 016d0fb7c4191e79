// How the calling thread waits for an engine run. A run reads and writes only its own files, never a
// tournament object, so the desk may have it done on a thread of its own while its window stays alive.
#pragma once

#include "attente_du_fil.h"

namespace qovi::appariement {

using Travail = common3::Travail;
using Attente = common3::Attente;

// While it lives, the engine runs started from this thread go through its waiting.
using AttenteMoteur = common3::AttenteDuFil<struct RunDuMoteur>;

inline void _attendre(const Travail& travail) { AttenteMoteur::attendre(travail); }

}  // namespace qovi::appariement
