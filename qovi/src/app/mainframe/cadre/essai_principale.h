// For the main window's tests: private settings, the shipped resources, tournament files made from the
// blank model, and the window built as the program builds it.
#pragma once

#include <gtest/gtest.h>
#include <wx/weakref.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "essai/essai_ui.h"
#include "fenetre/resources.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/main_frame.h"
#include "possession.h"
#include "services/reglages/config.h"
#include "services/reglages/essai_reglages.h"
#include "web/reseau/sites.h"

namespace qovi::app::mainframe::essai {

class Principale : public app::essai::Reglages {
 protected:
  void SetUp() override {
    Reglages::SetUp();
    common3::ui::essai::demarrer();
    // The look for a new version at launch, which the program's modules start, never leaves the machine.
    sites_avant_ = common3::web::adresses_sites();
    common3::web::AdressesSites sites = sites_avant_;
    sites.mises_a_jour = "http://127.0.0.1:9";
    common3::web::definir_adresses_sites(sites);
    // Nor runs at all: its "site injoignable" would take the boxes a test prepares for its own dialogs.
    app::config().set("verif_maj", false);
    ressources_avant_ = resources::remplacer_ressources(std::make_unique<resources::Ressources>(
        std::filesystem::path(REPO_ROOT) / "qovi" / "share" / "resources", "absent.zip"));
  }
  void TearDown() override {
    if (frame) fermer_fenetre();
    resources::remplacer_ressources(std::move(ressources_avant_));
    common3::web::definir_adresses_sites(sites_avant_);
    Reglages::TearDown();
  }

  // A tournament file `nom`.dade of `joueurs` players in the test folder; its path.
  std::string tournoi(const std::string& nom, int joueurs = 4, int rondes = 7,
                      const std::filesystem::path& sous_dossier = {}) {
    const std::filesystem::path chemin = dossier / "tournois" / sous_dossier / (nom + ".dade");
    std::filesystem::create_directories(chemin.parent_path());
    db::creer_tournoi(chemin, {{"Nom", nom}, {"NbrRondes", std::to_string(rondes)}, {"ClassElo", "Elo"}});
    static const char* const noms[] = {"MARTIN",  "BERNARD", "DUBOIS",   "THOMAS", "ROBERT",
                                       "RICHARD", "PETIT",   "DURAND",   "LEROY",  "MOREAU",
                                       "SIMON",   "LAURENT", "LEFEBVRE", "MICHEL"};
    static const char* const prenoms[] = {"Paul", "Claire", "Lucas", "Emma", "Hugo", "Léa", "Louis"};
    db::Tournoi t(chemin);
    for (int i = 0; i < joueurs; ++i)
      t.ajouter_joueur(
          {{"Nom", std::string(noms[i % 14]) + (i >= 14 ? " " + std::to_string(i / 14 + 1) : "")},
           {"Prenom", std::string(prenoms[i % 7])},
           {"Elo", std::int64_t{2200 - 11 * i}},
           {"Club", std::string("Echiquier ") + char('A' + i % 5)}});
    t.close();
    return chemin.string();
  }

  MainFrame& construire() {
    frame = common3::ui::cree<MainFrame>();
    frame->Show();
    common3::ui::essai::pomper(std::chrono::milliseconds(50));
    return *frame;
  }

  // Closes as the user does; true when the window went.
  bool fermer_fenetre() {
    frame->Close();
    return common3::ui::essai::attendre_que([&] { return !frame; }, std::chrono::seconds(3));
  }

  // Opens files this process still holds, for the release checks.
  static bool fichier_tenu(const std::string& chemin) {
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code ec;
      if (std::filesystem::read_symlink(fd.path(), ec) == std::filesystem::path(chemin)) return true;
    }
    return false;
  }

  wxWeakRef<MainFrame> frame;

 private:
  std::unique_ptr<resources::Ressources> ressources_avant_;
  common3::web::AdressesSites sites_avant_;
};

}  // namespace qovi::app::mainframe::essai
