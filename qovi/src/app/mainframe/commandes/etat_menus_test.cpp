// Menu and tool state per round state of the active tournament, written to a real menu bar and the real
// main tool bar; and the facts read from a real tournament file.
#include "mainframe/commandes/etat_menus.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <set>

#include "essai/essai_ui.h"
#include "fenetre/resources.h"
#include "fichier/tournoi.h"
#include "menu/main_menu.h"
#include "menu/table_menu.h"
#include "possession.h"
#include "services/barre_outils/main_toolbar.h"
#include "services/reglages/config.h"
#include "services/reglages/essai_reglages.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;
using common3::ui::utf8;
using common3::ui::wx;
using Ids = std::set<std::string>;

// Written out again rather than taken from the code under test, so that a change to the list there
// makes the cases fail.
const Ids ROND = {
    "MenuAppariementsComplementaires", "MenuAppariementsDesapparier", "MenuAppariementsEffacerResultats",
    "MenuAppariementsToutDesapparier", "MenuDiversCalculPrix",        "MenuDiversEmargementPrix",
    "MenuDiversEmargementOrdre",       "MenuRapportsClubStandings"};
const Ids BERGER = {"MenuRapportsToutesRondes", "MenuRapportsGrilleBerger"};
// The tools whose enabled state is compared; others on the bar are not checked by the cases.
const Ids OUTILS = {"BtRecharger", "BtApparier", "BtClassement", "BtDesapparier", "BtPairingsTable"};
const Ids EVENEMENT(menu::ITEMS_EVENEMENT.begin(), menu::ITEMS_EVENEMENT.end());

// Ids enabled by the mere presence of a tournament in front. Undo is removed because it depends on
// the undo target; cases that expect it add it back.
Ids tournoi_ouvert() {
  Ids ids(menu::MENUS_TOURNOI.begin(), menu::MENUS_TOURNOI.end());
  ids.insert(menu::ITEMS_TOURNOI.begin(), menu::ITEMS_TOURNOI.end());
  ids.erase("MenuTournoiAnnuler");
  return ids;
}

Ids unis(std::initializer_list<Ids> ensembles) {
  Ids u;
  for (const auto& e : ensembles) u.insert(e.begin(), e.end());
  return u;
}

// Fills the aggregate by position, so the order must follow the fields of `EtatTournoi`. The 7 is
// the number of rounds, which keeps the pairing entry enabled even at round 0.
EtatTournoi ronde(int r, std::string etat, std::string genre = "", bool coupe = false) {
  return {r, 7, std::move(etat), std::move(genre), coupe, "open2024", "Elo"};
}

// One row of the table: the facts given to the state pass and what the real bars must then show.
struct Cas {
  const char* nom;
  Situation situation;
  Ids menus;   // enabled among the ids the pass writes
  Ids outils;  // enabled among OUTILS
  std::string annuler;
  std::string aide_grille;
};

// Builds a real frame, menu bar and tool bar for each test, with callbacks that do nothing, and
// reads the states back from the widgets.
struct Etat : essai::Reglages {
  void SetUp() override {
    essai::Reglages::SetUp();
    // Written before `demarrer()`, so the setting is already on disk when it runs.
    ecrire(app_xni(), "[extra]\nmenu = supra, admin\n");
    demarrer();
    // The previous resources are kept so that `TearDown` can put them back for the following
    // tests.
    ressources_avant = resources::remplacer_ressources(std::make_unique<resources::Ressources>(
        std::filesystem::path(REPO_ROOT) / "qovi" / "share" / "resources", dossier / "res.zip"));
    cadre = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi"), wxDefaultPosition, wxSize(1280, 400));
    menu = std::make_unique<MainMenu>(cadre, [](const std::string&) {});
    barre = common3::ui::cree<MainToolBar>(cadre, [](const std::string&) {});
    cadre->Show();
  }
  // The menu wrapper goes before the frame it was built on. A wxFrame's `Destroy()` only schedules
  // the deletion, so events are pumped before the resources are restored.
  void TearDown() override {
    menu.reset();
    cadre->Destroy();
    pomper();
    resources::remplacer_ressources(std::move(ressources_avant));
    essai::Reglages::TearDown();
  }
  // Top menus are looked up by their position in the bar, entries by id. An entry reports its own
  // flag even when its top menu is greyed, which the test on kept states relies on. An unknown id
  // throws from `at`.
  bool actif(const std::string& id) const {
    if (const auto t = menu->top.find(id); t != menu->top.end())
      return menu->menubar->IsEnabledTop(static_cast<size_t>(t->second));
    return menu->items.at(id)->IsEnabled();
  }
  // Takes only the ids from `etats` and asks the widgets for their state, so a value computed
  // correctly but not applied is caught. The result is limited to the ids the pass wrote.
  Ids menus_actifs(const Etats& etats) const {
    Ids ids;
    for (const auto& [id, on] : etats.menus)
      if (actif(id)) ids.insert(id);
    return ids;
  }
  Ids outils_actifs() const {
    Ids ids;
    for (const auto& o : OUTILS)
      if (barre->est_actif(o)) ids.insert(o);
    return ids;
  }
  std::string annuler() const { return utf8(menu->items.at("MenuTournoiAnnuler")->GetItemLabel()); }
  std::string aide_grille() const { return utf8(barre->GetToolShortHelp(barre->id_de("BtGrille"))); }

  wxFrame* cadre = nullptr;
  std::unique_ptr<MainMenu> menu;
  MainToolBar* barre = nullptr;
  std::unique_ptr<resources::Ressources> ressources_avant;
};

TEST_F(Etat, MenusEtOutilsSelonLEtatDeLaRonde) {
  const CibleAnnulation ajout{true, "Annuler l'ajout de DUPONT Jean", "open2024"};
  const CibleAnnulation rien{false, "", "open2024"};
  // Read before any pass, as the reference for the cases where the label or help text must stay
  // untouched.
  const std::string libelle_initial = annuler();
  const std::string aide_initiale = aide_grille();
  // The rows run in order on the same bars, so their order matters: the first two expect the
  // initial help text, which holds only until a row with a tournament writes it. The rows "aucune
  // ronde définie" and "avant la ronde 1" both give the tools "Ronde0", so their tools match,
  // while the pairing menu entry is enabled only in the second, where the number of rounds is 7
  // instead of 0.
  const std::vector<Cas> cas = {
      {"aucun tournoi", {std::nullopt, std::nullopt, false}, {}, {}, libelle_initial, aide_initiale},
      {"page d'événement, un tournoi peut annuler",
       {std::nullopt, ajout, true, true},
       unis({EVENEMENT, {"MenuTournoiAnnuler"}}),
       {"BtRecharger"},
       "Annuler l'ajout de DUPONT Jean (open2024)\tCtrl+Z",
       aide_initiale},
      {"aucune ronde définie",
       {EtatTournoi{0, 0, "", "", false, "open2024", "Elo"}, rien, false},
       tournoi_ouvert(),
       {"BtRecharger", "BtApparier"},
       "Annuler\tCtrl+Z",
       "Grille américaine"},
      {"avant la ronde 1",
       {ronde(0, ""), ajout, false},
       unis({tournoi_ouvert(), {"MenuAppariementsApparier", "MenuTournoiAnnuler"}}),
       {"BtRecharger", "BtApparier"},
       "Annuler l'ajout de DUPONT Jean\tCtrl+Z",
       "Grille américaine"},
      {"ronde non appariée",
       {ronde(3, "Vide"), rien, false},
       unis({tournoi_ouvert(), ROND, {"MenuAppariementsApparier"}}),
       {"BtRecharger", "BtApparier", "BtClassement"},
       "Annuler\tCtrl+Z",
       "Grille américaine"},
      {"ronde appariée",
       {ronde(3, "EnCours"), rien, false},
       unis({tournoi_ouvert(), ROND, {"MenuAppariementsApparier"}}),
       OUTILS,
       "Annuler\tCtrl+Z",
       "Grille américaine"},
      {"résultats complets, toutes rondes, coupe",
       {ronde(7, "Termine", "ToutesRondes", true), rien, true, true},
       unis({tournoi_ouvert(), ROND, BERGER, EVENEMENT, {"MenuAppariementsApparier", "MenuRapportsCoupe"}}),
       OUTILS,
       "Annuler\tCtrl+Z",
       "Grille Berger"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const Etats etats = calculer_etats(c.situation);
    appliquer(etats, *menu, *barre);
    EXPECT_EQ(menus_actifs(etats), c.menus);
    EXPECT_EQ(outils_actifs(), c.outils);
    EXPECT_EQ(annuler(), c.annuler);
    EXPECT_EQ(aide_grille(), c.aide_grille);
    // The event tool follows the event being active, not merely open, and can be pressed along
    // with a tournament's states, as in the last row.
    EXPECT_EQ(barre->est_presse("BtEvenement"), c.situation.evenement_actif);
  }
  capturer(cadre, "qovi", "etat_menus");
}

// Without a tournament in front, the round entries keep their state under their greyed top menu.
TEST_F(Etat, SansTournoiLesEntreesDeRondeGardentLeurEtat) {
  // First enables every entry checked below: round 3 for the round entries, "ToutesRondes" for the
  // Berger ones, and the cup flag. Otherwise a kept state could not be told from a default one.
  appliquer(calculer_etats({ronde(3, "EnCours", "ToutesRondes", true), std::nullopt, false}), *menu, *barre);
  const Etats aucun = calculer_etats({});
  appliquer(aucun, *menu, *barre);
  EXPECT_FALSE(actif("MenuAppariements"));
  for (const auto& id : unis({ROND, BERGER, {"MenuAppariementsApparier", "MenuRapportsCoupe"}})) {
    EXPECT_TRUE(actif(id)) << id;
    // Also checks that the ids are absent from the computed list, so the state was kept because
    // nothing was written, not because the same value was written again.
    EXPECT_EQ(
        std::count_if(aucun.menus.begin(), aucun.menus.end(), [&](const auto& m) { return m.first == id; }),
        0)
        << id;
  }
  EXPECT_EQ(aucun.classement, "Elo");
  EXPECT_EQ(utf8(aucun.titre_volet), "Joueurs (aucun tournoi)");
}

TEST_F(Etat, TitreDuVoletLibre) {
  // A child of the main frame, so it is destroyed along with it and needs no cleanup of its own.
  wxFrame* volet = common3::ui::cree<wxFrame>(cadre, wxID_ANY, wx("Joueurs"));
  appliquer(calculer_etats({}), *menu, *barre, volet);
  EXPECT_EQ(utf8(volet->GetTitle()), "Joueurs (aucun tournoi)");
  // The same pane is titled twice, which shows that a later pass replaces the title in both
  // directions of the `ouvert` choice.
  appliquer(calculer_etats({ronde(1, "Vide"), std::nullopt, false}), *menu, *barre, volet);
  EXPECT_EQ(utf8(volet->GetTitle()), "Joueurs – open2024");
}

TEST(FiltreEnUsage, TexteOuFiltreAuDelaDuPremier) {
  EXPECT_FALSE(filtre_en_usage(wxString(), 0));
  // -1 is what a wxChoice returns when nothing is selected.
  EXPECT_FALSE(filtre_en_usage(wxString(), -1));
  EXPECT_TRUE(filtre_en_usage(wx("Dup"), 0));
  EXPECT_TRUE(filtre_en_usage(wxString(), 1));
}

TEST_F(Etat, FaitsLusDansUnFichierDeTournoi) {
  const auto chemin = dossier / "open2024.dade";
  // The variables are stored as text; the facts read back below must come out as numbers where the
  // fields are numbers. "ClassElo" is the one that feeds `classement`.
  db::creer_tournoi(chemin, {{"Nom", "Open"},
                             {"NbrRondes", "7"},
                             {"RondeActive", "2"},
                             {"Genre", "ToutesRondes"},
                             {"ClassElo", "Rapide"}});
  db::Tournoi t(chemin);
  const EtatTournoi e = etat_tournoi(t);
  EXPECT_EQ(e.ronde_active, 2);
  EXPECT_EQ(e.nbr_rondes, 7);
  // Round 2 is active but has no pairings in this new file, hence the empty state.
  EXPECT_EQ(e.etat_ronde, "Vide");
  EXPECT_EQ(e.genre, "ToutesRondes");
  EXPECT_FALSE(e.coupe);
  EXPECT_EQ(e.nom_fichier, "open2024");
  EXPECT_EQ(e.classement, "Rapide");
  EXPECT_TRUE(toutes_rondes(t));
  const CibleAnnulation c = cible_annulation(t);
  EXPECT_FALSE(c.peut_annuler);
  // Joins both halves: facts read from a file go through the computation, and since the round is
  // not 0 its state reaches the tool bar value unchanged.
  EXPECT_EQ(calculer_etats({e, c, false}).etat, "Vide");
}

}  // namespace
}  // namespace qovi::app::mainframe
