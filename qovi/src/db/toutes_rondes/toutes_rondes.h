// The round-robin editions' guard and the pairings of every round on one page.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "fichier/tournoi.h"

namespace qovi::db {

// Ref -> Berger number: the recorded draw when it numbers every player 1..n, else the ranking numbers.
// std::invalid_argument for a tournament that is not a round robin or has no round paired.
std::map<int, int> _verifier_toutes_rondes(const Tournoi& tournoi);

// out/<nom_fichier>_TR.htm: one block per paired round.
std::filesystem::path appariements_toutes_rondes_html(const Tournoi& tournoi);

// The rating shown for a player: the tournament's rating field, else "Elo", each when neither empty nor 0.
std::string _cote_affichee(const Joueur& j, const std::string& classement);

}  // namespace qovi::db
