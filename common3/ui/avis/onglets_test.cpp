// Tab marks: the outline computed from the tab rectangles, and the marks placed on a real notebook.
#include "avis/onglets.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "avis/apropos.h"
#include "avis/essai_avis.h"
#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace common3::ui {
namespace {

using namespace essai;

struct CasContour {
  std::string nom;
  std::vector<wxRect> rects;
  int choisi;
  int largeur;
  std::vector<wxRect> segments;
};

TEST(SegmentsContour, TableDesCas) {
  const std::vector<wxRect> trois = {{2, 2, 60, 20}, {62, 2, 70, 20}, {132, 2, 50, 20}};
  const std::vector<CasContour> cas = {
      {"onglet du milieu",
       trois,
       1,
       400,
       {{2, 2, 59, 1},
        {133, 2, 47, 1},
        {2, 2, 1, 22},
        {179, 2, 1, 22},
        {60, 0, 74, 1},
        {60, 0, 1, 24},
        {133, 0, 1, 24},
        {0, 24, 60, 1},
        {134, 24, 266, 1}}},
      {"premier onglet: pas de voisin à gauche",
       trois,
       0,
       400,
       {{63, 2, 69, 1},
        {131, 2, 49, 1},
        {131, 2, 1, 22},
        {179, 2, 1, 22},
        {0, 0, 64, 1},
        {0, 0, 1, 24},
        {63, 0, 1, 24},
        {0, 24, 0, 1},
        {64, 24, 336, 1}}},
      {"dernier onglet: pas de voisin à droite",
       trois,
       2,
       400,
       {{2, 2, 60, 1},
        {61, 2, 70, 1},
        {2, 2, 1, 22},
        {61, 2, 1, 22},
        {130, 0, 54, 1},
        {130, 0, 1, 24},
        {183, 0, 1, 24},
        {0, 24, 130, 1},
        {184, 24, 216, 1}}},
      {"un seul onglet contre le bord",
       {{2, 2, 60, 20}},
       0,
       300,
       {{0, 0, 64, 1}, {0, 0, 1, 24}, {63, 0, 1, 24}, {0, 24, 0, 1}, {64, 24, 236, 1}}},
  };
  for (const auto& c : cas) EXPECT_EQ(segments_contour(c.rects, c.choisi, c.largeur), c.segments) << c.nom;
}

TEST(ContourOnglets, ArdoiseClaireEtSombre) {
  EXPECT_EQ(CONTOUR_ONGLETS.at(false), wxColour(148, 163, 184));
  EXPECT_EQ(CONTOUR_ONGLETS.at(true), wxColour(100, 116, 139));
}

// A settings window: a notebook of three pages, marked, with a button kept at the right end of the tabs.
struct Onglets : ::testing::Test {
  wxFrame* cadre = nullptr;
  wxPanel* panneau = nullptr;
  wxNotebook* nb = nullptr;
  std::unique_ptr<MarqueOnglets> marques;

  void SetUp() override {
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi - Options"), wxPoint(60, 60), wxSize(560, 320));
    panneau = cree<wxPanel>(cadre);
    nb = cree<wxNotebook>(panneau, wxID_ANY);
    for (const char* titre : {"Moteur", "Éditions", "Affichage"}) {
      auto* page = cree<wxPanel>(nb);
      cree<wxStaticText>(page, wxID_ANY, wx(std::string("Réglages : ") + titre), wxPoint(16, 16));
      nb->AddPage(page, wx(titre));
    }
    nb->SetSelection(1);
    auto* sizer = cree<wxBoxSizer>(wxVERTICAL);
    sizer->Add(nb, 1, wxEXPAND | wxALL, 12);
    panneau->SetSizer(sizer);
    onglets_etroits(nb);
    marques = std::make_unique<MarqueOnglets>(nb);
    cadre->Show();
    ASSERT_TRUE(attendre_que([&] { return marques->fenetres().front()->IsShown(); }));
  }
  void TearDown() override {
    cadre->Destroy();
    pomper();
  }
  int traits_montres() const {
    const auto fenetres = marques->fenetres();
    return static_cast<int>(
        std::count_if(fenetres.begin() + 1, fenetres.end(), [](wxWindow* w) { return w->IsShown(); }));
  }
  wxWindow* marque() const { return marques->fenetres().front(); }
};

TEST_F(Onglets, LaMarqueSuitLOngletChoisi) {
  for (int i : {1, 2, 0}) {
    nb->SetSelection(i);
    pomper(100ms);
    const auto rect = marques->_rect_onglet(i);
    ASSERT_TRUE(rect);
    const wxPoint p = nb->GetPosition();
    EXPECT_EQ(marque()->GetRect(),
              wxRect(p.x + rect->x + 2, p.y + rect->y + rect->height - 3, rect->width - 4, 3))
        << "onglet " << i;
    EXPECT_EQ(marque()->GetBackgroundColour(), ORANGE);
    std::vector<wxRect> rects;
    for (int k = 0; k < 3; ++k) rects.push_back(*marques->_rect_onglet(k));
    EXPECT_EQ(traits_montres(), static_cast<int>(segments_contour(rects, i, nb->GetSize().x).size()));
    if (i == 2) capturer_a_jour(cadre, "commun", "onglets_marques");
  }
  // The tabs lie left to right along the top of the notebook.
  const auto r0 = marques->_rect_onglet(0), r1 = marques->_rect_onglet(1);
  ASSERT_TRUE(r0 && r1);
  EXPECT_LT(r0->x, r1->x);
  EXPECT_FALSE(marques->_rect_onglet(3));
}

TEST_F(Onglets, BoutonADroiteEtNotebookCache) {
  auto* recharger =
      cree<wxButton>(panneau, wxID_ANY, wx("↻"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  marques->ajouter_a_droite(recharger);
  pomper(100ms);
  const auto rect = marques->_rect_onglet(nb->GetSelection());
  ASSERT_TRUE(rect);
  const wxPoint p = nb->GetPosition();
  const int largeur = recharger->GetBestSize().x;
  EXPECT_EQ(recharger->GetRect(), wxRect(p.x + nb->GetSize().x - largeur - 2, p.y + std::max(rect->y - 2, 0),
                                         largeur, rect->height + 2));
  EXPECT_TRUE(recharger->IsShown());
  capturer_a_jour(cadre, "commun", "onglets_bouton_a_droite");
  EXPECT_EQ(marques->fenetres().back(), recharger);

  // Hiding sends no event of its own: the owner places again.
  nb->Hide();
  marques->placer();
  for (wxWindow* w : marques->fenetres()) EXPECT_FALSE(w->IsShown());
}

// A sizer may move the notebook, or show it again, with no size event: the marks and the window at the
// right end follow it all the same.
TEST_F(Onglets, NotebookMontreDeNouveauOuDeplaceSansChangerDeTaille) {
  auto* recharger =
      cree<wxButton>(panneau, wxID_ANY, wx("↻"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  marques->ajouter_a_droite(recharger);
  pomper(100ms);
  nb->Hide();
  marques->placer();
  ASSERT_FALSE(recharger->IsShown());
  nb->Show();
  EXPECT_TRUE(attendre_que([&] { return recharger->IsShown(); }, 2s));

  nb->Move(nb->GetPosition() + wxPoint(0, 30));
  EXPECT_TRUE(attendre_que(
      [&] {
        const auto rect = marques->_rect_onglet(nb->GetSelection());
        const wxPoint p = nb->GetPosition();
        return rect && marque()->GetRect() ==
                           wxRect(p.x + rect->x + 2, p.y + rect->y + rect->height - 3, rect->width - 4, 3);
      },
      2s));
}

TEST_F(Onglets, MoinsDOngletsLesTraitsEnTropSontCachesEtGardes) {
  const std::size_t avant = marques->fenetres().size();
  nb->DeletePage(2);
  nb->DeletePage(1);
  marques->placer();
  pomper(100ms);
  EXPECT_EQ(marques->fenetres().size(), avant);
  EXPECT_EQ(traits_montres(), 5);
  EXPECT_TRUE(marque()->IsShown());
}

TEST_F(Onglets, UnNotebookImbriqueNeDeplaceRien) {
  auto* interieur = cree<wxNotebook>(nb->GetPage(1), wxID_ANY, wxPoint(10, 40), wxSize(300, 120));
  interieur->AddPage(cree<wxPanel>(interieur), wx("A"));
  interieur->AddPage(cree<wxPanel>(interieur), wx("B"));
  pomper(100ms);
  const wxRect avant = marque()->GetRect();
  marque()->SetSize(0, 0, 5, 3);  // a placement would put it back
  interieur->ChangeSelection(0);
  interieur->SetSelection(1);
  pomper(100ms);
  EXPECT_EQ(marque()->GetRect(), wxRect(0, 0, 5, 3)) << avant.x;
}

}  // namespace
}  // namespace common3::ui
