// The list keys as a program's start-up installs them: Ctrl+A then Ctrl+C in a focused players list put
// every row on the clipboard.
#include "aides/touches_listes.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "aides/essai_listes.h"
#include "essai/essai_ui.h"

namespace common3::ui {
namespace {

using namespace essai;

TEST(TouchesListes, CtrlAEtCtrlCDansUneListeDuProgramme) {
  demarrer();
  installer_touches_listes(*wxTheApp);
  installer_touches_listes(*wxTheApp);  // a second call changes nothing
  auto* cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi - Essai"), wxDefaultPosition, wxSize(500, 400));
  auto* liste = liste_joueurs(cadre, 3);
  cadre->SetSizer(cree<wxBoxSizer>(wxVERTICAL));
  cadre->GetSizer()->Add(liste, 1, wxEXPAND);
  cadre->Show();
  cadre->Layout();
  ASSERT_TRUE(donner_focus(liste));
  taper('a');
  EXPECT_EQ(liste->GetSelectedItemCount(), 3);
  taper('c');
  EXPECT_EQ(presse_papiers(), fmt::format("{}\t{}\r\n{}\t{}\r\n{}\t{}", nom_joueur(0), elo_joueur(0),
                                          nom_joueur(1), elo_joueur(1), nom_joueur(2), elo_joueur(2)));
  capturer(cadre, "commun", "touches_listes");
  cadre->Destroy();
}

}  // namespace
}  // namespace common3::ui
