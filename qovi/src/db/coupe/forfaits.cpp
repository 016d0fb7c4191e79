#include "forfaits.h"

#include <vector>

namespace qovi::db::coupe {

void forfait_general(Tournoi& t, int ref, int ronde) {
  std::vector<std::pair<int, Partie>> avant;
  try {
    for (int r = ronde; r <= t.nbr_rondes(); ++r) {
      const Partie p = t.joueurs().at(ref).parties.at(static_cast<std::size_t>(r));
      if (p.cl == "F" && p.res == 0 && !p.appariee) continue;
      t.forfait(ref, r);
      avant.emplace_back(r, p);
    }
  } catch (...) {
    for (auto it = avant.rbegin(); it != avant.rend(); ++it) {
      try {
        t._set_partie(ref, it->first, it->second.cl, it->second.adv, it->second.res);
      } catch (...) {
        // The first failure is the one to report; the file keeps what could not be taken back.
      }
    }
    throw;
  }
}

void retour_definitif(Tournoi& t, int ref, int ronde) {
  for (int r = ronde; r <= t.nbr_rondes(); ++r) t.rappeler(ref, r);
}

}  // namespace qovi::db::coupe
