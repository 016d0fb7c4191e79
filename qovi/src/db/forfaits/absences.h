// What the absence editions call an absence: every round a player did not play over the board.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "fichier/tournoi.h"

namespace qovi::db {

struct Absence {
  std::string_view cle;
  int ordre;  // rank among one round's rows and in the legend
  std::string_view libelle;
  std::string_view code;
};
inline constexpr std::array<Absence, 7> _ABSENCES = {{
    {"forfait", 1, "Absent (forfait)", "A"},
    {"joker1", 2, "Bye 1 point (joker)", "J1"},
    {"joker½", 3, "Bye ½ point (joker)", "J½"},
    {"exempt", 4, "Exempt", "E"},
    {"repos", 5, "Exempt (repos, 0 point)", "R"},
    {"perte", 6, "Perte par forfait", "PF"},
    {"double", 7, "Double forfait", "FF"},
}};

// None when the player played the round, or was neither paired nor declared absent in it.
const Absence* _absence(const Tournoi& tournoi, const Joueur& j, int r);

// (Ref, round) -> status, for every player and every round.
using Statuts = std::map<std::pair<int, int>, const Absence*>;
// The players by upper-cased full name, and their statuses. RienAEditer when nobody has one.
std::pair<std::vector<const Joueur*>, Statuts> _statuts_forfaits(const Tournoi& tournoi);

}  // namespace qovi::db
