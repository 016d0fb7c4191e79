// What a tournament file holds as the restore's questions name it: its name, its players and its rounds.
#pragma once

#include <cstddef>
#include <set>
#include <string>

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms::restauration {

struct Lecture {
  std::string nom;
  std::size_t joueurs = 0;
  std::set<int> appariees, jouees;
};

Lecture lire(const db::Tournoi& t);

// "13 joueur(s), 2 ronde(s) jouée(s)": what a tournament holds, as the arbiter counts it.
std::string texte_contenu(const Lecture& l);

}  // namespace qovi::forms::restauration
