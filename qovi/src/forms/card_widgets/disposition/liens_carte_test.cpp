// The FIDE profile address, the link buttons (through the desktop seam and the bell), the ratings table.
#include "card_widgets/disposition/liens_carte.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "card_widgets/saisies/pastille_type.h"
#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms::card_widgets {
namespace {

using namespace common3::ui;
using namespace common3::ui::essai;

// Text and number must lead to the same address, with surrounding spaces and leading zeros
// removed.
TEST(UrlProfilFide, ChiffresNonNuls) {
  const std::string profil = "https://ratings.fide.com/profile/";
  EXPECT_EQ(url_profil_fide(12345LL), profil + "12345");
  EXPECT_EQ(url_profil_fide(std::string(" 12345 ")), profil + "12345");
  EXPECT_EQ(url_profil_fide(std::string("00123")), profil + "123");
  // An id of each refused kind: zero as a number and as text, empty, absent, with a letter, and
  // negative in both forms.
  for (const IdFide& rien : {IdFide{0LL}, IdFide{std::string()}, IdFide{}, IdFide{std::string("12a")},
                             IdFide{std::string("-5")}, IdFide{-5LL}, IdFide{std::string("000")}})
    EXPECT_EQ(url_profil_fide(rien), std::nullopt);
}

// Gives each test a frame with a panel and a bell that counts instead of sounding.
class Liens : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Liens"));
    panneau = cree<wxPanel>(cadre);
    // The counter captures the fixture, so TearDown must put the previous bell back before the
    // fixture goes away; a later ring would otherwise write to a dead object.
    ancienne = remplacer_cloche([this] { ++sonneries; });
  }
  void TearDown() override {
    remplacer_cloche(ancienne);
    // Destroying a frame is deferred by the toolkit, hence the event processing that follows.
    cadre->Destroy();
    pomper();
  }
  // Hands the event straight to the button's handler, so the frame need not be shown nor the mouse
  // moved.
  void cliquer(wxBitmapButton* b) {
    wxCommandEvent clic(wxEVT_BUTTON, b->GetId());
    clic.SetEventObject(b);
    b->GetEventHandler()->ProcessEvent(clic);
  }
  wxFrame* cadre = nullptr;
  wxPanel* panneau = nullptr;
  Cloche ancienne;
  int sonneries = 0;
};

// The function reads `adresse` by reference, so changing the variable between clicks shows that
// the button keeps no earlier answer.
TEST_F(Liens, AdresseDemandeeAChaqueClic) {
  BureauRemplace bureau;
  std::optional<std::string> adresse;
  int appels = 0;
  auto* bouton = bouton_lien(panneau, "Voir le profil du joueur sur le site de la FIDE", [&] {
    ++appels;
    return adresse;
  });
  EXPECT_EQ(appels, 0) << "rien n'est demandé à la construction";
  EXPECT_EQ(utf8(bouton->GetToolTipText()), "Voir le profil du joueur sur le site de la FIDE");
  EXPECT_TRUE(bouton->IsEnabled());

  cliquer(bouton);
  // First an absent address, then an empty one: both must ring and neither may reach the desktop.
  adresse = "";
  cliquer(bouton);
  EXPECT_EQ(sonneries, 2);
  EXPECT_TRUE(bureau->demandes.empty());

  adresse = "https://ratings.fide.com/profile/1";
  cliquer(bouton);
  adresse = "https://ratings.fide.com/profile/2";
  cliquer(bouton);
  ASSERT_EQ(bureau->demandes.size(), 2u);
  EXPECT_EQ(bureau->demandes[0].quoi, "adresse");
  // The second request carries the second address, which a value cached at the first click would
  // not give.
  EXPECT_EQ(bureau->demandes[1].arguments, std::vector<std::string>{"https://ratings.fide.com/profile/2"});
  EXPECT_EQ(sonneries, 2);
  // Four clicks, four calls: the function is asked once per click, including the two that only
  // rang.
  EXPECT_EQ(appels, 4);
}

// Three cells make a 2 by 3 grid: items 0 to 2 are the titles, and items 3 to 5 the sizers holding
// a value and its badge.
TEST_F(Liens, TableauDesClassements) {
  std::vector<Cellule> cellules;
  for (const char* titre : {"Elo", "Rapide", "Blitz"})
    cellules.push_back(
        {titre, cree<wxStaticText>(panneau, wxID_ANY, wx("1850")), cree<PastilleType>(panneau)});
  wxFlexGridSizer* grille = tableau_classements(panneau, cellules);
  EXPECT_EQ(grille->GetRows(), 2);
  EXPECT_EQ(grille->GetCols(), 3);
  EXPECT_EQ(grille->GetVGap(), 1);
  EXPECT_EQ(grille->GetHGap(), 14);
  ASSERT_EQ(grille->GetItemCount(), 6u);
  for (std::size_t i = 0; i < 3; ++i) {
    auto* titre = dynamic_cast<wxStaticText*>(grille->GetItem(i)->GetWindow());
    ASSERT_NE(titre, nullptr);
    EXPECT_EQ(utf8(titre->GetLabel()), cellules[i].titre);
    // The value below title i is item i + 3, since the first row takes one item per cell.
    wxSizer* ligne = grille->GetItem(i + 3)->GetSizer();
    ASSERT_NE(ligne, nullptr);
    // The index is written as size_t because a plain 0 would also match the overloads taking a
    // window or sizer pointer.
    EXPECT_EQ(ligne->GetItem(size_t{0})->GetWindow(), cellules[i].valeur);
    EXPECT_EQ(ligne->GetItem(size_t{1})->GetWindow(), cellules[i].pastille);
    EXPECT_EQ(ligne->GetItem(size_t{1})->GetBorder(), 3);
  }
  // No cells must give an empty grid, not a failure.
  EXPECT_EQ(tableau_classements(panneau, {})->GetItemCount(), 0u);
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(grille, 0, wxALL, 12);
  panneau->SetSizer(boite);
  // The frame is fitted to the table, so that the picture shows all of it with its 12-pixel
  // border.
  cadre->SetClientSize(boite->GetMinSize());
  cadre->Show();
  capturer(cadre, "qovi", "carte_classements");
}

}  // namespace
}  // namespace qovi::forms::card_widgets
