// The left side of the main window on real frames: the mini bar's tools and pressed states, the docked
// pane widening the body when its card is first built, nested page changes, the deferred bar placement of
// pages closed meanwhile, and the free pane window's place, adjustment, memory and close box.
#include "mainframe/volet/panneau_gauche.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "conteneur/fenetres/cadre.h"
#include "conteneur/fenetres/conteneur_fenetres.h"
#include "conteneur/onglets/conteneur_onglets.h"
#include "essai/essai_ui.h"
#include "fenetre/resources.h"
#include "mainframe/disposition/essai_pages.h"
#include "mainframe/volet/volet_provisoire.h"
#include "possession.h"
#include "services/barre_outils/main_toolbar.h"
#include "services/reglages/config.h"
#include "services/reglages/essai_reglages.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
using conteneur::Cadre;
using nlohmann::ordered_json;

// The stand-in pane, with the pages it was asked to build and what it answered.
class VoletCompte : public VoletProvisoire {
 public:
  using VoletProvisoire::VoletProvisoire;
  bool preparer(int page) override {
    const bool construite = VoletProvisoire::preparer(page);
    preparees.push_back({page, construite});
    return construite;
  }
  std::vector<std::pair<int, bool>> preparees;
};

// A pane whose notebook never had a page selected.
class VoletVide : public VoletJoueurs {
 public:
  // The base is constructed before `nb_`, so `this` can already serve as the notebook's parent. No
  // page is ever added, which keeps the notebook's selection at wxNOT_FOUND.
  explicit VoletVide(wxWindow* parent) : VoletJoueurs(parent), nb_(cree<wxNotebook>(this, wxID_ANY)) {}
  wxNotebook* nb() const override { return nb_; }
  bool preparer(int page) override {
    preparees.push_back(page);
    return false;
  }
  void montrer(int page) override { montrees.push_back(page); }
  void oublier(const db::Tournoi&) override {}
  std::vector<int> preparees, montrees;

 private:
  wxNotebook* nb_;
};

// A tournament page that counts the placements of its round-navigation bar.
class PageBarre : public essai::PageEssai {
 public:
  // Holds a reference to the caller's map, which must outlive the page; the fixture passes its own
  // `barres`.
  PageBarre(wxWindow* parent, const std::string& nom, std::map<std::string, int>& compte)
      : PageEssai(parent, nom), compte_(compte) {}
  // Counts by name rather than in the page, so the tally can still be read once the page is
  // destroyed. The increment creates the entry, so a name missing from the map means its bar was
  // not placed since the last clear.
  void _placer_barre() override { ++compte_[nom]; }

 private:
  std::map<std::string, int>& compte_;
};

// Pixel-exact comparison, transparency included. Validity and size are checked first because both
// buffers are then read over the same length; two invalid bitmaps count as different.
bool meme_image(const wxBitmap& a, const wxBitmap& b) {
  if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return false;
  const auto ia = a.ConvertToImage(), ib = b.ConvertToImage();
  // This is the number of pixels, widened before the multiplication. A 32x32 image gives 1024,
  // hence 3072 bytes of RGB compared here and 1024 bytes in the separate alpha plane.
  const auto octets = static_cast<std::size_t>(ia.GetWidth()) * ia.GetHeight();
  if (std::memcmp(ia.GetData(), ib.GetData(), 3 * octets) != 0) return false;
  // An image without alpha has no alpha buffer to read, so a mismatch must be settled before the
  // second memcmp.
  if (ia.HasAlpha() != ib.HasAlpha()) return false;
  return !ia.HasAlpha() || std::memcmp(ia.GetAlpha(), ib.GetAlpha(), octets) == 0;
}

// Text makes a failed expectation readable: the rectangle at 51, 60 sized 450 by 500 becomes
// "51,60 450x500".
std::string rect(wxRect r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

// Where the pane lives: in the body panel beside the tabs, in the left strip beside the tournament
// windows, or in a framed window of its own inside the container.
enum class Mode { onglets, fenetres, libre };

// Fixture that rebuilds the left side on a real frame. Mounting is left to each test, so settings
// read during construction can be changed first and one test can mount several modes in turn.
class Gauche : public qovi::app::essai::Reglages {
 protected:
  void SetUp() override {
    Reglages::SetUp();
    demarrer();
    // The replaced resources come back as the return value and are kept, so that TearDown can put
    // them back for the tests that follow.
    ressources_avant_ = resources::remplacer_ressources(std::make_unique<resources::Ressources>(
        std::filesystem::path(REPO_ROOT) / "qovi" / "share" / "resources", dossier / "res.zip"));
  }
  // Undoes SetUp in reverse: the windows go while the test's resources are still installed, then
  // the former resources return, and the settings fixture closes last.
  void TearDown() override {
    demonter();
    resources::remplacer_ressources(std::move(ressources_avant_));
    Reglages::TearDown();
  }

  // The main window's layout in each mode, the pane hidden at start as the constructor leaves it.
  void monter(Mode mode, std::function<VoletJoueurs*(wxWindow*)> volet = {}) {
    // The default factory also fills `compte`. A test that passes its own factory leaves `compte`
    // null and must keep its own pointer to the pane.
    if (!volet) volet = [this](wxWindow* parent) { return compte = cree<VoletCompte>(parent); };
    frame = cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi"), wxPoint(30, 20), wxSize(1100, 700));
    // `panneau` does not exist yet at this point. Capturing `this` defers the lookup to the click,
    // by which time the panel has been built.
    toolbar = cree<MainToolBar>(frame, [this](const std::string& id) {
      if (id == "BtBaseJoueurs") panneau->basculer_panneau_gauche();
    });
    wxWindow* body = frame;
    wxWindow* gauche = nullptr;
    wxWindow* parent_volet = nullptr;
    if (mode == Mode::onglets) {
      body = parent_volet = cree<wxPanel>(frame);
      conteneur = std::make_unique<conteneur::ConteneurOnglets>(body, essai::rappels_muets());
    } else {
      gauche = parent_volet = cree<wxPanel>(frame);
      // The typed pointer is taken before ownership moves into `conteneur`, whose base type does
      // not offer the window-mode calls. `fenetres` therefore owns nothing and is cleared together
      // with the container.
      auto f = std::make_unique<conteneur::ConteneurFenetres>(frame, essai::rappels_muets());
      fenetres = f.get();
      conteneur = std::move(f);
      if (mode == Mode::libre) {
        cadre_volet =
            fenetres->creer_volet("Joueurs", [this](wxCloseEvent& e) { panneau->_fermeture_volet_libre(e); });
        parent_volet = cadre_volet;
      }
    }
    left = volet(parent_volet);
    // The panel needs the finished pane and container, and must itself exist before the sizers
    // below ask it for the mini bar. The last member reads the container at call time, so a page
    // closed in the meantime is no longer listed.
    panneau = std::make_unique<PanneauGauche>(
        PanneauGauche::Places{frame, body, gauche, fenetres, cadre_volet, conteneur->fenetre, *toolbar,
                              [this] { return conteneur->pages(); }},
        *left);
    auto* droite = cree<wxPanel>(mode == Mode::onglets ? body : frame);
    cree<wxStaticText>(droite, wxID_ANY, wx("Résultats"), wxPoint(12, 12));
    // Only the width is fixed; -1 leaves the height to the default. With a constant column on the
    // right, any change in the pane's width shows up in the tournaments area.
    droite->SetMinSize(wxSize(180, -1));
    auto* rangee = cree<wxBoxSizer>(wxHORIZONTAL);
    if (mode == Mode::onglets) {
      rangee->Add(panneau->_mini_barre(body), 0, wxEXPAND);
      rangee->Add(left, 0, wxEXPAND);
    } else {
      auto* bande = cree<wxBoxSizer>(wxHORIZONTAL);
      bande->Add(panneau->_mini_barre(gauche), 0, wxEXPAND);
      // In free mode the strip holds the mini bar alone, since the pane is a child of
      // `cadre_volet` and is laid out there.
      if (mode == Mode::fenetres) bande->Add(left, 0, wxEXPAND);
      gauche->SetSizer(bande);
      rangee->Add(gauche, 0, wxEXPAND);
    }
    // The one stretchable item of the row: it takes the width the others leave, so a pane wider by
    // n pixels makes it narrower by n.
    rangee->Add(conteneur->fenetre, 1, wxEXPAND);
    rangee->Add(droite, 0, wxEXPAND);
    // In free mode the pane fills its window and stays shown within it; opening and closing act on
    // the window. In the docked modes the pane itself is hidden.
    if (mode == Mode::libre) {
      auto* seul = cree<wxBoxSizer>(wxVERTICAL);
      seul->Add(left, 1, wxEXPAND);
      cadre_volet->SetSizer(seul);
    } else {
      left->Hide();
    }
    body->SetSizer(rangee);
    // In tab mode the body is a panel, so the frame needs a sizer to stretch it. In the other
    // modes the body is the frame, and a second SetSizer would delete the row just installed.
    if (body != frame) {
      auto* tout = cree<wxBoxSizer>(wxVERTICAL);
      tout->Add(body, 1, wxEXPAND);
      frame->SetSizer(tout);
    }
    frame->Show();
    frame->Layout();
    pomper(50ms);
  }

  // Can be called again without effect once the frame is gone, which lets a test unmount at the
  // end of each case and TearDown still call it.
  void demonter() {
    if (!frame) return;
    // Set before the frame goes, so that a close reaching the free window destroys it rather than
    // being turned into a hide.
    if (fenetres) fenetres->fin = true;
    // Destroying a top-level window is deferred to the event loop, hence the pumping. The panel
    // and the container are released afterwards because handlers bound to these windows still
    // refer to them.
    frame->Destroy();
    pomper(50ms);
    panneau.reset();
    conteneur.reset();
    frame = nullptr;
    fenetres = nullptr;
    cadre_volet = nullptr;
    compte = nullptr;
  }

  // Follows the container's order: it supplies the parent, then registers, sizes and shows the
  // page. Showing it last makes the new page the active one, which the free-window tests rely on.
  PageBarre* ouvrir(const std::string& nom) {
    auto* page = cree<PageBarre>(conteneur->creer_parent(nom), nom, barres);
    conteneur->ajouter(page, nom, nom);
    conteneur->dimensionner(page);
    conteneur->montrer(page);
    pomper(20ms);
    return page;
  }

  // Sends the tool event by hand; it climbs from the bar to the frame where the tools are bound.
  // Unlike a real click, this does not toggle a check tool first, so the pressed states read
  // afterwards are those the panel set.
  void outil(int id) {
    wxCommandEvent clic(wxEVT_TOOL, id);
    clic.SetEventObject(panneau->mini);
    panneau->mini->GetEventHandler()->ProcessEvent(clic);
    pomper(20ms);
  }
  void outil_page(int page) { outil(panneau->mini_ids.at(page)); }
  void bouton_base() {
    wxCommandEvent clic(wxEVT_TOOL, toolbar->id_de("BtBaseJoueurs"));
    clic.SetEventObject(toolbar);
    toolbar->GetEventHandler()->ProcessEvent(clic);
    pomper(20ms);
  }

  // What the mini bar and the main tool bar show.
  std::string etat() const {
    auto* mini = panneau->mini;
    std::string presses;
    // Collects every pressed page, in page order. Two tools left pressed together would give two
    // digits and fail the comparison with the single one expected.
    for (const auto& [page, id] : panneau->mini_ids)
      if (mini->GetToolState(id)) presses += std::to_string(page);
    const auto fleche = mini->FindById(panneau->outil_volet);
    const wxSize t = mini->GetToolBitmapSize();
    const auto image = fleche->GetNormalBitmapBundle().GetBitmap(t);
    // The arrow's direction cannot be queried, so its pixels are compared with both candidates at
    // the bar's own bitmap size. "?" means it matches neither.
    const std::string sens = meme_image(image, PanneauGauche::_fleche_volet(true).GetBitmap(t))    ? "bord"
                             : meme_image(image, PanneauGauche::_fleche_volet(false).GetBitmap(t)) ? "dedans"
                                                                                                   : "?";
    return std::string(panneau->volet_ouvert() ? "ouvert" : "fermé") + " [" + presses + "] " + sens + " \"" +
           utf8(fleche->GetShortHelp()) + "\" BtBaseJoueurs " +
           (toolbar->est_presse("BtBaseJoueurs") ? "1" : "0");
  }

  wxFrame* frame = nullptr;
  MainToolBar* toolbar = nullptr;
  std::unique_ptr<conteneur::Conteneur> conteneur;
  conteneur::ConteneurFenetres* fenetres = nullptr;
  Cadre* cadre_volet = nullptr;
  VoletJoueurs* left = nullptr;
  VoletCompte* compte = nullptr;
  std::unique_ptr<PanneauGauche> panneau;
  std::map<std::string, int> barres;

 private:
  std::unique_ptr<resources::Ressources> ressources_avant_;
};

const std::string FERME = "fermé [] dedans \"Ouvrir le volet des joueurs\" BtBaseJoueurs 0";
// BtBaseJoueurs is expected pressed whatever page is displayed: it mirrors the open pane, not the
// base page.
std::string ouvert(int page) {
  return "ouvert [" + std::to_string(page) + "] bord \"Fermer le volet des joueurs\" BtBaseJoueurs 1";
}

TEST_F(Gauche, MiniBarreSuitLeVolet) {
  monter(Mode::onglets);
  EXPECT_EQ(etat(), FERME);  // as built
  // The rows form one sequence, each starting from the state the previous one left. The tool of
  // the displayed page closes the pane, another page's tool switches to it, the arrow reopens the
  // last page, and `montrer_panneau_gauche` repeated on the same page leaves it open.
  const struct {
    const char* quoi;
    std::function<void()> action;
    std::string attendu;
  } cas[] = {
      {"flèche", [&] { outil(panneau->outil_volet); }, ouvert(PAGE_BASE)},
      {"outil clubs", [&] { outil_page(PAGE_CLUBS); }, ouvert(PAGE_CLUBS)},
      {"outil base depuis clubs", [&] { outil_page(PAGE_BASE); }, ouvert(PAGE_BASE)},
      {"outil base sur base", [&] { outil_page(PAGE_BASE); }, FERME},
      {"outil fiche", [&] { outil_page(PAGE_FICHE); }, ouvert(PAGE_FICHE)},
      {"flèche ferme", [&] { outil(panneau->outil_volet); }, FERME},
      {"flèche rouvre la dernière page", [&] { outil(panneau->outil_volet); }, ouvert(PAGE_FICHE)},
      {"BtBaseJoueurs depuis la fiche", [&] { bouton_base(); }, ouvert(PAGE_BASE)},
      {"BtBaseJoueurs sur base", [&] { bouton_base(); }, FERME},
      {"F5", [&] { panneau->montrer_panneau_gauche(PAGE_MANUEL); }, ouvert(PAGE_MANUEL)},
      {"F5 encore", [&] { panneau->montrer_panneau_gauche(PAGE_MANUEL); }, ouvert(PAGE_MANUEL)},
      {"outil nouveau joueur", [&] { outil_page(PAGE_MANUEL); }, FERME},
  };
  for (const auto& c : cas) {
    c.action();
    EXPECT_EQ(etat(), c.attendu) << c.quoi;
    EXPECT_EQ(left->IsShown(), panneau->volet_ouvert()) << c.quoi;
  }
}

// With no selected page to return to, the arrow must fall back to the base page instead of passing
// wxNOT_FOUND on as a page index.
TEST_F(Gauche, FlecheSansPageChoisieOuvreLaBase) {
  VoletVide* vide = nullptr;
  monter(Mode::onglets, [&](wxWindow* parent) { return vide = cree<VoletVide>(parent); });
  ASSERT_EQ(vide->nb()->GetSelection(), wxNOT_FOUND);
  outil(panneau->outil_volet);
  EXPECT_TRUE(vide->IsShown());
  // Comparing whole vectors also checks that there was a single call. `montrer` here selects
  // nothing, so no page-change event can add a second preparation.
  EXPECT_EQ(vide->preparees, std::vector<int>{PAGE_BASE});
  EXPECT_EQ(vide->montrees, std::vector<int>{PAGE_BASE});
}

TEST_F(Gauche, OutilsDeLaMiniBarre) {
  // Must precede mounting, since the size is taken when the bar is built. `TAILLE_MINI` maps 24 to
  // 32, the size expected below.
  config().set("taille_icones", 24);
  monter(Mode::onglets);
  auto* mini = panneau->mini;
  EXPECT_EQ(mini->GetToolBitmapSize(), wxSize(32, 32));
  EXPECT_TRUE(mini->HasFlag(wxTB_VERTICAL));
  EXPECT_EQ(PanneauGauche::_fleche_volet(true).GetDefaultSize(), wxSize(32, 32));
  std::vector<int> pages;
  for (const auto& [page, id] : panneau->mini_ids) pages.push_back(page);
  EXPECT_EQ(pages, (std::vector<int>{PAGE_BASE, PAGE_CLUBS, PAGE_MANUEL, PAGE_FICHE}));
  EXPECT_EQ(mini->GetToolPos(panneau->outil_volet), 0);
  const struct {
    int page;
    const char* icone;
    const char* aide;
  } outils[] = {
      {PAGE_BASE, nullptr, "Rechercher un joueur dans la base FFE (F3)"},
      {PAGE_CLUBS, "BtClubs", "Base des clubs (F6)"},
      {PAGE_MANUEL, "BtJoueurCreer", "Ajouter un joueur manuellement (F5)"},
      {PAGE_FICHE, nullptr, "Fiche du joueur sélectionné"},
  };
  for (const auto& o : outils) {
    const auto* outil = mini->FindById(panneau->mini_ids.at(o.page));
    EXPECT_EQ(mini->GetToolPos(outil->GetId()), o.page + 2) << o.aide;  // after the arrow and separator
    EXPECT_EQ(outil->GetKind(), wxITEM_CHECK) << o.aide;
    EXPECT_TRUE(outil->GetLabel().empty()) << o.aide;
    EXPECT_EQ(utf8(outil->GetShortHelp()), o.aide);
    const auto images = outil->GetNormalBitmapBundle();
    EXPECT_TRUE(images.GetBitmap(wxSize(32, 32)).IsOk()) << o.aide;
    // A null icon name marks a tool whose picture is only checked for being valid, not compared
    // with a named resource.
    if (!o.icone) continue;
    EXPECT_TRUE(meme_image(images.GetBitmap(wxSize(32, 32)), resources::ressources().icone(o.icone, 32)));
    // The bundle must also match the resource at twice the size, as a display scaled to 200% would
    // request it.
    EXPECT_TRUE(meme_image(images.GetBitmap(wxSize(64, 64)), resources::ressources().icone(o.icone, 64)));
  }
}

// The card is built on its first display, by the tool or by the pane's own tab; the docked column widens.
TEST_F(Gauche, PremiereFicheElargitLaColonne) {
  const struct {
    const char* quoi;
    Mode mode;
    bool par_onglet;
  } cas[] = {
      {"onglets, outil fiche", Mode::onglets, false},
      {"onglets, onglet fiche", Mode::onglets, true},
      {"fenêtres, outil fiche", Mode::fenetres, false},
      {"fenêtres, onglet fiche", Mode::fenetres, true},
  };
  for (const auto& c : cas) {
    monter(c.mode);
    ouvrir("Open A");
    // Opens on another page first, so that the card is built while the pane is already visible and
    // the widening can be measured against `zone`.
    outil_page(PAGE_BASE);
    const auto zone = conteneur->fenetre->GetSize().x;
    EXPECT_EQ(left->GetSize().x, VoletProvisoire::LARGEUR) << c.quoi;
    // Drops what opening the pane recorded; the counts below then belong to the switch to the card
    // alone.
    barres.clear();
    compte->preparees.clear();
    if (c.par_onglet)
      left->nb()->SetSelection(PAGE_FICHE);
    else
      outil_page(PAGE_FICHE);
    pomper(30ms);
    // Checks the first entry because one display may prepare the page more than once; just the
    // first call can answer that it built the card.
    EXPECT_EQ(compte->preparees.front(), std::make_pair(PAGE_FICHE, true)) << c.quoi;
    EXPECT_EQ(left->GetSize().x, VoletProvisoire::LARGEUR_FICHE) << c.quoi;
    EXPECT_EQ(conteneur->fenetre->GetSize().x,
              zone - (VoletProvisoire::LARGEUR_FICHE - VoletProvisoire::LARGEUR))
        << c.quoi;
    // One placement means one relayout for the whole switch, whether it came from the tool or the
    // tab.
    EXPECT_EQ(barres["Open A"], 1) << c.quoi;
    EXPECT_EQ(etat(), ouvert(PAGE_FICHE)) << c.quoi;

    // Built once: a second display builds nothing, yet the body is laid out again.
    outil_page(PAGE_BASE);
    barres.clear();
    compte->preparees.clear();
    outil_page(PAGE_FICHE);
    for (const auto& [page, construite] : compte->preparees) EXPECT_FALSE(construite) << c.quoi;
    EXPECT_EQ(barres["Open A"], 1) << c.quoi;
    EXPECT_EQ(left->GetSize().x, VoletProvisoire::LARGEUR_FICHE) << c.quoi;
    // The card is built once per pane, so each case needs a fresh one.
    demonter();
  }
}

TEST_F(Gauche, CacherRendLaLargeurAuxTournois) {
  monter(Mode::fenetres);
  const auto zone = conteneur->fenetre->GetSize().x;
  outil_page(PAGE_CLUBS);
  EXPECT_EQ(conteneur->fenetre->GetSize().x, zone - VoletProvisoire::LARGEUR);
  // Clicking the tool of the page already displayed closes the pane, and the area must regain
  // exactly the width it gave up.
  outil_page(PAGE_CLUBS);
  EXPECT_FALSE(left->IsShown());
  EXPECT_EQ(conteneur->fenetre->GetSize().x, zone);
}

TEST_F(Gauche, ChangementDansUnCarnetImbrique) {
  monter(Mode::onglets);
  ouvrir("Open A");
  outil_page(PAGE_CLUBS);
  // A notebook's page change is a command event that climbs through its parents, so a change in
  // this inner one also reaches the handler bound to the pane's notebook. Its index must not be
  // mistaken for a page of the pane.
  auto* imbrique =
      cree<wxNotebook>(left->nb()->GetPage(PAGE_CLUBS), wxID_ANY, wxPoint(10, 10), wxSize(240, 120));
  // Four tabs, so that the index `PAGE_FICHE` exists here too and would prepare the card if the
  // event's origin were ignored.
  for (const char* titre : {"a", "b", "c", "d"}) imbrique->AddPage(cree<wxPanel>(imbrique), wx(titre));
  pomper(20ms);
  barres.clear();
  compte->preparees.clear();
  panneau->mini->ToggleTool(panneau->mini_ids.at(PAGE_BASE), true);  // out of step on purpose
  imbrique->SetSelection(PAGE_FICHE);
  pomper(30ms);
  EXPECT_TRUE(compte->preparees.empty());
  EXPECT_TRUE(barres.empty());  // no relayout
  EXPECT_EQ(left->GetSize().x, VoletProvisoire::LARGEUR);
  // The foreign event prepares nothing and lays nothing out, yet the pressed states are brought
  // back in line with the page really displayed.
  EXPECT_EQ(etat(), ouvert(PAGE_CLUBS));
}

TEST_F(Gauche, PageFermeeAvantLePlacementDeSaBarre) {
  monter(Mode::onglets);
  ouvrir("Open A");
  auto* b = ouvrir("Open B");
  barres.clear();
  // The relayout puts off the placement of the bars until the event loop runs. Removing the page
  // before pumping opens the gap in which its placement is still pending.
  panneau->_redessiner_corps();
  conteneur->retirer(b);
  pomper(30ms);
  // Comparing the whole map shows that the closed page was not placed: even one increment would
  // have created an "Open B" entry.
  EXPECT_EQ(barres, (std::map<std::string, int>{{"Open A", 1}}));
}

// Free pane window --------------------------------------------------------------------------------------

class Libre : public Gauche {
 protected:
  // Mounts for every test of this group. Tests that unmount inside a loop mount again themselves
  // when `frame` is null.
  void SetUp() override {
    Gauche::SetUp();
    monter(Mode::libre);
  }
  // The tournaments area at an exact size (the frame is not laid out again meanwhile).
  void aire(int w, int h) { conteneur->fenetre->SetSize(wxSize(w, h)); }
  ordered_json stocke() const { return config().get("volet_fenetre"); }
};

TEST_F(Libre, CacheeAuDemarrage) {
  EXPECT_FALSE(cadre_volet->IsShown());  // although the frame's first focus went into it
  EXPECT_EQ(etat(), FERME);
}

// What the frame adds around its contents: a border on both sides, plus the title bar in height.
constexpr int CADRE_L = 2 * Cadre::BORD, CADRE_H = 2 * Cadre::BORD + Cadre::HAUTEUR_TITRE;

// A stored place must be four integers of usable size, otherwise the default applies. It is then
// widened to the pane, cut to the area and pushed back inside: 440x500 at 700, 500 in a 900x600
// area lands at 900 - 440 = 460 and 600 - 500 = 100.
TEST_F(Libre, PlaceAuPremierAffichage) {
  constexpr int L = VoletProvisoire::LARGEUR + CADRE_L;  // the pane's minimum width, framed
  const struct {
    const char* quoi;
    ordered_json volet_fenetre;
    wxSize aire;
    wxRect attendu;
  } cas[] = {
      {"place par défaut", nullptr, {1000, 700}, {0, 0, L, 660 + CADRE_H}},
      {"aire basse : 300 puis coupé", nullptr, {1000, 320}, {0, 0, L, 320}},
      {"largeur 50 ignorée", {40, 30, 50, 600}, {1000, 700}, {0, 0, L, 660 + CADRE_H}},
      {"hauteur 50 ignorée", {40, 30, 400, 50}, {1000, 700}, {0, 0, L, 660 + CADRE_H}},
      {"trois valeurs ignorées", {40, 30, 400}, {1000, 700}, {0, 0, L, 660 + CADRE_H}},
      {"valeur non entière ignorée", {40, 30, "400", 500}, {1000, 700}, {0, 0, L, 660 + CADRE_H}},
      {"ramenée dans l'aire", {700, 500, 440, 500}, {900, 600}, {460, 100, 440, 500}},
      {"trop grande, coupée", {10, 10, 1200, 900}, {1000, 700}, {0, 0, 1000, 700}},
      {"coin hors de l'aire", {-20, -10, 450, 300}, {1000, 700}, {0, 0, 450, 300}},
      {"plus étroite que le volet", {100, 50, 200, 300}, {1000, 700}, {100, 50, L, 300}},
      {"aire plus étroite que le volet", nullptr, {300, 700}, {0, 0, 300, 660 + CADRE_H}},
      {"déjà à sa place", {51, 60, 450, 500}, {1000, 700}, {51, 60, 450, 500}},
  };
  for (const auto& c : cas) {
    // The place is read when the window is shown and overwritten when it is hidden, so each case
    // must store its own beforehand.
    config().set("volet_fenetre", c.volet_fenetre);
    aire(c.aire.x, c.aire.y);
    outil_page(PAGE_BASE);
    EXPECT_TRUE(cadre_volet->IsShown()) << c.quoi;
    EXPECT_EQ(fenetres->zone()->GetActiveChild(), cadre_volet) << c.quoi;
    EXPECT_EQ(rect(cadre_volet->GetRect()), rect(c.attendu)) << c.quoi;
    EXPECT_EQ(etat(), ouvert(PAGE_BASE)) << c.quoi;
    outil_page(PAGE_BASE);
    EXPECT_FALSE(cadre_volet->IsShown()) << c.quoi;
    // Hiding stores the place actually used, not the one first read: 700, 500 from the case
    // brought back into the area is saved as 460, 100.
    EXPECT_EQ(stocke(), ordered_json({c.attendu.x, c.attendu.y, c.attendu.width, c.attendu.height}))
        << c.quoi;
    EXPECT_EQ(etat(), FERME) << c.quoi;
  }
}

TEST_F(Libre, FenetreDejaMontreeSeulementActivee) {
  aire(1000, 700);
  outil_page(PAGE_BASE);
  // Differs from the stored place, so a second placement on display would be noticed.
  cadre_volet->SetSize(wxRect(50, 60, 420, 380));
  // The new tournament window takes the activation, leaving the pane shown but no longer active.
  ouvrir("Open A");
  ASSERT_NE(fenetres->zone()->GetActiveChild(), cadre_volet);
  panneau->montrer_panneau_gauche(PAGE_CLUBS);
  EXPECT_EQ(fenetres->zone()->GetActiveChild(), cadre_volet);
  EXPECT_EQ(fenetres->zone()->enfants().back(), cadre_volet);
  EXPECT_EQ(rect(cadre_volet->GetRect()), rect({50, 60, 420, 380}));
  EXPECT_EQ(etat(), ouvert(PAGE_CLUBS));
}

// The first card widens a window already shown, then keeps it inside the area.
TEST_F(Libre, PremiereFicheElargitLaFenetre) {
  const struct {
    const char* quoi;
    bool par_onglet;
  } cas[] = {{"onglet fiche", true}, {"outil fiche", false}};
  for (const auto& c : cas) {
    if (!frame) monter(Mode::libre);
    // The stored window is narrower than the framed pane, so it first grows to `l`. From x = 700
    // it would then pass the area's right edge at 1000, so it moves left to 1000 - l.
    config().set("volet_fenetre", {700, 40, 330, 500});
    aire(1000, 700);
    outil_page(PAGE_BASE);
    constexpr int l = VoletProvisoire::LARGEUR + CADRE_L, l_fiche = VoletProvisoire::LARGEUR_FICHE + CADRE_L;
    ASSERT_EQ(rect(cadre_volet->GetRect()), rect({1000 - l, 40, l, 500})) << c.quoi;
    if (c.par_onglet)
      left->nb()->SetSelection(PAGE_FICHE);
    else
      outil_page(PAGE_FICHE);
    pomper(30ms);
    EXPECT_EQ(cadre_volet->GetClientSize().x, VoletProvisoire::LARGEUR_FICHE) << c.quoi;
    // The wider card keeps the right edge at 1000: x drops from 1000 - l to 1000 - l_fiche, while
    // y and the height stay put.
    EXPECT_EQ(rect(cadre_volet->GetRect()), rect({1000 - l_fiche, 40, l_fiche, 500})) << c.quoi;
    EXPECT_EQ(etat(), ouvert(PAGE_FICHE)) << c.quoi;
    demonter();
  }
}

// In normal use the close box is refused and becomes a hide that stores the place. When the
// program is ending or the close cannot be vetoed, the window is really destroyed and this handler
// stores nothing.
TEST_F(Libre, BoiteDeFermeture) {
  const struct {
    const char* quoi;
    bool fin;
    bool forcer;
    bool detruite;
  } cas[] = {
      {"usage normal : cachée", false, false, false},
      {"fermeture du programme", true, false, true},
      {"fermeture sans veto possible", false, true, true},
  };
  for (const auto& c : cas) {
    if (!frame) monter(Mode::libre);
    config().set("volet_fenetre", {30, 20, 450, 500});
    aire(1000, 700);
    outil_page(PAGE_CLUBS);
    // Moves away from the stored 30, 20, so the setting read afterwards tells whether the close
    // wrote the new place.
    cadre_volet->Move(60, 70);
    fenetres->fin = c.fin;
    // The weak reference becomes null when the window is destroyed, so its fate can be checked
    // without touching a deleted object. Pumping first lets a deferred destruction complete.
    wxWeakRef<wxWindow> vivant(cadre_volet);
    EXPECT_EQ(cadre_volet->fermer(c.forcer), c.detruite) << c.quoi;
    pomper(30ms);
    EXPECT_EQ(vivant.get() == nullptr, c.detruite) << c.quoi;
    if (c.detruite) {
      EXPECT_EQ(stocke(), ordered_json({30, 20, 450, 500})) << c.quoi;
    } else {
      EXPECT_FALSE(cadre_volet->IsShown()) << c.quoi;
      EXPECT_EQ(stocke(), ordered_json({60, 70, 450, 500})) << c.quoi;
      EXPECT_EQ(etat(), FERME) << c.quoi;
      EXPECT_EQ(left->nb()->GetSelection(), PAGE_CLUBS) << c.quoi;  // the pane keeps its page
      outil(panneau->outil_volet);
      EXPECT_EQ(rect(cadre_volet->GetRect()), rect({60, 70, 450, 500})) << c.quoi;  // back where it was
      EXPECT_EQ(etat(), ouvert(PAGE_CLUBS)) << c.quoi;
    }
    demonter();
  }
}

TEST_F(Libre, ReduiteLaPlaceGardee) {
  aire(1000, 700);
  outil_page(PAGE_BASE);
  // Deliberately not the window's real rectangle, so any write would change the setting and be
  // seen.
  const ordered_json avant = {11, 22, 333, 444};
  config().set("volet_fenetre", avant);
  // A minimized window's rectangle is not the place to restore, so storing must be skipped both on
  // a direct request and when the window is hidden in that state. A window already hidden is
  // skipped as well.
  cadre_volet->Iconize();
  panneau->_memoriser_volet_libre();  // the main window's close
  EXPECT_EQ(stocke(), avant);
  panneau->cacher_panneau_gauche();
  EXPECT_EQ(stocke(), avant);
  panneau->_memoriser_volet_libre();  // hidden
  EXPECT_EQ(stocke(), avant);
}

}  // namespace
}  // namespace qovi::app::mainframe
