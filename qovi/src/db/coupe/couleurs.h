// The boards of a cup round and who has White.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "coupe/matchs.h"

namespace qovi::db::coupe {

struct Table {
  int table = 0;
  int blanc = 0;
  std::optional<int> noir;  // none: a bye for White
  bool operator==(const Table&) const = default;
};

// Boards in table order. invalid_argument "Numéros du tirage incomplets"; Indecis passes through.
std::vector<Table> appariements_ronde(const Tournoi& t, int ronde);
// "B"/"N" letters of the paired rounds before `avant`, oldest first.
std::vector<char> _couleurs(const Tournoi& t, int ref, int avant);
int _blancs_du_match(const Tournoi& t, const Numeros& numeros, int a, int b, int tour, int debut_tour,
                     bool blancs_au_debut, std::string_view regle);
// CouleurInitiale: every value but "black1" means White first.
bool blancs_au_debut(const Tournoi& t);

}  // namespace qovi::db::coupe
