/*
 * Converts between rounds, stages and bracket places by rounding the player count up to a power of
 * two. A stage spans one round, or two when aller_retour is set, so conversions go through
 * manches(). nb_rondes() counts the registered players, while the third-place functions work from
 * the draw numbers.
 */
#include "tableau.h"

namespace qovi::db::coupe {

long long places(long long n) {
  long long p = 1;
  while (p < n) p *= 2;
  return p;
}

int nb_tours(long long n) {
  int exposant = 0;
  for (long long p = places(n); p > 1; p /= 2) ++exposant;
  // With 0 or 1 player the loop counts nothing, yet one stage is still reported; 5 players give 8
  // places and 3 stages.
  return exposant == 0 ? 1 : exposant;
}

namespace {
int manches(CheminTournoi t) { return aller_retour(t) ? 2 : 1; }
}  // namespace

int nb_rondes(const Tournoi& t) {
  return nb_tours(static_cast<long long>(t.liste_joueurs().size())) * manches(t);
}

std::pair<int, int> tour_de(CheminTournoi t, int ronde) {
  int k = manches(t);
  // Division rounded down and remainder taken from it, for rounds below 1 too.
  int q = (ronde - 1) >= 0 ? (ronde - 1) / k : -((k - (ronde - 1) - 1) / k);
  // With two legs, round 4 gives (2, 1) and round 0 gives (0, 1); plain truncation would put round
  // 0 in stage 1.
  return {q + 1, (ronde - 1) - q * k};
}

std::vector<int> rondes_du_tour(CheminTournoi t, int tour) {
  int k = manches(t);
  std::vector<int> rondes;
  for (int r = (tour - 1) * k + 1; r <= tour * k; ++r) rondes.push_back(r);
  return rondes;
}

std::vector<int> ordre_tableau(long long p) {
  std::vector<int> ordre = {1};
  while (static_cast<long long>(ordre.size()) < p) {
    int m = static_cast<int>(ordre.size()) * 2;
    std::vector<int> suivant;
    suivant.reserve(static_cast<std::size_t>(m));
    // Each pass doubles the bracket and pairs x with m + 1 - x: 1, then 1 2, then 1 4 2 3.
    for (int x : ordre) {
      suivant.push_back(x);
      suivant.push_back(m + 1 - x);
    }
    ordre = std::move(suivant);
  }
  return ordre;
}

std::optional<std::string> probleme(const Tournoi& t) {
  if (t.liste_joueurs().size() < 2) return "Il faut au moins 2 joueurs";
  if (nb_rondes(t) > NB_RONDES_COUPE_MAX) return "Trop de rondes pour ce nombre de joueurs";
  return std::nullopt;
}

bool petite_finale(const Tournoi& t, std::optional<long long> n) {
  auto record = reglages(t);
  if (!record) return false;
  auto it = record->find("petite_finale");
  if (it == record->end() || !it->is_boolean() || !it->get<bool>()) return false;
  long long nombre = n ? *n : static_cast<long long>(lire_numeros(t).size());
  return nb_tours(nombre) >= 2;
}

bool petite_finale_modifiable(const Tournoi& t) {
  auto numeros = lire_numeros(t);
  if (!round_one_appariee(t) || numeros.empty()) return true;
  int premiere = rondes_du_tour(t, nb_tours(static_cast<long long>(numeros.size()))).front();
  // A first final round beyond the planned rounds cannot have pairings yet.
  return premiere > t.nbr_rondes() || t.appariements(premiere).empty();
}

}  // namespace qovi::db::coupe
