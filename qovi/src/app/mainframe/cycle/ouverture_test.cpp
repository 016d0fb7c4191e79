// The open dialog's request through the file-chooser seam, the recent folders that start it, and the recent
// lists shown by the real menu bar and tool bar, events looked up in the list shown.
#include "mainframe/cycle/ouverture.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <fstream>

#include "essai/essai_ui.h"
#include "fenetre/resources.h"
#include "menu/main_menu.h"
#include "possession.h"
#include "services/barre_outils/main_toolbar.h"
#include "services/reglages/config.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;
namespace fs = std::filesystem;

// The seam answered from a queue, telling a multiple choice from a single one.
class ChoixMultiple : public ChoixEssai {
 public:
  // Counts the call, then lets the base class record the request and answer it, so a test can
  // check that the multiple choice was used.
  std::vector<fs::path> ouvrir_plusieurs(wxWindow* parent, const common3::ui::DemandeFichier& d) override {
    ++multiples;
    return ChoixEssai::ouvrir_plusieurs(parent, d);
  }
  int multiples = 0;
};

// Replaces the program's file chooser for the length of a test and gives it real files and
// preferences in a temporary folder.
class Ouverture : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    auto choix = std::make_unique<ChoixMultiple>();
    // Ownership moves to the seam on the next line, so this plain pointer is the only access left
    // to the recorded requests. It is valid until TearDown puts the former chooser back.
    essai = choix.get();
    ancien = common3::ui::remplacer_choix_fichiers(std::move(choix));
  }
  void TearDown() override { common3::ui::remplacer_choix_fichiers(std::move(ancien)); }

  // Creates a real file, parent folders included, because refreshing the recent lists drops paths
  // that do not exist.
  std::string fichier(const std::string& nom) {
    const fs::path chemin = dossier / nom;
    fs::create_directories(chemin.parent_path());
    std::ofstream(chemin) << "x";
    return chemin.string();
  }

  void ouvrir(const std::optional<std::string>& depart) {
    // Each opening adds one vector, so the size of `ouverts` counts the openings and the inner
    // vectors hold their paths.
    dialogue_ouvrir(
        nullptr, preferences, [this](const auto& chemins) { ouverts.push_back(chemins); }, depart);
  }

  // Must stay declared before `preferences`, whose initializer uses it: members are built in the
  // order of their declaration.
  DossierTemporaire dossier;
  Config preferences{dossier / "config.json"};
  ChoixMultiple* essai = nullptr;
  std::unique_ptr<common3::ui::ChoixFichiers> ancien;
  std::vector<std::vector<std::string>> ouverts;
};

// The first two requests are made with no recent folder, the third after two files were added, and
// the fourth with a folder given. The third starts in Ligue, the folder of the file added last;
// the fourth shows that a given folder wins over it.
TEST_F(Ouverture, DossierDeDepartFiltresEtTitre) {
  ouvrir(std::nullopt);
  ouvrir(std::string());
  preferences.add_last_file(fichier("Club/open.dade"));
  preferences.add_last_file(fichier("Ligue/blitz.dade"));
  ouvrir(std::string());
  ouvrir((dossier / "Club").string());
  ASSERT_EQ(essai->demandes.size(), 4u);
  EXPECT_EQ(essai->demandes[0].dossier, fs::path()) << "no folder, no recent folder: the toolkit's own";
  EXPECT_EQ(essai->demandes[1].dossier, fs::path()) << "an empty text is no folder";
  EXPECT_EQ(essai->demandes[2].dossier, dossier / "Ligue") << "the folder used last";
  EXPECT_EQ(essai->demandes[3].dossier, dossier / "Club");
  for (const auto& d : essai->demandes) {
    EXPECT_EQ(d.titre, "Ouvrir un Tournoi");
    EXPECT_EQ(d.motifs, "Base de Tournoi (*.dade)|*.dade|Base Access (*.mdb)|*.mdb");
    EXPECT_EQ(d.nom, "");
  }
  EXPECT_EQ(essai->multiples, 4);
}

// Only one answer is queued. The first dialog takes it and opens three files in one call; the
// second finds the queue empty, which stands for a cancel, and must not call back at all.
TEST_F(Ouverture, TroisFichiersUneSeuleOuvertureGroupeeAnnulerNOuvreRien) {
  const std::vector<std::string> choisis = {fichier("c.dade"), fichier("a.dade"), fichier("b.mdb")};
  essai->reponses.push_back({choisis[0], choisis[1], choisis[2]});
  ouvrir(std::nullopt);
  ouvrir(std::nullopt);
  ASSERT_EQ(ouverts.size(), 1u);
  EXPECT_EQ(ouverts[0], choisis) << "in the dialog's order";
}

TEST_F(Ouverture, DossierRecentHorsDeLaListeIgnore) {
  preferences.add_last_file(fichier("Club/open.dade"));
  preferences.add_last_file(fichier("Ligue/blitz.dade"));
  const auto n_eme = [this](int n) {
    ouvrir_dossier_recent(
        nullptr, preferences, [this](const auto& c) { ouverts.push_back(c); }, n);
  };
  // Two folders are recorded, so 3 is the first number past the end. None of these numbers may
  // even show the dialog.
  for (const int n : {0, -1, 3, 99}) n_eme(n);
  EXPECT_TRUE(essai->demandes.empty());
  // Entry 1 is the folder used last, Ligue, and entry 2 the one before it, Club.
  n_eme(1);
  n_eme(2);
  ASSERT_EQ(essai->demandes.size(), 2u);
  EXPECT_EQ(essai->demandes[0].dossier, dossier / "Ligue");
  EXPECT_EQ(essai->demandes[1].dossier, dossier / "Club");
}

// The main window's bars as far as the recent lists go.
class Recents : public Ouverture {
 protected:
  void SetUp() override {
    Ouverture::SetUp();
    // The bars are built with the repository's own resources folder; the former resources are kept
    // to be put back at the end.
    ressources_avant = resources::remplacer_ressources(std::make_unique<resources::Ressources>(
        fs::path(REPO_ROOT) / "qovi" / "share" / "resources", "absent.zip"));
    frame = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, common3::ui::wx("Qovi"));
    menu = std::make_unique<MainMenu>(frame, [](const std::string&) {});
    barre = common3::ui::cree<MainToolBar>(frame, [](const std::string&) {});
  }
  void TearDown() override {
    // The menu was built on the frame and is released before it. The tool bar is a child window,
    // which the frame destroys itself.
    menu.reset();
    frame->Destroy();
    pomper(20ms);
    resources::remplacer_ressources(std::move(ressources_avant));
    Ouverture::TearDown();
  }

  // The entries carry their full path as help text, so reading the help gives the paths shown, in
  // order. Separators and entries without help are skipped.
  std::vector<std::string> aides(const char* sous_menu) const {
    std::vector<std::string> liste;
    for (const wxMenuItem* item : menu->submenus.at(sous_menu)->GetMenuItems())
      if (item->GetId() != wxID_SEPARATOR && !item->GetHelp().empty())
        liste.push_back(common3::ui::utf8(item->GetHelp()));
    return liste;
  }

  std::unique_ptr<resources::Ressources> ressources_avant;
  wxFrame* frame = nullptr;
  std::unique_ptr<MainMenu> menu;
  MainToolBar* barre = nullptr;
  RecentsMontres montres;
};

// The last file added comes first. After blitz.dade is deleted from the disk, one refresh must
// remove it from the menu, from the tool bar and from the stored preferences.
TEST_F(Recents, UnTournoiSupprimeDisparaitDuMenuEtDeLaFlecheOuvrir) {
  const std::string open = fichier("Club/open.dade");
  const std::string blitz = fichier("Ligue/blitz.dade");
  preferences.add_last_file(open);
  preferences.add_last_file(blitz);
  montres.maj_recents(preferences, *menu, barre);
  EXPECT_EQ(aides("MenuTournoiRecents"), (std::vector<std::string>{blitz, open}));
  EXPECT_EQ(barre->fichiers(), (std::vector<std::string>{blitz, open}));
  fs::remove(blitz);
  montres.maj_recents(preferences, *menu, barre);
  EXPECT_EQ(aides("MenuTournoiRecents"), std::vector<std::string>{open});
  EXPECT_EQ(barre->fichiers(), std::vector<std::string>{open});
  EXPECT_EQ(preferences.last_files(), std::vector<std::string>{open});
}

// Compares the address of the first item of each sub-menu before and after a second refresh with
// the same lists: a rebuilt menu would hold new items. One file and one event are enough to give
// each of the three sub-menus an entry at position 0.
TEST_F(Recents, DeuxRafraichissementsDeSuiteNeRebatissentRien) {
  preferences.add_last_file(fichier("Club/open.dade"));
  preferences.ajouter_evenement_recent(fichier("Club/event.xni"));
  montres.maj_recents(preferences, *menu, barre);
  const auto premier = [this](const char* s) { return menu->submenus.at(s)->FindItemByPosition(0); };
  const wxMenuItem* fichiers = premier("MenuTournoiRecents");
  const wxMenuItem* dossiers = premier("MenuTournoiDossiers");
  const wxMenuItem* evenements = premier("MenuEvenementsRecents");
  montres.maj_recents(preferences, *menu, barre);
  EXPECT_EQ(premier("MenuTournoiRecents"), fichiers);
  EXPECT_EQ(premier("MenuTournoiDossiers"), dossiers);
  EXPECT_EQ(premier("MenuEvenementsRecents"), evenements);
}

// Entry n is the n-th event the user saw, whatever the stored list holds: looked up in the store, a missing
// file between two events, or an event recorded since the menu was built, made entry n open another event.
TEST_F(Recents, EvenementRecentChercheDansLaListeMontree) {
  const std::string a = fichier("a/event.xni");
  // This path is only named and its file never created: it is the missing event between two
  // existing ones.
  const std::string b = (dossier / "b" / "event.xni").string();
  const std::string c = fichier("c/event.xni");
  // Written directly, to fix both the order and the presence of the missing file.
  preferences.set("evenements_recents", nlohmann::ordered_json::array({a, b, c}));
  montres.maj_recents(preferences, *menu, barre);
  EXPECT_EQ(aides("MenuEvenementsRecents"), (std::vector<std::string>{a, c}));
  EXPECT_EQ(montres.evenement(1), a);
  // Stored as a, b, c but shown as a, c: entry 2 is c, and entry 3 is already outside the list.
  EXPECT_EQ(montres.evenement(2), c);
  EXPECT_EQ(montres.evenement(3), std::nullopt);
  EXPECT_EQ(montres.evenement(0), std::nullopt);
  // Recorded without a refresh, so the store changes while the list shown does not.
  preferences.ajouter_evenement_recent(fichier("d/event.xni"));
  // Proves that the store now starts with another event; without this, the last check would also
  // pass on a lookup in the store.
  ASSERT_NE(preferences.evenements_recents().front(), a);
  EXPECT_EQ(montres.evenement(1), a);
}

}  // namespace
}  // namespace qovi::app::mainframe
