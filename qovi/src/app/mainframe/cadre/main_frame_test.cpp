// The main window as built: display modes, place, title, lookups; its close, the workspace it keeps and
// the next start; the hand-over from a second launch.
#include "mainframe/cadre/main_frame.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/toolbar.h>

#include <fstream>

#include "conteneur/fenetres/cadre.h"
#include "conteneur/fenetres/conteneur_fenetres.h"
#include "essai/essai_ui.h"
#include "mainframe/cadre/essai_principale.h"
#include "mainframe/disposition/page_tournoi.h"
#include "mainframe/volet/panneau_gauche.h"
#include "mainframe/volet/volet_joueurs.h"
#include "services/barre_outils/main_toolbar.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;
using common3::ui::utf8;
using json = nlohmann::ordered_json;

// A stored place is an array of exactly five elements: four numbers, then the maximised flag.
// Anything else gives no place at all, never a partly filled one.
TEST(Placement, CinqNombresSinonRien) {
  struct Cas {
    const char* valeur;
    std::optional<wxRect> rect;
    bool maximise;
  };
  // The third row shows what is tolerated: 10.0 is read as 10 and a flag of 1 as true. The text
  // "10" in the sixth row is not converted, and rejects the whole array.
  const Cas cas[] = {
      {"[10, 20, 900, 600, false]", wxRect(10, 20, 900, 600), false},
      {"[10, 20, 900, 600, true]", wxRect(10, 20, 900, 600), true},
      {"[10.0, 20, 900, 600, 1]", wxRect(10, 20, 900, 600), true},
      {"[10, 20, 900, 600]", std::nullopt, false},
      {"[10, 20, 900, 600, false, 3]", std::nullopt, false},
      {"[\"10\", 20, 900, 600, false]", std::nullopt, false},
      {"{\"x\": 10}", std::nullopt, false},
      {"\"100x200\"", std::nullopt, false},
      {"null", std::nullopt, false},
  };
  for (const Cas& c : cas) {
    const auto p = placement_memorise(json::parse(c.valeur));
    // Once both sides agree on having a value, the dereference of c.rect below is valid, since
    // rows without a place leave at the next line.
    ASSERT_EQ(p.has_value(), c.rect.has_value()) << c.valeur;
    if (!p) continue;
    EXPECT_EQ(p->rect, *c.rect) << c.valeur;
    EXPECT_EQ(p->maximise, c.maximise) << c.valeur;
  }
}

// The version reaches the title only for a beta; a release number and an empty version both give
// the bare name.
TEST(Titre, NumeroSeulementPourUneBeta) {
  EXPECT_EQ(titre_fenetre("0.6.63.0 beta"), "Qovi - 0.6.63.0 beta");
  EXPECT_EQ(titre_fenetre("1.0.0"), "Qovi");
  EXPECT_EQ(titre_fenetre(""), "Qovi");
}

using Principale = essai::Principale;

// First run: tabs mode, pane hidden, default size centred. A stored place that is not five numbers is
// the same as none.
TEST_F(Principale, PremierLancementEtPlaceIllisible) {
  for (const json& place : {json(), json::parse("[1, 2, 3]"), json("grand")}) {
    // The null pass has to come first: closing a window stores its rectangle under "window", and
    // the later passes overwrite that entry with their own unreadable value.
    if (!place.is_null()) config().set("window", place);
    MainFrame& f = construire();
    EXPECT_FALSE(f.mode_fenetres());
    EXPECT_EQ(f.cadre_volet, nullptr);
    EXPECT_FALSE(f.volet->volet_ouvert());
    EXPECT_FALSE(f.left->IsShown());
    EXPECT_EQ(f.GetSize(), TAILLE_DEFAUT);
    const wxRect ecran = wxDisplay(static_cast<unsigned>(0)).GetClientArea();
    const wxRect r = f.GetRect();
    // The two pixels of tolerance absorb the rounding of the integer halves: a width of 901 has
    // its middle at 450, not 450.5.
    EXPECT_NEAR(r.x + r.width / 2, ecran.x + ecran.width / 2, 2) << place.dump();
    EXPECT_EQ(utf8(f.GetTitle()), "Qovi");
    const auto [liste, actif] = f.tournois_ouverts();
    EXPECT_TRUE(liste.empty());
    EXPECT_EQ(actif, nullptr);
    ASSERT_TRUE(fermer_fenetre());
    recharger_config();
  }
}

TEST_F(Principale, PlaceMemoriseeEtModes) {
  struct Cas {
    json affichage;
    bool libre;
    bool fenetres;
    bool volet_libre;
  };
  // The mode is matched with its case, so "Fenetres" falls back to tabs. The free pane needs both
  // settings: the first row asks for it in tabs mode and gets no frame of its own.
  const Cas cas[] = {
      {json("onglets"), true, false, false},
      {json("Fenetres"), false, false, false},
      {json("fenetres"), false, true, false},
      {json("fenetres"), true, true, true},
  };
  for (const Cas& c : cas) {
    config().set("affichage_tournois", c.affichage);
    config().set("volet_joueurs_libre", c.libre);
    config().set("window", json::array({60, 50, 900, 640, false}));
    MainFrame& f = construire();
    EXPECT_EQ(f.mode_fenetres(), c.fenetres) << c.affichage.dump();
    EXPECT_EQ(f.cadre_volet != nullptr, c.volet_libre) << c.affichage.dump();
    EXPECT_EQ(f.GetSize(), wxSize(900, 640));
    // With no tournament open the pane stays hidden either way; only its holder differs, its own
    // frame when free, the left panel otherwise.
    if (c.volet_libre) {
      EXPECT_FALSE(f.cadre_volet->IsShown());
      EXPECT_EQ(utf8(f.cadre_volet->GetTitle()), "Joueurs (aucun tournoi)");
    } else {
      EXPECT_FALSE(f.left->IsShown());
    }
    ASSERT_TRUE(fermer_fenetre());
    recharger_config();
  }
}

TEST_F(Principale, TournoiAuPoint) {
  MainFrame& f = construire();
  Page* a = f.ouvrir(tournoi("A"), true);
  Page* b = f.ouvrir(tournoi("B"), true);
  ASSERT_TRUE(a && b);
  // Lets the pending layout events run, as the checks below depend on final screen positions.
  pomper(std::chrono::milliseconds(100));
  // B was opened last and is the page in front, so a point well inside it must give B; the tool
  // bar and the status strip belong to no tournament.
  EXPECT_EQ(f.tournoi_au_point(b->GetScreenRect().GetPosition() + wxPoint(30, 30)), b);
  EXPECT_EQ(f.tournoi_au_point(f.toolbar->GetScreenPosition() + wxPoint(5, 5)), nullptr);
  EXPECT_EQ(f.tournoi_au_point(f.status->GetScreenPosition() + wxPoint(5, 5)), nullptr);
  // The title of A's tab, left of B's: the first tab lies near the notebook's top-left corner.
  EXPECT_EQ(f.tournoi_au_point(f.conteneur->fenetre->GetScreenPosition() + wxPoint(20, 12)), a);
}

// A close that goes on writes the workspace and releases every file; the next start reopens it.
TEST_F(Principale, FermetureGardeEspaceDeTravail) {
  MainFrame& f = construire();
  const std::vector<std::string> chemins = {tournoi("A"), tournoi("B")};
  f.ouvrir_plusieurs(chemins);
  // Shows that the file is held while open; without this, finding it free after the close would
  // prove nothing.
  ASSERT_TRUE(fichier_tenu(chemins[0]));
  ASSERT_TRUE(fermer_fenetre());
  for (const auto& c : chemins) EXPECT_FALSE(fichier_tenu(c)) << c;

  // A second Config on the same path reads what the close saved to disk, not the values still in
  // memory.
  const Config relu(config().chemin());
  EXPECT_EQ(relu.get("open_files"), json(chemins));
  EXPECT_EQ(relu.get("evenement_ouvert"), json(false));
  const auto place = placement_memorise(relu.get("window"));
  ASSERT_TRUE(place);
  EXPECT_EQ(place->rect.GetSize(), TAILLE_DEFAUT);

  recharger_config();
  MainFrame& g = construire();
  g.rouvrir_espace_travail();
  ASSERT_EQ(g.panels().size(), 2u);
  // The saved list follows the order of the panels, so the second page must again be B.
  EXPECT_EQ(dynamic_cast<PageTournoi*>(g.panels()[1])->path(), chemins[1]);
}

// Maximised at close: the normal rectangle is kept with the flag. (Without a window manager the virtual
// display cannot reduce a window, so the reduced case is left to the arbiters.)
TEST_F(Principale, FenetreAgrandieGardeSaPlaceNormale) {
  config().set("window", json::array({70, 80, 800, 600, true}));
  construire();
  ASSERT_TRUE(fermer_fenetre());
  EXPECT_EQ(Config(config().chemin()).get("window"), json::array({70, 80, 800, 600, true}));
}

// Closed near the bottom-right corner: the next start brings the whole window, status bar included, back
// onto the display.
TEST_F(Principale, PlaceMemoriseeRameneeSurLEcran) {
  const wxRect zone = wxDisplay(0u).GetClientArea();
  // At 900 by 640 from this corner, the window would pass the right edge by 199 pixels and the
  // bottom edge by 339.
  config().set("window", json::array({zone.GetRight() - 700, zone.GetBottom() - 300, 900, 640, false}));
  MainFrame& f = construire();
  ASSERT_TRUE(common3::ui::essai::attendre_que([&] { return f.GetSize() == wxSize(900, 640); }));
  EXPECT_TRUE(zone.Contains(f.GetRect())) << f.GetRect().x << "," << f.GetRect().y;
  // GetRight and GetBottom give the last pixel inside the area, hence the + 1. On an area from 0
  // to 1919, x is 1920 - 900 = 1020 and the window's last column is 1919.
  EXPECT_EQ(f.GetPosition(), wxPoint(zone.GetRight() + 1 - 900, zone.GetBottom() + 1 - 640));
  common3::ui::essai::capturer(&f, "qovi", "place_ramenee");
  ASSERT_TRUE(fermer_fenetre());
}

// Event host driven by the test: it reports `chemin` as the open event, refuses to close while
// `refuser` is set, and records in `demandes` whether each request could be refused.
class EvenementQuiRefuse : public HoteEvenement {
 public:
  // Always holds a value, but the close counts an event as open only when the path is not empty.
  std::optional<std::string> page_ouverte(MainFrame&) override { return chemin; }
  bool fermer_evenement(MainFrame&, bool peut_refuser) override {
    demandes.push_back(peut_refuser);
    return !refuser;
  }
  void nouvel_evenement(MainFrame&) override {}
  void ouvrir_evenement(MainFrame&, const std::optional<std::string>&) override {}
  void action_evenement(MainFrame&, const std::string&) override {}
  void editer_evenement(MainFrame&) override {}
  bool evenement_actif(MainFrame&) override { return true; }
  void recharger_evenement(MainFrame&) override {}

  std::string chemin;
  bool refuser = true;
  std::vector<bool> demandes;
};

// A refused close must leave everything as it was: no settings written, the tournament still held,
// the registry timer still pending. The same window then closes once the host agrees.
TEST_F(Principale, EvenementQuiRefuseLaFermeture) {
  auto hote = std::make_shared<EvenementQuiRefuse>();
  hote->chemin = (dossier / "ev" / "event.xni").string();
  Modules m = modules_provisoires();
  m.evenements = hote;
  // Installed before construire(), because a window is built with the modules in place at that
  // moment.
  definir_modules(m);
  MainFrame& f = construire();
  const std::string a = tournoi("A");
  f.ouvrir(a, true);
  // Left pending on purpose: the close flushes the registries only after the host has agreed. A
  // one-shot timer that had fired would no longer be running, so the 50 ms pumped below must stay
  // under this delay.
  f._registre_minuterie.StartOnce(DELAI_REGISTRE_MS);
  // Close() without force can be vetoed, so the host must be asked exactly once, with true.
  f.Close();
  pomper(std::chrono::milliseconds(50));
  EXPECT_TRUE(frame);
  EXPECT_EQ(hote->demandes, std::vector<bool>{true});
  // The refusal returns before the settings are saved, so the file does not exist yet.
  EXPECT_FALSE(std::filesystem::exists(config().chemin()));
  EXPECT_TRUE(fichier_tenu(a));
  EXPECT_TRUE(f._registre_minuterie.IsRunning());

  hote->refuser = false;
  ASSERT_TRUE(fermer_fenetre());
  EXPECT_EQ(Config(config().chemin()).get("evenement_ouvert"), json(true));
  hote->chemin.clear();
  // The installed modules outlive the window and the test; without this the next test's window
  // would get this host.
  definir_modules(modules_provisoires());
}

// An empty list from the second launch only brings the window back. With files, they go through
// one group opening, and the last of them becomes the current page.
TEST_F(Principale, SecondLancementOuvreEnUnSeulGroupe) {
  MainFrame& f = construire();
  f.Iconize();
  pomper(std::chrono::milliseconds(50));
  f.recevoir_instance({});
  pomper(std::chrono::milliseconds(50));
  EXPECT_FALSE(f.IsIconized());
  EXPECT_TRUE(f.panels().empty());
  f.recevoir_instance({tournoi("A"), tournoi("B"), tournoi("C")});
  ASSERT_EQ(f.panels().size(), 3u);
  EXPECT_EQ(f.courant(), f.panels()[2]);
}

}  // namespace
}  // namespace qovi::app::mainframe
