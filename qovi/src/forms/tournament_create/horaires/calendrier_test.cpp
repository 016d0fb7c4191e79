// The calendar popup on a plain frame, driven with real clicks: a day of the month shown chooses it and
// closes the popup; moving to another month chooses nothing.
#include "tournament_create/horaires/calendrier.h"

#include <gtest/gtest.h>
#include <wx/calctrl.h>
#include <wx/frame.h>
#include <wx/generic/calctrlg.h>
#include <wx/uiaction.h>

#include <optional>
#include <vector>

#include "essai/essai_ui.h"
#include "tournament_create/horaires/date_essai.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms::tournament_create {

namespace {

using namespace common3::ui::essai;
using common3::ui::cree;

// Opens the popup over a frame and records in `choisis` each date handed to the callback, so a
// test sees both a missing choice and a repeated one.
struct CalendrierEssai : ::testing::Test {
  void SetUp() override {
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, common3::ui::wx("Essai"), wxPoint(100, 100), wxSize(400, 300));
    cadre->Show();
    // Screen coordinates and real clicks mean something only once the frame is on screen.
    attendre_que([&] { return cadre->IsShownOnScreen(); });
  }
  void TearDown() override {
    // The popup is a child of the frame and goes with it. A frame's deletion is deferred, so
    // events are processed before the next test starts.
    cadre->Destroy();
    pomper(20ms);
  }

  Calendrier* ouvrir(const Date& d) {
    popup = cree<Calendrier>(cadre, d, [this](const Date& x) { choisis.push_back(x); });
    popup->Position(cadre->ClientToScreen(wxPoint(20, 20)), wxSize(0, 0));
    popup->Popup(popup->cal);
    EXPECT_TRUE(attendre_que([&] { return popup->IsShownOnScreen(); }));
    pomper(50ms);
    return popup;
  }

  // The screen point of what `voulu` accepts among the control's hit-test results.
  wxPoint point(const std::function<bool(wxCalendarHitTestResult, const wxDateTime&)>& voulu) {
    // Scans the control every 4 pixels, row by row, and asks its hit test what lies there, so the
    // tests do not depend on fonts or cell sizes. The point returned is 2 pixels further in, away
    // from the edge of the cell.
    const wxSize taille = popup->cal->GetClientSize();
    for (int y = 1; y < taille.y; y += 4)
      for (int x = 1; x < taille.x; x += 4) {
        wxDateTime d;
        const auto res = popup->cal->HitTest(wxPoint(x, y), &d);
        if (voulu(res, d)) return popup->cal->ClientToScreen(wxPoint(x + 2, y + 2));
      }
    ADD_FAILURE() << "point introuvable";
    return {};
  }
  wxPoint jour(int j, int m, int a) {
    // Days of the neighbouring months count too, since they are shown in the same grid. IsValid
    // comes before the date is read because a hit outside the days leaves it unset. wxDateTime
    // counts months from 0, so March, 3 here, is compared as 2.
    return point([&](wxCalendarHitTestResult res, const wxDateTime& d) {
      return (res == wxCAL_HITTEST_DAY || res == wxCAL_HITTEST_SURROUNDING_WEEK) && d.IsValid() &&
             d.GetDay() == j && d.GetMonth() == m - 1 && d.GetYear() == a;
    });
  }
  wxPoint fleche_suivante() {
    return point(
        [](wxCalendarHitTestResult res, const wxDateTime&) { return res == wxCAL_HITTEST_INCMONTH; });
  }

  void cliquer(wxPoint ecran) {
    wxUIActionSimulator sim;
    sim.MouseMove(ecran);
    // The pointer's move is processed before the click, so that the click lands at the new place.
    pomper(30ms);
    sim.MouseClick();
    pomper(80ms);
  }

  void touche(int code) {
    // The event goes straight to the control's handler, so the test does not depend on keyboard
    // focus.
    wxKeyEvent evt(wxEVT_CHAR);
    evt.m_keyCode = code;
    evt.SetEventObject(popup->cal);
    popup->cal->GetEventHandler()->ProcessEvent(evt);
  }

  wxFrame* cadre = nullptr;
  Calendrier* popup = nullptr;
  std::vector<Date> choisis;
};

TEST_F(CalendrierEssai, OuvreSurLaDateLundiEnTete) {
  // Ends of month and of year are included because months run from 1 to 12 in Date and from 0 to
  // 11 in wxDateTime.
  for (const Date d : {Date{2025, 3, 14}, Date{2025, 1, 31}, Date{2024, 12, 31}}) {
    ouvrir(d);
    EXPECT_EQ(popup->_date(), d);
    EXPECT_EQ(popup->mois, std::pair(d.annee, d.mois));
    EXPECT_EQ(popup->cal->GetDate().GetMonth(), d.mois - 1);
    EXPECT_TRUE(popup->cal->HasFlag(wxCAL_MONDAY_FIRST));
    EXPECT_TRUE(popup->cal->HasFlag(wxCAL_SHOW_SURROUNDING_WEEKS));
    popup->Dismiss();
  }
  EXPECT_TRUE(choisis.empty());
}

TEST_F(CalendrierEssai, UnClicSurUnJourDuMoisChoisitEtFerme) {
  ouvrir({2025, 3, 14});
  cliquer(jour(20, 3, 2025));
  ASSERT_EQ(choisis, (std::vector<Date>{{2025, 3, 20}}));
  EXPECT_FALSE(popup->IsShown());
}

TEST_F(CalendrierEssai, LesFlechesChangentLeMoisSansChoisir) {
  ouvrir({2025, 3, 14});
  cliquer(fleche_suivante());
  EXPECT_TRUE(choisis.empty());
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(popup->mois, std::pair(2025, 4));
  cliquer(jour(2, 4, 2025));
  EXPECT_EQ(choisis, (std::vector<Date>{{2025, 4, 2}}));
  EXPECT_FALSE(popup->IsShown());
}

// 1 April 2025 is a Tuesday, so with Monday first the grid for April begins with 31 March.
// Clicking that day goes back to March and chooses nothing; a second click, now within March, does
// choose.
TEST_F(CalendrierEssai, UnJourDUnMoisVoisinNeChoisitPas) {
  ouvrir({2025, 3, 14});
  cliquer(fleche_suivante());
  cliquer(jour(31, 3, 2025));  // shown in the first week of April
  EXPECT_TRUE(choisis.empty());
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(popup->mois, std::pair(2025, 3));
  cliquer(jour(25, 3, 2025));
  EXPECT_EQ(choisis, (std::vector<Date>{{2025, 3, 25}}));
}

TEST_F(CalendrierEssai, UnClicDehorsFermeSansChoisir) {
  ouvrir({2025, 3, 14});
  // The point lies inside the 400 by 300 frame but away from the popup, which opens near its top
  // left corner.
  cliquer(cadre->ClientToScreen(wxPoint(380, 280)));
  EXPECT_TRUE(attendre_que([&] { return !popup->IsShown(); }, 2s));
  EXPECT_TRUE(choisis.empty());
}

// The keys are the control's own: a move inside the month chooses at once, one that leaves it does not.
TEST_F(CalendrierEssai, LeClavierSuitLaMemeRegle) {
  ouvrir({2025, 3, 14});
  touche(WXK_PAGEDOWN);
  EXPECT_TRUE(choisis.empty());
  EXPECT_EQ(popup->mois, std::pair(2025, 4));
  touche(WXK_RIGHT);
  EXPECT_EQ(choisis, (std::vector<Date>{{2025, 4, 15}}));
  EXPECT_FALSE(popup->IsShown());
}

}  // namespace
}  // namespace qovi::forms::tournament_create
