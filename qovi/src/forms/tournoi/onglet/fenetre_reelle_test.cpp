// The main window as the program builds it, with the real tournament tab and player pane: what it shows
// at once, before anything lays it out again, and the captures of its arrangements.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include "conteneur/fenetres/conteneur_fenetres.h"
#include "essai/essai_ui.h"
#include "menu/main_menu.h"
#include "services/reglages/config.h"
#include "tournoi/onglet/essai_onglet.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using app::mainframe::Page;
using common3::ui::utf8;

class FenetreReelle : public essai::Onglet {
 protected:
  // Three tournaments in play, made once, opened in the window.
  std::vector<Page*> trois() {
    if (chemins_.empty())
      chemins_ = {suisse("Open A", 12, 7, 2, true, 3), suisse("Rapide B", 8, 5, 1),
                  suisse("Blitz C", 20, 9, 4, true)};
    return frame->ouvrir_plusieurs(chemins_);
  }
  // The tournament entries that the Fenêtres menu holds now, ticked ones marked "*".
  std::vector<std::string> entrees_fenetres() const {
    std::vector<std::string> entrees;
    for (const wxMenuItem* item : frame->menu->menus.at("MenuFenetres")->GetMenuItems())
      if (item->IsCheckable())
        entrees.push_back(utf8(item->GetItemLabel()) + (item->IsChecked() ? " *" : ""));
    return entrees;
  }

 private:
  std::vector<std::string> chemins_;
};

// The labels measured with their own bold font against the room the first layout gave them.
TEST_F(FenetreReelle, LibellesDesInfosEntiersDesLaPremiereVue) {
  construire();
  TournoiPanel& o = onglet(suisse("Open de Brisquel", 10, 7, 3));
  o.montrer_page(PAGE_INFOS);
  pomper(150ms);
  for (const auto& [cle, libelle] : o.infos.libelles_infos) {
    if (!libelle->IsShown()) continue;
    const wxSize texte = libelle->GetTextExtent(libelle->GetLabel());
    EXPECT_GE(libelle->GetSize().x, texte.x) << cle << " : " << utf8(libelle->GetLabel());
    EXPECT_GE(libelle->GetSize().y, texte.y) << cle;
  }
  capturer(frame, "qovi", "principale_infos");
}

// The list is there before the menu opens: GTK sizes a menu before its open event, and cuts what that
// event adds.
TEST_F(FenetreReelle, MenuFenetresCompletAvantSonOuvertureDansLesDeuxModes) {
  for (const char* mode : {"onglets", "fenetres"}) {
    SCOPED_TRACE(mode);
    app::config().set("affichage_tournois", std::string(mode));
    construire();
    const std::vector<Page*> pages = trois();
    pomper(100ms);
    EXPECT_EQ(entrees_fenetres(), (std::vector<std::string>{"&1 Open A", "&2 Rapide B", "&3 Blitz C *"}));
    frame->conteneur->selectionner(pages[0]);
    pomper(100ms);
    EXPECT_EQ(entrees_fenetres(), (std::vector<std::string>{"&1 Open A *", "&2 Rapide B", "&3 Blitz C"}));
    const auto ids = frame->menu_fenetres->_ids_tournois;
    wxMenuEvent ouverture(wxEVT_MENU_OPEN, 0, frame->menu->menus.at("MenuFenetres"));
    frame->menu_fenetres->_menu_ouvert(ouverture);
    EXPECT_EQ(frame->menu_fenetres->_ids_tournois, ids) << "opening the menu leaves its entries as they are";
    frame->fermer(*pages[1]);
    pomper(100ms);
    EXPECT_EQ(entrees_fenetres(), (std::vector<std::string>{"&1 Open A *", "&2 Blitz C"}));
    ASSERT_TRUE(fermer_fenetre());
  }
}

TEST_F(FenetreReelle, CapturesDesTroisTournoisEnOngletsEnZonesEtEnFenetres) {
  construire();
  std::vector<Page*> pages = trois();
  frame->conteneur->selectionner(pages[1]);
  pomper(200ms);
  capturer(frame, "qovi", "principale_trois_tournois");
  frame->on_menu("MenuFenetreVertical");
  pomper(200ms);
  capturer(frame, "qovi", "principale_zones");
  ASSERT_TRUE(fermer_fenetre());

  app::config().set("affichage_tournois", std::string("fenetres"));
  construire();
  pages = trois();
  frame->on_menu("MenuFenetreCascade");
  pomper(200ms);
  capturer(frame, "qovi", "principale_fenetres");
}

TEST_F(FenetreReelle, CaptureOngletsVoletOuvert) {
  construire();
  onglet(suisse("Open A", 12, 7, 2, true, 3));
  onglet(suisse("Rapide B", 8, 5, 1));
  frame->montrer_panneau_gauche(app::mainframe::PAGE_BASE);
  pomper(200ms);
  capturer(frame, "qovi", "panneau_gauche_onglets");
}

}  // namespace
}  // namespace qovi::forms
