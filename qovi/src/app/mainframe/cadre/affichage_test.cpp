// The window as the arbiter sees it: three tournaments in tabs, split into zones and merged back from the
// Fenêtres menu, in windows mode, the menus and tools following the active tournament's round, and the
// user's own close of a tab.
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/menu.h>

#include "conteneur/fenetres/cadre.h"
#include "conteneur/fenetres/conteneur_fenetres.h"
#include "conteneur/onglets/conteneur_onglets.h"
#include "essai/essai_ui.h"
#include "mainframe/cadre/essai_principale.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/disposition/page_tournoi.h"
#include "menu/main_menu.h"
#include "services/barre_outils/main_toolbar.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;
using common3::ui::utf8;

// Each test builds its own window through construire and reads pages, menus and bars straight from
// the frame's members. Calls to pomper let posted events run before the state is checked, while
// checks made without one show that the state was already updated when the call returned.
class Affichage : public essai::Principale {
 protected:
  // Uses the batch opening, which returns pages in the order of the paths, so pages[0] to pages[2]
  // are Open A, Rapide B and Blitz C. The last one, Blitz C, ends up selected.
  std::vector<Page*> trois() {
    return frame->ouvrir_plusieurs({tournoi("Open A", 12), tournoi("Rapide B", 8), tournoi("Blitz C", 20)});
  }
  // The cast holds only in tabs mode; a test that sets the windows mode must not call this.
  std::vector<std::string> textes() const {
    auto* nb = static_cast<conteneur::ConteneurOnglets&>(*frame->conteneur).nb;
    std::vector<std::string> t;
    for (std::size_t i = 0; i < nb->GetPageCount(); ++i) t.push_back(utf8(nb->GetPageText(i)));
    return t;
  }
  // at() throws on an unknown id, so a renamed menu entry fails the test instead of reading as
  // disabled.
  bool actif(const char* id) const { return frame->menu->items.at(id)->IsEnabled(); }
};

// The middle page is selected so that a reset to the first or last one would show in courant().
TEST_F(Affichage, ZonesDuMenuFenetres) {
  construire();
  const std::vector<Page*> pages = trois();
  frame->conteneur->selectionner(pages[1]);
  pomper(200ms);

  frame->on_menu("MenuFenetreVertical");
  pomper(200ms);
  EXPECT_EQ(frame->panels(), pages);
  const Page* actif_apres_division = frame->courant();
  EXPECT_EQ(actif_apres_division, pages[1]);

  // Back from split zones, the texts check both that a single notebook holds the three tabs and
  // that their order survived.
  frame->on_menu("MenuFenetreCascade");
  pomper(100ms);
  EXPECT_EQ(frame->panels(), pages);
  EXPECT_EQ(textes(), (std::vector<std::string>{"Open A", "Rapide B", "Blitz C"}));
  EXPECT_EQ(frame->courant(), pages[1]);
}

// wxWidgets by default writes a tool's help text into the status bar when the pointer enters it;
// the engine field must keep its own text.
TEST_F(Affichage, LeChampMoteurResteQuandLePointeurPasseSurLesOutils) {
  construire();
  const wxString moteur = frame->status->GetStatusText(MainStatusStrip::MOTEUR);
  ASSERT_TRUE(moteur.StartsWith(common3::ui::wx("Moteur : ")));
  for (std::size_t i = 0; i < frame->toolbar->GetToolsCount(); ++i) {
    const wxToolBarToolBase* outil = frame->toolbar->GetToolByPos(static_cast<int>(i));
    if (outil->IsSeparator() || outil->IsControl()) continue;
    frame->toolbar->OnMouseEnter(outil->GetId());
    EXPECT_EQ(frame->status->GetStatusText(MainStatusStrip::MOTEUR), moteur) << i;
  }
  // wxID_ANY is how the toolbar reports that the pointer has left the tools, the moment at which
  // help text is taken back.
  frame->toolbar->OnMouseEnter(wxID_ANY);
  EXPECT_EQ(frame->status->GetStatusText(MainStatusStrip::MOTEUR), moteur);
}

TEST_F(Affichage, CtrlF6PasseAuTournoiSuivant) {
  construire();
  const std::vector<Page*> pages = trois();
  frame->conteneur->selectionner(pages[1]);
  pomper(100ms);
  for (Page* attendu : {pages[2], pages[0]}) {  // after the last, the first
    // The event goes straight to the frame's handler, so the test depends neither on real keyboard
    // focus nor on which child window is active.
    wxKeyEvent touche(wxEVT_CHAR_HOOK);
    touche.m_keyCode = WXK_F6;
    touche.SetControlDown(true);
    frame->GetEventHandler()->ProcessEvent(touche);
    pomper(100ms);
    EXPECT_EQ(frame->courant(), attendu);
  }
}

TEST_F(Affichage, ModeFenetres) {
  // The setting must be stored before construire, because the window picks its container while
  // being built.
  config().set("affichage_tournois", "fenetres");
  construire();
  const std::vector<Page*> pages = trois();
  auto& fenetres = static_cast<conteneur::ConteneurFenetres&>(*frame->conteneur);
  ASSERT_EQ(fenetres.cadres.size(), 3u);
  EXPECT_EQ(utf8(fenetres.cadres.at(pages[0])->GetTitle()), "Open A");
  EXPECT_EQ(frame->courant(), pages[2]);
  frame->on_menu("MenuFenetreCascade");
  pomper(200ms);
  // Over a tournament window's caption.
  const wxRect caption = fenetres.cadres.at(pages[2])->GetScreenRect();
  // The point is in screen coordinates: 60 pixels right of and 8 below the window's top left
  // corner.
  EXPECT_EQ(frame->tournoi_au_point(caption.GetPosition() + wxPoint(60, 8)), pages[2]);
  // Tiling must leave a minimised tournament minimised; only selecting it brings its window back.
  fenetres.cadres.at(pages[1])->Iconize();
  frame->on_menu("MenuFenetreVertical");
  pomper(100ms);
  EXPECT_TRUE(fenetres.cadres.at(pages[1])->IsIconized());
  frame->conteneur->selectionner(pages[1]);
  pomper(100ms);
  EXPECT_FALSE(fenetres.cadres.at(pages[1])->IsIconized());
  EXPECT_EQ(frame->courant(), pages[1]);
}

// The round state of the active tournament, as the real menu bar and tool bar show it.
TEST_F(Affichage, MenusSelonLaRonde) {
  construire();
  const std::string chemin = tournoi("Suisse", 4);
  {
    // The scope destroys this tournament before the window opens the same file, so the page finds
    // the two games of round 1 already stored.
    db::Tournoi t(chemin);
    const auto joueurs = t.liste_joueurs();
    t.set_ronde_active(1);
    t.apparier(1, joueurs[0]->ref, joueurs[1]->ref);
    t.apparier(1, joueurs[2]->ref, joueurs[3]->ref);
  }
  struct Etat {
    const char* quand;
    bool tournoi, apparier, desapparier, fermer;
    bool outil_desapparier;
  };
  const auto lire = [&](const char* quand) {
    return Etat{quand,
                actif("MenuAppariementsApparier") ||
                    frame->menu->menubar->IsEnabledTop(frame->menu->top.at("MenuAppariements")),
                actif("MenuAppariementsApparier"),
                actif("MenuAppariementsDesapparier"),
                actif("MenuTournoiFermer"),
                frame->toolbar->est_actif("BtDesapparier")};
  };
  const Etat aucun = lire("aucun");
  EXPECT_FALSE(frame->menu->menubar->IsEnabledTop(frame->menu->top.at("MenuAppariements")));
  EXPECT_FALSE(aucun.fermer);
  EXPECT_FALSE(aucun.outil_desapparier);

  // No pomper is needed before reading the state: opening with selection calls maj_etat itself.
  Page* page = frame->ouvrir(chemin, true);
  ASSERT_TRUE(page);
  const Etat apparie = lire("apparie");
  EXPECT_TRUE(frame->menu->menubar->IsEnabledTop(frame->menu->top.at("MenuAppariements")));
  EXPECT_TRUE(apparie.apparier);
  EXPECT_TRUE(apparie.desapparier);
  EXPECT_TRUE(apparie.fermer);
  EXPECT_TRUE(apparie.outil_desapparier);

  frame->fermer(*page);
  EXPECT_FALSE(actif("MenuTournoiFermer"));
  EXPECT_FALSE(frame->toolbar->est_actif("BtDesapparier"));
}

// The tab's close box: the file is released, the state follows after the event.
TEST_F(Affichage, FermetureParLUtilisateur) {
  construire();
  const std::string a = tournoi("A");
  Page* page = frame->ouvrir(a, true);
  auto* nb = static_cast<conteneur::ConteneurOnglets&>(*frame->conteneur).nb;
  // Replays by hand what the notebook does on a click: the close event first, then the page's
  // deletion. The file must already be released between the two.
  wxAuiNotebookEvent fermeture(wxEVT_AUINOTEBOOK_PAGE_CLOSE, nb->GetId());
  fermeture.SetSelection(nb->GetPageIndex(page));
  fermeture.SetEventObject(nb);
  nb->GetEventHandler()->ProcessEvent(fermeture);
  EXPECT_FALSE(fichier_tenu(a));
  nb->DeletePage(nb->GetPageIndex(page));
  // The user's close posts maj_etat instead of calling it, so the menus are right only after
  // events have run.
  pomper(50ms);
  EXPECT_TRUE(frame->panels().empty());
  EXPECT_FALSE(actif("MenuTournoiFermer"));
}

}  // namespace
}  // namespace qovi::app::mainframe
