// What the controller tests share: an event of real tournament files, a message
// log that keeps its lines, and a source that can pause its tournaments or hold
// a run, as the web companion's does.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>

#include "event_publication/controleur_publication.h"
#include "fichier/test_outils.h"
#include "publication/envoi/faux_site_federal.h"
#include "web/site_brisquel/cible.h"

namespace qovi::db::event_publication::test {

class JournalEssai {
 public:
  JournalPublication journal() {
    return {[this](const std::string& t) { ajouter("INFO " + t); },
            [this](const std::string& t) { ajouter("ERREUR " + t); }};
  }
  std::vector<std::string> lignes() const {
    std::lock_guard l(m_);
    return lignes_;
  }

 private:
  void ajouter(std::string t) {
    std::lock_guard l(m_);
    lignes_.push_back(std::move(t));
  }
  mutable std::mutex m_;
  std::vector<std::string> lignes_;
};

// A file source that may pause, hold its documents until released, or fail to
// list its files.
class SourceEssai : public SourceFichiers {
 public:
  using SourceFichiers::SourceFichiers;
  std::atomic<bool> pause_evenement{false};
  std::set<std::string> en_pause_;
  bool fichiers_en_echec = false;
  std::atomic<bool> evenement_en_echec{false};
  std::atomic<int> appels_json{0};

  std::shared_ptr<const common3::Evenement> evenement() const override {
    if (evenement_en_echec) throw std::runtime_error("événement illisible");
    return SourceFichiers::evenement();
  }
  bool pause() const override { return pause_evenement; }
  bool en_pause(const std::string& tag) const override { return en_pause_.contains(tag); }
  Fichiers fichiers() const override {
    if (fichiers_en_echec) throw std::runtime_error("liste des fichiers illisible");
    return SourceFichiers::fichiers();
  }
  std::vector<std::filesystem::path> json(const Tags& tags) override {
    ++appels_json;
    std::unique_lock l(m_);
    entre_ = true;
    cv_.notify_all();
    cv_.wait(l, [this] { return !retenir_; });
    return SourceFichiers::json(tags);
  }
  void retenir() {
    std::lock_guard l(m_);
    retenir_ = true;
  }
  void attendre_entree() {
    std::unique_lock l(m_);
    cv_.wait(l, [this] { return entre_; });
  }
  void relacher() {
    {
      std::lock_guard l(m_);
      retenir_ = false;
    }
    cv_.notify_all();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool retenir_ = false;
  bool entre_ = false;
};

// An event of three tournaments (B has no file), published to a local folder
// that stands for the event site.
using publication::test::FauxSiteFederal;

class EvenementEssai : public ::testing::Test {
 protected:
  qovi::db::test::DossierTemporaire dossier;
  std::filesystem::path site = dossier / "site";
  std::shared_ptr<common3::Evenement> ev = std::make_shared<common3::Evenement>();
  JournalEssai journal;

  void SetUp() override {
    ev->chemin = (dossier / "event.xni").string();
    ev->event_id = "club.ev42";
    ev->event_pass = "secret";
    ev->tournois = {common3::TournoiEvenement("Open A", "a.dade", " 12345 ", "mdpA"),
                    common3::TournoiEvenement("B", "b.dade", "", "mdpB"),
                    common3::TournoiEvenement("C", "c.dade", "1x", "_")};
    creer_tournoi(dossier / "a.dade", {{"Nom", "Open A"}, {"Homologation", "12346"}});
    creer_tournoi(dossier / "c.dade", {{"Nom", "C"}, {"Homologation", "777"}});
    std::filesystem::create_directories(site / "club" / "ev42");
    common3::web::site_brisquel::definir_site("file://" + site.string());
  }
  void TearDown() override { common3::web::site_brisquel::definir_site(); }

  std::shared_ptr<SourceEssai> source() { return std::make_shared<SourceEssai>(ev, "qovi 1.0"); }
  std::shared_ptr<Publication> controleur(std::shared_ptr<SourceEssai> s = {}, bool automatique = false) {
    return std::make_shared<Publication>(s ? s : source(), journal.journal(), "qovi", automatique);
  }
};

}  // namespace qovi::db::event_publication::test
