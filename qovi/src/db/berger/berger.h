// Round-robin numbering: a round robin is a tournament whose INFO "Genre" is "ToutesRondes"; its
// Berger numbers live in the side file under "berger": {"numeros": {"<Ref>": number, ...}}.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "fichier/tournoi.h"

namespace qovi::db::berger {

bool est_toutes_rondes(const Tournoi& tournoi);
// Rounds of one cycle for n players; an odd count gets a fictitious player n + 1, the bye.
int cycle(int n);
// The round being played, the one devices enter: the first paired round still missing a result, or
// the active round when the arbiter has moved on past a postponed game (every round between them
// has results); the last paired round once all are complete; 0 when none is paired.
int ronde_en_cours(const Tournoi& tournoi);
// Ref -> ranking number of every player (1: the best ranked).
std::map<int, int> numeros_classement(const Tournoi& tournoi);
// Ref -> Berger number for the players of the tournament that have one; entries that are not whole
// numbers, or whose player left, are skipped.
std::map<int, int> lire_numeros(const Tournoi& tournoi);
// Replaces the stored numbers as a whole, in increasing order of number, checking nothing; the other
// keys of the record stay.
void ecrire_numeros(const Tournoi& tournoi, const std::map<int, int>& numeros);
// Why the schedule cannot be paired, none when it can.
std::optional<std::string> probleme(const Tournoi& tournoi);

}  // namespace qovi::db::berger
