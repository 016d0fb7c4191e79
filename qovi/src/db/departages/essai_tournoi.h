// Small tournaments on real files, built from the blank model, for the tie-break tests.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fichier/test_outils.h"
#include "fichier/tournoi.h"

namespace qovi::db::test {

// A card; `type` is the rating type letter ("E" for an estimated rating).
inline Fiche carte(const std::string& nom, int elo, const std::string& type = "F") {
  return {{"Nom", nom}, {"Prenom", "P"}, {"Elo", std::int64_t{elo}}, {"Fide", type}};
}

// Players are named by their position in `cartes`, from 0.
class TournoiEssai {
 public:
  // No round at all is a state of memory only: the file refuses that count.
  TournoiEssai(int nbr_rondes, const std::vector<Fiche>& cartes) {
    creer_tournoi(
        chemin(),
        {{"Nom", "Essai"}, {"NbrRondes", std::to_string(std::max(nbr_rondes, 1))}, {"ClassElo", "Elo"}});
    t = std::make_unique<Tournoi>(chemin());
    if (nbr_rondes < 1) t->info["NbrRondes"] = std::to_string(nbr_rondes);
    for (const auto& c : cartes) refs.push_back(t->ajouter_joueur(c));
  }
  std::filesystem::path chemin() const { return dossier / "Essai.dade"; }
  int ref(int i) const { return refs.at(static_cast<std::size_t>(i)); }
  const Joueur& joueur(int i) const { return *t->joueur(ref(i)); }
  // A board with White's result code (7: a played 0-0).
  void partie(int ronde, int blanc, int noir, int code_blanc) {
    t->apparier(ronde, ref(blanc), ref(noir));
    t->set_resultat(ronde, ref(blanc), code_blanc);
  }
  void exempt(int ronde, int i) { t->apparier(ronde, ref(i), EXEMPT_REF); }

  DossierTemporaire dossier;
  std::unique_ptr<Tournoi> t;
  std::vector<int> refs;
};

}  // namespace qovi::db::test
