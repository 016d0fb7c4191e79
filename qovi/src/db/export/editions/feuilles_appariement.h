// Pairing sheets of the active round: by table and by name.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "acceleration/custom_acceleration.h"
#include "fichier/tournoi.h"

namespace qovi::db {

// Where games moved to a fixed table are listed on the sheet by table: "numero" (default),
// "initial" or "double". Each program replaces it with its option when it starts.
extern std::function<std::string()> affichage_fixe;

using custom_acceleration::PointsFictifs;
// Text of a Pts cell for a player, or for none.
using FonctionPoints = std::function<std::string(const Joueur*)>;

std::filesystem::path appariements_table_html(const Tournoi& tournoi);
std::filesystem::path appariements_alpha_html(const Tournoi& tournoi);

// Name, given name and title code; "EXEMPT" for no player.
std::string _nom_titre(const Joueur* j);
// The active round and its pairings; std::invalid_argument when there is nothing to print.
std::pair<int, std::vector<Appariement>> _appariements_ronde(const Tournoi& tournoi);
bool _colonne_fx(const std::vector<Appariement>& apps);
// The lines of the sheet by table; a game may be listed twice.
std::vector<Appariement> _ordre_tables(const std::vector<Appariement>& apps);
// Points before round r, with the round's fictitious points after a "+".
FonctionPoints _points_avec_fictifs(const Tournoi& tournoi, int r);
FonctionPoints _points_avec_fictifs(int r, const PointsFictifs& fictifs);

}  // namespace qovi::db
