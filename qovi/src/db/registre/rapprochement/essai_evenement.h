// Test helpers: an event of two tournament files and its waiting-list file, on disk.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "fichier/test_outils.h"
#include "registre/attente/fichier_attente.h"

namespace qovi::db::registre::test {

struct EssaiEvenement {
  db::test::DossierTemporaire dossier;
  common3::Evenement ev;
  std::filesystem::path a = dossier / "a.dade", b = dossier / "b.dade", attente;

  EssaiEvenement() {
    ev = common3::nouveau();
    ev.nom = "Open";
    ev.tournois = {{"A", "a.dade"}, {"B", "b.dade"}};
    ev.enregistrer((dossier / "event.xni").string());
    creer_tournoi(a, {{"Nom", "A"}, {"NbrRondes", "7"}});
    creer_tournoi(b, {{"Nom", "B"}, {"NbrRondes", "7"}});
    attente = creer(ev, modele_vierge());
  }

  // Without a code or a reference, only a birth date could make two cards surely one player.
  static Fiche carte(const std::string& nom, const std::string& prenom, const std::string& code = "",
                     std::int64_t ref_ffe = 0) {
    Fiche f{{"Nom", nom}, {"Prenom", prenom}};
    if (!code.empty()) f["NrFFE"] = code;
    if (ref_ffe) f["RefFFE"] = ref_ffe;
    return f;
  }
  int ajouter(const std::filesystem::path& fichier, const Fiche& fiche) {
    return Tournoi(fichier).ajouter_joueur(fiche);
  }
  void retirer(const std::filesystem::path& fichier, int ref) { Tournoi(fichier).supprimer_joueur(ref); }
};

}  // namespace qovi::db::registre::test
