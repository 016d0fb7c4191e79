// A player registered from the main window comes up selected in the tab's shown players list.
#include <gtest/gtest.h>

#include "essai/essai_ui.h"
#include "mainframe/cadre/main_frame.h"
#include "tournoi/onglet/essai_onglet.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using Selection = essai::Onglet;

std::vector<long> selectionnees(wxListCtrl* liste) {
  std::vector<long> lignes;
  for (long i = liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
       i = liste->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    lignes.push_back(i);
  return lignes;
}

TEST_F(Selection, NouveauJoueurSelectionne) {
  construire();
  TournoiPanel& o = onglet(tournoi("Open", 6));
  ASSERT_EQ(o.page(), PAGE_JOUEURS);
  o.l_ins->SetItemState(0, 0, wxLIST_STATE_SELECTED);
  ASSERT_TRUE(frame->_ajouter({{"Nom", "AAA"}, {"Prenom", "Premier"}, {"Elo", std::int64_t{2900}}}));
  const int ref = o.t->liste_joueurs().back()->ref;
  const auto lignes = selectionnees(o.l_ins);
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(o.rows_j().at(static_cast<std::size_t>(lignes[0])), ref);
  EXPECT_EQ(o.l_ins->GetItemCount(), 7);

  o.l_ins->SetItemState(lignes[0], 0, wxLIST_STATE_SELECTED);
  o.selectionner_joueur(9999);  // a player the list does not show
  EXPECT_TRUE(selectionnees(o.l_ins).empty());
}

}  // namespace
}  // namespace qovi::forms
