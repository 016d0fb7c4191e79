// Groups of a system and the EloBase values that separate them: the rating used, the stored
// values, the counts per group and the values proposed at the pairing of round 1.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "acceleration/acceleration.h"
#include "saisie/exempt.h"

namespace qovi::db::acceleration {

namespace {

// Stored numbers become integers only within this bound, so no conversion overflows.
constexpr double BORNE_ENTIER = 1e9;

int entier_borne(double v) {
  return static_cast<int>(std::trunc(std::clamp(v, -BORNE_ENTIER, BORNE_ENTIER)));
}

// A card's rating field: none when missing, empty, 0 or not a number.
std::optional<int> note_de(const Valeur& v) {
  std::optional<double> d;
  if (const auto* t = std::get_if<std::string>(&v))
    d = custom_acceleration::lire_decimal(*t);
  else
    d = reel(v);
  if (!d || !std::isfinite(*d)) return std::nullopt;
  int n = entier_borne(*d);
  if (n == 0) return std::nullopt;
  return n;
}

std::vector<int> notes_triees(const Tournoi& tournoi) {
  std::vector<int> notes;
  for (const Joueur* j : tournoi.liste_joueurs()) notes.push_back(classement_joueur(tournoi, *j));
  std::sort(notes.begin(), notes.end());
  return notes;
}

// Counts per group of the sorted ratings for decreasing values, the way `repartition` counts them.
std::vector<int> effectifs(std::size_t nb_groupes, const std::vector<int>& notes,
                           const std::vector<int>& valeurs) {
  std::vector<int> n;
  auto au_dessus = notes.end();
  for (std::size_t i = 0; i < std::min(nb_groupes - 1, valeurs.size()); ++i) {
    auto debut = std::lower_bound(notes.begin(), au_dessus, valeurs[i]);
    n.push_back(static_cast<int>(au_dessus - debut));
    au_dessus = debut;
  }
  n.resize(nb_groupes - 1, 0);
  n.push_back(static_cast<int>(au_dessus - notes.begin()));
  return n;
}

// Sum of |count - target| over the groups, added with Neumaier's compensation.
double ecart(const std::vector<int>& effectifs, double cible) {
  double somme = 0, compensation = 0;
  for (int nombre : effectifs) {
    double terme = std::fabs(nombre - cible);
    double t = somme + terme;
    compensation += std::fabs(somme) >= std::fabs(terme) ? (somme - t) + terme : (terme - t) + somme;
    somme = t;
  }
  return somme + compensation;
}

int centaine(int v) { return static_cast<int>(std::floor(v / 100.0)) * 100; }

// The multiples of 100 from the lowest rating's hundred (at least 100) to the highest's plus 100
// split the players alike between two ratings: of each such run only the two smallest can win
// (the smallest alone, or both as one pair), so the search grows with the players, not the range.
std::vector<int> candidats(const std::vector<int>& notes) {
  const int bas = std::max(100, centaine(notes.front()));
  const int haut = centaine(notes.back()) + 100;
  std::vector<int> debuts{bas};
  for (int note : notes)
    if (int v = centaine(note) + 100; v > bas && v <= haut) debuts.push_back(v);
  std::vector<int> c;
  for (int v : debuts) {
    c.push_back(v);
    if (v + 100 <= haut) c.push_back(v + 100);
  }
  std::sort(c.begin(), c.end());
  c.erase(std::unique(c.begin(), c.end()), c.end());
  return c;
}

}  // namespace

int classement_joueur(const Tournoi& tournoi, const Joueur& j) {
  if (auto n = note_de(champ(j.fiche, tournoi.classement()))) return *n;
  if (auto n = note_de(champ(j.fiche, "Elo"))) return *n;
  return 0;
}

std::optional<int> elo_base(const Tournoi& tournoi, int n) {
  auto it = tournoi.info.find(fmt::format("EloBase{}", n));
  if (it == tournoi.info.end() || it->second.empty()) return std::nullopt;
  auto d = custom_acceleration::lire_decimal(it->second);
  if (!d) return std::nullopt;
  int v = entier_borne(*d);
  if (v == 0) return std::nullopt;
  return v;
}

std::optional<std::vector<int>> bases(const Tournoi& tournoi) {
  if (!systeme(tournoi)) return std::nullopt;
  std::vector<int> valeurs;
  for (int k = 1; k <= nb_bases_de(tournoi); ++k) {
    auto v = elo_base(tournoi, k);
    if (!v) return std::nullopt;
    valeurs.push_back(*v);
  }
  if (valeurs.empty()) return std::nullopt;
  return valeurs;
}

std::string groupe(const std::string& systeme, double note, const std::vector<int>& valeurs) {
  const auto& groupes = GROUPES.at(systeme);
  for (std::size_t i = 0; i < std::min(groupes.size(), valeurs.size()); ++i)
    if (valeurs[i] <= note) return groupes[i];
  return groupes.back();
}

Repartition repartition(const std::string& systeme, const std::vector<int>& notes,
                        const std::vector<int>& valeurs) {
  Repartition r;
  for (const auto& g : GROUPES.at(systeme)) r.emplace_back(g, 0);
  for (int note : notes) {
    std::string g = groupe(systeme, note, valeurs);
    for (auto& [nom, nombre] : r)
      if (nom == g) ++nombre;
  }
  return r;
}

Repartition repartition_de(const Tournoi& tournoi, const std::vector<int>& valeurs) {
  auto code = systeme(tournoi);
  if (code == PERSO) return _repartition_perso(tournoi, definition_perso(tournoi).value(), valeurs);
  std::vector<int> notes;
  for (const Joueur* j : tournoi.liste_joueurs()) notes.push_back(classement_joueur(tournoi, *j));
  return repartition(code.value(), notes, valeurs);
}

Repartition _repartition_perso(const Tournoi& tournoi, const Systeme& d, const std::vector<int>& valeurs) {
  auto ordre = custom_acceleration::ordre_appariement(tournoi);
  int n = static_cast<int>(ordre.size());
  Repartition r;
  for (const auto& g : d.noms_groupes()) r.emplace_back(g, 0);
  for (const Joueur* j : tournoi.liste_joueurs()) {
    auto pos = std::find(ordre.begin(), ordre.end(), j->ref);
    int rang = pos == ordre.end() ? n + 1 : static_cast<int>(pos - ordre.begin()) + 1;
    std::string g = custom_acceleration::groupe_de(d, *j, classement_joueur(tournoi, *j), rang, n, valeurs);
    for (auto& [nom, nombre] : r)
      if (nom == g) ++nombre;
  }
  return r;
}

int taille_ga(int n) { return 2 * ((n + 3) / 4); }

std::set<int> joueurs_ronde_1(const Tournoi& tournoi) {
  auto ronde_1 = [](const Joueur& j) -> const Partie* {
    return j.parties.size() > 1 ? &j.parties[1] : nullptr;
  };
  const auto joueurs = tournoi.liste_joueurs();
  const bool appariee = std::any_of(joueurs.begin(), joueurs.end(), [&](const Joueur* j) {
    const Partie* p = ronde_1(*j);
    return p && p->appariee;
  });
  std::set<int> refs;
  for (const Joueur* j : joueurs) {
    const Partie* p = ronde_1(*j);
    // As the engines read round 1: a bye without its points is no pairing-allocated bye.
    const bool compte =
        !p || (appariee ? p->appariee && (p->adv != EXEMPT_REF || exempt::est_attribue(*p)) : p->cl == "R");
    if (compte) refs.insert(j->ref);
  }
  return refs;
}

std::set<int> groupe_ga(const Tournoi& tournoi) {
  const auto ordre = custom_acceleration::ordre_appariement(tournoi);
  const auto apparies = joueurs_ronde_1(tournoi);
  const int taille =
      std::min(static_cast<int>(apparies.size()), taille_ga(static_cast<int>(apparies.size())));
  // Every player numbered up to the last one of the group counts in it: a player absent from round 1
  // who comes back later, like a late entrant, takes the group of his number.
  std::set<int> ga;
  int vus = 0;
  for (int ref : ordre) {
    if (vus == taille) break;
    ga.insert(ref);
    vus += apparies.contains(ref) ? 1 : 0;
  }
  return ga;
}

std::vector<int> proposer_bases(const Tournoi& tournoi) {
  std::string s = systeme(tournoi).value_or("Haley");
  if (PAR_RANG.contains(s)) return {};
  if (s == PERSO) return _proposer_bases_perso(tournoi);
  auto notes = notes_triees(tournoi);
  bool une_valeur = nb_bases(s) == 1;
  if (notes.empty()) return une_valeur ? std::vector<int>{1500} : std::vector<int>{1800, 1500};
  const std::size_t nb_groupes = GROUPES.at(s).size();
  const double cible = static_cast<double>(notes.size()) / static_cast<double>(nb_groupes);
  auto e = [&](const std::vector<int>& valeurs) {
    return ecart(effectifs(nb_groupes, notes, valeurs), cible);
  };
  auto c = candidats(notes);
  if (une_valeur) {
    std::vector<int> meilleur{c.front()};
    double e_min = e(meilleur);
    for (int v : c)
      if (double ev = e({v}); ev < e_min) e_min = ev, meilleur = {v};
    return meilleur;
  }
  if (c.size() == 1) return {c.front(), c.front()};
  std::optional<std::vector<int>> meilleur;
  double e_min = 0;
  for (int b1 : c)
    for (int b2 : c) {
      if (b2 >= b1) break;
      double ev = e({b1, b2});
      if (!meilleur || ev < e_min) e_min = ev, meilleur = std::vector<int>{b1, b2};
    }
  return *meilleur;
}

std::vector<int> _proposer_bases_perso(const Tournoi& tournoi) {
  auto d = definition_perso(tournoi);
  int n = d ? d->nb_bases() : 0;
  if (n == 0) return {};
  auto notes = notes_triees(tournoi);
  std::vector<int> valeurs;
  if (notes.empty()) {
    for (int k = 0; k < n; ++k) valeurs.push_back(1800 - 300 * k);
    return valeurs;
  }
  int total = static_cast<int>(notes.size());
  for (int k = 1; k <= n; ++k) {
    // Python's round: nearest, an exact half to the even integer (the default rounding mode).
    int i = total - static_cast<int>(std::nearbyint(static_cast<double>(k) * total / (n + 1)));
    i = std::clamp(i, 0, total - 1);
    int v = std::max(100, static_cast<int>(std::nearbyint(notes[static_cast<std::size_t>(i)] / 100.0)) * 100);
    if (!valeurs.empty()) v = std::min(v, valeurs.back() - 100);
    valeurs.push_back(v);
  }
  return valeurs;
}

std::optional<int> proposer_elo_base(const Tournoi& tournoi) {
  auto b = proposer_bases(tournoi);
  if (b.empty()) return std::nullopt;
  return b.front();
}

}  // namespace qovi::db::acceleration
