/*
 * Classifies a player's record for one round as an entry of the shared absence table, or null. The
 * tournament-wide pass sorts the players, stores that answer for each round and throws when none
 * is set. The page builders read its map.
 */
#include "forfaits/absences.h"

#include <algorithm>

#include "export/editions/rapports.h"
#include "reference/referentiel.h"
#include "reference/referentiel_texte.h"
#include "saisie/exempt.h"

namespace qovi::db {

namespace {

const Absence* statut(std::string_view cle) {
  for (const auto& a : _ABSENCES)
    if (a.cle == cle) return &a;
  return nullptr;
}

}  // namespace

const Absence* _absence(const Tournoi& tournoi, const Joueur& j, int r) {
  const Partie& p = j.parties.at(static_cast<std::size_t>(r));
  // The F class is tested before pairing and opponent, so it overrides whatever else the record
  // holds.
  if (p.cl == "F") return statut(p.res == 6 ? "joker1" : p.res == 2 ? "joker½" : "forfait");
  if (!p.appariee) return nullptr;
  if (p.adv == EXEMPT_REF) return statut(exempt::est_attribue(p) ? "exempt" : "repos");
  if (p.res == 4) return statut("perte");
  if (p.res == 5 && !tournoi.est_zero_zero(r, j.ref)) return statut("double");
  return nullptr;
}

std::pair<std::vector<const Joueur*>, Statuts> _statuts_forfaits(const Tournoi& tournoi) {
  auto joueurs = tournoi.liste_joueurs();
  std::stable_sort(joueurs.begin(), joueurs.end(), [](const Joueur* a, const Joueur* b) {
    return majuscules(a->nom_complet()) < majuscules(b->nom_complet());
  });
  Statuts statuts;
  bool un = false;
  for (const Joueur* j : joueurs)
    for (int r = 1; r <= tournoi.nbr_rondes(); ++r) {
      const Absence* a = _absence(tournoi, *j, r);
      // Null is stored too, so that at() succeeds for any listed player and round.
      statuts[{j->ref, r}] = a;
      un = un || a;
    }
  if (!un) throw RienAEditer("Aucun absent dans ce tournoi (ni forfait ni bye)");
  return {joueurs, statuts};
}

}  // namespace qovi::db
