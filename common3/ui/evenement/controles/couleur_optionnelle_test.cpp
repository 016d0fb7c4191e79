// The optional colour: box, picker and its "#rrggbb" value.
#include "evenement/controles/couleur_optionnelle.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace common3::ui {
namespace {

struct CouleurOptionnelle : ::testing::Test {
  wxFrame* cadre = nullptr;
  void SetUp() override {
    essai::demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("couleur"));
  }
  void TearDown() override { cadre->Destroy(); }
  // Acts as a user's click: SetValue alone changes the box without an event, so the handler that
  // enables the picker would not run. The event is built and sent through the box's own handler
  // chain.
  static void cocher(Couleur& c, bool valeur) {
    c.case_->SetValue(valeur);
    wxCommandEvent evt(wxEVT_CHECKBOX, c.case_->GetId());
    evt.SetInt(valeur);
    evt.SetEventObject(c.case_);
    c.case_->GetEventHandler()->ProcessEvent(evt);
  }
};

// The grey in the disabled picker does not count as a value until the box is ticked.
TEST_F(CouleurOptionnelle, SansCouleur) {
  auto* c = cree<Couleur>(cadre);
  EXPECT_EQ(utf8(c->case_->GetLabel()), "Couleur :");
  EXPECT_FALSE(c->case_->GetValue());
  EXPECT_FALSE(c->choix->IsEnabled());
  EXPECT_EQ(c->choix->GetColour(), wxColour(245, 245, 245));
  EXPECT_EQ(c->valeur(), "");
  cocher(*c, true);
  EXPECT_TRUE(c->choix->IsEnabled());
  EXPECT_EQ(c->valeur(), "#f5f5f5");
}

// The colour must survive an untick and a new tick. Hexadecimal 33, 66 and CC are the 51, 102 and
// 204 expected from the picker.
TEST_F(CouleurOptionnelle, AvecCouleurGardeeQuandDecochee) {
  auto* c = cree<Couleur>(cadre, "#3366CC");
  EXPECT_TRUE(c->case_->GetValue());
  EXPECT_TRUE(c->choix->IsEnabled());
  EXPECT_EQ(c->choix->GetColour(), wxColour(51, 102, 204));
  EXPECT_EQ(c->valeur(), "#3366cc");
  cadre->Show();
  essai::capturer(cadre, "common3", "couleur_optionnelle");
  cocher(*c, false);
  EXPECT_FALSE(c->choix->IsEnabled());
  EXPECT_EQ(c->valeur(), "");
  // A caller may reword the label; the value depends on the box's state and not on its text.
  c->case_->SetLabel(wx("Couleur par défaut :"));
  cocher(*c, true);
  EXPECT_EQ(c->valeur(), "#3366cc");
}

// An unreadable text must leave the box unticked, not raise an error.
TEST_F(CouleurOptionnelle, TexteIlisibleCommeAucuneCouleur) {
  auto* c = cree<Couleur>(cadre, "pas une couleur");
  EXPECT_FALSE(c->case_->GetValue());
  EXPECT_EQ(c->valeur(), "");
}

}  // namespace
}  // namespace common3::ui
