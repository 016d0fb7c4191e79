// The calendar button: the drawn icon, the day it opens on, a chosen day written into the field.
#include "card_widgets/saisies/bouton_calendrier.h"

#include <gtest/gtest.h>
#include <wx/calctrl.h>
#include <wx/frame.h>
#include <wx/generic/calctrlg.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "card_widgets/textes/textes_carte.h"
#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms::card_widgets {
namespace {

using namespace common3::ui;
using namespace common3::ui::essai;

// Checks the pen width and samples a few pixels at several sizes instead of comparing whole
// images.
TEST(IconeCalendrier, TraitEtCoinsTransparents) {
  demarrer();
  // The halves are the telling cases: 24 / 16 = 1.5 gives 2, 40 / 16 = 2.5 also gives 2, and 8 /
  // 16 = 0.5 rounds to 0 before the minimum lifts it to 1.
  const std::pair<int, int> traits[] = {{16, 1}, {24, 2}, {40, 2}, {8, 1}, {32, 2}, {48, 3}};
  for (const auto& [taille, trait] : traits) EXPECT_EQ(epaisseur_trait(taille), trait) << taille;
  for (int taille : {16, 24, 40}) {
    const wxImage image = icone_calendrier(taille).ConvertToImage();
    ASSERT_EQ(image.GetWidth(), taille);
    ASSERT_TRUE(image.HasAlpha());
    const int d = taille - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {d, 0}, {0, d}, {d, d}}) EXPECT_EQ(image.GetAlpha(x, y), 0);
    const double s = taille / 16.0;
    // The red band, and a day cell.
    const int xb = static_cast<int>(8 * s), yb = static_cast<int>(4.5 * s);
    EXPECT_EQ(image.GetAlpha(xb, yb), 255);
    EXPECT_GT(image.GetRed(xb, yb), 180);
    EXPECT_LT(image.GetGreen(xb, yb), 90);
    const int xc = static_cast<int>(4.3 * s), yc = static_cast<int>(8.2 * s);
    // The tolerance leaves room for antialiasing. At 16 pixels the cell ends at y = 8.9, so the
    // sampled pixel row 8 is about nine tenths grey on white, near 124 instead of 110.
    EXPECT_NEAR(image.GetGreen(xc, yc), 110, 20) << taille;
  }
}

TEST(DateOuverture, DateDuChampSinonQuinzeAnsAvant) {
  struct Cas {
    const char* texte;
    db::Date jour, attendu;
  };
  // An empty field exercises the cap at 28 as well as a day kept as it is. Text that is no date,
  // and a date in ISO order, fall back to fifteen years earlier just as an empty field does.
  const Cas cas[] = {
      {"", {2026, 3, 31}, {2011, 3, 28}},       {"", {2028, 2, 29}, {2013, 2, 28}},
      {"", {2026, 6, 15}, {2011, 6, 15}},       {"01/02/1990", {2026, 6, 15}, {1990, 2, 1}},
      {"Dupont", {2026, 6, 15}, {2011, 6, 15}}, {"1990-02-01", {2026, 6, 15}, {2011, 6, 15}},
  };
  for (const Cas& c : cas) EXPECT_EQ(date_ouverture(std::string(c.texte), c.jour), c.attendu) << c.texte;
}

// Fixture with a real frame holding the field and its button. `textes` counts the field's text
// events, which tells a value written by the calendar from one set silently by a test.
class Calendrier : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Date"), wxPoint(40, 40), wxSize(320, 260));
    auto* panneau = cree<wxPanel>(cadre);
    champ = cree<wxTextCtrl>(panneau, wxID_ANY, wxString(), wxPoint(10, 10), wxSize(90, -1));
    bouton = cree<BoutonCalendrier>(panneau, champ);
    bouton->SetPosition(wxPoint(104, 12));
    // ChangeValue() sends no wxEVT_TEXT, so the tests can fill the field without moving this
    // counter.
    champ->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ++textes; });
    cadre->Show();
    pomper(50ms);
  }
  void TearDown() override {
    // The deletion of a top-level window is deferred, so events are processed afterwards to let it
    // happen before the next test.
    cadre->Destroy();
    pomper();
  }
  wxFrame* cadre = nullptr;
  wxTextCtrl* champ = nullptr;
  BoutonCalendrier* bouton = nullptr;
  int textes = 0;
};

TEST_F(Calendrier, DoubleClicEcritLeJour) {
  EXPECT_EQ(utf8(bouton->GetToolTipText()), "Choisir la date dans un calendrier");
  // Day and month differ, so an opening on 2 January would show that they had been swapped.
  champ->ChangeValue(wx("01/02/1990"));
  _PopupCalendrier* popup = bouton->ouvrir();
  ASSERT_TRUE(attendre_que([&] { return popup->IsShown(); }));
  EXPECT_EQ(popup->GetParent(), bouton);
  const wxDateTime ouvert = popup->calendrier->GetDate();
  EXPECT_EQ(ouvert.GetDay(), 1);
  EXPECT_EQ(ouvert.GetMonth(), wxDateTime::Feb);
  EXPECT_EQ(ouvert.GetYear(), 1990);
  EXPECT_TRUE(popup->calendrier->HasFlag(wxCAL_MONDAY_FIRST));
  EXPECT_TRUE(popup->calendrier->HasFlag(wxCAL_SHOW_HOLIDAYS));
  // Under the field, left edges aligned.
  EXPECT_EQ(popup->GetScreenPosition().x, champ->GetScreenPosition().x);
  EXPECT_GE(popup->GetScreenPosition().y, champ->GetScreenRect().GetBottom());
  capturer(cadre, "qovi", "carte_calendrier_champ");

  const wxDateTime trois(3, wxDateTime::Feb, 1990);
  // Moving the calendar's selection writes nothing by itself; the double click event sent below
  // does.
  popup->calendrier->SetDate(trois);
  wxCalendarEvent double_clic(popup->calendrier, trois, wxEVT_CALENDAR_DOUBLECLICKED);
  popup->calendrier->GetEventHandler()->ProcessEvent(double_clic);
  EXPECT_EQ(utf8(champ->GetValue()), "03/02/1990");
  // A single text event: the day is written once, and the ChangeValue() above did not count.
  EXPECT_EQ(textes, 1);
  EXPECT_TRUE(attendre_que([&] { return wxWindow::FindFocus() == champ; }, 2s));
  EXPECT_TRUE(attendre_que([&] { return !popup->IsShown(); }));
}

// Closing the popup without a choice must leave free text untouched, even when it is not a date.
TEST_F(Calendrier, LettresGardeesQuandOnFermeSansChoisir) {
  champ->ChangeValue(wx("vers 1990"));
  _PopupCalendrier* popup = bouton->ouvrir();
  ASSERT_TRUE(attendre_que([&] { return popup->IsShown(); }));
  // No text and unreadable text lead to the same opening day, so std::nullopt gives the expected
  // value here.
  const db::Date attendu = date_ouverture(std::nullopt, aujourdhui());
  EXPECT_EQ(popup->calendrier->GetDate().GetYear(), attendu.annee);
  popup->Dismiss();
  pomper(50ms);
  EXPECT_EQ(utf8(champ->GetValue()), "vers 1990");
  EXPECT_EQ(textes, 0);
}

}  // namespace
}  // namespace qovi::forms::card_widgets
