/*
 * Turns an individual standings into a ranking of club teams. calculer groups the lines by club,
 * composer picks the members, _equipe counts and totals them, and classer sorts the teams. Players
 * stay in the order of the lines received, so composer favours the best placed when those lines
 * come in rank order. A second team is kept only if it is conforme().
 */
#include "club_standings/equipes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "listes/sexe.h"
#include "reference/referentiel_texte.h"

namespace qovi::db::club_standings {

namespace {

// Removes floating-point noise before keys are compared: 0.1 + 0.2 and 0.3 give the same value.
double arrondi6(double x) { return std::round(x * 1e6) / 1e6; }

struct Club {
  std::string nom;
  std::vector<Membre> membres;
};

}  // namespace

std::string Equipe::nom() const { return deux ? club + " " + std::to_string(numero) : club; }

int Equipe::nombre(std::string_view genre) const {
  return static_cast<int>(
      std::count_if(membres.begin(), membres.end(), [&](const auto& m) { return m.genre == genre; }));
}

// Required genres are served first, then the free places in list order. With max 3, min_f 1, min_m
// 0 and M, M, M, F, the F is taken first, then two M; the third M goes to the second list.
std::pair<std::vector<Membre>, std::vector<Membre>> composer(const std::vector<Membre>& joueurs,
                                                             const Reglage& reglage) {
  std::vector<bool> pris(joueurs.size(), false);
  auto prendre_genre = [&](std::string_view genre, int mini) {
    for (std::size_t i = 0; i < joueurs.size() && mini > 0; ++i)
      if (joueurs[i].genre == genre) pris[i] = true, --mini;
  };
  prendre_genre("F", reglage.min_f);
  prendre_genre("M", reglage.min_m);
  auto nb = static_cast<int>(std::count(pris.begin(), pris.end(), true));
  for (std::size_t i = 0; i < joueurs.size() && nb < reglage.max; ++i)
    if (!pris[i]) pris[i] = true, ++nb;
  std::pair<std::vector<Membre>, std::vector<Membre>> out;
  // Walking the original list again keeps both halves in standings order, whatever the order of
  // picking.
  for (std::size_t i = 0; i < joueurs.size(); ++i) (pris[i] ? out.first : out.second).push_back(joueurs[i]);
  return out;
}

Equipe _equipe(const std::string& club, int numero, std::vector<Membre> membres, const Reglage& reglage) {
  Equipe e;
  e.club = club;
  e.numero = numero;
  e.membres = std::move(membres);
  e.manque_f = std::max(0, reglage.min_f - e.nombre("F"));
  e.manque_m = std::max(0, reglage.min_m - e.nombre("M"));
  for (const auto& m : e.membres) e.total += m.points.value_or(0);
  return e;
}

// The first member sets the number of sums. Text values and missing ones add nothing.
std::vector<double> _somme_departages(const Equipe& equipe) {
  if (equipe.membres.empty()) return {};
  std::vector<double> sommes(equipe.membres.front().departages.size(), 0.0);
  for (const auto& m : equipe.membres)
    for (std::size_t k = 0; k < sommes.size() && k < m.departages.size(); ++k)
      if (!texte_departage(m.departages[k])) sommes[k] += nombre_departage(m.departages[k]).value_or(0);
  return sommes;
}

// Keys compare element by element, smallest first, so scores and sums are negated to put the
// highest ahead.
void classer(std::vector<Equipe>& equipes, const Reglage& reglage) {
  const bool apres = reglage.penalite == PENALITE_APRES;
  for (auto& e : equipes) {
    e.score = (!e.conforme() && reglage.penalite == PENALITE_POINTS) ? e.total - reglage.malus : e.total;
    // With PENALITE_APRES the leading 1 puts a team that is not conforme() behind all those that
    // are, whatever its score.
    e.cle = {(apres && !e.conforme()) ? 1.0 : 0.0, -arrondi6(e.score)};
    if (reglage.departage == DEPARTAGE_SOMME)
      for (double s : _somme_departages(e)) e.cle.push_back(-arrondi6(s));
    for (const auto& m : e.membres) e.cle.push_back(m.rang);
    // An empty place ranks worse than any player: with max 3, ranks 1, 4 become 1, 4, infinity and
    // fall behind 1, 4, 9.
    for (auto n = static_cast<int>(e.membres.size()); n < reglage.max; ++n)
      e.cle.push_back(std::numeric_limits<double>::infinity());
  }
  std::stable_sort(equipes.begin(), equipes.end(),
                   [](const auto& a, const auto& b) { return a.cle < b.cle; });
  // Equal keys share a rank and the next one is skipped: 1, 1, 3.
  for (std::size_t i = 0; i < equipes.size(); ++i)
    equipes[i].rang =
        (i > 0 && equipes[i].cle == equipes[i - 1].cle) ? equipes[i - 1].rang : static_cast<int>(i) + 1;
}

ResultatClubs calculer(const std::vector<LigneClassement>& lignes, const Reglage& reglage) {
  ResultatClubs res;
  std::vector<Club> clubs;
  std::map<std::string, std::size_t> index;
  for (const auto& l : lignes) {
    const std::string nom = sans_espaces(texte(champ(l.joueur->fiche, "Club")));
    if (nom.empty()) {
      res.sans_club.push_back(l.joueur);
      continue;
    }
    // Spellings that differ only in case join one club, shown under the first spelling met.
    auto [it, nouveau] = index.try_emplace(plier_casse(nom), clubs.size());
    if (nouveau) clubs.push_back({nom, {}});
    clubs[it->second].membres.push_back({l.rang, l.joueur, l.points, l.valeurs, listes::_sexe(*l.joueur)});
  }
  for (auto& club : clubs) {
    auto [membres, reste] = composer(club.membres, reglage);
    res.equipes.push_back(_equipe(club.nom, 1, std::move(membres), reglage));
    if (reste.empty()) continue;
    // Players left over after the second team join no team.
    auto seconde = _equipe(club.nom, 2, composer(reste, reglage).first, reglage);
    if (!seconde.conforme()) continue;
    // Done before the push_back, while back() is still the club's first team.
    res.equipes.back().deux = seconde.deux = true;
    res.equipes.push_back(std::move(seconde));
  }
  classer(res.equipes, reglage);
  return res;
}

}  // namespace qovi::db::club_standings
