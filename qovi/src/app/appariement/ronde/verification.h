// The rounds no engine may pair, refused before anything is written.
#pragma once

#include "fichier/tournoi.h"

namespace qovi::appariement {

// AppariementError with the first refusal that applies; reads the tournament only.
void verifier(const db::Tournoi& tournoi, int ronde, bool complementaire = false);

// Shared by the refusals of pairing and of comparison.
// The game record of a round, a blank one when the player has none.
const db::Partie& _partie(const db::Joueur& j, int ronde);
void _refuser_ronde(const db::Tournoi& tournoi, int ronde);
void _refuser_ronde_precedente(const db::Tournoi& tournoi, int ronde);
void _refuser_trop_peu(int disponibles, int ronde);
// Players of class "R" in the round.
int _disponibles(const db::Tournoi& tournoi, int ronde);

}  // namespace qovi::appariement
