// Round-robin numbering: a round robin is a tournament whose INFO "Genre" is "ToutesRondes"; its
// Berger numbers live in the side file under "berger": {"numeros": {"<Ref>": number, ...}}.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fichier/tournoi.h"

namespace qovi::db::berger {

bool est_toutes_rondes(const Tournoi& tournoi);
// Rounds of one cycle for n players; an odd count gets a fictitious player n + 1, the bye.
int cycle(int n);
// Round `ronde` of the FIDE table for `joueurs` players over `rondes` rounds: (White, Black) Berger numbers
// by board, joueurs + 1 the rest of an odd field. Every second cycle plays the first with colours reversed;
// every cycle but the last plays its last two rounds the other way round, so that nobody has one colour
// three games running where two cycles meet.
std::vector<std::pair<int, int>> table_ronde(int joueurs, int rondes, int ronde);
// INFO variable of the round the arbiter sent the devices to past a postponed game. The round the desk
// shows (RondeActive) never moves the devices.
inline constexpr const char* RONDE_APPAREILS = "RondeAppareils";
// The round being played, the one devices enter: the first paired round still missing a result, or
// the round the arbiter sent them to past a postponed game (`passer_les_appareils`) while it may
// still be, and once it is complete the next one missing a result; the last paired round once all
// are complete; 0 when none is paired.
int ronde_en_cours(const Tournoi& tournoi);
// Whether the devices may be sent to `ronde`: a paired round, the first one missing a result or one
// after it such that every round before it from that one has results (a game postponed, not a round
// unplayed).
bool appareils_peuvent_passer(const Tournoi& tournoi, int ronde);
// Sends the devices to `ronde` (written to the file); std::invalid_argument when they may not go.
void passer_les_appareils(Tournoi& tournoi, int ronde);
// Ref -> ranking number of every player (1: the best ranked).
std::map<int, int> numeros_classement(const Tournoi& tournoi);
// Ref -> Berger number for the players of the tournament that have one; entries that are not whole
// numbers, or whose player left, are skipped.
std::map<int, int> lire_numeros(const Tournoi& tournoi);
// The drawn numbers when they number every player 1..n without a gap, else an empty map: in a round
// robin, the players' start numbers (TRF, editions).
std::map<int, int> numeros_complets(const Tournoi& tournoi);
// In a round robin, every paired round without a result numbered afresh, so that a fixed board given or
// taken after the pairing applies to the rounds not yet started; nothing in any other tournament. A round
// counts as started when it has a result in `tournoi` or in `fichier` (the file as a write's lock finds it).
void renumeroter_rondes_a_venir(Tournoi& tournoi, const Tournoi& fichier);
// The rounds `renumeroter_rondes_a_venir` numbers afresh, for a caller that renumbers them later.
std::set<int> rondes_a_venir(const Tournoi& tournoi, const Tournoi& fichier);
// Replaces the stored numbers as a whole, in increasing order of number, checking nothing; the other
// keys of the record stay.
void ecrire_numeros(const Tournoi& tournoi, const std::map<int, int>& numeros);
// Why the schedule cannot be paired, none when it can.
std::optional<std::string> probleme(const Tournoi& tournoi);

}  // namespace qovi::db::berger
