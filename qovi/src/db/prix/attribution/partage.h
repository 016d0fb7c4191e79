// Sharing of the general prize money among players tied on points ("Partagé", "Hort"); objects stay
// with their places.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "prix/attribution/distribution.h"

namespace qovi::db::prix {

// Players tied on points, consecutive in the general order, with the planned money of their
// positions (0 beyond the places handed out) and those positions, from 0.
struct GroupeExAequo {
  std::vector<EntreeClassement> joueurs;
  std::vector<double> argent;
  std::vector<std::size_t> positions;
};

struct ReglagesPartage {
  double taux = 0;  // part kept at the place, 0 to 1; 0 outside "Hort"
  double arrondi = 0;
  double minimum = 0;
  std::string reste = "aucun";
};

std::vector<GroupeExAequo> _groupes_general(const std::vector<Gain>& places, const ClassementPrix& classement,
                                            const NonCumul& non_cumul, std::size_t k_gen);
ReglagesPartage _reglages_partage(const Objet& definition);
// Down to a multiple of `pas` (0: the cent), with a guard against binary representation.
double _arrondir(double v, double pas);
// The general line's new list: shared places, then the tied players beyond them.
std::vector<Gain> _partager(std::vector<Gain> places, const std::vector<GroupeExAequo>& groupes,
                            const ReglagesPartage& reglages);
// "Hort (70 % à la place, arrondi à la dizaine, ...)".
std::string texte_attribution(const Objet& definition);

}  // namespace qovi::db::prix
