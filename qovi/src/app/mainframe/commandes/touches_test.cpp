// The window's keys decide by one table; the filter and its label read the toolbar's two fields; the
// reference base reaches both search panels.
#include "mainframe/commandes/touches.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/textctrl.h>

#include "essai/essai_ui.h"
#include "mainframe/commandes/fenetre.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

// A row holds the key, the modifiers, whether the focused field takes typing, and the action
// expected; nullopt means the window does not claim the key. Modifiers must match exactly: F4 with
// Alt gives `neutre`, but F4 with Alt and Shift gives nothing.
TEST(Touches, TableDesTouches) {
  struct Cas {
    int touche, modificateurs;
    bool editable;
    std::optional<ActionTouche> attendu;
  };
  const Cas cas[] = {
      {WXK_F4, wxMOD_ALT, false, ActionTouche::neutre},
      {WXK_F4, wxMOD_ALT | wxMOD_SHIFT, false, std::nullopt},
      {WXK_F4, wxMOD_CONTROL, false, std::nullopt},  // the menu closes the tournament
      {WXK_F4, wxMOD_NONE, false, ActionTouche::focus_pointeur},
      {'Z', wxMOD_CONTROL, true, ActionTouche::defaire_saisie},
      {'Z', wxMOD_CONTROL, false, std::nullopt},  // the Undo entry's accelerator
      {'Z', wxMOD_CONTROL | wxMOD_SHIFT, true, std::nullopt},
      {WXK_F3, wxMOD_NONE, true, ActionTouche::volet_base},
      {WXK_F3, wxMOD_SHIFT, false, std::nullopt},
      {WXK_F5, wxMOD_NONE, false, ActionTouche::volet_manuel},
      {WXK_F6, wxMOD_NONE, false, ActionTouche::volet_clubs},
      {WXK_F6, wxMOD_CONTROL, false, ActionTouche::fenetre_suivante},
      {WXK_F6, wxMOD_CONTROL | wxMOD_SHIFT, false, std::nullopt},
      {'A', wxMOD_NONE, true, std::nullopt},
  };
  // EXPECT lets the loop go on after a failure, so the key, modifiers and flag are printed to tell
  // which row failed.
  for (const Cas& c : cas)
    EXPECT_EQ(action_touche(c.touche, c.modificateurs, c.editable), c.attendu)
        << c.touche << " " << c.modificateurs << " " << c.editable;
}

// The filter text loses its outer white space and goes to upper case; text made of spaces and tabs
// alone becomes empty, and an empty text adds nothing to the label.
TEST(Touches, TexteEtLibelleDuFiltre) {
  EXPECT_EQ(texte_filtre("  dup  "), "DUP");
  EXPECT_EQ(texte_filtre(""), "");
  EXPECT_EQ(texte_filtre(" \t "), "");
  // Upper case has to reach accented letters too, so a byte-by-byte ASCII conversion would fail
  // here.
  EXPECT_EQ(texte_filtre("dupré "), "DUPRÉ");
  const std::vector<std::string> entrees = {"Tous les joueurs", "Joueurs Forfaits", "Non Pointés"};
  EXPECT_EQ(libelle_filtre(0, entrees, ""), "Tous les joueurs");
  // -1 is the index wxChoice gives when nothing is selected; the label then falls back to entry 0.
  EXPECT_EQ(libelle_filtre(-1, entrees, ""), "Tous les joueurs");
  EXPECT_EQ(libelle_filtre(1, entrees, ""), "Joueurs Forfaits");
  EXPECT_EQ(libelle_filtre(2, entrees, "DUP"), "Non Pointés, nom : DUP");
  EXPECT_EQ(libelle_filtre(0, entrees, "DUP"), "Tous les joueurs, nom : DUP");
}

// The network flag is asked for before each panel and not once for both. The first panel sees
// false and sets it to true, so the second one receives "net"; a flag read once would give "local"
// twice.
TEST(Touches, BaseDeReferenceAuxDeuxPanneaux) {
  std::vector<std::string> appels;
  bool reseau = false;
  // `nom` is captured by copy because the parameter is gone once `panneau` returns; `appels` and
  // `reseau` outlive the callbacks and are captured by reference.
  auto panneau = [&](std::string nom) {
    return std::function<void(const std::optional<std::string>&, bool)>(
        [&, nom](const std::optional<std::string>& base, bool net) {
          appels.push_back(nom + ":" + base.value_or("aucune") + ":" + (net ? "net" : "local"));
          reseau = true;  // the flag is read again for the next panel
        });
  };
  // The type is spelled out because the lambda returns std::nullopt, which says nothing of the
  // string inside the optional.
  database_update<std::optional<std::string>>([] { return std::nullopt; },
                                              {panneau("joueurs"), panneau("clubs")}, [&] { return reseau; });
  EXPECT_EQ(appels, (std::vector<std::string>{"joueurs:aucune:local", "clubs:aucune:net"}));
}

// A real frame with one control for each focus case: search field, choice, editable text and
// read-only text. The actions only write their name to `appels`, so a test reads which ones ran
// and in what order.
class FenetreTouches : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Touches"), wxDefaultPosition, wxSize(500, 200));
    auto* sizer = cree<wxBoxSizer>(wxVERTICAL);
    pointeur = cree<wxSearchCtrl>(cadre, wxID_ANY);
    filtre = cree<wxChoice>(cadre, wxID_ANY);
    for (const char* e : {"Tous les joueurs", "Joueurs Forfaits", "Non Pointés"}) filtre->Append(wx(e));
    filtre->SetSelection(0);
    saisie = cree<wxTextCtrl>(cadre, wxID_ANY, wx("Martin"));
    lecture =
        cree<wxTextCtrl>(cadre, wxID_ANY, wx("Dupont"), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    // The four pointers have different types, so the list's element type must be named for the
    // loop to compile.
    for (wxWindow* w : std::initializer_list<wxWindow*>{pointeur, filtre, saisie, lecture})
      sizer->Add(w, 0, wxEXPAND | wxALL, 4);
    cadre->SetSizer(sizer);
    cadre->Show();
    pomper(50ms);
    actions.focus_pointeur = [this] { appels.push_back("focus_pointeur"); };
    actions.montrer_volet = [this](int page) { appels.push_back("volet(" + std::to_string(page) + ")"); };
    actions.effacer_recherche = [this] { appels.push_back("effacer"); };
    actions.fenetre_suivante = [this] { appels.push_back("suivante"); };
  }
  void TearDown() override {
    // A test that destroys the frame itself sets `cadre` to null, which keeps it from being
    // destroyed twice. Destroying a frame is deferred, hence the event loop run that follows.
    if (cadre != nullptr) cadre->Destroy();
    pomper(20ms);
  }

  // The char hook's event as the window sees it; true when the key is passed on.
  bool taper(int touche, int modificateurs) {
    // The event is built by hand and given straight to `char_hook`, so no keyboard input is
    // simulated; the modifier mask is split back into the three states that wxKeyEvent stores.
    wxKeyEvent evt(wxEVT_CHAR_HOOK);
    evt.m_keyCode = touche;
    evt.SetControlDown((modificateurs & wxMOD_CONTROL) != 0);
    evt.SetAltDown((modificateurs & wxMOD_ALT) != 0);
    evt.SetShiftDown((modificateurs & wxMOD_SHIFT) != 0);
    char_hook(evt, cadre, actions);
    return evt.GetSkipped();
  }

  wxFrame* cadre = nullptr;
  wxSearchCtrl* pointeur = nullptr;
  wxChoice* filtre = nullptr;
  wxTextCtrl* saisie = nullptr;
  wxTextCtrl* lecture = nullptr;
  ActionsTouches actions;
  std::vector<std::string> appels;
};

// F3 acts in two steps: the panel is shown during the key event, and the search is cleared on a
// later turn of the event loop. The first check therefore sees a single entry.
TEST_F(FenetreTouches, ToucheDuVoletEtPointeur) {
  ASSERT_TRUE(donner_focus(lecture));
  EXPECT_FALSE(taper(WXK_F3, wxMOD_NONE));
  EXPECT_EQ(appels, std::vector<std::string>{"volet(" + std::to_string(PAGE_BASE) + ")"});
  pomper(20ms);  // the search is cleared after the key's event
  EXPECT_EQ(appels.back(), "effacer");
  appels.clear();
  EXPECT_FALSE(taper(WXK_F5, wxMOD_NONE));
  EXPECT_FALSE(taper(WXK_F6, wxMOD_NONE));
  EXPECT_FALSE(taper(WXK_F4, wxMOD_NONE));
  // Alt+F4 is consumed but runs no action, so it leaves no trace in the list checked below.
  EXPECT_FALSE(taper(WXK_F4, wxMOD_ALT));
  EXPECT_TRUE(taper(WXK_F4, wxMOD_CONTROL));
  EXPECT_TRUE(taper(WXK_F3, wxMOD_SHIFT));
  EXPECT_FALSE(taper(WXK_F6, wxMOD_CONTROL));
  // Gives a deferred clearing the time to run; none is expected, since F5 and F6 show their panels
  // without clearing the search.
  pomper(20ms);
  EXPECT_EQ(appels, (std::vector<std::string>{"volet(" + std::to_string(PAGE_MANUEL) + ")",
                                              "volet(" + std::to_string(PAGE_CLUBS) + ")", "focus_pointeur",
                                              "suivante"}));
}

// The frame goes away between the key and the deferred clearing, which must then be dropped: only
// the panel's entry remains.
TEST_F(FenetreTouches, EffacementAbandonneAvecLaFenetre) {
  EXPECT_FALSE(taper(WXK_F3, wxMOD_NONE));
  cadre->Destroy();
  cadre = nullptr;
  pomper(50ms);
  EXPECT_EQ(appels, std::vector<std::string>{"volet(" + std::to_string(PAGE_BASE) + ")"});
}

// The same key is consumed or passed on according to the focused control. The editable text and
// the search field keep Ctrl+Z for themselves; the read-only text and the choice let it through to
// the menu's accelerator.
TEST_F(FenetreTouches, CtrlZSelonLeChampFocalise) {
  ASSERT_TRUE(donner_focus(saisie));
  EXPECT_FALSE(taper('Z', wxMOD_CONTROL));  // the field's own undo, never the tournament's
  EXPECT_EQ(utf8(saisie->GetValue()), "Martin");
  EXPECT_TRUE(taper('Z', wxMOD_CONTROL | wxMOD_SHIFT));
  ASSERT_TRUE(donner_focus(lecture));
  EXPECT_TRUE(taper('Z', wxMOD_CONTROL));
  ASSERT_TRUE(donner_focus(filtre));
  EXPECT_TRUE(taper('Z', wxMOD_CONTROL));
  ASSERT_TRUE(donner_focus(pointeur));
  EXPECT_FALSE(taper('Z', wxMOD_CONTROL));
  EXPECT_TRUE(appels.empty());
}

TEST_F(FenetreTouches, FocusEtFiltreDuPointeur) {
  pointeur->SetValue(wx("  dup "));
  ASSERT_TRUE(donner_focus(saisie));
  focus_pointeur(pointeur);
  EXPECT_TRUE(attendre_que(
      [&] {
        wxWindow* f = wxWindow::FindFocus();
        // wxSearchCtrl can be made of an inner text control that takes the focus, so a focused
        // child counts as well.
        return f == pointeur || (f != nullptr && f->GetParent() == pointeur);
      },
      2s));
  long debut = 0, fin = 0;
  pointeur->GetSelection(&debut, &fin);
  // The whole text is selected, spaces included: 2 + 3 + 1 = 6 characters. Only the filter trims
  // it, to "DUP".
  EXPECT_EQ(fin - debut, 6);
  EXPECT_EQ(texte_filtre(pointeur), "DUP");
  filtre->SetSelection(2);
  EXPECT_EQ(libelle_filtre(filtre, pointeur), "Non Pointés, nom : DUP");

  ASSERT_TRUE(donner_focus(saisie));
  // With the search field disabled, the call must leave the focus in the text field where it was.
  pointeur->Disable();
  focus_pointeur(pointeur);
  pomper(50ms);
  EXPECT_EQ(wxWindow::FindFocus(), saisie);
  capturer(cadre, "qovi", "touches_pointeur");
}

}  // namespace
}  // namespace qovi::app::mainframe
