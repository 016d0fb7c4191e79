// The card of the players pane follows the tournaments: the player selected in the current tab, the
// player opened from any tab, the tab's changes, and a card saved that reloads the tab of its tournament.
#include <gtest/gtest.h>
#include <wx/notebook.h>

#include "essai/essai_ui.h"
#include "mainframe/joueurs/essai_joueurs.h"
#include "mainframe/volet/essai_volet.h"
#include "reference/referentiel.h"

namespace qovi::app::mainframe {
namespace {

using essai::Joueurs;
using essai::VoletNote;

class SuiviFiche : public Joueurs {
 protected:
  void SetUp() override {
    Joueurs::SetUp();
    Modules m = modules();
    m.volet = [this](wxWindow* parent, MainFrame&) -> VoletJoueurs* {
      volet = common3::ui::cree<VoletNote>(parent);
      return volet;
    };
    definir_modules(m);
    evenement({"A", "B"}, false, false);
    construire();
    a = ouvrir(chemin("A"));
    b = ouvrir(chemin("B"));  // the current page
    volet->affichages.clear();
  }

  VoletNote* volet = nullptr;
  Page* a = nullptr;
  Page* b = nullptr;
};

TEST_F(SuiviFiche, SelectionDuSeulOngletCourant) {
  frame->afficher_fiche(*a, 5);
  EXPECT_TRUE(volet->affichages.empty());
  frame->afficher_fiche(*b, 5);
  ASSERT_EQ(volet->affichages.size(), 1u);
  EXPECT_EQ(volet->affichages[0], std::make_pair(&tournoi_de(b), std::optional<int>(5)));
}

// Opening a card works from any tab and brings the pane up on the card; no player, 0 or the bye open
// nothing.
TEST_F(SuiviFiche, OuvrirLaFicheDepuisUnAutreOnglet) {
  for (std::optional<int> rien :
       {std::optional<int>(), std::optional<int>(0), std::optional<int>(db::EXEMPT_REF)})
    frame->modifier(*a, rien);
  EXPECT_TRUE(volet->affichages.empty());
  frame->modifier(*a, 7);
  ASSERT_EQ(volet->affichages.size(), 1u);
  EXPECT_EQ(volet->affichages[0].first, &tournoi_de(a));
  EXPECT_EQ(volet->nb()->GetSelection(), PAGE_FICHE);
}

// A saved card reloads every page of its tournament and no other; a changed tab refreshes the card.
TEST_F(SuiviFiche, FicheEnregistreeEtTournoiChange) {
  const int avant_a = suivie(a).rafraichissements;
  const int avant_b = suivie(b).rafraichissements;
  frame->_fiche_modifiee(tournoi_de(a));
  EXPECT_EQ(suivie(a).rafraichissements, avant_a + 1);
  EXPECT_EQ(suivie(b).rafraichissements, avant_b);
  frame->on_tournoi_change(*a);
  EXPECT_EQ(volet->rafraichis, std::vector<db::Tournoi*>{&tournoi_de(a)});
}

// Another tab made current: the card shows that tab's selection, none here, which empties it.
TEST_F(SuiviFiche, ChangementDOngletVideLaFicheSansSelection) {
  frame->_on_page_changed();
  ASSERT_FALSE(volet->affichages.empty());
  EXPECT_EQ(volet->affichages.back(), std::make_pair(&tournoi_de(b), std::optional<int>()));
}

}  // namespace
}  // namespace qovi::app::mainframe
