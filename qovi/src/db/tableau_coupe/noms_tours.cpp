/*
 * Names the stages by counting back from the final and labels their rounds, for the page's columns
 * and for the list of stages.
 */
#include "tableau_coupe/noms_tours.h"

#include <fmt/format.h>

#include "coupe/tableau.h"
#include "xni/unicode.h"

namespace qovi::db {

std::string _nom_tour(int tour, int tours) {
  // In a cup of 4 stages, stage 2 leaves 2 and gives "Quarts de finale".
  switch (tours - tour) {
    case 0:
      return "Finale";
    case 1:
      return "Demi-finales";
    case 2:
      return "Quarts de finale";
    case 3:
      return "Huitièmes de finale";
    case 4:
      return "Seizièmes de finale";
    default:
      return fmt::format("Tour {}", tour);
  }
}

std::string _libelle_rondes(const std::vector<int>& rondes) {
  if (rondes.size() == 1) return fmt::format("Ronde {}", rondes.front());
  // Shows the first and last round, so `rondes` must be in order and not empty.
  return fmt::format("Rondes {}-{}", rondes.front(), rondes.back());
}

std::vector<std::string> noms_tours_coupe(const Tournoi& tournoi) {
  // Needs no draw numbers, so the list can be built before the draw is complete.
  const int tours = coupe::nb_tours(static_cast<long long>(tournoi.liste_joueurs().size()));
  std::vector<std::string> noms;
  for (int tour = 1; tour <= tours; ++tour)
    noms.push_back(_nom_tour(tour, tours) + " (" +
                   common3::xni::minuscules(_libelle_rondes(coupe::rondes_du_tour(tournoi, tour))) + ")");
  return noms;
}

}  // namespace qovi::db
