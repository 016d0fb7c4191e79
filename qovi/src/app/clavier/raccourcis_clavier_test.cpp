// Keys typed on the X server into a list of pairings, as the zone of tables gets them: the keypad with
// NumLock on, and the digit row of a French AZERTY keyboard, whose unshifted keys type symbols.
#include <gtest/gtest.h>
#include <stdio.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "clavier/raccourcis.h"
#include "essai/clavier_essai.h"
#include "essai/essai_ui.h"
#include "federation/preferences.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::app {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::wx;
using db::federation::Preferences;

// A round's pairings in a list that turns every key it gets into a table action, like the zone of tables:
// a key-down without action goes on, so that its character event gets its chance.
class ZoneTables : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    preferences = std::make_unique<Preferences>(dossier / "config.json");
    cadre =
        cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi - Open de Brisquel"), wxPoint(200, 200), wxSize(520, 240));
    liste =
        cree<wxListCtrl>(cadre, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL);
    liste->InsertColumn(0, wx("Table"), wxLIST_FORMAT_RIGHT, 60);
    liste->InsertColumn(1, wx("Blancs"), wxLIST_FORMAT_LEFT, 180);
    liste->InsertColumn(2, wx("Noirs"), wxLIST_FORMAT_LEFT, 180);
    liste->InsertItem(0, wx("1"));
    liste->SetItem(0, 1, wx("DUPONT Marie"));
    liste->SetItem(0, 2, wx("NGUYEN Thomas"));
    liste->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    auto noter = [this](wxKeyEvent& evt) {
      if (auto action = action_evenement(*preferences, evt))
        actions.push_back(*action);
      else
        evt.Skip();
    };
    liste->Bind(wxEVT_KEY_DOWN, noter);
    liste->Bind(wxEVT_CHAR, noter);
    cadre->Show();
    ASSERT_TRUE(attendre_que([&] { return cadre->IsShownOnScreen(); }));
    ASSERT_TRUE(donner_focus(liste));
  }
  void TearDown() override {
    cadre->Destroy();
    pomper(50ms);
  }

  // Types each key and waits until the events it sends are handled.
  void taper(std::initializer_list<int> touches) {
    wxUIActionSimulator clavier;
    for (int touche : touches) {
      clavier.Char(touche);
      pomper(30ms);
    }
    pomper(100ms);
  }

  std::vector<int> codes() const {
    std::vector<int> c;
    for (const auto& a : actions) c.push_back(CODES_RESULTAT.count(a) ? CODES_RESULTAT.at(a) : -1);
    return c;
  }

  DossierTemporaire dossier;
  std::unique_ptr<Preferences> preferences;
  wxFrame* cadre = nullptr;
  wxListCtrl* liste = nullptr;
  std::vector<std::string> actions;
};

TEST_F(ZoneTables, PaveNumeriqueAvecVerrNum) {
  VerrNum verr_num;
  pomper(100ms);
  taper({WXK_NUMPAD1, WXK_NUMPAD2, WXK_NUMPAD3, WXK_NUMPAD4, WXK_NUMPAD5, WXK_NUMPAD7, WXK_NUMPAD8});
  EXPECT_EQ(codes(), (std::vector<int>{3, 1, 2, 6, 4, 5, 7}));
  capturer(cadre, "qovi", "zone_tables_pave");

  // Free keys enter nothing; a letter key gives its action.
  actions.clear();
  taper({WXK_NUMPAD6, WXK_NUMPAD9, 'P', WXK_NUMPAD0});
  EXPECT_EQ(actions, (std::vector<std::string>{"permuter", "sans_resultat"}));

  // A key chosen by the arbiter applies to the next key pressed.
  auto touches = DEFAUTS;
  touches["nulle"] = "9";
  enregistrer(*preferences, touches);
  actions.clear();
  taper({WXK_NUMPAD9, WXK_NUMPAD3});
  EXPECT_EQ(actions, (std::vector<std::string>{"nulle"}));
}

TEST_F(ZoneTables, RangeeDesChiffresAzerty) {
  DispositionFr azerty;
  VerrNum verr_num;
  auto touches = DEFAUTS;
  touches["departage"] = "6";
  enregistrer(*preferences, touches);
  pomper(200ms);  // the toolkit reads the new key map
  // The unshifted keys of 1 to 8: & é " ' ( - è _ .
  taper({'&', 0xE9, '"', '\'', '(', '-', 0xE8, '_'});
  EXPECT_EQ(actions, (std::vector<std::string>{"gain", "defaite", "nulle", "gain_forfait", "perte_forfait",
                                               "departage", "double_forfait", "zero_zero"}));
  // The keypad minus types "-" too, but is not the key of 6; the keypad still gives digits.
  actions.clear();
  taper({WXK_NUMPAD_SUBTRACT, WXK_NUMPAD1, 'P'});
  EXPECT_EQ(actions, (std::vector<std::string>{"gain", "permuter"}));
}

}  // namespace
}  // namespace qovi::app
