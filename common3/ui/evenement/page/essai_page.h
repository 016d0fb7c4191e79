// The event page's test host and fixture: tournaments are INFO maps behind plain files, errors and
// statuses are recorded, every modal box is answered by the test.
#pragma once

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <fstream>
#include <functional>
#include <map>

#include "essai/essai_ui.h"
#include "evenement/page/page_evenement.h"
#include "possession.h"
#include "texte_ui.h"

namespace common3::ui::essai_page {

using Infos = std::map<std::string, std::string>;

// Owns its path and values, so a later change to the host's map does not reach a tournament
// already opened.
class TournoiEssai : public TournoiLu {
 public:
  TournoiEssai(std::string chemin, Infos infos) : chemin_(std::move(chemin)), infos_(std::move(infos)) {}
  std::string path() const override { return chemin_; }
  std::optional<std::string> info(std::string_view cle) const override {
    const auto it = infos_.find(std::string(cle));
    // A missing key gives no value, whereas a key stored with "" gives an empty string.
    return it == infos_.end() ? std::nullopt : std::optional(it->second);
  }

 private:
  std::string chemin_;
  Infos infos_;
};

// Stands in for a tab supplied by the host: it notes the name of each event it is given and counts
// its refreshes, so a test can check which notifications arrived and in what order.
struct OngletEssai : wxPanel, SuiviEvenement, OngletRafraichissable {
  explicit OngletEssai(wxWindow* parent) : wxPanel(parent) {}
  std::vector<std::string> vus;
  int rafraichi = 0;
  void changer_evenement(const Evenement& ev) override { vus.push_back(ev.nom); }
  void rafraichir() override { ++rafraichi; }
};

// Tournaments are a map path -> INFO values; the number and the player count are read through them.
struct HoteEssai : Hote {
  std::map<std::string, Infos> tournois;
  // Paths in the order they were opened, repeats included. The number and the player count also go
  // through ouvrir_tournoi, so they add entries here.
  std::vector<std::string> lus;
  std::vector<std::string> erreurs;
  // Titles of the extra tabs to create; a test fills this before the page asks for them.
  std::vector<std::string> onglets{};
  // Plain pointers for inspection: the panels belong to their wxWidgets parent and are valid only
  // as long as it is.
  std::vector<OngletEssai*> panneaux;

  std::unique_ptr<TournoiLu> ouvrir_tournoi(const std::string& chemin) override {
    lus.push_back(chemin);
    // at() throws std::out_of_range for a path the test has not registered. The values are copied
    // into the new tournament.
    return std::make_unique<TournoiEssai>(chemin, tournois.at(chemin));
  }
  std::optional<std::string> homologation(const std::string& chemin) override {
    // The opened tournament is a temporary that lives until the end of this statement; the result
    // is a copy and outlasts it.
    return ouvrir_tournoi(chemin)->info("homologation");
  }
  std::optional<int> nb_joueurs(const std::string& chemin) override {
    const auto n = ouvrir_tournoi(chemin)->info("joueurs");
    // "joueurs" must start with a number, as std::stoi throws otherwise; without the entry the
    // count is unknown.
    return n ? std::optional(std::stoi(*n)) : std::nullopt;
  }
  void erreur(wxWindow*, const std::string& texte) override { erreurs.push_back(texte); }
  std::vector<std::string> statuts;
  void statut(const std::string& texte) override { statuts.push_back(texte); }
  std::vector<std::string> recents_notes;
  std::vector<std::string> recents() override { return recents_notes; }
  void ajouter_recent(const std::string& chemin) override {
    // Newest first: noting A and then B leaves B, A. A path noted twice appears twice, and the
    // list has no limit.
    recents_notes.insert(recents_notes.begin(), chemin);
  }
  // The stored password of a tournament is its INFO "mdp"; storing one writes it there.
  std::string mot_de_passe(const TournoiLu& t) override {
    // Looks in the map directly, so reading a password leaves no trace in `lus`. An unknown path
    // and a missing entry both give "".
    const auto it = tournois.find(t.path());
    return it == tournois.end() || !it->second.count("mdp") ? "" : it->second.at("mdp");
  }
  // When set, replaces the storing below, which lets a test refuse a password or throw as a failed
  // write would.
  std::function<bool(const std::string&, const std::string&)> ranger;
  bool ranger_mot_de_passe(const std::string& chemin, const std::string& mdp) override {
    if (ranger) return ranger(chemin, mdp);
    // operator[] creates the tournament if its path is unknown, unlike ouvrir_tournoi, which
    // throws.
    tournois[chemin]["mdp"] = mdp;
    return true;
  }
  std::vector<std::string> enregistres;
  void enregistre(const std::string& chemin) override { enregistres.push_back(chemin); }
  int fermetures = 0;
  void fermer(wxWindow*) override { ++fermetures; }
  // The single path reported as loaded; while it is empty, no real path matches.
  std::string charge;
  bool est_charge(const std::string& chemin) override { return chemin == charge; }
  bool accepte_chargement = true;
  bool confirmer_chargement(wxWindow*) override { return accepte_chargement; }
  std::vector<std::pair<std::string, wxWindow*>> onglets_supplementaires(wxWindow*,
                                                                         wxWindow* parent) override {
    std::vector<std::pair<std::string, wxWindow*>> resultat;
    for (const auto& titre : onglets) {
      // One panel for each title, created under the parent the page passes and remembered for the
      // test.
      panneaux.push_back(cree<OngletEssai>(parent));
      resultat.emplace_back(titre, panneaux.back());
    }
    return resultat;
  }
};

// Gives each test its own temporary folder, recording host and frame. The usual order is tournoi
// for the files, enregistre for an event that refers to them, then page to open it.
struct Page : ::testing::Test {
  essai::DossierTemporaire dossier;
  HoteEssai hote;
  wxFrame* cadre = nullptr;

  void SetUp() override {
    essai::demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Événement"), wxDefaultPosition, wxSize(900, 650));
  }
  void TearDown() override { cadre->Destroy(); }

  // Creates a real file, so that checks on the disk succeed, and registers its values under the
  // same full path. The "x" is mere filler: this host answers from the map and does not read the
  // file.
  std::string tournoi(const std::string& nom, Infos infos) {
    const auto chemin = (dossier / nom).string();
    std::ofstream(chemin) << "x";
    hote.tournois[chemin] = std::move(infos);
    return chemin;
  }
  // Saves the event and reads it back, so the test starts from what the file holds. The file name
  // is fixed, so two calls in one test share the same path.
  Evenement enregistre(std::vector<TournoiEvenement> tournois, std::string nom = "Festival") {
    Evenement ev = nouveau((dossier / "event.xni").string());
    ev.nom = std::move(nom);
    ev.nom_court = "FEST";
    ev.tournois = std::move(tournois);
    ev.enregistrer();
    return lire(ev.chemin);
  }
  EvenementPage* page(Evenement ev) {
    // The page gets a reference to `hote`, so what a test changes there afterwards is seen by the
    // page, and what the page reports is recorded there.
    auto* p = cree<EvenementPage>(cadre, hote, std::move(ev));
    // Lays out the frame at once, as it is not shown here and would otherwise wait for a size
    // event.
    cadre->Layout();
    return p;
  }
  // Reads what the list displays, as UTF-8, so expectations compare with plain strings; row and
  // column count from 0.
  static std::string cellule(EvenementPage* p, long ligne, int colonne) {
    return utf8(p->liste_infos->GetItemText(ligne, colonne));
  }
};

}  // namespace common3::ui::essai_page
