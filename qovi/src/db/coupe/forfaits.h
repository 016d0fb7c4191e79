// General forfeits on the tournament model: a forfeit without points from a round to the last.
// Each round is one write of the model; a failure part-way takes back the rounds already written,
// so the player is left as he was.
#pragma once

#include "fichier/tournoi.h"

namespace qovi::db::coupe {

void forfait_general(Tournoi& t, int ref, int ronde);
// Takes back, from `ronde` on, the forfeits without points of rounds where the player is unpaired.
void retour_definitif(Tournoi& t, int ref, int ronde);

}  // namespace qovi::db::coupe
