// A player registered from the main window comes up selected in the tab's shown players list.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "essai/essai_ui.h"
#include "fichier/stockage/acces.h"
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

// A file another program damaged: the registration is refused with the tab's box, nothing is added to
// it; once mended, the same registration goes in.
TEST_F(Selection, PasDInscriptionDansUnFichierIllisible) {
  construire();
  const std::string chemin = suisse("Illisible", 8, 5, 2, true, 0);
  TournoiPanel& o = onglet(chemin);
  o.timer_fichier.Stop();
  const int ref = db::Tournoi(chemin, true).liste_joueurs().front()->ref;
  const int code = db::Tournoi(chemin, true).joueur(ref)->parties[2].res;
  const auto ecrire = [&](int res) {
    db::connect_access(chemin, false)
        .cursor()
        .execute(fmt::format("UPDATE JOUEUR SET Rd02Res = {} WHERE Ref = {}", res, ref));
  };
  const auto lignes = [&] {
    return *db::entier(
        db::connect_access(chemin, true).cursor().execute("SELECT COUNT(*) FROM JOUEUR").fetchone()->at(0));
  };
  const auto avant = lignes();
  pomper(20ms);
  ecrire(7);
  const db::Fiche fiche{{"Nom", "AAA"}, {"Prenom", "Premier"}, {"Elo", std::int64_t{1500}}};
  {
    Reponses reponses;
    EXPECT_FALSE(frame->_ajouter(fiche));
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].titre, "Qovi - Tournoi illisible");
    std::vector<std::string> refus;
    EXPECT_FALSE(frame->_ajouter(fiche, nullptr, &refus));
    ASSERT_EQ(refus.size(), 1u);
    EXPECT_NE(refus[0].find("ne peut pas être lu"), std::string::npos) << refus[0];
  }
  EXPECT_EQ(lignes(), avant);
  ecrire(code);
  std::vector<std::string> refus;  // no question for the rounds he missed
  ASSERT_TRUE(frame->_ajouter(fiche, nullptr, &refus));
  EXPECT_EQ(lignes(), avant + 1);
  EXPECT_NE(o.t->liste_joueurs().back()->nom_complet().find("AAA"), std::string::npos);
}

}  // namespace
}  // namespace qovi::forms
