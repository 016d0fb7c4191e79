// Several engines on one round, as if it were not paired; nothing is written into the tournament.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "appariement/ronde/calcul.h"

namespace qovi::appariement {

// A game whatever the colours: the two Refs in increasing order.
using CleTable = std::pair<int, int>;
struct Table {
  std::optional<int> moteur;  // rank in the engine's list, from the first board; none for the bye
  int programme = 0;          // the board the tournament model gives the game
  bool operator==(const Table&) const = default;
};
using Tables = std::vector<std::pair<CleTable, Table>>;

// Maps in the order their entries were added.
struct Comparaison {
  std::vector<PaireRefs> actuels;
  std::vector<std::pair<std::string, std::variant<std::vector<PaireRefs>, std::string>>> resultats;
  std::vector<std::pair<std::string, double>> durees;  // seconds
  std::vector<std::pair<std::string, Tables>> tables;
};

// Every engine of `moteurs()` (or those named in `noms`), in that order. The round's pairings are set
// aside in memory for the computation and are back on every way out.
Comparaison comparer(db::Tournoi& tournoi, int ronde,
                     const std::optional<std::vector<std::string>>& noms = std::nullopt);

Tables _tables(db::Tournoi& tournoi, int ronde, const std::vector<PaireRefs>& paires);

}  // namespace qovi::appariement
