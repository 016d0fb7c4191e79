// The view in the program's main window: the window's pages and open tournaments as the view reads
// them, the players tab made for an event page, and the module functions that reach it.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/notebook.h>

#include "essai/essai_ui.h"
#include "tournoi/onglet/essai_fenetre.h"
#include "evenement/evenements.h"
#include "evenement/page/page_evenement.h"
#include "event_players/vue/vue.h"
#include "possession.h"
#include "tournoi/onglet/modules_onglet.h"

namespace qovi::forms::event_players {
namespace {

namespace fs = std::filesystem;
namespace ui_essai = common3::ui::essai;
using namespace std::chrono_literals;

// The desktop host with the players tab, as the program's host will give it.
struct HoteAvecJoueurs : HoteFenetre {
  using HoteFenetre::HoteFenetre;
  std::vector<std::pair<std::string, wxWindow*>> onglets_supplementaires(wxWindow* page,
                                                                         wxWindow* parent) override {
    return {{"Joueurs", creer_vue(page, parent)}};
  }
};

struct Suiveur : common3::ui::SuiviEvenement {
  std::vector<std::string> vus;
  void changer_evenement(const common3::Evenement& ev) override { vus.push_back(ev.nom); }
};

struct VueFenetre : forms::essai::FenetreQovi {
  EvenementsQovi& evenements() {
    return dynamic_cast<EvenementsQovi&>(*app::mainframe::modules().evenements);
  }
  common3::Evenement evenement() {
    a = tournoi("Open A");
    b = tournoi("Open B", 3);
    common3::Evenement ev = common3::nouveau((dossier / "tournois" / "event.xni").string());
    ev.nom = "Festival";
    ev.tournois = {common3::TournoiEvenement("A", "Open A.dade"),
                   common3::TournoiEvenement("B", "Open B.dade")};
    ev.enregistrer();
    return ev;
  }
  std::string a, b;
  ui_essai::Reponses reponses;
};

TEST_F(VueFenetre, PagesEtTournoisOuverts) {
  const auto ev = evenement();
  auto& f = construire();
  auto p = principale(f);
  EXPECT_EQ(p->page_de_fichier(a), nullptr);
  wxWindow* page = f.ouvrir(a, true);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(p->page_de_fichier(fs::path(a).parent_path() / "." / "Open A.dade"), page);
  ASSERT_NE(p->tournoi(page), nullptr);
  EXPECT_EQ(p->tournoi(page)->path(), fs::path(a));
  const auto ouverts = p->tournois_par_chemin();
  ASSERT_EQ(ouverts.size(), 1u);
  EXPECT_EQ(ouverts.begin()->second, p->tournoi(page));
  EXPECT_EQ(p->registre_ouvert(ev), nullptr);  // the event has no waiting-list file
}

TEST_F(VueFenetre, OngletDeLaPageDEvenement) {
  const auto ev = evenement();
  auto& f = construire();
  HoteAvecJoueurs hote(f);
  auto* page =
      common3::ui::cree<common3::ui::EvenementPage>(f.conteneur->creer_parent_annexe("Événement"), hote, ev);
  f.conteneur->ajouter_annexe(page, page->titre(), [] { return true; });
  ui_essai::pomper(50ms);
  ASSERT_EQ(page->onglets_enregistre.size(), 1u);
  auto* vue = dynamic_cast<VueJoueurs*>(page->onglets_enregistre[0].second);
  ASSERT_NE(vue, nullptr);
  EXPECT_EQ(vue->lignes.size(), 7u);  // filled by the page with its saved event
  EXPECT_EQ(vue->tournoi->GetCount(), 3u);
  EXPECT_NE(page->principal->FindPage(vue), wxNOT_FOUND);
  EXPECT_EQ(vue->frame->fenetre(), &f);
}

TEST_F(VueFenetre, RafraichirLaVueDeLaFenetre) {
  auto& f = construire();
  EXPECT_EQ(vue_ouverte(f), nullptr);
  rafraichir_vue(f);  // no event page: nothing

  Suiveur suiveur;
  f.nouvel_evenement();
  evenements().page(f)->suiveurs.push_back(&suiveur);
  rafraichir_vue(f);
  EXPECT_TRUE(suiveur.vus.empty());  // never saved
  evenements().fermer_evenement(f, false);
  ui_essai::pomper(50ms);

  f.ouvrir_evenement(evenement().chemin);
  auto* page = evenements().page(f);
  ASSERT_NE(page, nullptr);
  page->suiveurs.push_back(&suiveur);
  EXPECT_NE(vue_ouverte(f), nullptr);  // the program's host gives its players tab
  EXPECT_TRUE(page->montrer_onglet("Joueurs"));
  ui_essai::pomper(200ms);
  EXPECT_TRUE(std::filesystem::exists(ui_essai::capturer(&f, "qovi", "fenetre_evenement_joueurs")));
  rafraichir_vue(f);
  EXPECT_EQ(suiveur.vus, std::vector<std::string>{"Festival"});
  page->suiveurs.clear();
}

// A window 1600 pixels wide with the player card open leaves the players tab narrower than its top row.
TEST_F(VueFenetre, BoutonsEntiersAvecLaFicheOuverte) {
  auto& f = construire();
  f.SetSize(wxSize(1600, 1000));
  f.ouvrir_evenement(evenement().chemin);
  auto* page = evenements().page(f);
  ASSERT_NE(page, nullptr);
  f.montrer_panneau_gauche(app::mainframe::PAGE_FICHE);
  ASSERT_TRUE(page->montrer_onglet("Joueurs"));
  ui_essai::pomper(300ms);
  auto* vue = dynamic_cast<VueJoueurs*>(vue_ouverte(f));
  ASSERT_NE(vue, nullptr);
  const auto entier = [](wxWindow* w, wxWindow* cadre) {
    const wxRect dans = cadre->GetScreenRect();
    return w->IsShownOnScreen() && w->GetSize().x >= w->GetBestSize().x && dans.Contains(w->GetScreenRect());
  };
  EXPECT_TRUE(entier(vue->bouton_reaffecter, vue)) << vue->bouton_reaffecter->GetSize().x;
  EXPECT_TRUE(entier(page->bouton_recharger, page)) << page->bouton_recharger->GetScreenRect().x;
  ui_essai::capturer(&f, "qovi", "fenetre_evenement_joueurs_fiche");
}

}  // namespace
}  // namespace qovi::forms::event_players
