// The help window: fixed-width, read-only, sized for its longest line.
#include "evenement/tournois/aide_regles.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace common3::ui {
namespace {

TEST(AideRegles, FenetreFixeEnLectureSeule) {
  essai::demarrer();
  auto* cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("page"));
  const std::string texte = "regle : condition\n  club = X     -> A\nfin\n";
  // The callback has to be registered before afficher_aide is called, because that call does not
  // return until the window closes.
  essai::Reponses reponses;
  reponses.agir([&](wxDialog& d) {
    wxTextCtrl* zone = nullptr;
    for (wxWindow* w : d.GetChildren())
      if (auto* t = dynamic_cast<wxTextCtrl*>(w)) zone = t;
    EXPECT_NE(zone, nullptr);
    // ASSERT_NE cannot be used in a lambda that returns a value, so the null case leaves by hand
    // before the pointer is used.
    if (!zone) return wxID_OK;
    EXPECT_FALSE(zone->IsEditable());
    EXPECT_TRUE(zone->HasFlag(wxTE_DONTWRAP));
    EXPECT_EQ(zone->GetFont().GetFamily(), wxFONTFAMILY_TELETYPE);
    EXPECT_EQ(utf8(zone->GetValue()), texte);
    const wxSize m = zone->GetTextExtent(wx("M"));
    // The longest line is the second, with 19 characters counting its two leading spaces. The text
    // has 3 lines, as its last newline opens no fourth one.
    EXPECT_EQ(zone->GetMinSize(), wxSize(m.GetWidth() * (19 + 4), m.GetHeight() * (3 + 2)));
    EXPECT_TRUE(d.HasFlag(wxRESIZE_BORDER));
    essai::capturer(&d, "common3", "aide_regles");
    return wxID_OK;
  });
  afficher_aide(cadre, "Brisquel - Règles d'affectation", texte);
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, "Brisquel - Règles d'affectation");
  cadre->Destroy();
}

}  // namespace
}  // namespace common3::ui
