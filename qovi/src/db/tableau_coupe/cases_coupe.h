// One match of a cup bracket as the page draws it: who qualifies, which player is on top, how each line
// is marked and the scores of the games and of the play-off.
#pragma once

#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "coupe/coupe.h"
#include "fichier/tournoi.h"

namespace qovi::db {

// What stands in one place of a match: a player's Ref, none (an empty place of the first stage) or
// INCONNU (the qualifier of a match not decided yet).
using Entrant = std::optional<int>;
inline constexpr int INCONNU = std::numeric_limits<int>::min();

// The edition context: read once per page, never changed.
class CasesCoupe {
 public:
  CasesCoupe(const Tournoi& tournoi, std::map<int, int> numeros);

  std::string score(int ref, int adv, const std::vector<int>& rondes) const;
  std::string score_departage(int ref, const std::optional<coupe::Objet>& depart) const;
  // "B" or "N" in the stage's first round; none when unknown.
  std::optional<std::string> couleur(Entrant ref, Entrant adv, const std::vector<int>& rondes) const;
  std::string ligne(Entrant ref, Entrant adv, Entrant q, const std::vector<int>& rondes,
                    const std::optional<coupe::Objet>& depart = std::nullopt) const;
  // (cell, qualifier) of the match of `a` and `b` in bracket order.
  std::pair<std::string, Entrant> case_match(Entrant a, Entrant b, int tour,
                                             const std::vector<int>& rondes) const;
  static Entrant perdant(Entrant a, Entrant b, Entrant q);
  // "…" for no player yet; the number, two spaces and the name otherwise. Not escaped.
  std::string nom_de(Entrant ref) const;

 private:
  const Tournoi& tournoi_;
  std::map<int, int> numeros_;
  std::set<std::pair<int, int>> egalites_;
};

bool est_inconnu(Entrant e);
// A player: neither an empty place nor an undecided one.
bool est_joueur(Entrant e);

}  // namespace qovi::db
