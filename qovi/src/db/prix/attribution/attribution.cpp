/*
 * Awards the prizes, then tries to bring tied players back from a special prize to the shared
 * general one. attribuer has preparer gather the fixed inputs in a Calcul, and calculer redoes the
 * whole distribution from them for each set of reserved players. A return is kept only if it pays
 * the player more and takes no object from anyone. Once no candidate is left, the alerts are
 * written from the final gains.
 */
#include "prix/attribution/attribution.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "prix/attribution/partage.h"
#include "prix/definition/lignes.h"
#include "prix/definition/valeurs.h"

namespace qovi::db::prix {

namespace {

using Objets = std::set<std::pair<int, std::string>>;

// A return that would have paid montant but was turned down because the objects in retires would
// be lost.
struct Refus {
  int ref;
  double montant;
  Objets retires;
};

// What one call shares between its complete calculations.
struct Calcul {
  // These references are not copies: the definition, ranking and committees must outlive the
  // Calcul.
  const Objet& definition;
  const ClassementPrix& classement;
  EstNc est_nc;
  const Comites& comites;
  Cotes cotes;
  std::vector<LigneDotee> actives;
  std::optional<std::size_t> k_gen;
  bool partage = false;

  std::pair<Gains, NonCumul> calculer(const std::set<int>& reserves) const {
    // Players in reserves are the ones brought back to the general prize. Everything is recomputed
    // from scratch, so a trial leaves earlier results untouched.
    auto [gains, non_cumul] = _distribuer(actives, classement, est_nc, comites, reserves, k_gen, &cotes);
    if (partage) {
      // partage is true only when k_gen is set, so reading *k_gen is valid here.
      auto& general = gains_de(gains, *k_gen);
      if (!general.empty()) {
        const auto groupes = _groupes_general(general, classement, non_cumul, *k_gen);
        general = _partager(general, groupes, _reglages_partage(definition));
      }
    }
    return {std::move(gains), std::move(non_cumul)};
  }
};

Calcul preparer(const Objet& definition, const ClassementPrix& classement, const EstNc& est_nc,
                const Comites& comites, const CoteJoueur& cote) {
  Calcul c{definition, classement, est_nc ? est_nc : EstNc([](const Joueur&) { return false; }), comites, {},
           {},         {}};
  const auto elo_nc = entier_membre(definition, "elo_nc");
  // An unrated player takes the definition's elo_nc; the others take the caller's rating, or none
  // at all when no cote function was given.
  for (const auto& e : classement)
    c.cotes[e.joueur->ref] = c.est_nc(*e.joueur) ? elo_nc
                             : cote              ? cote(*e.joueur)
                                                 : std::optional<long long>{};
  for (const auto& [indice, ligne] : lignes_actives(definition)) {
    auto places = analyser(texte_de(requis(*ligne, "prix")));
    if (places.empty()) continue;
    // Only the first general line with a prize becomes k_gen. The index kept is the line's place
    // in the full definition, not in actives.
    if (!c.k_gen && texte_membre(*ligne, "type") == "general") c.k_gen = indice;
    c.actives.push_back({indice, ligne, std::move(places)});
  }
  // No sharing in the mode ATTRIBUTIONS[0], nor without a general line that has a prize; attribuer
  // then stops after one calculation.
  c.partage = texte_de(requis(definition, "attribution")) != ATTRIBUTIONS[0] && c.k_gen;
  return c;
}

// The pair as Python would show it, "(12, 'coupe')": the order of the lost objects in an alert.
std::string forme(const std::pair<int, std::string>& p) {
  // Python quotes a string with double quotes only if it holds a single quote and no double one.
  const bool doubles = p.second.find('\'') != std::string::npos && p.second.find('"') == std::string::npos;
  const char q = doubles ? '"' : '\'';
  return "(" + std::to_string(p.first) + ", " + q + p.second + q + ")";
}

std::string liste_objets(const Objets& retires, const std::map<int, const Joueur*>& noms) {
  std::vector<std::pair<int, std::string>> tries(retires.begin(), retires.end());
  // The order is that of the text, not of the numbers: ref 10 comes before ref 9.
  std::sort(tries.begin(), tries.end(), [](const auto& a, const auto& b) { return forme(a) < forme(b); });
  std::vector<std::string> items;
  for (const auto& [ref, objet] : tries) items.push_back(objet + " (" + noms.at(ref)->nom_complet() + ")");
  return joindre(items, ", ");
}

}  // namespace

double _recu(const Gains& gains, int ref) {
  double r = 0;
  for (const auto& [indice, liste] : gains)
    for (const auto& g : liste)
      if (g.joueur->ref == ref) r += g.montant;
  return r;
}

Objets _objets(const Gains& gains) {
  Objets r;
  // Being a set, the result counts the same object won twice by one player once.
  for (const auto& [indice, liste] : gains)
    for (const auto& g : liste)
      if (g.prix && !g.prix->objet.empty()) r.emplace(g.joueur->ref, g.prix->objet);
  return r;
}

std::vector<int> _candidats_general(const Gains& gains, const NonCumul& non_cumul,
                                    const ClassementPrix& classement, const std::set<int>& reserves,
                                    std::size_t k_gen) {
  std::map<int, double> points;
  for (const auto& e : classement) points[e.joueur->ref] = e.points;
  std::set<double> au_general;
  // Gathers the scores that won something at the general prize. Only a player on one of these
  // scores can be tied with a winner.
  for (const auto& g : gains_de(gains, k_gen)) au_general.insert(points[g.joueur->ref]);
  std::vector<int> r;
  for (const auto& e : classement) {
    const int ref = e.joueur->ref;
    auto nc = non_cumul.find(ref);
    // Keeps a player not yet reserved whom non_cumul ties to a line other than the general one.
    // The ranking's order is kept, and attribuer tries candidates in that order.
    if (!reserves.count(ref) && nc != non_cumul.end() && nc->second != k_gen && au_general.count(e.points))
      r.push_back(ref);
  }
  return r;
}

Attribution attribuer(const Objet& definition, const ClassementPrix& classement, const EstNc& est_nc,
                      const Comites& comites, const CoteJoueur& cote) {
  const Calcul c = preparer(definition, classement, est_nc, comites, cote);
  std::set<int> reserves;
  std::vector<std::pair<int, double>> avant;
  auto [gains, non_cumul] = c.calculer(reserves);
  std::vector<Refus> refuses;
  // Each pass but the last reserves one new player, and reserved players are no longer candidates,
  // so the ranking's size bounds the loop.
  for (std::size_t passe = 0; c.partage && passe <= classement.size(); ++passe) {
    // Refusals from earlier passes are dropped, since a later return may have changed what a
    // player would gain or lose.
    refuses.clear();
    const Objets objets = _objets(gains);
    std::optional<std::pair<int, std::pair<Gains, NonCumul>>> retenu;
    for (int j : _candidats_general(gains, non_cumul, classement, reserves, *c.k_gen)) {
      auto plus = reserves;
      plus.insert(j);
      auto essai = c.calculer(plus);
      const double recu = _recu(essai.first, j);
      // The gain must exceed the tolerance: when the shared prize pays 550, a special prize of
      // 549.99 is given up but one of 550 is kept.
      if (!(recu > _recu(gains, j) + ECART_MONTANT)) continue;
      Objets retires;
      const Objets apres = _objets(essai.first);
      // Compares the objects of all players, not just those of j, as the new distribution can move
      // prizes elsewhere. Both sets are sorted, as set_difference requires.
      std::set_difference(objets.begin(), objets.end(), apres.begin(), apres.end(),
                          std::inserter(retires, retires.end()));
      if (!retires.empty()) {
        refuses.push_back({j, recu, std::move(retires)});
        continue;
      }
      retenu.emplace(j, std::move(essai));
      // The first accepted return ends the pass: the other candidates must be judged again on the
      // new gains.
      break;
    }
    if (!retenu) break;
    // Notes the amount given up; this must come before gains is replaced below.
    avant.emplace_back(retenu->first, _recu(gains, retenu->first));
    reserves.insert(retenu->first);
    gains = std::move(retenu->second.first);
    non_cumul = std::move(retenu->second.second);
  }

  // Copies gains instead of moving it, because the alerts below still read it.
  Attribution out{gains, {}};
  std::map<int, const Joueur*> noms;
  for (const auto& e : classement) noms[e.joueur->ref] = e.joueur;
  // A later return can shrink the share of an earlier one: back for 550 instead of 400, a player
  // drops to 366.66 once a third one joins.
  for (const auto& [ref, montant] : avant) {
    const double recu = _recu(gains, ref);
    if (recu < montant - ECART_MONTANT)
      out.alertes.push_back("À vérifier : " + noms.at(ref)->nom_complet() + " reçoit " + montant_texte(recu) +
                            " € au général, moins que son prix spécial (" + montant_texte(montant) + " €)");
  }
  for (const auto& r : refuses)
    out.alertes.push_back("À vérifier : " + noms.at(r.ref)->nom_complet() + " reçoit " +
                          montant_texte(_recu(gains, r.ref)) + " € ; " + montant_texte(r.montant) +
                          " € au général, mais cela retirerait : " + liste_objets(r.retires, noms));
  return out;
}

}  // namespace qovi::db::prix
