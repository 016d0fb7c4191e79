// The place-by-place distribution: every place of every line in force goes, from the best-endowed
// down, to the best-ranked player who may still take it.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fichier/tournoi.h"
#include "prix/definition/tables.h"
#include "prix/definition/texte_prix.h"

namespace qovi::db::prix {

// One prize awarded. It points into the definition, the standings and nothing else.
struct Gain {
  const Objet* ligne = nullptr;
  std::optional<long long> place;  // none: a tied player sharing without an endowed place
  const Joueur* joueur = nullptr;
  std::optional<Prix> prix;  // the planned prize of the place
  double montant = 0;        // received, after sharing
  std::string note;

  // "150 € + coupe", "coupe", "-": the money received and the place's object.
  std::string texte() const;
};

// One row of the final standings, best first.
struct EntreeClassement {
  int rang = 0;
  const Joueur* joueur = nullptr;
  double points = 0;
};
using ClassementPrix = std::vector<EntreeClassement>;

// A line in force with its places, in the global order.
struct LigneDotee {
  std::size_t indice = 0;
  const Objet* ligne = nullptr;
  std::vector<Prix> places;
};

// Line index -> prizes awarded, in the order of the lines in force (never re-sorted by index).
using Gains = std::vector<std::pair<std::size_t, std::vector<Gain>>>;
// Player Ref -> index of the non-cumulative line whose prize he holds.
using NonCumul = std::map<int, std::size_t>;
using EstNc = std::function<bool(const Joueur&)>;
using Comites = std::map<int, std::string>;
using Cotes = std::map<int, std::optional<long long>>;

// The list of a line; std::out_of_range when the line has none.
std::vector<Gain>& gains_de(Gains& gains, std::size_t indice);
const std::vector<Gain>& gains_de(const Gains& gains, std::size_t indice);

std::pair<Gains, NonCumul> _distribuer(const std::vector<LigneDotee>& actives,
                                       const ClassementPrix& classement, const EstNc& est_nc,
                                       const Comites& comites, const std::set<int>& reserves,
                                       std::optional<std::size_t> k_gen, const Cotes* cotes = nullptr);

}  // namespace qovi::db::prix
