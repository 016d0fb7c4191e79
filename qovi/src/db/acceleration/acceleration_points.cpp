// Fictitious points of every player for the round to pair, the one source that the TRF writer,
// the control of a round, the tournament tab and the publication read.
#include <algorithm>

#include "acceleration/acceleration.h"

namespace qovi::db::acceleration {

namespace {

bool tout_zero(const std::vector<double>& l) {
  return std::all_of(l.begin(), l.end(), [](double v) { return v == 0; });
}

PointsFictifs baku(const Tournoi& tournoi, int ronde) {
  auto [un, acc] = _rondes_baku(tournoi.nbr_rondes());
  std::vector<double> liste;
  for (int r = 1; r <= ronde; ++r) liste.push_back(r <= un ? 1.0 : r <= acc ? 0.5 : 0.0);
  if (tout_zero(liste)) return {};
  PointsFictifs m;
  for (int ref : groupe_ga(tournoi)) m[ref] = liste;
  return m;
}

}  // namespace

PointsFictifs points_fictifs(const Tournoi& tournoi, int ronde) {
  auto code = systeme(tournoi);
  if (code == PERSO) {
    auto d = definition_perso(tournoi).value();
    std::optional<std::vector<int>> valeurs =
        d.nb_bases() != 0 ? bases(tournoi) : std::optional<std::vector<int>>(std::vector<int>{});
    return custom_acceleration::points_fictifs(tournoi, ronde, d, valeurs, classement_joueur);
  }
  // Past the last accelerated round the lists keep the earlier rounds' points: an engine counts the
  // floats of those rounds on the scores they were paired with, as the tournament's own report does.
  if (!code) return {};
  if (*code == "Baku") return baku(tournoi, ronde);
  const int nbr_rondes = tournoi.nbr_rondes();
  const int derniere = derniere_ronde(*code, nbr_rondes);
  auto valeurs = bases(tournoi);
  if (!valeurs) return {};

  PointsFictifs m;
  for (const Joueur* j : tournoi.liste_joueurs()) {
    std::string g = groupe(*code, classement_joueur(tournoi, *j), *valeurs);
    std::vector<double> liste;
    for (int r = 1; r <= ronde; ++r) {
      if (r > derniere) {
        liste.push_back(0.0);
      } else if (SEUILS.contains(*code)) {
        liste.push_back(pf_groupes(*code, g, j->points(r - 1), nbr_rondes));
      } else {
        const auto& bareme = BAREMES.at(*code).at(g);
        liste.push_back(r <= static_cast<int>(bareme.size()) ? bareme[static_cast<std::size_t>(r - 1)] : 0.0);
      }
    }
    if (!tout_zero(liste)) m[j->ref] = liste;
  }
  return m;
}

double pf_groupes(const std::string& systeme, const std::string& grp, double sr, int nbr_rondes) {
  if (grp == "A" || sr >= nbr_rondes / 2.0) return 2;
  for (const auto& [seuil, points] : SEUILS.at(systeme).at(grp))
    if (seuil <= sr) return points;
  return PF_BASE.at(grp);
}

double pf_sad(const std::string& grp, double sr, int nbr_rondes) {
  return pf_groupes("SAD", grp, sr, nbr_rondes);
}

}  // namespace qovi::db::acceleration
