// Tournaments on real files for the player-list tests, and the entries a list takes from them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "export/editions/pages_test_outils.h"
#include "fichier/test_outils.h"
#include "fichier/tournoi.h"
#include "listes/valeurs.h"

namespace qovi::db::listes::test {

using db::test::DossierTemporaire;

class Tournois : public db::test::ReglagesParDefaut {
 protected:
  DossierTemporaire dossier;
  std::vector<std::unique_ptr<Tournoi>> tournois;
  std::map<std::string, const Joueur*> joueurs;

  Tournoi& tournoi(const std::string& nom, const std::string& classement = "Elo") {
    const auto chemin = dossier / (nom + ".dade");
    creer_tournoi(chemin, {{"Nom", nom}, {"NbrRondes", "5"}, {"ClassElo", classement}});
    return *tournois.emplace_back(std::make_unique<Tournoi>(chemin));
  }
  // Players are known by a key of the test's own.
  const Joueur& joueur(Tournoi& t, const std::string& cle, Fiche fiche) {
    if (!fiche.count("Nom")) fiche["Nom"] = cle;
    return *(joueurs[cle] = t.joueur(t.ajouter_joueur(fiche)));
  }
  const Joueur& j(const std::string& cle) const { return *joueurs.at(cle); }

  static Entrees entrees(const std::vector<const Tournoi*>& liste) {
    Entrees e;
    for (const Tournoi* t : liste) e.emplace_back(t, t->liste_joueurs());
    return e;
  }
  Entrees entrees() const {
    std::vector<const Tournoi*> liste;
    for (const auto& t : tournois) liste.push_back(t.get());
    return entrees(liste);
  }
};

}  // namespace qovi::db::listes::test
