// What the performance editions show of a player beside his name, and how they rank equal measures.
#pragma once

#include <string>

#include "export/editions/page_html.h"
#include "fichier/tournoi.h"

namespace qovi::db {

// Date of birth, sex and age category, each centred.
Cellules _cellules_joueur(const Joueur& j);
// Smaller for a younger player; +infinity without a date of birth, after everyone born.
double _plus_jeune(const Joueur& j);

// A player's rating in the tournament's rating kind.
struct Cote {
  long long cote = 0;  // 0 when missing, empty or zero
  bool nc = false;     // the rating type says "E", an estimate
  std::string aff;     // as shown: "1450E" for an estimate, "" for no rating
  bool classe() const { return cote > 0; }
};
// std::out_of_range for an unknown rating kind, std::invalid_argument for a rating that is no number.
Cote cote_joueur(const Joueur& j, const std::string& classement);

// "<table>" with its header row and lines, every value escaped; a cell with a class gets it unquoted.
std::string tableau_cellules(const std::vector<std::string>& entetes, const std::vector<Cellules>& lignes);

}  // namespace qovi::db
