// The two generated player forms: every control by its name, kind, place and settings.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "base/formulaires/controles.h"
#include "essai/essai_ui.h"
#include "player_view/formulaires/player_form.h"
#include "player_view/formulaires/player_view_form.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms {
namespace {

using namespace common3::ui;
using namespace common3::ui::essai;

// GoogleTest makes a new fixture for each test, so every form is built into an empty panel of its
// own.
class Formulaires : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Formulaire"));
    panneau = cree<wxPanel>(cadre);
  }
  void TearDown() override {
    // `Destroy` on a frame only schedules the deletion; running the events afterwards lets it
    // happen before the next test. The panel goes with its frame.
    cadre->Destroy();
    pomper();
  }
  // Finds a control by name and checks its class, reporting the name on failure. It uses
  // `EXPECT_NE` because GoogleTest's fatal assertions need a function returning void; after a
  // reported failure the result is null.
  template <class T>
  T* trouve(const char* nom) {
    wxWindow* w = chercher_controle(panneau, nom);
    EXPECT_NE(w, nullptr) << nom;
    auto* t = dynamic_cast<T*>(w);
    EXPECT_NE(t, nullptr) << nom << " n'a pas la bonne sorte";
    return t;
  }
  wxFrame* cadre = nullptr;
  wxPanel* panneau = nullptr;
};

TEST_F(Formulaires, PlayerFormNomsSortesPlacesEtReglages) {
  EXPECT_STREQ(PlayerForm::TITRE, "PlayerForm");
  panneau->SetSize(PlayerForm::TAILLE);
  EXPECT_EQ(PlayerForm::construire(panneau), panneau);
  // The rows add up as 1 notebook, 41 for the general page with its 40 controls, 17 for the
  // registration page with its 16, 2 for the tournament page with its zone, and 2 buttons: 63.
  EXPECT_EQ(PlayerForm::FORMULAIRE.controles.size(), 63u);

  auto* onglets = trouve<wxNotebook>("TabJoueur");
  ASSERT_EQ(onglets->GetPageCount(), 3u);
  EXPECT_EQ(utf8(onglets->GetPageText(0)), "Généralités");
  EXPECT_EQ(utf8(onglets->GetPageText(1)), "Inscription");
  EXPECT_EQ(utf8(onglets->GetPageText(2)), "Tournoi");
  EXPECT_EQ(onglets->GetPage(0)->GetName(), wx("TabGeneralites"));
  EXPECT_EQ(onglets->GetSelection(), 0);
  // The panel holds the notebook and the two buttons, nothing else.
  EXPECT_EQ(panneau->GetChildren().size(), 3u);
  // Only the position is compared, as the table gives buttons no size. At 378 they start two
  // pixels under the notebook, which is 376 high.
  EXPECT_EQ(trouve<wxButton>("CmdSave")->GetPosition(), wxPoint(4, 378));
  EXPECT_EQ(trouve<wxButton>("CmdClose")->GetPosition(), wxPoint(44, 378));
  EXPECT_EQ(utf8(trouve<wxButton>("CmdSave")->GetLabel()), "Enregistrer");

  EXPECT_EQ(trouve<wxTextCtrl>("TextNom")->GetRect(), wxRect(84, 54, 120, 20));
  EXPECT_EQ(trouve<wxChoice>("ComboFederation")->GetRect(), wxRect(84, 102, 238, 21));
  EXPECT_EQ(trouve<wxStaticText>("LabelRapideFide")->GetRect(), wxRect(2, 199, 77, 19));
  EXPECT_EQ(trouve<wxPanel>("PictureFlag")->GetRect(), wxRect(222, 32, 100, 66));
  EXPECT_EQ(trouve<wxPanel>("ZoneTournoi")->GetParent()->GetName(), wx("TabTournoi"));
  EXPECT_EQ(utf8(trouve<wxPanel>("ZoneTournoi")->GetToolTipText()), "F ou R pour Forfait ou Rappeler");

  EXPECT_FALSE(trouve<wxTextCtrl>("TextRef")->IsEnabled());
  EXPECT_FALSE(trouve<wxTextCtrl>("TextRefFFE")->IsEnabled());
  EXPECT_TRUE(trouve<wxTextCtrl>("TextNrFFE")->IsEnabled());
  // The help sits on the label alone; the disabled field next to it has none, as the next check
  // shows.
  EXPECT_EQ(utf8(trouve<wxStaticText>("LabelRefFFE")->GetToolTipText()),
            "Ne modifier qu'en cas de nécéssité absolue (Ctrl + R)");
  EXPECT_EQ(utf8(trouve<wxTextCtrl>("TextRefFFE")->GetToolTipText()), "");
  // The comparison is exact, down to the blank that ends this text.
  EXPECT_EQ(utf8(trouve<wxTextCtrl>("TextClub")->GetToolTipText()),
            "Utiliser le Formulaire de recherche de Club puis [E] pour écrire le club ");
  EXPECT_TRUE(trouve<wxTextCtrl>("TextAdresse")->IsMultiLine());
  EXPECT_TRUE(trouve<wxTextCtrl>("TextTableFixe")->HasFlag(wxTE_RIGHT));

  for (const char* n : {"NumericElo", "NumericRapide", "NumericBlitz"}) {
    auto* s = trouve<wxSpinCtrl>(n);
    EXPECT_EQ(s->GetValue(), 0);
    EXPECT_EQ(s->GetMax(), 3000);
  }
  // The table places these lists without entries, so they start empty.
  for (const char* n : {"ComboFederation", "ComboSexe", "ComboCat", "ComboFide", "ComboFideTitre",
                        "ComboAffType", "ComboLigue", "ComboRapideFide", "ComboBlitzFide"})
    EXPECT_EQ(trouve<wxChoice>(n)->GetCount(), 0u) << n;
  // The box has no caption of its own; the separate label LabelPointage carries it.
  EXPECT_EQ(utf8(trouve<wxCheckBox>("CheckPointe")->GetLabel()), "");
}

// Types into the fields instead of reading a setting back, so the limit is checked as a user meets
// it.
TEST_F(Formulaires, PlayerFormLongueursALaFrappe) {
  panneau->SetSize(PlayerForm::TAILLE);
  PlayerForm::construire(panneau);
  cadre->SetClientSize(PlayerForm::TAILLE);
  // The frame must be on screen, since a hidden field can neither take the focus nor receive keys.
  cadre->Show();
  auto* onglets = trouve<wxNotebook>("TabJoueur");
  struct Cas {
    const char* nom;
    int page;
    std::size_t maximum;
  };
  // One field of six characters and two of four, spread over two pages.
  const Cas cas[] = {{"TextNrFFE", 0, 6}, {"TextInscriptionRegle", 1, 4}, {"TextInscriptionDu", 1, 4}};
  for (const Cas& c : cas) {
    // A control on a page that is not selected is hidden, so its page comes to the front before
    // the focus is asked for.
    onglets->SetSelection(static_cast<size_t>(c.page));
    auto* champ = trouve<wxTextCtrl>(c.nom);
    ASSERT_TRUE(donner_focus(champ)) << c.nom;
    wxUIActionSimulator clavier;
    // Seven digits exceed every limit in the table: a limit of 6 leaves 123456, a limit of 4
    // leaves 1234.
    clavier.Text("1234567");
    // The simulated keys are handled by the event loop, so the value is read only after it has
    // run.
    pomper(100ms);
    EXPECT_EQ(champ->GetValue().length(), c.maximum) << c.nom;
  }
  onglets->SetSelection(0);
  capturer(cadre, "qovi", "formulaire_player_form");
}

TEST_F(Formulaires, PlayerViewTrenteSixControlesEnLecture) {
  EXPECT_STREQ(PlayerView::TITRE, "PlayerView");
  panneau->SetSize(PlayerView::TAILLE);
  EXPECT_EQ(PlayerView::construire(panneau), panneau);
  const wxWindowList& enfants = panneau->GetChildren();
  // Unlike the other form this one is flat: each of the 36 rows is a direct child of the panel.
  ASSERT_EQ(enfants.size(), 36u);
  std::vector<wxString> noms;
  for (wxWindow* w : enfants) noms.push_back(w->GetName());
  // Children stand in creation order, so an index here is a row of the table counted from 0. A row
  // inserted earlier shifts all three checks.
  EXPECT_EQ(noms[31], wx("CmdClose"));
  EXPECT_EQ(noms[30], wx("TextLigue"));
  EXPECT_EQ(noms[32], wx("Label1"));
  int lecture = 0;
  for (wxWindow* w : enfants) {
    if (auto* t = dynamic_cast<wxTextCtrl*>(w)) {
      EXPECT_FALSE(t->IsEditable()) << utf8(t->GetName());
      // Comparing two booleans checks both ways: TextRef must be right-aligned and the other
      // fields must not be.
      EXPECT_EQ(t->HasFlag(wxTE_RIGHT), t->GetName() == wx("TextRef")) << utf8(t->GetName());
      ++lecture;
    }
    if (auto* l = dynamic_cast<wxStaticText*>(w)) {
      // Without this style a label would resize itself to its text and leave the size given in the
      // table.
      EXPECT_TRUE(l->HasFlag(wxST_NO_AUTORESIZE));
    }
  }
  // 19 fields, 16 labels and 1 button make up the 36 children.
  EXPECT_EQ(lecture, 19);
  EXPECT_EQ(trouve<wxStaticText>("LabelFide")->GetLabel(), wx("Elo :"));
  EXPECT_EQ(trouve<wxStaticText>("Label1")->GetRect(), wxRect(30, 229, 41, 19));
  EXPECT_EQ(trouve<wxTextCtrl>("TextAffType")->GetRect(), wxRect(243, 29, 17, 20));
  // These two names stay absent: the labels of those lines are LabelFide and Label1, and code
  // looking controls up by name relies on that.
  EXPECT_EQ(chercher_controle(panneau, "LabelElo"), nullptr);
  EXPECT_EQ(chercher_controle(panneau, "LabelBlitz"), nullptr);
  cadre->SetClientSize(PlayerView::TAILLE);
  cadre->Show();
  capturer(cadre, "qovi", "formulaire_player_view");
}

}  // namespace
}  // namespace qovi::forms
