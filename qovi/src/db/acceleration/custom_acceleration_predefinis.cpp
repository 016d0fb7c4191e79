// The built-in systems, and one example, written in the rule language.
#include "acceleration/custom_acceleration.h"

namespace qovi::db::custom_acceleration {

namespace {

Json predefinis() {
  struct Texte {
    const char* nom;
    std::vector<const char*> groupes;
    std::vector<const char*> points;
    int sans_points;
  };
  const Texte textes[] = {
      {"Haley", {"haut ; elo >= base1", "bas"}, {"haut ; ronde = 1-2 ; 1"}, 0},
      {"Haley dégressif",
       {"haut ; elo >= base1", "bas"},
       {"haut ; ronde = 1-2 ; 1", "bas ; ronde = 2 ; 0.5"},
       0},
      {"S.A.D.",
       {"A ; elo >= base1", "B ; elo >= base2", "C"},
       {"A ; 2", "B ; sr >= R/2 ; 2", "B ; sr >= 3 ; 2", "B ; sr >= 1.5 ; 1.5", "B ; 1", "C ; sr >= R/2 ; 2",
        "C ; sr >= 6 ; 2", "C ; sr >= 4.5 ; 1.5", "C ; sr >= 3 ; 1", "C ; sr >= 1.5 ; 0.5"},
       2},
      {"Niçois",
       {"A ; elo >= base1", "B ; elo >= base2", "C"},
       {"A ; 2", "B ; sr >= R/2 ; 2", "B ; sr >= 2.5 ; 2", "B ; sr >= 1.5 ; 1.5", "B ; 1",
        "C ; sr >= R/2 ; 2", "C ; sr >= 4 ; 2", "C ; sr >= 3 ; 1.5", "C ; sr >= 2 ; 1", "C ; sr >= 1 ; 0.5"},
       3},
      {"Baku",
       {"GA ; rang <= 2*ceil(N/4)", "GB"},
       {"GA ; ronde <= ceil(ceil(R/2)/2) ; 1", "GA ; ronde <= ceil(R/2) ; 0.5"},
       0},
      {"Haley 2", {"A ; elo >= base1", "B"}, {"A ; ronde = 1-2 ; 1", "A ; ronde = 3-4 ; 0.5"}, 0},
  };
  Json p = Json::object();
  for (const auto& t : textes) {
    std::vector<std::string> groupes(t.groupes.begin(), t.groupes.end());
    std::vector<std::string> points(t.points.begin(), t.points.end());
    p[t.nom] = vers_dict(t.nom, groupes, points, t.sans_points);
  }
  return p;
}

}  // namespace

const Json PREDEFINIS = predefinis();

}  // namespace qovi::db::custom_acceleration
