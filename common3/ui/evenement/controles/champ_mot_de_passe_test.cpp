// The masked password field: the two inner fields, the eye button and the text-change events.
#include "evenement/controles/champ_mot_de_passe.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace common3::ui {
namespace {

struct Champ : ::testing::Test {
  wxFrame* cadre = nullptr;
  ChampMotDePasse* champ = nullptr;
  std::vector<wxObject*> evenements;

  void SetUp() override {
    essai::demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("champ"));
    champ = cree<ChampMotDePasse>(cadre);
    champ->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) { evenements.push_back(e.GetEventObject()); });
    cadre->Show();
  }
  void TearDown() override { cadre->Destroy(); }
  void basculer() {
    wxCommandEvent clic(wxEVT_BUTTON, champ->bouton->GetId());
    clic.SetEventObject(champ->bouton);
    champ->bouton->GetEventHandler()->ProcessEvent(clic);
  }
  std::string bulle() const { return utf8(champ->bouton->GetToolTipText()); }
};

TEST_F(Champ, NouveauMasqueEtVide) {
  EXPECT_FALSE(champ->visible);
  EXPECT_TRUE(champ->masque->IsShown());
  EXPECT_FALSE(champ->clair->IsShown());
  EXPECT_TRUE(champ->masque->HasFlag(wxTE_PASSWORD));
  EXPECT_EQ(bulle(), "Afficher le mot de passe");
  EXPECT_TRUE(champ->GetValue().empty());
}

TEST_F(Champ, BasculerGardeLeTexteSansEvenement) {
  champ->masque->ChangeValue(wx("abc"));
  basculer();
  EXPECT_TRUE(champ->visible);
  EXPECT_TRUE(champ->clair->IsShown());
  EXPECT_FALSE(champ->masque->IsShown());
  EXPECT_EQ(utf8(champ->clair->GetValue()), "abc");
  EXPECT_EQ(champ->clair->GetInsertionPoint(), 3);
  EXPECT_EQ(bulle(), "Masquer le mot de passe");
  EXPECT_TRUE(evenements.empty());
  essai::capturer(cadre, "common3", "champ_mot_de_passe_visible");

  champ->clair->AppendText(wx("d"));
  EXPECT_EQ(utf8(champ->GetValue()), "abcd");
  EXPECT_EQ(utf8(champ->masque->GetValue()), "abc");
  evenements.clear();
  basculer();
  EXPECT_EQ(utf8(champ->masque->GetValue()), "abcd");
  EXPECT_EQ(champ->masque->GetInsertionPoint(), 4);
  EXPECT_EQ(bulle(), "Afficher le mot de passe");
  EXPECT_TRUE(evenements.empty());
}

TEST_F(Champ, ChangeValueEtSetValue) {
  basculer();
  champ->ChangeValue(wx("xy"));
  EXPECT_TRUE(evenements.empty());
  EXPECT_EQ(utf8(champ->masque->GetValue()), "xy");
  EXPECT_EQ(utf8(champ->clair->GetValue()), "xy");
  champ->SetValue(wx("xy"));
  ASSERT_EQ(evenements.size(), 1u);
  EXPECT_EQ(evenements[0], champ->clair);
  EXPECT_TRUE(champ->visible);
}

TEST_F(Champ, InfobulleEtChamps) {
  champ->SetToolTip(wx("aide"));
  EXPECT_EQ(utf8(champ->masque->GetToolTipText()), "aide");
  EXPECT_EQ(utf8(champ->clair->GetToolTipText()), "aide");
  EXPECT_EQ(bulle(), "Afficher le mot de passe");
  basculer();
  EXPECT_EQ(utf8(champ->clair->GetToolTipText()), "aide");
  EXPECT_EQ(champ->champs(), (std::vector<wxTextCtrl*>{champ->masque, champ->clair}));
  cadre->Raise();
  champ->SetFocus();
  EXPECT_TRUE(essai::attendre_que([&] { return wxWindow::FindFocus() == champ->clair; }));
}

}  // namespace
}  // namespace common3::ui
