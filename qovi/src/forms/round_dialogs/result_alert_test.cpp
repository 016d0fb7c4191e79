// The replacement question on real windows: "Non" answers Enter, Escape and the close box; only "Oui"
// replaces.
#include "round_dialogs/result_alert.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms::result_alert {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

// Gives each test a real parent frame. confirmer opens the question with fixed texts while an
// action plays the arbiter, because the call blocks until the dialog ends.
class ResultAlert : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi"), wxPoint(50, 50), wxSize(600, 400));
    cadre->Show();
  }
  void TearDown() override {
    // Destroy only schedules the deletion of a top-level window; pumping the events lets it happen
    // before the next test.
    cadre->Destroy();
    pomper(50ms);
  }

  bool confirmer(Reponses::Action action) {
    Reponses r;
    // Registered before the question is asked: the next call returns only once the dialog has
    // ended.
    r.agir(std::move(action));
    return confirmer_remplacement(cadre, "7", "DUPONT & fils", "MARTIN Paul", "1-0", "½-½");
  }

  static int presser(wxDialog& d, int id) {
    auto* b = dynamic_cast<wxButton*>(d.FindWindow(id));
    wxCommandEvent evt(wxEVT_BUTTON, id);
    evt.SetEventObject(b);
    // Handled synchronously, so the dialog's state can be read on the next line.
    b->ProcessWindowEvent(evt);
    // A dialog still shown means that the handler did not end it. wxID_CANCEL then makes the "Oui"
    // test fail instead of passing on the id alone.
    return d.IsShown() ? wxID_CANCEL : d.GetReturnCode();
  }

  wxFrame* cadre = nullptr;
};

TEST_F(ResultAlert, TextesEtNonParDefaut) {
  EXPECT_FALSE(confirmer([](wxDialog& d) {
    EXPECT_EQ(utf8(d.GetTitle()), "Qovi - Résultat déjà saisi");
    std::vector<std::string> textes;
    wxStaticText* table = nullptr;
    for (wxWindow* w : d.GetChildren())
      if (auto* s = dynamic_cast<wxStaticText*>(w)) {
        // GetLabelText drops the mnemonic marks, so the names are compared as the arbiter reads
        // them, with a single ampersand.
        textes.push_back(utf8(s->GetLabelText()));
        // Children come in creation order: the first text is the table line, the one that must be
        // red.
        if (!table) table = s;
      }
    EXPECT_EQ(textes, (std::vector<std::string>{"Table 7", "DUPONT & fils - MARTIN Paul",
                                                "Résultat déjà saisi : 1-0\nNouveau résultat : ½-½\n\n"
                                                "Remplacer le résultat ?"}));
    EXPECT_EQ(table->GetForegroundColour(), ROUGE);
    EXPECT_EQ(d.GetDefaultItem(), d.FindWindow(wxID_NO));  // Enter answers "Non"
    EXPECT_EQ(d.GetEscapeId(), wxID_NO);
    capturer(&d, "qovi", "result_alert");
    return presser(d, d.GetDefaultItem()->GetId());
  }));
}

TEST_F(ResultAlert, SeulOuiRemplace) {
  EXPECT_TRUE(confirmer([](wxDialog& d) { return presser(d, wxID_YES); }));
  EXPECT_FALSE(confirmer([](wxDialog&) { return wxID_CANCEL; }));  // close box
  EXPECT_FALSE(confirmer([](wxDialog& d) { return presser(d, wxID_NO); }));
}

}  // namespace
}  // namespace qovi::forms::result_alert
