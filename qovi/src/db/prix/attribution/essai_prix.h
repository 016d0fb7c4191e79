// Test support for the awarding: players held in memory and standings over them.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "prix/attribution/distribution.h"
#include "prix/definition/lignes.h"
#include "prix/definition/texte_prix.h"
#include "prix/definition/valeurs.h"

namespace qovi::db::prix::test {

class Joueurs {
 public:
  // Refs from 2 in order of addition; the name is the family name.
  const Joueur& ajouter(const std::string& nom, Fiche plus = {}) {
    Joueur& j = joueurs_.emplace_back();
    j.ref = static_cast<int>(joueurs_.size()) + 1;
    j.fiche = {{"Nom", nom}, {"Prenom", ""}};
    j.fiche.merge(plus);
    return j;
  }
  const Joueur& operator[](std::size_t i) const { return joueurs_.at(i); }

  // Standings in the order given, with these points (ranks shared on equal points).
  ClassementPrix classement(const std::vector<std::pair<std::size_t, double>>& rangs) const {
    ClassementPrix r;
    for (std::size_t k = 0; k < rangs.size(); ++k) {
      const int rang =
          k > 0 && rangs[k].second == rangs[k - 1].second ? r.back().rang : static_cast<int>(k) + 1;
      r.push_back({rang, &joueurs_.at(rangs[k].first), rangs[k].second});
    }
    return r;
  }

 private:
  std::deque<Joueur> joueurs_;  // stable addresses
};

// The lines in force with their places, as the awarding prepares them.
inline std::vector<LigneDotee> actives(const Objet& definition) {
  std::vector<LigneDotee> r;
  for (const auto& [i, l] : lignes_actives(definition))
    if (auto places = analyser(texte_de((*l)["prix"])); !places.empty()) r.push_back({i, l, places});
  return r;
}

// "Nom:montant" of each gain of a line, in place order.
inline std::vector<std::string> resume(const std::vector<Gain>& gains) {
  std::vector<std::string> r;
  for (const auto& g : gains)
    r.push_back(texte(champ(g.joueur->fiche, "Nom")) + ":" + montant_texte(g.montant));
  return r;
}

}  // namespace qovi::db::prix::test
