// Window placement: a saved rectangle against several display layouts, and a real window followed.
#include "fenetre/window_geometry.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::app {
namespace {

using namespace common3::ui;
using namespace std::chrono_literals;

// A 1920 x 1080 display with a 40-pixel panel at the top.
const std::vector<Ecran> BARRE_EN_HAUT = {{{0, 40, 1920, 1040}, {0, 0, 1920, 1080}, true}};
// The primary display, and a second one on its right.
const std::vector<Ecran> DEUX_COTE_A_COTE = {{{0, 0, 1920, 1040}, {0, 0, 1920, 1080}, true},
                                             {{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}, false}};
// A display left of the primary one, listed first.
const std::vector<Ecran> A_GAUCHE_EN_PREMIER = {{{-1280, 0, 1280, 984}, {-1280, 0, 1280, 1024}, false},
                                                {{0, 0, 1920, 1040}, {0, 0, 1920, 1080}, true}};
// The work area is the whole display, so the rows using it depend on the display's own edges and
// on no panel.
const std::vector<Ecran> SEUL_1600 = {{{0, 0, 1600, 1000}, {0, 0, 1600, 1000}, true}};
// Neither display is primary. The first starts at x = 100, so centring that ignored the work
// area's origin would give x = 200 instead of 300.
const std::vector<Ecran> AUCUN_PRINCIPAL = {{{100, 0, 800, 600}, {100, 0, 800, 600}, false},
                                            {{900, 0, 800, 600}, {900, 0, 800, 600}, false}};

TEST(RectSurEcran, SelonLesEcrans) {
  struct Cas {
    const char* nom;
    // Refers to the layouts above, which outlive the table.
    const std::vector<Ecran>& ecrans;
    wxRect sauve;
    wxRect attendu;
  };
  // In the first layout the work area ends at y = 40 + 1040 = 1080. A top at 1056 leaves 24 rows
  // of caption, so the window is kept and moved up to 1080 - 600 = 480; a top at 1057 leaves 23
  // and it is centred, at x = (1920 - 800) / 2 = 560, y = 40 + (1040 - 600) / 2 = 260. Side by
  // side, x = 1700 puts 220 columns on the first display and 580 on the second, which wins; x =
  // 1820 with a width of 200 leaves 100 on each, too few for either.
  const Cas cas[] = {
      {"tenu", BARRE_EN_HAUT, {100, 100, 800, 600}, {100, 100, 800, 600}},
      {"plus_etroit_que_120", BARRE_EN_HAUT, {100, 100, 119, 600}, {900, 260, 119, 600}},
      {"juste_120", BARRE_EN_HAUT, {100, 100, 120, 600}, {100, 100, 120, 600}},
      {"un_pixel_au_dessus_de_la_zone", BARRE_EN_HAUT, {100, 39, 800, 600}, {560, 260, 800, 600}},
      {"bord_haut_de_la_zone", BARRE_EN_HAUT, {100, 40, 800, 600}, {100, 40, 800, 600}},
      {"23_pixels_au_dessus_du_bas", BARRE_EN_HAUT, {100, 1057, 800, 600}, {560, 260, 800, 600}},
      {"24_pixels_au_dessus_du_bas_remonte", BARRE_EN_HAUT, {100, 1056, 800, 600}, {100, 480, 800, 600}},
      {"barre_d_etat_sous_le_bas", SEUL_1600, {502, 360, 1098, 655}, {502, 345, 1098, 655}},
      {"depasse_a_droite_et_a_gauche", SEUL_1600, {-50, 10, 800, 600}, {0, 10, 800, 600}},
      {"surtout_sur_le_second", DEUX_COTE_A_COTE, {1700, 100, 800, 600}, {1920, 100, 800, 600}},
      {"surtout_sur_le_premier", DEUX_COTE_A_COTE, {1500, 100, 800, 600}, {1120, 100, 800, 600}},
      {"100_pixels_sur_chacun_de_deux_ecrans", DEUX_COTE_A_COTE, {1820, 100, 200, 300}, {860, 370, 200, 300}},
      {"sur_le_second_ecran", DEUX_COTE_A_COTE, {2000, 100, 800, 600}, {2000, 100, 800, 600}},
      {"trop_grand_coupe_a_la_zone", BARRE_EN_HAUT, {10, 50, 5000, 3000}, {0, 40, 1920, 1040}},
      {"trop_grand_pour_deux_ecrans", DEUX_COTE_A_COTE, {0, 0, 4000, 2000}, {0, 0, 1920, 1040}},
      {"trop_grand_centre_prend_toute_la_zone",
       BARRE_EN_HAUT,
       {-3000, -3000, 5000, 3000},
       {0, 40, 1920, 1040}},
      {"coordonnees_negatives_tenues", A_GAUCHE_EN_PREMIER, {-1000, 100, 800, 600}, {-1000, 100, 800, 600}},
      {"hors_de_tout_centre_sur_le_principal",
       A_GAUCHE_EN_PREMIER,
       {5000, 5000, 800, 600},
       {560, 220, 800, 600}},
      {"aucun_principal_ecran_0", AUCUN_PRINCIPAL, {5000, 5000, 400, 300}, {300, 150, 400, 300}},
  };
  // The layout is passed explicitly, as the default argument would read the real displays. EXPECT
  // lets the remaining rows run after a failure, and the row's name tells which one failed.
  for (const auto& c : cas)
    EXPECT_EQ(rect_sur_ecran(c.sauve.x, c.sauve.y, c.sauve.width, c.sauve.height, c.ecrans), c.attendu)
        << c.nom;
}

// A maximised state that the test decides: the virtual X server has no window manager to maximise.
class CadreEssai : public wxFrame {
 public:
  using wxFrame::wxFrame;
  // Virtual in the toolkit, so code that holds the frame as a wxTopLevelWindow gets this answer
  // too.
  bool IsMaximized() const override { return maximise; }
  bool maximise = false;
};

TEST(RectNormal, FenetreReelleSuivie) {
  essai::demarrer();
  auto* cadre = cree<CadreEssai>(nullptr, wxID_ANY, wx("Qovi"), wxPoint(100, 80), wxSize(640, 480));
  auto* panneau = cree<wxPanel>(cadre);
  cree<wxStaticText>(panneau, wxID_ANY, wx("Open de Brest 2025 — ronde 5 sur 9"), wxPoint(20, 20));
  // Followed before it is shown, so that the first placement is already seen.
  suivre_placement(*cadre);
  cadre->Show();
  // The X server places the window asynchronously: the rectangle is waited for, and the rest makes
  // no sense without it.
  ASSERT_TRUE(essai::attendre_que([&] { return cadre->GetRect() == wxRect(100, 80, 640, 480); }))
      << cadre->GetRect().x << "," << cadre->GetRect().y;
  EXPECT_EQ(rect_normal(*cadre), cadre->GetRect());

  // All four numbers differ from the first rectangle, so a stale value cannot pass.
  cadre->SetSize(150, 120, 700, 500);
  ASSERT_TRUE(essai::attendre_que([&] { return cadre->GetRect() == wxRect(150, 120, 700, 500); }));
  // GetRect may already match while events of the change are still queued; they are run before the
  // followed rectangle is read.
  essai::pomper(50ms);
  EXPECT_EQ(rect_normal(*cadre), wxRect(150, 120, 700, 500));

  // Maximised: the rectangle it will return to, not the one it fills.
  cadre->maximise = true;
  // The flag is raised before the resize: in the other order, the full-screen rectangle could be
  // taken for a normal one.
  cadre->SetSize(0, 0, 1280, 1024);
  ASSERT_TRUE(essai::attendre_que([&] { return cadre->GetRect() == wxRect(0, 0, 1280, 1024); }));
  essai::pomper(50ms);
  EXPECT_EQ(rect_normal(*cadre), wxRect(150, 120, 700, 500));
  cadre->maximise = false;

  // The displays of the virtual X server: one 1280 x 1024 display.
  const auto ecrans = ecrans_presents();
  // Stops here on another count, since ecrans[0] is read next.
  ASSERT_EQ(ecrans.size(), 1u);
  EXPECT_TRUE(ecrans[0].principal);
  EXPECT_EQ(ecrans[0].total, wxRect(0, 0, 1280, 1024));
  EXPECT_EQ(taille_max(ecrans), wxSize(1280, 1024));
  // No layout is given, so the displays present are used; (5000, 5000) is off the only one and
  // leads to centring.
  const wxRect place = rect_sur_ecran(5000, 5000, 640, 480);
  const wxRect zone = ecrans[0].zone;
  // Computed from the work area rather than the display; were both 1280 x 1024, the place would be
  // (320, 272).
  EXPECT_EQ(place, wxRect(zone.x + (zone.width - 640) / 2, zone.y + (zone.height - 480) / 2, 640, 480));
  cadre->SetSize(place);
  // A move to the computed rectangle must leave the window exactly there.
  ASSERT_TRUE(essai::attendre_que([&] { return cadre->GetRect() == place; }));
  essai::capturer(cadre, "qovi", "placement");
  // Destroy only schedules the deletion of a top-level window; the events pumped next let it
  // happen within the test.
  cadre->Destroy();
  essai::pomper();
}

}  // namespace
}  // namespace qovi::app
