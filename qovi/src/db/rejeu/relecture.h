// A file another program saved over the one the programs hold: the results the journal acknowledged that it
// lost or changed, named for the arbiter, and the results it brought, which enter the journal as lines of
// their own kind so that a later restore and replay keeps them.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fichier/tournoi.h"

namespace qovi::db::rejeu {

// A result that came with another file saved over the tournament's: replayed as a result line.
inline constexpr std::string_view ACTION_RESULTAT_RECU = "resultat_recu";

// Each game's result in memory: (round, White's Ref) -> (Black's Ref, White's code).
using Resultats = std::map<std::pair<int, int>, std::pair<int, int>>;
Resultats resultats(const Tournoi& t);

// A game whose result, acknowledged in the journal, the file no longer holds.
struct ResultatPerdu {
  int ronde = 0;
  std::string partie;   // "White - Black"
  std::string journal;  // the result acknowledged
  std::string fichier;  // what the file holds now
};

// After `t` read again a file another program changed (`avant`: its results before): the games whose last
// result in the journal was in memory and is not in the file. When there is one, the file came from
// elsewhere: the results it brought that the journal does not end on are appended to it
// (ACTION_RESULTAT_RECU, from `source`). A journal that cannot be read names no game; one that cannot be
// written is a std::system_error.
std::vector<ResultatPerdu> constater_relecture(Tournoi& t, const Resultats& avant, std::string_view source);

// The arbiter's text naming the games (the first 10, then how many more); empty when there is none.
std::string texte_resultats_perdus(const Tournoi& t, const std::vector<ResultatPerdu>& perdus);

}  // namespace qovi::db::rejeu
