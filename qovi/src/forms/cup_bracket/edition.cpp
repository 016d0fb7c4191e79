// Stand-ins for the bracket edition until the editions module builds the bracket page: the stage names
// as the page heads its columns, and a print that says it is not there yet.
#include <fmt/format.h>

#include "base/dialogues/boites.h"
#include "coupe/tableau.h"
#include "cup_bracket/tableau_coupe.h"
#include "mainframe/cadre/main_frame.h"

namespace qovi::forms::cup_bracket {

namespace {

std::string nom_tour(int tour, int tours) {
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

std::string libelle_rondes(const std::vector<int>& rondes) {
  if (rondes.size() == 1) return fmt::format("ronde {}", rondes.front());
  return fmt::format("rondes {}-{}", rondes.front(), rondes.back());
}

std::vector<std::string> noms_tours(const db::Tournoi& t) {
  const int tours = db::coupe::nb_tours(static_cast<long long>(t.liste_joueurs().size()));
  std::vector<std::string> noms;
  for (int tour = 1; tour <= tours; ++tour)
    noms.push_back(
        fmt::format("{} ({})", nom_tour(tour, tours), libelle_rondes(db::coupe::rondes_du_tour(t, tour))));
  return noms;
}

}  // namespace

Edition& edition() {
  static Edition e{noms_tours, [](app::mainframe::MainFrame& f, TournoiPanel&, const ChoixImpression&) {
                     not_available(&f);
                   }};
  return e;
}

}  // namespace qovi::forms::cup_bracket
