// Cups on real tournament files for the tests: player k (from 1) holds draw number k.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "coupe/coupe.h"
#include "departages/essai_tournoi.h"
#include "fichier/stockage/acces.h"

namespace qovi::db::test {

class CoupeEssai {
 public:
  explicit CoupeEssai(int n, bool aller_retour = false, int nbr_rondes = 7) {
    // A folder of its own: a test may hold several cups at once.
    static int compteur = 0;
    dossier = std::filesystem::temp_directory_path() /
              ("qovi-coupe-" + std::to_string(::getpid()) + "-" + std::to_string(++compteur));
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier);
    auto chemin = dossier / "Coupe.dade";
    creer_tournoi(chemin, {{"Nom", "Coupe"}, {"NbrRondes", std::to_string(nbr_rondes)}, {"ClassElo", "Elo"}});
    tournoi = std::make_unique<Tournoi>(chemin);
    for (int k = 1; k <= n; ++k)
      refs.push_back(tournoi->ajouter_joueur(carte("JOUEUR" + std::to_string(k), 2500 - 10 * k)));
    coupe::definir(*tournoi, true, aller_retour);
    std::map<int, int> numeros;
    for (int k = 1; k <= n; ++k) numeros[ref(k)] = k;
    coupe::ecrire_numeros(*tournoi, numeros);
  }
  ~CoupeEssai() {
    tournoi.reset();
    std::error_code ec;
    std::filesystem::remove_all(dossier, ec);
  }
  CoupeEssai(const CoupeEssai&) = delete;
  CoupeEssai& operator=(const CoupeEssai&) = delete;

  Tournoi& t() { return *tournoi; }
  // Ref of draw number k; draw number of a Ref.
  int ref(int k) const { return refs.at(static_cast<std::size_t>(k - 1)); }
  int num(int ref) const {
    for (std::size_t i = 0; i < refs.size(); ++i)
      if (refs[i] == ref) return static_cast<int>(i) + 1;
    return 0;
  }
  std::optional<int> num(std::optional<int> ref) const {
    return ref ? std::optional<int>(num(*ref)) : std::nullopt;
  }
  // A game between draw numbers with White's result code.
  void partie(int ronde, int blanc, int noir, int code_blanc) {
    t().apparier(ronde, ref(blanc), ref(noir));
    if (code_blanc) t().set_resultat(ronde, ref(blanc), code_blanc);
  }
  const Partie& jeu(int k, int ronde) {
    return t().joueur(ref(k))->parties.at(static_cast<std::size_t>(ronde));
  }
  // Statements on the file through a second connection of the real driver.
  void sql(const std::string& texte) { connect_access(t().path(), false).cursor().execute(texte); }

  std::filesystem::path dossier;
  std::unique_ptr<Tournoi> tournoi;
  std::vector<int> refs;
};

}  // namespace qovi::db::test
