// Fictitious points of every player for the round to pair, the one source that the TRF writer,
// the control of a round, the tournament tab and the publication read.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "acceleration/acceleration.h"
#include "reference/complement.h"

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

// The points of the groups as they stand today, every round recomputed.
PointsFictifs points_du_jour(const Tournoi& tournoi, int ronde) {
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

// A paired round's points as it was paired with: groups by rank or by the field move with a late entry,
// and an engine re-pairing the round from the tournament's report must find the points it was paired on.
// Kept for the players who had points then: every other player had none.
void garder_rondes_appariees(const Tournoi& tournoi, int ronde, PointsFictifs& m) {
  const auto cote = complement::lire(tournoi.path());
  const auto gardes = cote.find(CLE_POINTS_APPARIES);
  if (gardes == cote.end() || !gardes->is_object()) return;
  for (int r = 1; r <= ronde; ++r) {
    const auto garde = gardes->find(std::to_string(r));
    if (garde == gardes->end() || !garde->is_object() || tournoi.appariements(r).empty()) continue;
    const auto i = static_cast<std::size_t>(r - 1);
    for (auto& [ref, liste] : m)
      if (i < liste.size()) liste[i] = 0.0;
    for (const auto& [cle, v] : garde->items()) {
      const int ref = std::atoi(cle.c_str());
      if (!v.is_number() || !tournoi.joueurs().contains(ref)) continue;
      auto& liste = m[ref];
      liste.resize(static_cast<std::size_t>(ronde), 0.0);
      liste[i] = v.get<double>();
    }
  }
  std::erase_if(m, [](const auto& e) { return tout_zero(e.second); });
}

}  // namespace

PointsFictifs points_fictifs(const Tournoi& tournoi, int ronde) {
  PointsFictifs m = points_du_jour(tournoi, ronde);
  if (!m.empty() || systeme(tournoi)) garder_rondes_appariees(tournoi, ronde, m);
  return m;
}

void retenir_points(const Tournoi& tournoi, int ronde, const PointsFictifs& points,
                    const std::set<int>& deja_apparies) {
  if (!systeme(tournoi) && points.empty()) return;
  const auto i = static_cast<std::size_t>(ronde - 1);
  complement::modifier(tournoi.path(), [&](complement::Objet& cote) {
    auto& gardes = cote[CLE_POINTS_APPARIES];
    if (!gardes.is_object()) gardes = complement::Objet::object();
    auto& garde = gardes[std::to_string(ronde)];
    if (deja_apparies.empty() || !garde.is_object()) garde = complement::Objet::object();
    for (const auto& [ref, liste] : points)
      if (!deja_apparies.contains(ref) && i < liste.size() && liste[i] != 0)
        garde[std::to_string(ref)] = liste[i];
    return true;
  });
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
