// Sizing to the tournament: the rectangles over work areas, areas and differences; then the real containers
// under the X server, with measures that come late, never, or for a page closed meanwhile.
#include "mainframe/disposition/taille_fenetre.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <chrono>
#include <filesystem>

#include "conteneur/fenetres/conteneur_fenetres.h"
#include "conteneur/onglets/conteneur_onglets.h"
#include "essai/essai_ui.h"
#include "fenetre/resources.h"
#include "mainframe/disposition/essai_pages.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using essai::PageEssai;

struct CasOnglets {
  const char* quoi;
  wxRect fenetre;
  wxRect travail;
  std::optional<int> dl;
  std::optional<wxRect> attendu;
};

TEST(TailleOnglets, LargeurBorneeEtFenetreRameneeDansLaZoneDeTravail) {
  const wxRect ecran(0, 0, 1280, 1000);
  const CasOnglets cas[] = {
      {"pas de mesure", {100, 50, 800, 600}, ecran, std::nullopt, std::nullopt},
      {"écart nul", {100, 50, 800, 600}, ecran, 0, std::nullopt},
      {"élargie sur place", {100, 50, 800, 600}, ecran, 200, wxRect(100, 50, 1000, 600)},
      {"plus large que l'écran", {100, 50, 800, 600}, ecran, 2000, wxRect(0, 50, 1280, 600)},
      {"jamais sous 760", {100, 50, 800, 600}, ecran, -300, wxRect(100, 50, 760, 600)},
      {"bord droit dehors : recule", {600, 50, 800, 600}, ecran, 100, wxRect(380, 50, 900, 600)},
      {"bord gauche dehors : avance", {-50, 70, 800, 500}, ecran, 10, wxRect(0, 70, 810, 500)},
      {"barre des tâches à gauche", {10, 20, 800, 600}, {60, 0, 1220, 1000}, 100, wxRect(60, 20, 900, 600)},
      {"second écran à droite", {1400, 0, 900, 700}, {1280, 0, 1024, 768}, 300, wxRect(1280, 0, 1024, 700)},
  };
  for (const auto& c : cas) EXPECT_EQ(taille_onglets(c.fenetre, c.travail, c.dl), c.attendu) << c.quoi;
}

struct CasFenetres {
  const char* quoi;
  wxRect fenetre;
  wxSize zone;
  std::optional<int> dl;
  std::optional<int> dh;
  wxRect attendu;
};

TEST(TailleFenetres, BorneeParLaZoneEtLesMinimumsSansPasserZero) {
  const wxSize zone(1000, 700);
  const CasFenetres cas[] = {
      {"rien à changer", {10, 10, 500, 300}, zone, std::nullopt, std::nullopt, {10, 10, 500, 300}},
      {"écarts nuls", {10, 10, 500, 300}, zone, 0, 0, {10, 10, 500, 300}},
      {"agrandie", {10, 10, 500, 300}, zone, 100, 50, {10, 10, 600, 350}},
      {"jamais sous 380 ni 200", {10, 10, 500, 300}, zone, -400, -250, {10, 10, 380, 200}},
      {"plus grande que la zone", {300, 200, 500, 300}, zone, 2000, 2000, {0, 0, 1000, 700}},
      {"déborde en bas à droite",
       {700, 500, 400, 300},
       zone,
       std::nullopt,
       std::nullopt,
       {600, 400, 400, 300}},
      {"hauteur inconnue : largeur seule", {10, 10, 500, 300}, zone, 100, std::nullopt, {10, 10, 600, 300}},
      {"zone plus petite que les minimums", {50, 50, 500, 300}, {300, 150}, -1000, -1000, {0, 0, 380, 200}},
  };
  for (const auto& c : cas) EXPECT_EQ(taille_fenetres(c.fenetre, c.zone, c.dl, c.dh), c.attendu) << c.quoi;
}

// The main window as far as sizing goes: a frame whose central area is the container.
class Dimensionnement : public essai::CadreConteneur {
 protected:
  Dimensionnement() : CadreConteneur(wxSize(900, 700)) {}
  void liberer() override { dimensionneur.reset(); }

  template <class C>
  void installer() {
    CadreConteneur::installer<C>();
    dimensionneur = std::make_unique<Dimensionneur>(frame, frame, *conteneur);
    pomper(50ms);
  }

  // The opening sequence, the page's measures set before it is sized.
  PageEssai* ouvrir(const std::string& nom, std::optional<int> dl, std::optional<int> dh = std::nullopt) {
    auto* parent = conteneur->creer_parent(nom);
    auto* page = cree<PageEssai>(parent, nom);
    page->largeur = dl;
    page->hauteur = dh;
    conteneur->ajouter(page, nom, nom);
    dimensionneur->_ajuster_avant_affichage(page);
    conteneur->montrer(page);
    pomper(20ms);
    return page;
  }

  std::unique_ptr<Dimensionneur> dimensionneur;
};

TEST_F(Dimensionnement, OngletsLaFenetrePrincipaleSuitLesColonnesSansTableImposee) {
  installer<conteneur::ConteneurOnglets>();
  const wxRect avant = frame->GetRect();
  auto* page = ouvrir("open2024", 150);
  EXPECT_EQ(frame->GetRect(), wxRect(avant.x, avant.y, avant.width + 150, avant.height));
  EXPECT_EQ(dimensionneur->relances_en_attente(), 0u);
  EXPECT_EQ(page->sashes, 2) << "the forced layout runs before and after the sizing";
  EXPECT_EQ(page->tables_largeur.back(), std::nullopt);
  EXPECT_TRUE(page->tables_hauteur.empty()) << "tab mode asks no height";
}

TEST_F(Dimensionnement, OngletsMesuresTardivesAppliqueesParUneRelance) {
  installer<conteneur::ConteneurOnglets>();
  const wxRect avant = frame->GetRect();
  auto* page = ouvrir("open2024", std::nullopt);
  EXPECT_EQ(frame->GetRect(), avant);
  EXPECT_EQ(dimensionneur->relances_en_attente(), 1u);
  page->largeur = 120;
  EXPECT_TRUE(attendre_que([&] { return frame->GetRect().width == avant.width + 120; }, 2s));
  EXPECT_TRUE(attendre_que([&] { return dimensionneur->relances_en_attente() == 0; }, 1s));
}

TEST_F(Dimensionnement, MesuresJamaisPretesLaChaineSArreteApresSixAppels) {
  installer<conteneur::ConteneurOnglets>();
  const wxRect avant = frame->GetRect();
  const auto debut = std::chrono::steady_clock::now();
  ouvrir("open2024", std::nullopt);
  EXPECT_TRUE(attendre_que([&] { return dimensionneur->relances_en_attente() == 0; }, 3s));
  EXPECT_GE(std::chrono::steady_clock::now() - debut, 850ms);
  pomper(300ms);
  EXPECT_EQ(dimensionneur->relances_en_attente(), 0u);
  EXPECT_EQ(frame->GetRect(), avant);
}

TEST_F(Dimensionnement, PageFermeePendantLesRelancesArreteLaChaine) {
  installer<conteneur::ConteneurOnglets>();
  const wxRect avant = frame->GetRect();
  auto* page = ouvrir("open2024", std::nullopt);
  conteneur->retirer(page);
  EXPECT_TRUE(attendre_que([&] { return dimensionneur->relances_en_attente() == 0; }, 3s));
  EXPECT_EQ(frame->GetRect(), avant);
}

TEST_F(Dimensionnement, DimensionneurDetruitAvantLaRelanceNeFaitRien) {
  installer<conteneur::ConteneurOnglets>();
  const wxRect avant = frame->GetRect();
  auto* page = ouvrir("open2024", std::nullopt);
  dimensionneur.reset();
  page->largeur = 100;
  pomper(400ms);
  EXPECT_EQ(frame->GetRect(), avant);
}

TEST_F(Dimensionnement, FenetresLaFenetreDuTournoiMontreVingtTablesDansLaZone) {
  installer<conteneur::ConteneurFenetres>();
  auto& fenetres = static_cast<conteneur::ConteneurFenetres&>(*conteneur);
  auto* page = ouvrir("open2024", 0, 0);
  auto* cadre = fenetres.cadres.at(page);
  cadre->SetSize(wxRect(300, 250, 420, 260));
  const wxSize zone = conteneur->fenetre->GetClientSize();
  page->largeur = 80;
  page->hauteur = zone.y;
  dimensionneur->_ajuster_taille(page);
  EXPECT_EQ(cadre->GetRect(), wxRect(300, 0, 500, zone.y)) << "the full area's height, placed at the top";
  EXPECT_EQ(page->tables_largeur.back(), TABLES_FENETRE);
  EXPECT_EQ(page->tables_hauteur.back(), TABLES_FENETRE);
  capturer(frame, "qovi", "taille_fenetre_tournoi");
}

TEST_F(Dimensionnement, FenetresHauteurJamaisConnueSeuleLaLargeurEstCorrigee) {
  installer<conteneur::ConteneurFenetres>();
  auto* page = ouvrir("open2024", 100, std::nullopt);
  auto* cadre = static_cast<conteneur::ConteneurFenetres&>(*conteneur).cadres.at(page);
  const wxRect avant = cadre->GetRect();
  EXPECT_EQ(dimensionneur->relances_en_attente(), 1u) << "window mode waits for the height too";
  EXPECT_TRUE(attendre_que([&] { return dimensionneur->relances_en_attente() == 0; }, 3s));
  EXPECT_EQ(cadre->GetSize(), wxSize(avant.width + 100, avant.height));
}

TEST_F(Dimensionnement, FenetresUneFenetreAgrandieGardeSaTaille) {
  installer<conteneur::ConteneurFenetres>();
  auto* page = ouvrir("open2024", 0, 0);
  auto* cadre = static_cast<conteneur::ConteneurFenetres&>(*conteneur).cadres.at(page);
  cadre->Maximize();
  pomper(20ms);
  const wxRect avant = cadre->GetRect();
  page->largeur = -200;
  page->hauteur = -100;
  dimensionneur->_ajuster_taille(page);
  EXPECT_EQ(cadre->GetRect(), avant);
}

}  // namespace
}  // namespace qovi::app::mainframe
