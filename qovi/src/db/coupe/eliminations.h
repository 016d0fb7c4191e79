// Eliminations of a cup kept in step with the results: the loser of a decided match gets a general
// forfeit from the first round of his next stage, recorded under "elimines" so that it is never
// taken for a withdrawal the arbiter entered.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "coupe/matchs.h"

namespace qovi::db::coupe {

// The matches of a stage whose players are known (the third-place match with the final stage).
std::vector<Match> _matchs_tour(const Tournoi& t, const Numeros& numeros, int tour);

struct Changements {
  std::vector<int> elimines;
  std::vector<int> repris;
  bool operator==(const Changements&) const = default;
};
// Each elimination is recorded before its forfeit is posted, and the record is removed again when
// the post fails: a forfeit the record does not hold would read as a withdrawal.
Changements maj_eliminations(Tournoi& t);
// (Ref, first round of the next stage) of every loser of a decided match: the general forfeits the
// results call for.
std::vector<std::pair<int, int>> eliminations_voulues(const Tournoi& t);

struct MatchNul {
  int tour;
  int a;
  int b;
  std::optional<int> qualifie;  // the play-off winner, none while undecided
  bool operator==(const MatchNul&) const = default;
};
std::vector<MatchNul> matchs_a_egalite(const Tournoi& t);
// (stage, qualifier) of every decided match between two players.
std::set<std::pair<int, int>> qualifies(const Tournoi& t);
// (stage, a, b) of the tied matches still waiting for their play-off.
std::vector<std::tuple<int, int, int>> choix_a_faire(const Tournoi& t);
// After all pairings were removed: takes back what the cup posted, its settings' lines journaled from
// `origine`; returns the players put back.
int reinitialiser(Tournoi& t, const saisies::Origine& origine = {});
// Ref -> first round of a run of forfeits without points that ends at the last round.
std::map<int, int> abandons(const Tournoi& t);

}  // namespace qovi::db::coupe
