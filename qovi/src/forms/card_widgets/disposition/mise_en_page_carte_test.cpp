// The card header and the titled sections grid.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>  // after the native one
#include <wx/textctrl.h>

#include "card_widgets/textes/en_tete.h"
#include "card_widgets/disposition/grille_sections.h"
#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms::card_widgets {
namespace {

using namespace common3::ui;
using namespace common3::ui::essai;

// A fixed frame size gives the layout tests a known amount of room; each test adds its own
// controls to the panel.
class Carte : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Carte"), wxDefaultPosition, wxSize(360, 420));
    panneau = cree<wxPanel>(cadre);
  }
  void TearDown() override {
    cadre->Destroy();
    pomper();
  }
  wxFrame* cadre = nullptr;
  wxPanel* panneau = nullptr;
};

// One header is updated again and again, so each step also checks that nothing of the previous
// player stays behind.
TEST_F(Carte, EnTeteNomResumeEtInfoBulle) {
  auto* entete = cree<EnTete>(panneau);
  // With both names empty the default wording appears in the label but not in the tooltip.
  entete->maj("", "", {});
  EXPECT_EQ(utf8(entete->nom->GetLabel()), "Nouveau joueur");
  EXPECT_EQ(utf8(entete->nom->GetToolTipText()), "");
  EXPECT_EQ(utf8(entete->resume->GetLabel()), "");

  // Absent names act like empty ones, and the last argument replaces the default wording.
  entete->maj(std::nullopt, std::nullopt, {}, "Aucun joueur");
  EXPECT_EQ(utf8(entete->nom->GetLabel()), "Aucun joueur");

  // Empty and absent parts are skipped together with their separator, so the five entries give
  // three parts and two dots. Only the surname is put in capitals.
  entete->maj("de la tour", "Anne", {"A", "", "B", std::nullopt, "C"});
  EXPECT_EQ(utf8(entete->nom->GetLabel()), "DE LA TOUR Anne");
  EXPECT_EQ(utf8(entete->resume->GetLabel()), "A  ·  B  ·  C");

  // Capitals must work beyond ASCII: é becomes É in the surname, while the first name keeps its
  // small é.
  entete->maj("élie", "éva", {});
  EXPECT_EQ(utf8(entete->nom->GetLabel()), "ÉLIE éva") << "accents gardés, prénom inchangé";
  EXPECT_EQ(utf8(entete->nom->GetToolTipText()), "ÉLIE éva");
  EXPECT_EQ(utf8(entete->resume->GetLabel()), "") << "rien du joueur précédent";

  // Without a surname the first name stands alone, with no space before it.
  entete->maj("", "Marie", {});
  EXPECT_EQ(utf8(entete->nom->GetLabel()), "Marie");
  EXPECT_GT(entete->nom->GetFont().GetPointSize(), entete->resume->GetFont().GetPointSize());
  EXPECT_EQ(entete->nom->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
}

// The name is far wider than the 220-pixel frame, so the label has to be cut while the tooltip
// keeps it whole.
TEST_F(Carte, EnTeteNomTropLargeEllipse) {
  auto* entete = cree<EnTete>(panneau);
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(entete, 0, wxEXPAND | wxALL, 12);
  panneau->SetSizer(boite);
  cadre->SetClientSize(220, 80);
  cadre->Show();
  const std::string long_nom = "Constantinopolitanus-Wolfeschlegelsteinhausen";
  entete->maj(long_nom, "Marie-Christine", {"A12345", "FRA", "SenF", "Échiquier de Bretagne"});
  // The text changed after the frame was shown, so the layout is run again before the sizes are
  // read.
  panneau->Layout();
  pomper(50ms);
  EXPECT_TRUE(entete->nom->HasFlag(wxST_ELLIPSIZE_END));
  // The sizer leaves 12 pixels on each side, hence 24 less than the client width.
  EXPECT_LE(entete->nom->GetSize().x, 220 - 24) << "the name is cut to the header, not the header widened";
  EXPECT_EQ(utf8(entete->nom->GetToolTipText()),
            "CONSTANTINOPOLITANUS-WOLFESCHLEGELSTEINHAUSEN Marie-Christine");
  capturer(cadre, "qovi", "carte_en_tete_ellipse");
}

// The grid is the first item of the box that grille_sections returns. The result is null if that
// item is not a grid bag, which the callers assert before using it.
wxGridBagSizer* grille_de(wxBoxSizer* boite) {
  return dynamic_cast<wxGridBagSizer*>(boite->GetItem(size_t{0})->GetSizer());
}

// A card without sections must still give a usable grid; the margins tried are the default 6 and
// 0, which leaves no border.
TEST_F(Carte, GrilleVideAvecMarge) {
  for (int marge : {6, 0}) {
    wxBoxSizer* boite = grille_sections(panneau, {}, marge);
    wxGridBagSizer* grille = grille_de(boite);
    ASSERT_NE(grille, nullptr);
    EXPECT_EQ(grille->GetItemCount(), 0u);
    EXPECT_TRUE(grille->IsColGrowable(1));
    EXPECT_EQ(boite->GetItem(size_t{0})->GetBorder(), marge);
    // The mask keeps only the flags of interest, so others on the item would not disturb the
    // comparison.
    EXPECT_EQ(boite->GetItem(size_t{0})->GetFlag() & (wxEXPAND | wxALL), wxEXPAND | wxALL);
    auto* p = cree<wxPanel>(panneau);
    p->SetSizer(boite);
    p->Layout();  // an empty grid lays out without a failed toolkit check
  }
}

// Builds one card that uses every kind of row, then checks positions, spans, borders and widths
// against the real layout.
TEST_F(Carte, TitresLignesEtLibellesAlignes) {
  auto* nom = cree<wxTextCtrl>(panneau, wxID_ANY);
  auto* elo = cree<wxTextCtrl>(panneau, wxID_ANY);
  // Made wider than its text on purpose: 90 pixels must shrink to the text's width once it serves
  // as a label.
  auto* fixe = cree<wxStaticText>(panneau, wxID_ANY, wx("Né le :"), wxDefaultPosition, wxSize(90, 19),
                                  wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
  auto* date = cree<wxTextCtrl>(panneau, wxID_ANY);
  // Fixed at 80 pixels and placed second in its line, so it is narrowed; `premier` below is fixed
  // at 70 but comes first, so it keeps its width.
  auto* unite =
      cree<wxStaticText>(panneau, wxID_ANY, wx("ans"), wxDefaultPosition, wxSize(80, 19), wxST_NO_AUTORESIZE);
  auto* premier =
      cree<wxStaticText>(panneau, wxID_ANY, wx("x"), wxDefaultPosition, wxSize(70, 19), wxST_NO_AUTORESIZE);
  auto* apres = cree<wxTextCtrl>(panneau, wxID_ANY);
  auto* large = cree<wxTextCtrl>(panneau, wxID_ANY);
  auto* club = cree<wxTextCtrl>(panneau, wxID_ANY);
  // Rows, counted from 0: Nom on 0, the title Identité on 1, the date on 2, elo on 3, the title
  // Classements on 4, the control without label on 5, the long label on 6, the title Club on 7 and
  // its field on 8. The empty title of the first section takes no row.
  const std::vector<Section> sections = {
      {"", {{"Nom :", nom}}},
      {"Identité", {{fixe, std::vector<wxWindow*>{date, unite}}, {"", elo}}},
      {"Classements",
       {{std::monostate{}, large}, {"Un libellé bien plus long :", std::vector<wxWindow*>{premier, apres}}}},
      {"Club", {{"Club :", club}}},
  };
  wxBoxSizer* boite = grille_sections(panneau, sections);
  panneau->SetSizer(boite);
  cadre->Show();
  // Positions and sizes mean nothing until the sizer has run, so this comes before any
  // measurement.
  panneau->Layout();
  wxGridBagSizer* grille = grille_de(boite);
  ASSERT_NE(grille, nullptr);
  EXPECT_EQ(grille->GetVGap(), 2);
  EXPECT_EQ(grille->GetHGap(), 6);

  // Row 0: the untitled section's row; row 1: the first title, not at row 0, so 6 pixels above it.
  EXPECT_EQ(grille->FindItemAtPosition(wxGBPosition(0, 1))->GetWindow(), nom);
  wxGBSizerItem* titre = grille->FindItemAtPosition(wxGBPosition(1, 0));
  // A title cell holds a sizer, not a window: its text is item 0 and its rule item 1.
  ASSERT_TRUE(titre && titre->IsSizer());
  EXPECT_EQ(titre->GetSpan().GetColspan(), 2);
  EXPECT_EQ(titre->GetBorder(), 6);
  EXPECT_EQ(titre->GetFlag() & wxTOP, wxTOP);
  auto* texte_titre = dynamic_cast<wxStaticText*>(titre->GetSizer()->GetItem(size_t{0})->GetWindow());
  ASSERT_NE(texte_titre, nullptr);
  EXPECT_EQ(utf8(texte_titre->GetLabel()), "Identité");
  EXPECT_EQ(texte_titre->GetForegroundColour(), wxColour(30, 90, 170));
  EXPECT_NE(dynamic_cast<wxStaticLine*>(titre->GetSizer()->GetItem(size_t{1})->GetWindow()), nullptr);
  EXPECT_EQ(titre->GetSizer()->GetItem(size_t{1})->GetBorder(), 6);

  // A given label is laid out at the width of its text.
  EXPECT_EQ(grille->FindItemAtPosition(wxGBPosition(2, 0))->GetWindow(), fixe);
  EXPECT_EQ(fixe->GetMinSize().x, fixe->GetTextExtent(fixe->GetLabel()).x + 2);
  // In a control line: a fixed static text after the first item gets its text's width, 8 pixels before it;
  // a first static text keeps its size; another window after it stands 4 pixels away.
  EXPECT_EQ(unite->GetMinSize().x, unite->GetTextExtent(wx("ans")).x + 2);
  // The border is read from the line's own sizer, as the control is not a direct item of the grid.
  EXPECT_EQ(unite->GetContainingSizer()->GetItem(unite)->GetBorder(), 8);
  EXPECT_EQ(premier->GetMinSize().x, 70);
  EXPECT_EQ(apres->GetContainingSizer()->GetItem(apres)->GetBorder(), 4);
  // A line of controls is centred without wxEXPAND, so its windows keep their own widths; a lone
  // control is stretched instead.
  EXPECT_EQ(grille->FindItemAtPosition(wxGBPosition(2, 1))->GetFlag(), wxALIGN_CENTER_VERTICAL);

  // An empty text label: an empty static text of 2 pixels in column 0.
  auto* vide = dynamic_cast<wxStaticText*>(grille->FindItemAtPosition(wxGBPosition(3, 0))->GetWindow());
  // An empty string is still a label and fills column 0, unlike std::monostate, which gives the
  // column up to the control.
  ASSERT_NE(vide, nullptr);
  EXPECT_EQ(vide->GetMinSize().x, 2);
  // A row without label spans both columns.
  EXPECT_EQ(grille->FindItemAtPosition(wxGBPosition(5, 0))->GetWindow(), large);
  EXPECT_EQ(grille->FindItemAtPosition(wxGBPosition(5, 0))->GetSpan().GetColspan(), 2);

  // One label column for the whole card: the last section's long label pushes the first section's field.
  EXPECT_GT(nom->GetPosition().x, fixe->GetTextExtent(wx("Un libellé bien plus long :")).x);
  EXPECT_EQ(nom->GetPosition().x, club->GetPosition().x);
  EXPECT_EQ(nom->GetSize().x, club->GetSize().x) << "un contrôle seul s'étend sur toute la colonne";
  capturer(cadre, "qovi", "carte_sections");
}

// With no untitled section before it, the title lands on row 0 and loses its upper space, and the
// field follows on row 1.
TEST_F(Carte, PremierTitreSansEspaceAuDessus) {
  auto* champ = cree<wxTextCtrl>(panneau, wxID_ANY);
  wxGridBagSizer* grille = grille_de(grille_sections(panneau, {{"Identité", {{"Nom :", champ}}}}));
  EXPECT_EQ(grille->FindItemAtPosition(wxGBPosition(0, 0))->GetBorder(), 0);
  EXPECT_EQ(grille->FindItemAtPosition(wxGBPosition(1, 1))->GetWindow(), champ);
}

// Windows side by side need a label; the row is refused while the grid is being built, so the
// caller gets an exception and no box.
TEST_F(Carte, ListeSansLibelleRefusee) {
  auto* champ = cree<wxTextCtrl>(panneau, wxID_ANY);
  EXPECT_THROW(grille_sections(panneau, {{"", {{std::monostate{}, std::vector<wxWindow*>{champ}}}}}),
               std::invalid_argument);
}

}  // namespace
}  // namespace qovi::forms::card_widgets
