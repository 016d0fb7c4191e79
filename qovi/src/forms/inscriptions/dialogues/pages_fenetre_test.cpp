// The pages of an event in the real main window: some tournaments already open, some not.
#include <gtest/gtest.h>

#include "essai/essai_ui.h"
#include "inscriptions/dialogues/pages_evenement.h"
#include "mainframe/cadre/essai_principale.h"
#include "mainframe/disposition/page_tournoi.h"
#include "tournoi/onglet/modules_onglet.h"

namespace qovi::forms::registration_import {
namespace {

namespace fs = std::filesystem;
namespace ui_essai = common3::ui::essai;

// Three tournaments and a waiting list on disk, with an event that names them by bare file name.
// `fichiers` and `attente` keep the full paths, which the tests compare with the paths of the
// opened pages.
struct PagesFenetreTest : app::mainframe::essai::Principale {
  void SetUp() override {
    Principale::SetUp();
    // Set before a test builds its window; TearDown puts the provisional modules back so that
    // later tests do not inherit these.
    app::mainframe::definir_modules(modules_fenetre());
    for (const char* nom : {"A", "B", "C"}) fichiers.push_back(tournoi(nom));
    attente = tournoi("attente", 0);
    ev.chemin = (dossier / "tournois" / "event.xni").string();
    ev.fichier_attente = "attente.dade";
    ev.tournois = {common3::TournoiEvenement("A", "A.dade"), common3::TournoiEvenement("B", "B.dade"),
                   common3::TournoiEvenement("C", "C.dade")};
  }
  void TearDown() override {
    Principale::TearDown();
    app::mainframe::definir_modules(app::mainframe::modules_provisoires());
  }
  // A null page or one of another kind gives an empty path, so a wrong page shows up as a failed
  // comparison instead of a crash.
  static std::string chemin_page(conteneur::Page* page) {
    auto* p = dynamic_cast<app::mainframe::PageTournoi*>(page);
    return p ? p->path() : "";
  }

  std::vector<std::string> fichiers;
  std::string attente;
  common3::Evenement ev;
  ui_essai::Reponses reponses;
};

TEST_F(PagesFenetreTest, TournoisEnPartieOuverts) {
  auto& frame = construire();
  conteneur::Page* a = frame.ouvrir(fichiers[0], true);
  ASSERT_NE(a, nullptr);

  // The names form a sorted set, so A comes before C whatever order is written here. The waiting
  // list follows because `avec_registre` defaults to true.
  const auto pages = pages_evenement(frame, ev, {"C", "A"});
  ASSERT_TRUE(pages);
  ASSERT_EQ(pages->entrees.size(), 3u);
  EXPECT_EQ(pages->entrees[0].first, "A");
  EXPECT_EQ(pages->entrees[0].second, a);
  EXPECT_EQ(pages->entrees[1].first, "C");
  EXPECT_EQ(chemin_page(pages->entrees[1].second), fichiers[2]);
  EXPECT_EQ(pages->entrees[2].first, "En attente");
  EXPECT_EQ(chemin_page(pages->entrees[2].second), attente);
  // A's page is reused, C and the waiting list are added, and B, which was not asked for, stays
  // closed.
  EXPECT_EQ(frame.panels().size(), 3u);
  EXPECT_TRUE(reponses.vues.empty());
}

TEST_F(PagesFenetreTest, UnTournoiIntrouvable) {
  fs::remove(fichiers[1]);
  auto& frame = construire();
  // Two messages are expected: the failure to open the file, then the list of tournaments not
  // opened.
  reponses.repondre(wxID_OK).repondre(wxID_OK);
  EXPECT_FALSE(pages_evenement(frame, ev, {"A", "B"}, false));
  ASSERT_EQ(reponses.vues.size(), 2u);
  EXPECT_TRUE(reponses.vues[0].titre.ends_with("Ouverture des tournois")) << reponses.vues[0].titre;
  EXPECT_NE(reponses.vues[0].message.find(fichiers[1]), std::string::npos);
  EXPECT_EQ(reponses.vues[1].message, "Tournois non ouverts : B");
  // A was opened before the failure was reported and stays open, although the call returns
  // nothing.
  ASSERT_EQ(frame.panels().size(), 1u);
  EXPECT_EQ(chemin_page(frame.panels()[0]), fichiers[0]);
}

}  // namespace
}  // namespace qovi::forms::registration_import
