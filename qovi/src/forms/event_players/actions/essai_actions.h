// For the tests of the view's actions: an event of two tournaments A and B and its waiting-list file on
// disk, filled by the test, then the players view over it in a frame. The main window is a
// `PrincipaleEssai` whose `pages_evenement` gives one panel per file; every box is answered by
// `reponses`.
#pragma once

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "essai/essai_ui.h"
#include "event_players/vue/essai_vue.h"
#include "event_players/vue/vue.h"
#include "possession.h"
#include "registre/rapprochement/essai_evenement.h"
#include "texte_ui.h"

namespace qovi::forms::event_players::essai {

namespace ui_essai = common3::ui::essai;
using namespace std::chrono_literals;

template <class Vue = VueJoueurs>
struct EvenementEnVue : ::testing::Test {
  using Carte = std::function<void(reg::Inscription&)>;

  void SetUp() override {
    ui_essai::demarrer();
    cadre = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, common3::ui::wx("Joueurs"), wxDefaultPosition,
                                       wxSize(1000, 500));
    for (const char* nom : {"A", "B", reg::NOM_REGISTRE.data()})
      pages[nom] = common3::ui::cree<wxPanel>(cadre);
  }
  void TearDown() override {
    cadre->Destroy();
    ui_essai::pomper(20ms);
  }

  // A player of `fichier` (a tournament or the waiting list); his Ref there.
  int joueur(const std::filesystem::path& fichier, const db::Fiche& fiche) {
    return e.ajouter(fichier, fiche);
  }
  // A registration of `fiche` in the waiting-list file, "sur" and in the state `etat` for `tournoi`.
  void inscrire(const db::Fiche& fiche, std::string_view etat, const std::string& tournoi,
                const Carte& retouche = {}) {
    reg::Inscription ins;
    ins.prendre_fiche(fiche);
    ins.Etat = std::string(etat);
    ins.Tournoi = tournoi;
    ins.Confiance = "sur";
    if (retouche) retouche(ins);
    reg::Registre(e.attente).enregistrer(ins);
  }

  // The view over the files as they stand, its pages those of `pages`.
  void ouvrir() {
    auto p = std::make_unique<PrincipaleEssai>();
    principale = p.get();
    principale->cadre = cadre;
    principale->pages_donnees.emplace(pages.begin(), pages.end());
    vue = common3::ui::cree<Vue>(cadre, std::move(p), e.ev, true);
    cadre->Show();
    ui_essai::pomper(20ms);
  }

  // The Nom of the row's card, else of its registration.
  static std::string nom_de(const Ligne& lg) {
    const std::string nom = db::texte(db::champ(lg.fiche(), "Nom"));
    return nom.empty() && lg.ins ? lg.ins->Nom : nom;
  }
  // The row of the player named `nom` in `tournoi` (any place when empty).
  Ligne ligne(const std::string& nom, const std::string& tournoi = "") const {
    for (const Ligne& lg : vue->lignes)
      if (nom_de(lg) == nom && (tournoi.empty() || lg.tournoi == tournoi)) return lg;
    throw std::out_of_range("pas de ligne " + nom + " " + tournoi);
  }
  std::vector<Ligne> lignes(const std::vector<std::pair<std::string, std::string>>& noms) const {
    std::vector<Ligne> r;
    for (const auto& [nom, tournoi] : noms) r.push_back(ligne(nom, tournoi));
    return r;
  }
  // Selects the shown rows of these players, and them only.
  void selectionner(const std::vector<std::string>& noms) {
    for (long i = 0; i < static_cast<long>(vue->visibles.size()); ++i) {
      const std::string nom = vue->_texte(i, 3);
      vue->liste->Select(i, std::find(noms.begin(), noms.end(), nom) != noms.end());
    }
  }

  reg::test::EssaiEvenement e;
  ui_essai::Reponses reponses;
  wxFrame* cadre = nullptr;
  std::map<std::string, wxWindow*> pages;
  PrincipaleEssai* principale = nullptr;
  Vue* vue = nullptr;
};

}  // namespace qovi::forms::event_players::essai
