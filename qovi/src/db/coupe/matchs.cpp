#include "matchs.h"

#include <fmt/format.h>

#include "coupe/tableau.h"
#include "cup_tiebreak/cup_tiebreak.h"
#include "reference/referentiel.h"

namespace qovi::db::coupe {

Indecis::Indecis(int tour_, int a_, int b_, std::string raison_)
    : std::invalid_argument(fmt::format("Tour {} : {}", tour_, raison_)),
      tour(tour_),
      a(a_),
      b(b_),
      raison(std::move(raison_)) {}

namespace {

// The player's game record of a round, none beyond the file's rounds. An unknown Ref is the
// caller's error.
const Partie* partie_de(const Tournoi& t, int ref, int ronde) {
  const Joueur& j = t.joueurs().at(ref);
  if (ronde < 1 || static_cast<std::size_t>(ronde) >= j.parties.size()) return nullptr;
  return &j.parties[static_cast<std::size_t>(ronde)];
}

// A forfeit in the round after the stage that the arbiter entered, not the cup's own elimination.
bool abandon(const Tournoi& t, int ref, int suivante, std::optional<std::map<int, int>>& elim) {
  const Partie* p = partie_de(t, ref, suivante);
  if (!p || p->cl != "F") return false;
  if (!elim) elim = elimines(t);
  auto it = elim->find(ref);
  return it == elim->end() || it->second > suivante;
}

}  // namespace

Match _match_tour1(const Numeros& numeros, int m) {
  std::map<int, int> refs;
  for (const auto& [ref, numero] : numeros) refs[numero] = ref;
  auto ordre = ordre_tableau(places(static_cast<long long>(numeros.size())));
  auto ref_de = [&](std::size_t position) -> std::optional<int> {
    auto it = refs.find(ordre.at(position));
    if (it == refs.end()) return std::nullopt;
    return it->second;
  };
  if (m < 1) throw std::out_of_range(fmt::format("Match {} hors du tableau", m));
  auto haut = static_cast<std::size_t>(2 * m - 2);
  return {ref_de(haut), ref_de(haut + 1)};
}

bool retire_avant_ronde1(const Tournoi& t, int ref) {
  if (t.nbr_rondes() < 1) return false;
  for (int r = 1; r <= t.nbr_rondes(); ++r) {
    const Partie* p = partie_de(t, ref, r);
    if (!p || p->appariee || p->cl != "F" || p->res != 0) return false;
  }
  return true;
}

double _points(const Tournoi& t, int ref, const std::vector<int>& rondes) {
  double total = 0;
  for (int r : rondes) {
    const Partie* p = partie_de(t, ref, r);
    if (p && p->res >= 0 && static_cast<std::size_t>(p->res) < RES_POINTS.size())
      total += RES_POINTS[static_cast<std::size_t>(p->res)];
  }
  return total;
}

Qualification _vainqueur_parties(const Tournoi& t, std::optional<int> a, std::optional<int> b, int tour) {
  if (!a || !b) return {a ? a : b, std::nullopt};
  auto rondes = rondes_du_tour(t, tour);
  int suivante = rondes.back() + 1;
  if (suivante <= t.nbr_rondes()) {
    std::optional<std::map<int, int>> elim;
    bool abandon_a = abandon(t, *a, suivante, elim);
    bool abandon_b = abandon(t, *b, suivante, elim);
    if (abandon_a != abandon_b) return {abandon_a ? b : a, std::nullopt};
  }
  for (int r : rondes) {
    const Partie* p = partie_de(t, *a, r);
    if (!p || !p->appariee || p->adv != b) return {std::nullopt, std::string(PAS_JOUE)};
    if (p->res == 0) return {std::nullopt, std::string(RESULTAT_MANQUANT)};
  }
  double pa = _points(t, *a, rondes);
  double pb = _points(t, *b, rondes);
  if (pa == pb) return {std::nullopt, std::string(EGALITE)};
  return {pa > pb ? a : b, std::nullopt};
}

Qualification _vainqueur(const Tournoi& t, std::optional<int> a, std::optional<int> b, int tour) {
  Qualification q = _vainqueur_parties(t, a, b, tour);
  if (q.raison != EGALITE) return q;
  if (auto record = departage(t, tour, *a, *b))
    if (auto gagnant = cup_tiebreak::evaluer(*record, *a, *b).qualifie) return {gagnant, std::nullopt};
  return q;
}

Match match(const Tournoi& t, const Numeros& numeros, int tour, int i) {
  if (tour <= 1) {
    Match m = _match_tour1(numeros, i);
    for (auto* joueur : {&m.a, &m.b})
      if (*joueur && retire_avant_ronde1(t, **joueur)) joueur->reset();
    return m;
  }
  Match m;
  for (int j : {2 * i - 1, 2 * i}) {
    Match feeder = match(t, numeros, tour - 1, j);
    Qualification q = _vainqueur(t, feeder.a, feeder.b, tour - 1);
    if (q.raison) throw Indecis(tour - 1, *feeder.a, *feeder.b, *q.raison);
    (j % 2 ? m.a : m.b) = q.qualifie;
  }
  return m;
}

Match match_petite_finale(const Tournoi& t, const Numeros& numeros) {
  int s = nb_tours(static_cast<long long>(numeros.size())) - 1;
  Match perdants;
  for (int i : {1, 2}) {
    Match m = match(t, numeros, s, i);
    std::optional<int> perdant;
    if (m.a && m.b) {
      Qualification q = _vainqueur(t, m.a, m.b, s);
      if (q.raison) throw Indecis(s, *m.a, *m.b, *q.raison);
      perdant = q.qualifie == m.a ? m.b : m.a;
    }
    (i == 1 ? perdants.a : perdants.b) = perdant;
  }
  return perdants;
}

}  // namespace qovi::db::coupe
