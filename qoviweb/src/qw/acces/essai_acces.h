// Test helpers of the access layer: an event of real tournament files built from the blank model, an
// access object with it loaded, and a recorder of the message log.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "acces/acces.h"
#include "departages/essai_tournoi.h"
#include "evenement.h"
#include "journal.h"

namespace qw::essai {

namespace fs = std::filesystem;
using qovi::db::test::carte;

// Lines of the message log, (level, text without the time).
class EspionJournal {
 public:
  static EspionJournal& instance() {
    static EspionJournal e;
    return e;
  }
  std::vector<std::pair<std::string, std::string>> lignes() {
    std::lock_guard v(mutex_);
    return lignes_;
  }
  std::vector<std::string> textes(std::string_view niveau) {
    std::vector<std::string> r;
    for (const auto& [n, t] : lignes())
      if (n == niveau) r.push_back(t);
    return r;
  }
  void vider() {
    std::lock_guard v(mutex_);
    lignes_.clear();
  }

 private:
  EspionJournal() {
    journal.abonner([this](const std::string& niveau, const std::string& ligne) {
      std::lock_guard v(mutex_);
      lignes_.emplace_back(niveau, ligne.substr(10));  // "hh:mm:ss  "
    });
  }
  std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> lignes_;
};

// An event folder with tournaments `<tag>.dade`; APPDATA points inside it.
class EvenementEssai {
 public:
  EvenementEssai() { ::setenv("APPDATA", (dossier / "appdata").c_str(), 1); }

  // A tournament of `nbr_rondes` rounds with the players of `cartes`; the model stays open for set-up
  // until `fermer_modeles`.
  qovi::db::Tournoi& ajouter(const std::string& tag, int nbr_rondes,
                             const std::vector<qovi::db::Fiche>& cartes) {
    const fs::path chemin = dossier / (tag + ".dade");
    qovi::db::creer_tournoi(
        chemin, {{"Nom", "Tournoi " + tag}, {"NbrRondes", std::to_string(nbr_rondes)}, {"ClassElo", "Elo"}});
    auto t = std::make_unique<qovi::db::Tournoi>(chemin);
    auto& refs = refs_[tag];
    for (const auto& c : cartes) refs.push_back(t->ajouter_joueur(c));
    lignes.push_back({tag, tag + ".dade"});
    return *(modeles[tag] = std::move(t));
  }
  // Tournament "A" of five players, round 1 paired (1-2, 3-4, 5 has the bye).
  qovi::db::Tournoi& ajouter_a_premiere_ronde() {
    auto& t = ajouter("A", 5,
                      {carte("Alpha", 2000), carte("Beta", 1900), carte("Gamma", 1800), carte("Delta", 1700),
                       carte("Epsilon", 1600)});
    t.apparier(1, ref("A", 0), ref("A", 1));
    t.apparier(1, ref("A", 2), ref("A", 3));
    t.apparier(1, ref("A", 4), qovi::db::EXEMPT_REF);
    return t;
  }
  int ref(const std::string& tag, int i) const { return refs_.at(tag).at(static_cast<std::size_t>(i)); }
  fs::path chemin(const std::string& tag) const { return dossier / (tag + ".dade"); }
  fs::path chemin_evenement() const { return dossier / "event.xni"; }

  void ecrire(const std::string& mot_de_passe = "arbitre") {
    common3::Evenement ev = common3::nouveau(chemin_evenement().string());
    ev.nom = "Open d'essai";
    ev.groupe_mot_de_passe = mot_de_passe;
    ev.tournois = lignes;
    ev.enregistrer(chemin_evenement().string());
  }
  void fermer_modeles() { modeles.clear(); }

  qovi::db::test::DossierTemporaire dossier;
  std::vector<common3::TournoiEvenement> lignes;
  std::map<std::string, std::unique_ptr<qovi::db::Tournoi>> modeles;

 private:
  std::map<std::string, std::vector<int>> refs_;
};

// Runs `f` on the access thread and gives its result, or raises its error.
template <class F>
Json sur_le_fil(Acces& acces, F f) {
  return acces.appeler([&] { return Json(f()); }, 30.0);
}

}  // namespace qw::essai
