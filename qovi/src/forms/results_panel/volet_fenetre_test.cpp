// The results pane in the program's window: it follows the current tab's selected table and zone, its
// result button writes the selected table's result, and it greys when the focus leaves the tournament.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>

#include "essai/essai_ui.h"
#include "results_panel/resultat_panel.h"
#include "tournoi/onglet/essai_onglet.h"
#include "tournoi/onglet/tournoi_panel.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms {
namespace {

using namespace std::chrono_literals;
using common3::ui::essai::attendre_que;
using common3::ui::essai::capturer;
using common3::ui::essai::donner_focus;
using common3::ui::essai::pomper;

class VoletFenetre : public essai::Onglet {
 protected:
  ResultatPanel& volet() { return dynamic_cast<ResultatPanel&>(*frame->right); }
  static void cliquer(wxWindow* bouton) {
    wxCommandEvent evt(wxEVT_BUTTON, bouton->GetId());
    evt.SetEventObject(bouton);
    bouton->ProcessWindowEvent(evt);
  }
};

TEST_F(VoletFenetre, SuitLaTableEtEcritLeResultat) {
  construire();
  const std::string chemin = suisse("Volet", 8, 5, 1, true, 0);  // round 2 paired, no result
  TournoiPanel& o = onglet(chemin);
  o.montrer_page(PAGE_RONDES);
  pomper(100ms);
  ASSERT_TRUE(donner_focus(o.lp));
  o.lp->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  pomper(50ms);
  EXPECT_EQ(volet().ctx, CONTEXTE_TABLES);
  EXPECT_TRUE(volet().ctrl("BtRes3")->IsEnabled());
  capturer(frame.get(), "qovi", "volet_resultats_fenetre");

  const int r = o.t->ronde_active();
  const auto table = o.t->appariements(r).front();
  cliquer(volet().ctrl("BtRes3"));  // 1-0
  pomper(50ms);
  EXPECT_EQ(db::Tournoi(chemin, true).joueur(table.blanc->ref)->parties[static_cast<std::size_t>(r)].res, 3);

  // The focus in the players pane greys the result buttons; back in the tables, they act again.
  frame->montrer_panneau_gauche(2);
  ASSERT_TRUE(attendre_que([&] { return !volet().ctrl("BtRes3")->IsEnabled(); }, 2s));
  ASSERT_TRUE(donner_focus(o.lp));
  EXPECT_TRUE(attendre_que([&] { return volet().ctrl("BtRes3")->IsEnabled(); }, 2s));
}

}  // namespace
}  // namespace qovi::forms
