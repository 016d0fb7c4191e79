#include "eliminations.h"

#include <algorithm>

#include "coupe/tableau.h"

namespace qovi::db::coupe {

namespace {

void ecrire_elimines(Tournoi& t, const std::map<int, int>& enregistres) {
  Objet carte = Objet::object();
  for (const auto& [ref, ronde] : enregistres) carte[std::to_string(ref)] = ronde;
  _ecrire_reglage(t, Objet{{"elimines", carte}});
}

bool contient(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

const Partie* partie(const Tournoi& t, int ref, int ronde) {
  const Joueur* j = t.joueur(ref);
  if (!j || ronde < 1 || static_cast<std::size_t>(ronde) >= j->parties.size()) return nullptr;
  return &j->parties[static_cast<std::size_t>(ronde)];
}

}  // namespace

std::vector<Match> _matchs_tour(const Tournoi& t, const Numeros& numeros, int tour) {
  auto n = static_cast<long long>(numeros.size());
  std::vector<Match> matchs;
  for (long long i = 1; i <= (places(n) >> tour); ++i) {
    try {
      matchs.push_back(match(t, numeros, tour, static_cast<int>(i)));
    } catch (const Indecis&) {
    }
  }
  if (tour == nb_tours(n) && petite_finale(t, n)) {
    try {
      matchs.push_back(match_petite_finale(t, numeros));
    } catch (const Indecis&) {
    }
  }
  return matchs;
}

std::vector<std::pair<int, int>> eliminations_voulues(const Tournoi& t) {
  auto numeros = numeros_valides(t);
  if (!numeros || t.nbr_rondes() != nb_rondes(t)) return {};
  auto n = static_cast<long long>(numeros->size());
  int dernier = nb_tours(n) - (petite_finale(t, n) ? 2 : 1);
  std::vector<std::pair<int, int>> voulus;
  for (int tour = 1; tour <= dernier; ++tour) {
    int d = rondes_du_tour(t, tour + 1).front();
    for (const Match& m : _matchs_tour(t, *numeros, tour)) {
      if (!m.a || !m.b) continue;
      if (auto q = _vainqueur(t, m.a, m.b, tour).qualifie) voulus.emplace_back(*q == *m.a ? *m.b : *m.a, d);
    }
  }
  return voulus;
}

Changements maj_eliminations(Tournoi& t) {
  auto numeros = numeros_valides(t);
  if (!numeros || t.nbr_rondes() != nb_rondes(t)) return {};
  const std::vector<std::pair<int, int>> voulus = eliminations_voulues(t);
  std::map<int, int> ronde_voulue;
  for (const auto& [perdant, d] : voulus) ronde_voulue[perdant] = d;

  const std::map<int, int> lus = elimines(t);
  std::map<int, int> enregistres = lus;
  std::vector<int> repris, elimines_ici;
  for (const auto& [ref, ronde] : lus) {
    auto it = ronde_voulue.find(ref);
    if (it != ronde_voulue.end() && it->second == ronde) continue;
    if (t.joueurs().count(ref)) {
      t.retour_definitif(ref, ronde);
      repris.push_back(ref);
    }
    enregistres.erase(ref);
  }
  if (enregistres != lus) ecrire_elimines(t, enregistres);
  std::map<int, int> stockes = enregistres;

  for (const auto& [ref, d] : voulus) {
    if (enregistres.count(ref)) continue;
    const Partie* p = partie(t, ref, d);
    if (!p || p->cl != "R") continue;
    enregistres[ref] = d;
    ecrire_elimines(t, enregistres);
    try {
      t.forfait_general(ref, d);
    } catch (...) {
      enregistres.erase(ref);
      ecrire_elimines(t, enregistres);
      throw;
    }
    elimines_ici.push_back(ref);
  }

  Changements c;
  for (int ref : elimines_ici)
    if (!contient(repris, ref)) c.elimines.push_back(ref);
  for (int ref : repris)
    if (!contient(elimines_ici, ref)) c.repris.push_back(ref);
  return c;
}

std::vector<MatchNul> matchs_a_egalite(const Tournoi& t) {
  auto numeros = numeros_valides(t);
  if (!numeros) return {};
  std::vector<MatchNul> nuls;
  int tours = nb_tours(static_cast<long long>(numeros->size()));
  for (int tour = 1; tour <= tours; ++tour)
    for (const Match& m : _matchs_tour(t, *numeros, tour)) {
      if (!m.a || !m.b || _vainqueur_parties(t, m.a, m.b, tour).raison != EGALITE) continue;
      nuls.push_back({tour, *m.a, *m.b, _vainqueur(t, m.a, m.b, tour).qualifie});
    }
  return nuls;
}

std::set<std::pair<int, int>> qualifies(const Tournoi& t) {
  auto numeros = numeros_valides(t);
  if (!numeros) return {};
  std::set<std::pair<int, int>> q;
  int tours = nb_tours(static_cast<long long>(numeros->size()));
  for (int tour = 1; tour <= tours; ++tour)
    for (const Match& m : _matchs_tour(t, *numeros, tour)) {
      if (!m.a || !m.b) continue;
      if (auto gagnant = _vainqueur(t, m.a, m.b, tour).qualifie) q.insert({tour, *gagnant});
    }
  return q;
}

std::vector<std::tuple<int, int, int>> choix_a_faire(const Tournoi& t) {
  std::vector<std::tuple<int, int, int>> choix;
  for (const auto& m : matchs_a_egalite(t))
    if (!m.qualifie) choix.emplace_back(m.tour, m.a, m.b);
  return choix;
}

int reinitialiser(Tournoi& t, const saisies::Origine& origine) {
  std::set<int> remis;
  for (const auto& [ref, ronde] : elimines(t)) {
    if (!t.joueurs().count(ref)) continue;
    t.retour_definitif(ref, ronde);
    remis.insert(ref);
  }
  if (t.nbr_rondes() >= 1) {
    std::vector<int> jokers;
    for (const Joueur* j : t.liste_joueurs()) {
      const Partie& p = j->parties.at(1);
      if (!p.appariee && p.cl == "F" && p.res == 6) jokers.push_back(j->ref);
    }
    for (int ref : jokers) {
      t.joker(ref, 1, 0);
      remis.insert(ref);
    }
  }
  _ecrire_reglage(t, Objet{{"elimines", Objet::object()}});
  regler(t, Objet{{"departages", Objet::object()}, {"tables", Objet::object()}}, origine);
  return static_cast<int>(remis.size());
}

std::map<int, int> abandons(const Tournoi& t) {
  std::map<int, int> r;
  int n = t.nbr_rondes();
  for (const Joueur* j : t.liste_joueurs()) {
    int ronde = n;
    for (; ronde >= 1; --ronde) {
      const Partie* p = partie(t, j->ref, ronde);
      if (!p || p->appariee || p->cl != "F" || p->res != 0) break;
    }
    if (ronde < n) r[j->ref] = ronde + 1;
  }
  return r;
}

}  // namespace qovi::db::coupe
