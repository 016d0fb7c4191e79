// The rating-type badge: its code read from the hidden choice, changes announced to the choice, the
// tooltips, the menu of the types, and the drawing.
#include "card_widgets/saisies/pastille_type.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "base/champs/choix_codes.h"
#include "essai/essai_ui.h"
#include "possession.h"
#include "reference/referentiel.h"
#include "texte_ui.h"

namespace qovi::forms::card_widgets {
namespace {

using namespace common3::ui;
using namespace common3::ui::essai;

// Fixture with a hidden list filled with the types, in the order E, N, F. `ids` records the
// identifier carried by each wxEVT_CHOICE, which shows that events sent by the badge bear the
// list's identity and not its own.
class Pastille : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Pastilles"));
    panneau = cree<wxPanel>(cadre);
    choix = cree<wxChoice>(panneau, wxID_ANY);
    fill_choice(choix, choix_traduits(db::ELO_TYPES));
    choix->Hide();
    choix->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
      ids.push_back(e.GetId());
      e.Skip();
    });
  }
  void TearDown() override {
    cadre->Destroy();
    pomper();
  }
  // Returns the menu's labels and, on request, appends the check marks to `coches`; the caller
  // empties that vector before using it again.
  static std::vector<std::string> textes_menu(wxMenu& menu, std::vector<bool>* coches = nullptr) {
    std::vector<std::string> t;
    for (wxMenuItem* item : menu.GetMenuItems()) {
      t.push_back(utf8(item->GetItemLabelText()));
      if (coches) coches->push_back(item->IsChecked());
    }
    return t;
  }

  wxFrame* cadre = nullptr;
  wxPanel* panneau = nullptr;
  wxChoice* choix = nullptr;
  std::vector<int> ids;
};

const char* const AIDE_CLIC = "Type de classement : cliquer pour le changer (E estimé, N national, F Fide)";

// Without a list the badge keeps its own code. The tooltip depends on two flags: a badge without a
// label describes the current code, one with a label keeps the text given at construction.
TEST_F(Pastille, SansChoixCodeVideEtInfoBulles) {
  auto* seule = cree<PastilleType>(panneau, nullptr, true, false);
  EXPECT_EQ(seule->code(), "");
  EXPECT_EQ(utf8(seule->GetToolTipText()), "Type de classement");
  EXPECT_EQ(seule->GetMinSize(), wxSize(22, 20));
  seule->set_code("F");
  EXPECT_EQ(seule->code(), "F");
  EXPECT_EQ(utf8(seule->GetToolTipText()), "Type : F - Fide (cliquer pour le changer)");
  // Unlike a badge tied to a list, this one accepts an unknown code, and the tooltip falls back to
  // the general text.
  seule->set_code("X");
  EXPECT_EQ(utf8(seule->GetToolTipText()), "Type de classement");

  auto* fixe = cree<PastilleType>(panneau, nullptr, false, false);
  fixe->set_code("N");
  EXPECT_EQ(utf8(fixe->GetToolTipText()), "Type : N - National") << "pas d'invite sans modification";
  wxMouseEvent clic(wxEVT_LEFT_DOWN);
  fixe->GetEventHandler()->ProcessEvent(clic);  // no menu opens: the call would not return otherwise

  auto* avec_libelle = cree<PastilleType>(panneau);
  EXPECT_EQ(utf8(avec_libelle->GetToolTipText()), AIDE_CLIC);
  EXPECT_EQ(avec_libelle->GetMinSize(), wxSize(96, 20));
  avec_libelle->set_code("E");
  EXPECT_EQ(utf8(avec_libelle->GetToolTipText()), AIDE_CLIC) << "posée une fois pour toutes";
  // Fixed and labelled, it gets a tooltip from neither the constructor nor maj().
  EXPECT_EQ(utf8(cree<PastilleType>(panneau, nullptr, false, true)->GetToolTipText()), "");
}

// Follows the value both ways: from the badge to the list with an event, and from the list to the
// badge by a fresh read.
TEST_F(Pastille, SetCodeSelectionneEtPrevientLeChoix) {
  auto* pastille = cree<PastilleType>(panneau, choix);
  EXPECT_EQ(pastille->code(), "") << "aucune entrée choisie";
  pastille->set_code("F");
  // F is the third type, hence index 2.
  EXPECT_EQ(choix->GetSelection(), 2);
  EXPECT_EQ(pastille->code(), "F");
  EXPECT_EQ(ids, std::vector<int>{choix->GetId()});
  pastille->set_code("Z");
  EXPECT_EQ(choix->GetSelection(), 2) << "code inconnu : rien ne change";
  EXPECT_EQ(ids.size(), 1u) << "et aucun événement";
  pastille->set_code("F");
  EXPECT_EQ(ids.size(), 2u) << "le même code renvoie l'événement";
  // The choice changed by its owner: the badge reads it afresh.
  select_code(choix, "N");
  EXPECT_EQ(pastille->code(), "N");
  // With a code the list does not know, the badge reports an empty code and not the former one.
  select_code(choix, "inconnu");
  EXPECT_EQ(pastille->code(), "");
}

TEST_F(Pastille, MenuDesTypes) {
  auto* pastille = cree<PastilleType>(panneau, choix);
  std::vector<bool> coches;
  auto menu = pastille->menu_types();
  EXPECT_EQ(textes_menu(*menu, &coches),
            (std::vector<std::string>{"E - Estimé", "N - National", "F - Fide"}));
  EXPECT_EQ(coches, (std::vector<bool>{false, false, false}));

  pastille->set_code("N");
  // Emptied so that the count below leaves out the event sent by set_code("N").
  ids.clear();
  coches.clear();
  // The check marks are set when the menu is built, so a new menu is needed to see the new code.
  menu = pastille->menu_types();
  textes_menu(*menu, &coches);
  EXPECT_EQ(coches, (std::vector<bool>{false, true, false}));
  // Choosing the checked type again sends the choice event again.
  wxCommandEvent meme(wxEVT_MENU, menu->FindItemByPosition(1)->GetId());
  // The handlers are bound to the menu itself, so it can be driven without being shown.
  menu->ProcessEvent(meme);
  EXPECT_EQ(ids.size(), 1u);
  wxCommandEvent fide(wxEVT_MENU, menu->FindItemByPosition(2)->GetId());
  menu->ProcessEvent(fide);
  EXPECT_EQ(pastille->code(), "F");
}

// Tab reaches a badge that can be changed, and a type's letter changes it; a fixed badge is skipped.
TEST_F(Pastille, AuClavier) {
  // Creation order gives the Tab order; the fixed badge sits between the other badge and the last
  // field to prove that it is skipped.
  auto* avant = cree<wxTextCtrl>(panneau, wxID_ANY);
  auto* pastille = cree<PastilleType>(panneau, choix);
  auto* fixe = cree<PastilleType>(panneau, nullptr, false);
  auto* apres = cree<wxTextCtrl>(panneau, wxID_ANY);
  auto* rangee = cree<wxBoxSizer>(wxHORIZONTAL);
  for (wxWindow* w : std::initializer_list<wxWindow*>{avant, pastille, fixe, apres}) rangee->Add(w);
  // Without a layout the four controls would lie on top of one another.
  panneau->SetSizer(rangee);
  cadre->Show();
  cadre->Layout();
  EXPECT_TRUE(pastille->AcceptsFocusFromKeyboard());
  EXPECT_FALSE(fixe->AcceptsFocusFromKeyboard());

  ASSERT_TRUE(donner_focus(avant));
  wxUIActionSimulator clavier;
  clavier.Char(WXK_TAB);
  ASSERT_TRUE(attendre_que([&] { return wxWindow::FindFocus() == pastille; }, std::chrono::seconds(2)));
  // A lower-case key is enough, since the badge compares in upper case.
  clavier.Char('f');
  EXPECT_TRUE(attendre_que([&] { return pastille->code() == "F"; }, std::chrono::seconds(2)));
  clavier.Char('n');
  EXPECT_TRUE(attendre_que([&] { return pastille->code() == "N"; }, std::chrono::seconds(2)));
  // A letter that is no type is reported as unused, which lets the key event go on.
  EXPECT_FALSE(pastille->_touche('z'));
  // The badge does not claim Tab, so navigation goes on from it to the next control that accepts
  // the focus.
  clavier.Char(WXK_TAB);
  EXPECT_TRUE(attendre_que([&] { return wxWindow::FindFocus() == apres; }, std::chrono::seconds(2)))
      << "la pastille fixe est sautée";
}

wxColour pixel(const wxImage& image, wxPoint p) {
  return {image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y)};
}

// Reads pixels from a capture of the shown window, so the colours are checked as really painted.
TEST_F(Pastille, DessinCouleursEtTaille) {
  struct Cas {
    const char* code;
    wxColour fond;
  };
  // The unknown code and the empty one share the same neutral background.
  const Cas cas[] = {{"F", {46, 140, 70}},
                     {"N", {40, 100, 190}},
                     {"E", {150, 150, 150}},
                     {"X", {210, 210, 210}},
                     {"", {210, 210, 210}}};
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  std::vector<PastilleType*> pastilles;
  for (const Cas& c : cas) {
    auto* p = cree<PastilleType>(panneau);
    p->set_code(c.code);
    boite->Add(p, 0, wxALL, 4);
    pastilles.push_back(p);
  }
  auto* grande = cree<PastilleType>(panneau);
  grande->set_code("F");
  // At 40 pixels high the badge is 42 wide, so the point at x = 38 checked at the end falls inside
  // it; a width stuck at 22 would leave it outside.
  grande->SetMinSize(wxSize(140, 40));
  boite->Add(grande, 0, wxALL, 4);
  panneau->SetSizer(boite);
  // The frame is fitted to the column so that no badge is cut off in the capture.
  cadre->SetClientSize(boite->GetMinSize());
  cadre->Show();
  const wxImage image(wx(capturer(cadre, "qovi", "carte_pastilles").string()), wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(image.IsOk());
  for (std::size_t i = 0; i < pastilles.size(); ++i) {
    // The panel fills the frame's client area, so positions in the panel serve as positions in the
    // image.
    const wxPoint haut_gauche = pastilles[i]->GetPosition();
    // Inside the badge, away from the letter; and just right of it, the parent's colour.
    EXPECT_EQ(pixel(image, haut_gauche + wxPoint(3, 10)), cas[i].fond) << cas[i].code;
    // At 20 pixels high the badge stops at x = 22 and the label starts at 28, so x = 23 falls in
    // the gap.
    EXPECT_EQ(pixel(image, haut_gauche + wxPoint(23, 3)), panneau->GetBackgroundColour()) << cas[i].code;
  }
  // Taller, the badge grows: h + 2 wide.
  EXPECT_EQ(pixel(image, grande->GetPosition() + wxPoint(38, 20)), wxColour(46, 140, 70));
}

}  // namespace
}  // namespace qovi::forms::card_widgets
