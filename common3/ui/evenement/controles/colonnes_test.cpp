// Lists sized to show every column: the initial width and the flexible column.
#include "evenement/controles/colonnes.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace common3::ui {
namespace {

using namespace std::chrono_literals;

const std::vector<Colonne> COLONNES_INFOS{{"Nom court", 100}, {"Fichier", 250}, {"N° FFE", 60},
                                          {"Joueurs", 60},    {"Site", 40},     {"Ordre", 50}};
const std::vector<Colonne> COLONNES{{"Nom court", 90}, {"Fichier", 210}, {"N° FFE", 60}, {"Mot de passe", 90},
                                    {"Site", 40},      {"Couleur", 70},  {"Ordre", 50}};

// For the first list the fixed columns make 310, the flexible one counts 120 instead of 250, and
// 17 + 2 * 2 + 4 brings the total to 455. Edges of 1 and -1 give the same result because of the
// floor of 2. Without a flexible column, 560 + 25 makes 585.
TEST(LargeurListe, ColonneSoupleCompteeAuMinimum) {
  EXPECT_EQ(largeur_liste(COLONNES_INFOS, 1, 120, 17, 2), 455);
  EXPECT_EQ(largeur_liste(COLONNES_INFOS, 1, 120, 17, 1), 455);
  EXPECT_EQ(largeur_liste(COLONNES_INFOS, 1, 120, 17, -1), 455);
  EXPECT_EQ(largeur_liste(COLONNES, 1, 120, 17, 2), 545);
  EXPECT_EQ(largeur_liste(COLONNES_INFOS, std::nullopt, 120, 17, 2), 585);
}

struct ColonneSouple : ::testing::Test {
  wxFrame* cadre = nullptr;
  wxListCtrl* liste = nullptr;
  int changements = 0;
  void SetUp() override {
    essai::demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("liste"));
    liste = cree<wxListCtrl>(cadre, wxID_ANY, wxDefaultPosition, wxSize(500, 200), wxLC_REPORT);
    // Columns 0 and 2 add up to 220, the figure the expectations on column 1 subtract.
    for (const int l : {100, 80, 120}) liste->AppendColumn(wx("c"), wxLIST_FORMAT_LEFT, l);
    cadre->Show();
  }
  void TearDown() override { cadre->Destroy(); }
  // Waits up to a second for the client width to take effect, then pumps events a little longer so
  // that the deferred and size-driven adjustments have run before the test reads a column.
  void taille_client(int largeur) {
    liste->SetClientSize(largeur, 150);
    essai::attendre_que([&] { return liste->GetClientSize().GetWidth() == largeur; }, 1s);
    essai::pomper(50ms);
  }
};

TEST_F(ColonneSouple, PrendLaPlaceLaisseeSansDescendreSousLeMinimum) {
  colonne_souple(liste, 1);
  taille_client(500);
  EXPECT_EQ(liste->GetColumnWidth(1), 500 - 220 - 2);
  taille_client(300);
  EXPECT_EQ(liste->GetColumnWidth(1), 80);
}

// Destroys the list while the first adjustment is still queued; pumping the loop must then pass
// without touching it.
TEST_F(ColonneSouple, ListeDetruiteAvantLAjustement) {
  colonne_souple(liste, 1);
  liste->Destroy();
  essai::pomper(20ms);
}

}  // namespace
}  // namespace common3::ui
