// Test helper: a real tournament file made from the blank model in a private folder.
#pragma once

#include <memory>
#include <string>

#include "fichier/test_outils.h"
#include "fichier/tournoi.h"

namespace qovi::db::test {

class TournoiDEssai {
 public:
  explicit TournoiDEssai(int rondes, const std::map<std::string, std::string>& info = {}) {
    std::map<std::string, std::string> i = {{"Nom", "Essai"}, {"NbrRondes", std::to_string(rondes)}};
    for (const auto& [k, v] : info) i[k] = v;
    creer_tournoi(chemin, i);
    t = std::make_unique<Tournoi>(chemin);
  }

  // A player named after his rank of addition.
  int ajouter(int elo, Fiche fiche = {}) {
    fiche.emplace("Nom", "JOUEUR" + std::to_string(++nb_));
    fiche.emplace("Prenom", std::string("P"));
    fiche.emplace("Elo", std::int64_t{elo});
    return t->ajouter_joueur(fiche);
  }

  // Scores before the next rounds: one point-carrying result per round, written to the file.
  void resultat(int ref, int ronde, int code) { t->_set_partie(ref, ronde, "B", 2, code); }

  DossierTemporaire dossier;
  std::filesystem::path chemin = dossier / "essai.dade";
  std::unique_ptr<Tournoi> t;

 private:
  int nb_ = 0;
};

}  // namespace qovi::db::test
