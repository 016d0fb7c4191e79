// Ranks of a knock-out: by the stage a player reached, then by points, then by pairing number. The TRF
// export and the standings share it, so that the file sent and the page printed rank alike.
#pragma once

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

#include "coupe/matchs.h"
#include "coupe/tableau.h"

namespace qovi::db::coupe {

namespace rangs_detail {

inline void monter(std::map<int, int>& n, std::optional<int> ref, int niveau) {
  if (ref) n[*ref] = std::max(n[*ref], niveau);
}

// A stage counts once all its rounds are within the rounds looked at.
inline bool joue_avant(const Tournoi& t, int tour, int ronde) {
  const auto rondes = rondes_du_tour(t, tour);
  return !rondes.empty() && rondes.back() <= ronde;
}

}  // namespace rangs_detail

// Ref -> how far the player went, counting the stages played by round `ronde`: 2t for a player of
// stage t, 2(t + 1) for the winner of its match, one more for the winner of the third-place match.
// A player who is in no match (no draw number, withdrawn before round 1) is not in the map.
inline std::map<int, int> niveaux(const Tournoi& t, int ronde) {
  using namespace rangs_detail;
  std::map<int, int> n;
  const auto numeros = numeros_valides(t);
  if (!numeros) return n;
  const long long joueurs = static_cast<long long>(numeros->size());
  const int tours = nb_tours(joueurs);
  for (int tour = 1; tour <= tours && joue_avant(t, tour, ronde); ++tour) {
    for (long long i = 1; i <= places(joueurs) >> tour; ++i) {
      Match m;
      try {
        m = match(t, *numeros, tour, static_cast<int>(i));
      } catch (const Indecis&) {
        continue;  // a player still to be decided: his last stage stands
      }
      monter(n, m.a, 2 * tour);
      monter(n, m.b, 2 * tour);
      if (m.a || m.b) monter(n, _vainqueur(t, m.a, m.b, tour).qualifie, 2 * (tour + 1));
    }
  }
  if (petite_finale(t, joueurs) && joue_avant(t, tours, ronde)) {
    try {
      const Match m = match_petite_finale(t, *numeros);
      if (m.a && m.b) monter(n, _vainqueur(t, m.a, m.b, tours).qualifie, 2 * (tours - 1) + 1);
    } catch (const Indecis&) {
    }
  }
  return n;
}

// `lignes` in cup order after round `ronde`: furthest level first, then more points, then the smaller
// pairing number (none last). Tie-breaks play no part: the export that feeds the tie-break checker has
// to rank without them. Nothing changes when the tournament is not a cup. `ref` gives a line's player
// Ref. Returns the levels.
template <class Ligne, class RefDe>
std::map<int, int> ranger(const Tournoi& t, int ronde, std::vector<Ligne>& lignes, RefDe ref) {
  if (!est_coupe(t)) return {};
  auto n = niveaux(t, ronde);
  const auto tpn = t.tpn();
  auto cle = [&](const Ligne& l) {
    const int r = ref(l);
    const auto niveau = n.find(r);
    const auto numero = tpn.find(r);
    const Joueur* j = t.joueur(r);
    return std::tuple(niveau == n.end() ? 0 : -niveau->second, j ? -j->points(ronde) : 0.0,
                      numero == tpn.end() ? std::numeric_limits<int>::max() : numero->second);
  };
  std::stable_sort(lignes.begin(), lignes.end(),
                   [&](const Ligne& a, const Ligne& b) { return cle(a) < cle(b); });
  return n;
}

// Every match of the last stage has its winner (the final's, and the third-place match's when there is
// one): nothing is left to pair.
inline bool terminee(const Tournoi& t) {
  const auto numeros = numeros_valides(t);
  if (!numeros) return false;
  const long long joueurs = static_cast<long long>(numeros->size());
  const int tours = nb_tours(joueurs);
  const auto n = niveaux(t, nb_rondes(t));
  const auto atteint = [&](int niveau) {
    return std::any_of(n.begin(), n.end(), [&](const auto& x) { return x.second == niveau; });
  };
  return atteint(2 * (tours + 1)) && (!petite_finale(t, joueurs) || atteint(2 * (tours - 1) + 1));
}

}  // namespace qovi::db::coupe
