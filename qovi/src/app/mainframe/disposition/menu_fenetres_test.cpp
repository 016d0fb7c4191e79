// The Fenêtres menu's list of open tournaments on the real menu bar and containers, the split views and
// the zones layout kept as a preference.
#include "mainframe/disposition/menu_fenetres.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <filesystem>

#include "conteneur/fenetres/conteneur_fenetres.h"
#include "conteneur/onglets/conteneur_onglets.h"
#include "essai/essai_ui.h"
#include "fenetre/resources.h"
#include "mainframe/disposition/essai_pages.h"
#include "menu/main_menu.h"
#include "services/reglages/config.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;
using essai::PageEssai;

// The digit is an accelerator up to 9; entry 10 has neither digit nor ampersand.
TEST(LibelleFenetre, ChiffreAccelerateurJusquANeuf) {
  EXPECT_EQ(libelle_fenetre(1, "open2024"), "&1 open2024");
  EXPECT_EQ(libelle_fenetre(9, "blitz"), "&9 blitz");
  EXPECT_EQ(libelle_fenetre(10, "rapide"), "rapide");
}

// Builds the real menu bar on the base fixture's frame and lists the container's pages in its
// Fenêtres sub-menu. A test calls `installer` with its container type before opening pages.
class Fenetres : public essai::CadreConteneur {
 protected:
  Fenetres() : CadreConteneur(wxSize(1000, 720)) {}
  void SetUp() override {
    CadreConteneur::SetUp();
    menu = std::make_unique<MainMenu>(frame, [](const std::string&) {});
    sous_menu = menu->menus.at("MenuFenetres");
    // Size of the sub-menu before any list: positions and counts below are taken from it.
    entrees_table = sous_menu->GetMenuItemCount();
  }
  // The list goes before the menu: its destructor unbinds from the sub-menu.
  void liberer() override {
    liste.reset();
    menu.reset();
  }

  template <class C>
  void installer() {
    // The base creates `conteneur`, which MenuFenetres takes by reference.
    CadreConteneur::installer<C>();
    liste = std::make_unique<MenuFenetres>(sous_menu, *conteneur);
    pomper(30ms);
  }

  PageEssai* ouvrir(const std::string& nom, const std::string& dossier = "Club") {
    // The page needs its parent from the container before it can be added; with the default
    // folder, "a" gets the path /echecs/Club/a.dade.
    auto* page =
        cree<PageEssai>(conteneur->creer_parent(nom), nom, "/echecs/" + dossier + "/" + nom + ".dade");
    conteneur->ajouter(page, nom, page->chemin);
    conteneur->maj();
    conteneur->dimensionner(page);
    conteneur->montrer(page);
    pomper(10ms);
    return page;
  }

  // Hands the open event straight to the handler, without showing a menu on screen.
  void ouvrir_menu(wxMenu* quel) {
    wxMenuEvent evt(wxEVT_MENU_OPEN, 0, quel);
    liste->_menu_ouvert(evt);
  }

  // The tournament entries, after the table's own entries and the separator.
  std::vector<wxMenuItem*> entrees() const {
    std::vector<wxMenuItem*> items;
    const auto& tous = sous_menu->GetMenuItems();
    // Starts past the separator at index entrees_table. With no list the menu has exactly
    // entrees_table items and the loop does not run.
    for (std::size_t i = entrees_table + 1; i < tous.size(); ++i) items.push_back(tous[i]);
    return items;
  }

  // Sends the menu command itself, as a click would, without the item being displayed.
  void cliquer(const wxMenuItem* item) { sous_menu->SendEvent(item->GetId()); }

  std::unique_ptr<MainMenu> menu;
  wxMenu* sous_menu = nullptr;
  std::size_t entrees_table = 0;
  std::unique_ptr<MenuFenetres> liste;
};

TEST_F(Fenetres, DouzeTournoisNeufAccelerateursUnSeulCoche) {
  installer<conteneur::ConteneurOnglets>();
  std::vector<PageEssai*> pages;
  for (int i = 1; i <= 12; ++i) pages.push_back(ouvrir("t" + std::to_string(i)));
  // Selected after the openings, so that the tick is not simply on the last one opened: index 4 is
  // t5.
  conteneur->selectionner(pages[4]);
  ouvrir_menu(sous_menu);
  // 12 entries and their separator.
  ASSERT_EQ(sous_menu->GetMenuItemCount(), entrees_table + 13);
  EXPECT_TRUE(sous_menu->FindItemByPosition(entrees_table)->IsSeparator());
  const auto items = entrees();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string nom = "t" + std::to_string(i + 1);
    // i = 8 gives "&9 t9", i = 9 the bare "t10".
    EXPECT_EQ(utf8(items[i]->GetItemLabel()), i < 9 ? "&" + std::to_string(i + 1) + " " + nom : nom);
    EXPECT_EQ(utf8(items[i]->GetHelp()), "/echecs/Club/" + nom + ".dade");
    EXPECT_EQ(items[i]->IsChecked(), i == 4) << nom;
  }
  EXPECT_EQ(liste->_ids_tournois.size(), 13u);
}

// Equal labels are no obstacle: a click is resolved by item identifier, and the help text shows
// the path that tells the two apart.
TEST_F(Fenetres, MemeNomDeuxDossiersChaqueEntreeChoisitSonTournoi) {
  installer<conteneur::ConteneurOnglets>();
  auto* club = ouvrir("open", "Club");
  auto* ligue = ouvrir("open", "Ligue");
  ouvrir_menu(sous_menu);
  const auto items = entrees();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(utf8(items[0]->GetItemLabel()), "&1 open");
  EXPECT_EQ(utf8(items[1]->GetItemLabel()), "&2 open");
  EXPECT_NE(items[0]->GetHelp(), items[1]->GetHelp());
  cliquer(items[0]);
  EXPECT_EQ(conteneur->courant(), club);
  cliquer(items[1]);
  EXPECT_EQ(conteneur->courant(), ligue);
  cliquer(items[1]);
  EXPECT_EQ(conteneur->courant(), ligue) << "the current tournament's entry changes nothing";
}

TEST_F(Fenetres, ListeRefaiteAChaqueOuvertureEtVideSansTournoi) {
  installer<conteneur::ConteneurOnglets>();
  auto* a = ouvrir("a");
  auto* b = ouvrir("b");
  ouvrir_menu(sous_menu);
  const auto avant = liste->_ids_tournois;
  ouvrir_menu(menu->menus.at("MenuAide"));
  EXPECT_EQ(liste->_ids_tournois, avant) << "another menu leaves the entries as they are";
  // Separator, a and b.
  EXPECT_EQ(sous_menu->GetMenuItemCount(), entrees_table + 3);
  const wxMenuItem* entree_b = entrees()[1];
  // Taken while b is open; the list is not rebuilt between its removal and the click, so the
  // identifier still leads to b. _clic no longer finds b among the pages and selects nothing.
  const int id_b = entree_b->GetId();
  conteneur->retirer(b);
  pomper(10ms);
  sous_menu->SendEvent(id_b);  // built before the close
  EXPECT_EQ(conteneur->courant(), a);
  ouvrir_menu(sous_menu);
  EXPECT_EQ(entrees().size(), 1u);
  conteneur->retirer(a);
  ouvrir_menu(sous_menu);
  EXPECT_EQ(sous_menu->GetMenuItemCount(), entrees_table) << "no separator, no entry";
  EXPECT_TRUE(liste->_ids_tournois.empty());
}

// Built ahead, the list is only re-ticked when the menu opens: an entry added while it opens is cut.
TEST_F(Fenetres, ListeSuivieAvantLOuvertureQueLOuvertureNeRefaitPas) {
  installer<conteneur::ConteneurOnglets>();
  auto* a = ouvrir("a");
  ouvrir("b");
  liste->suivre();
  ASSERT_EQ(entrees().size(), 2u);
  EXPECT_FALSE(entrees()[0]->IsChecked());
  EXPECT_TRUE(entrees()[1]->IsChecked());
  // A rebuild appends items with wxID_ANY, so unchanged identifiers show that only the tick moved.
  const auto ids = liste->_ids_tournois;
  conteneur->selectionner(a);
  ouvrir_menu(sous_menu);
  EXPECT_EQ(liste->_ids_tournois, ids);
  EXPECT_TRUE(entrees()[0]->IsChecked());
  EXPECT_FALSE(entrees()[1]->IsChecked());
  ouvrir("c");
  ouvrir_menu(sous_menu);
  EXPECT_EQ(entrees().size(), 3u) << "a changed list is built again";
}

TEST_F(Fenetres, ModeFenetresLEntreeRestaureEtActiveLaFenetre) {
  installer<conteneur::ConteneurFenetres>();
  auto* a = ouvrir("a");
  auto* b = ouvrir("b");
  auto& fenetres = static_cast<conteneur::ConteneurFenetres&>(*conteneur);
  // Minimised first, so that the selection has to restore the window as well as activate it.
  fenetres.cadres.at(a)->Iconize();
  pomper(20ms);
  ouvrir_menu(sous_menu);
  EXPECT_TRUE(entrees()[1]->IsChecked());
  cliquer(entrees()[0]);
  pomper(20ms);
  EXPECT_FALSE(fenetres.cadres.at(a)->IsIconized());
  EXPECT_EQ(conteneur->courant(), a);
  EXPECT_NE(conteneur->courant(), b);
}

// One tab strip per zone of the notebook; a strip without pages is not counted.
std::size_t zones(wxAuiNotebook* nb) {
  std::size_t n = 0;
  for (wxWindow* enfant : nb->GetChildren())
    if (auto* barre = wxDynamicCast(enfant, wxAuiTabCtrl); barre && barre->GetPageCount() > 0) ++n;
  return n;
}

TEST_F(Fenetres, DiviserUnSeulTournoiNeCoupeRienTroisFontTroisZones) {
  installer<conteneur::ConteneurOnglets>();
  // The static_cast relies on the tabs container's window being its notebook.
  auto* nb = static_cast<wxAuiNotebook*>(conteneur->fenetre);
  ouvrir("a");
  diviser(*conteneur, wxBOTTOM);
  pomper(30ms);
  EXPECT_EQ(zones(nb), 1u);
  ouvrir("b");
  ouvrir("c");
  // Three pages, three zones with one page each.
  diviser(*conteneur, wxBOTTOM);
  pomper(50ms);
  EXPECT_EQ(zones(nb), 3u);
  capturer(frame, "qovi", "fenetres_horizontal");
}

TEST_F(Fenetres, DiviserVerticalEnModeFenetresCoteACote) {
  installer<conteneur::ConteneurFenetres>();
  auto* a = ouvrir("a");
  auto* b = ouvrir("b");
  diviser(*conteneur, wxRIGHT);
  pomper(30ms);
  auto& cadres = static_cast<conteneur::ConteneurFenetres&>(*conteneur).cadres;
  const wxRect ra = cadres.at(a)->GetRect();
  const wxRect rb = cadres.at(b)->GetRect();
  EXPECT_EQ(ra.y, rb.y);
  // GetRight() is the last pixel inside: a window ending at 499 may have its neighbour start at
  // 500.
  EXPECT_LE(ra.GetRight(), rb.x);
  capturer(frame, "qovi", "fenetres_vertical");
}

TEST_F(Fenetres, DispositionDesZonesEnregistreeEtAppliqueeATous) {
  DossierTemporaire dossier;
  const auto fichier = dossier / "config.json";
  Config preferences(fichier);
  installer<conteneur::ConteneurOnglets>();
  disposer_zones(preferences, *conteneur, true);
  // A second Config reads the file, so this checks save() and not just the value held in
  // `preferences`.
  EXPECT_EQ(Config(fichier).get("zones_superposees"), true) << "saved with no tournament open";
  auto* a = ouvrir("a");
  auto* b = ouvrir("b");
  disposer_zones(preferences, *conteneur, false);
  EXPECT_EQ(Config(fichier).get("zones_superposees"), false);
  // Once, not twice: the first call ran before either page existed.
  EXPECT_EQ(a->dispositions, 1);
  EXPECT_EQ(b->dispositions, 1);
}

}  // namespace
}  // namespace qovi::app::mainframe
