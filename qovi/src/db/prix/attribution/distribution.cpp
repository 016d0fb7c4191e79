/*
 * Hands out the prizes one at a time: each round picks the line whose next place carries the most
 * money, then walks the standings from the top for the first player that line accepts. Three
 * things can bar a player: a place already held in the same line, a prize held in another
 * non-cumulative line, or a reservation. When nobody qualifies the line is closed, and the rounds
 * end once no line has a place to offer. The resulting lists keep the order of the lines in force.
 */
#include "prix/attribution/distribution.h"

#include <stdexcept>

#include "prix/attribution/eligibilite.h"
#include "prix/definition/valeurs.h"

namespace qovi::db::prix {

namespace {

template <class G>
auto& chercher(G& gains, std::size_t indice) {
  for (auto& [i, liste] : gains)
    if (i == indice) return liste;
  throw std::out_of_range("Ligne de prix sans attribution : " + std::to_string(indice));
}

struct EtatLigne {
  std::size_t donnees = 0;  // places handed out
  std::set<int> places;     // Refs placed in the line
  bool fermee = false;
};

// The line whose next place is the best-endowed; at equal amounts the first in force.
std::optional<std::size_t> tete(const std::vector<LigneDotee>& actives, const std::vector<EtatLigne>& etats) {
  // Only the next place of each line competes, so a large second place waits behind a small first
  // one: with 50 / 100, the 50 goes out before the 100.
  std::optional<std::size_t> meilleure;
  double montant = 0;
  for (std::size_t k = 0; k < actives.size(); ++k) {
    if (etats[k].fermee || etats[k].donnees >= actives[k].places.size()) continue;
    const double m = actives[k].places[etats[k].donnees].montant.value_or(0);
    // The strict comparison keeps the earlier line on equal amounts. A place without an amount
    // counts as 0, so objects go last.
    if (!meilleure || m > montant) {
      meilleure = k;
      montant = m;
    }
  }
  return meilleure;
}

}  // namespace

std::string Gain::texte() const {
  std::string t = montant != 0 ? montant_texte(montant) + " €" : "";
  if (prix && !prix->objet.empty()) t += (t.empty() ? "" : " + ") + prix->objet;
  return t.empty() ? "-" : t;
}

std::vector<Gain>& gains_de(Gains& gains, std::size_t indice) { return chercher(gains, indice); }
const std::vector<Gain>& gains_de(const Gains& gains, std::size_t indice) { return chercher(gains, indice); }

std::pair<Gains, NonCumul> _distribuer(const std::vector<LigneDotee>& actives,
                                       const ClassementPrix& classement, const EstNc& est_nc,
                                       const Comites& comites, const std::set<int>& reserves,
                                       std::optional<std::size_t> k_gen, const Cotes* cotes) {
  Gains gains;
  // `gains[*k]` below relies on this one-to-one order with `actives`; a line that nobody wins
  // keeps an empty list.
  for (const auto& a : actives) gains.emplace_back(a.indice, std::vector<Gain>{});
  NonCumul non_cumul;
  std::vector<EtatLigne> etats(actives.size());
  while (auto k = tete(actives, etats)) {
    const LigneDotee& a = actives[*k];
    EtatLigne& etat = etats[*k];
    // The increment comes first, so `donnees` is the place number from 1 when the gain is stored.
    const Prix& prix = a.places[etat.donnees++];
    // With no `k_gen` this is false for every line.
    const bool generale = a.indice == k_gen;
    const bool cumulable = !generale && !est_vide(membre(*a.ligne, "cumul"));
    const Joueur* gagnant = nullptr;
    for (const auto& e : classement) {
      const int ref = e.joueur->ref;
      if (etat.places.count(ref)) continue;
      if (!cumulable && non_cumul.count(ref)) continue;
      if (!cumulable && !generale && reserves.count(ref)) continue;
      auto comite = comites.find(ref);
      std::optional<long long> cote;
      if (cotes)
        if (auto c = cotes->find(ref); c != cotes->end()) cote = c->second;
      if (concerne(*a.ligne, *e.joueur, est_nc(*e.joueur),
                   comite == comites.end() ? std::nullopt : std::optional<std::string>(comite->second),
                   cote)) {
        gagnant = e.joueur;
        break;
      }
    }
    if (!gagnant) {
      // Players only become less available as rounds pass, so a later place of this line would
      // find nobody either.
      etat.fermee = true;
      continue;
    }
    etat.places.insert(gagnant->ref);
    if (!cumulable) non_cumul[gagnant->ref] = a.indice;
    gains[*k].second.push_back(
        {a.ligne, static_cast<long long>(etat.donnees), gagnant, prix, prix.montant.value_or(0), ""});
  }
  return {std::move(gains), std::move(non_cumul)};
}

}  // namespace qovi::db::prix
