// The tabbed container on real windows under the X server: tabs, titles, tooltips and the current page;
// the user's closing of tournaments and of an annex that refuses; clicks on tabs; zones split and merged.
#include "conteneur/onglets/conteneur_onglets.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <set>

#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::conteneur {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

std::set<std::string> pages_detruites;

// A page that shows a tournament's name, as the tournament tab will.
class PageNommee : public wxPanel {
 public:
  PageNommee(wxWindow* parent, std::string nom) : wxPanel(parent), nom(std::move(nom)) {
    auto* texte = cree<wxStaticText>(this, wxID_ANY, wx(this->nom));
    texte->SetFont(texte->GetFont().Scaled(1.6f).Bold());
    auto* boite = cree<wxBoxSizer>(wxVERTICAL);
    boite->Add(texte, 0, wxALL, 20);
    SetSizer(boite);
  }
  ~PageNommee() override { pages_detruites.insert(nom); }
  const std::string nom;
};

std::string nom_page(const Page* page) {
  if (!page) return "aucune";
  const auto* p = dynamic_cast<const PageNommee*>(page);
  return p ? p->nom : "?";
}

std::vector<std::string> noms_pages(const std::vector<Page*>& pages) {
  std::vector<std::string> liste;
  for (const Page* p : pages) liste.push_back(nom_page(p));
  return liste;
}

std::vector<wxAuiTabCtrl*> barres_pleines(wxAuiNotebook* nb) {
  std::vector<wxAuiTabCtrl*> liste;
  for (wxWindow* enfant : nb->GetChildren())
    if (auto* b = wxDynamicCast(enfant, wxAuiTabCtrl); b && b->GetPageCount() > 0) liste.push_back(b);
  return liste;
}

class Onglets : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    pages_detruites.clear();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi"), wxPoint(100, 80), wxSize(900, 560));
    auto* fond = cree<wxPanel>(cadre);
    conteneur = std::make_unique<ConteneurOnglets>(fond, rappels());
    auto* boite = cree<wxBoxSizer>(wxVERTICAL);
    boite->Add(conteneur->fenetre, 1, wxEXPAND);
    fond->SetSizer(boite);
    nb = conteneur->nb;
  }
  // As in the main window: the container goes before the windows.
  void TearDown() override {
    conteneur.reset();
    cadre->Destroy();
    pomper(50ms);
  }

  Rappels rappels() {
    return {[this] { ++changements; }, [this](Page* p) { journal.push_back("fermeture " + nom_page(p)); },
            [this](Page* p, wxPoint) { journal.push_back("menu " + nom_page(p)); },
            [this](Page* p) {
              journal.push_back("double_clic " + nom_page(p) + " (courant " + nom_page(conteneur->courant()) +
                                ")");
            },
            [this](wxKeyEvent&) { journal.push_back("touche"); }};
  }

  // The main window's opening sequence.
  Page* ouvrir(const std::string& titre, const std::string& infobulle, bool selectionner = true) {
    Page* page = cree<PageNommee>(conteneur->creer_parent(titre), titre);
    conteneur->ajouter(page, titre, infobulle, selectionner);
    conteneur->maj();
    if (selectionner) conteneur->dimensionner(page);
    conteneur->montrer(page, selectionner);
    return page;
  }
  Page* ouvrir_annexe(const std::string& titre) {
    Page* page = cree<PageNommee>(conteneur->creer_parent_annexe(titre), titre);
    conteneur->ajouter_annexe(page, titre, [this] {
      ++questions;
      return fermeture_permise;
    });
    return page;
  }

  void montrer() {
    cadre->Show();
    ASSERT_TRUE(attendre_que([&] { return cadre->IsShownOnScreen(); }));
    pomper(150ms);
  }

  // A point on the tab of `page`, left of its middle so that it misses the close cross.
  wxPoint sur_onglet(Page* page) {
    wxAuiTabCtrl* barre = nullptr;
    int i = -1;
    EXPECT_TRUE(nb->FindTab(page, &barre, &i));
    const wxRect r = barre->GetPage(i).rect;
    return barre->ClientToScreen(wxPoint(r.x + r.width / 3, r.y + r.height / 2));
  }
  void cliquer(Page* page, int bouton) {
    wxUIActionSimulator souris;
    souris.MouseMove(sur_onglet(page));
    pomper(50ms);
    souris.MouseClick(bouton);
    pomper(150ms);
  }
  void double_cliquer(Page* page) {
    wxUIActionSimulator souris;
    souris.MouseMove(sur_onglet(page));
    pomper(50ms);
    souris.MouseDblClick();
    pomper(200ms);
  }

  std::vector<std::string> textes() const {
    std::vector<std::string> liste;
    for (size_t i = 0; i < nb->GetPageCount(); ++i) liste.push_back(utf8(nb->GetPageText(i)));
    return liste;
  }
  std::vector<std::string> infobulles() const {
    std::vector<std::string> liste;
    for (size_t i = 0; i < nb->GetPageCount(); ++i) liste.push_back(utf8(nb->GetPageToolTip(i)));
    return liste;
  }

  wxFrame* cadre = nullptr;
  std::unique_ptr<ConteneurOnglets> conteneur;
  wxAuiNotebook* nb = nullptr;
  int changements = 0;
  int questions = 0;
  bool fermeture_permise = false;
  std::vector<std::string> journal;
};

TEST_F(Onglets, NotebookEtContratVide) {
  EXPECT_EQ(conteneur->fenetre, nb);
  const long style = wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                     wxAUI_NB_CLOSE_ON_ALL_TABS | wxAUI_NB_MIDDLE_CLICK_CLOSE | wxAUI_NB_WINDOWLIST_BUTTON;
  EXPECT_EQ(nb->GetWindowStyleFlag() & (2 * wxAUI_NB_MIDDLE_CLICK_CLOSE - 1), style);
  EXPECT_EQ(conteneur->creer_parent("Open A"), nb);
  EXPECT_EQ(conteneur->creer_parent_annexe("Événement"), nb);
  EXPECT_EQ(conteneur->courant(), nullptr);
  EXPECT_EQ(conteneur->annexe_active(), nullptr);
  EXPECT_TRUE(conteneur->pages().empty());
  EXPECT_EQ(conteneur->page_de(cadre), nullptr);
  EXPECT_TRUE(conteneur->entrees_fenetre(nb).empty());
  conteneur->cascade();
  conteneur->mosaique(wxRIGHT);
}

TEST_F(Onglets, OuvrirFermerEtAnnexeQuiRefuse) {
  Page* a = ouvrir("Open A", "/tournois/open_a.dade");
  Page* b = ouvrir("Open B", "/tournois/open_b.dade");
  Page* c = ouvrir("Open C", "/tournois/open_c.dade", false);
  EXPECT_EQ(conteneur->courant(), b);  // C was not to be selected
  Page* annexe = ouvrir_annexe("Événement");
  montrer();

  EXPECT_EQ(textes(), (std::vector<std::string>{"Open A", "Open B", "Open C", "Événement"}));
  EXPECT_EQ(infobulles(), (std::vector<std::string>{"/tournois/open_a.dade", "/tournois/open_b.dade",
                                                    "/tournois/open_c.dade", ""}));
  EXPECT_EQ(noms_pages(conteneur->pages()), (std::vector<std::string>{"Open A", "Open B", "Open C"}));
  EXPECT_EQ(conteneur->courant(), nullptr);  // the annex is in front
  EXPECT_EQ(conteneur->annexe_active(), annexe);
  EXPECT_TRUE(conteneur->est_annexe(annexe));
  EXPECT_FALSE(conteneur->est_annexe(a));

  const int avant = changements;
  conteneur->selectionner(c);
  EXPECT_EQ(conteneur->courant(), c);
  EXPECT_EQ(conteneur->annexe_active(), nullptr);
  EXPECT_GT(changements, avant);
  conteneur->set_infobulle(c, "Open C, ronde 3");
  EXPECT_EQ(utf8(nb->GetPageToolTip(2)), "Open C, ronde 3");
  EXPECT_EQ(conteneur->titre(c), "Open C");
  conteneur->titre_annexe(annexe, "Événement : Brisquel 2026");
  EXPECT_EQ(utf8(nb->GetPageText(3)), "Événement : Brisquel 2026");
  conteneur->montrer_annexe(annexe);
  EXPECT_EQ(conteneur->annexe_active(), annexe);

  // The user closes B with a middle click: reported while B still lives, then released.
  cliquer(b, wxMOUSE_BTN_MIDDLE);
  ASSERT_TRUE(attendre_que([&] { return pages_detruites.contains("Open B"); }));
  EXPECT_EQ(journal, (std::vector<std::string>{"fermeture Open B"}));
  EXPECT_EQ(noms_pages(conteneur->pages()), (std::vector<std::string>{"Open A", "Open C"}));

  // The annex refuses: its tab and its entry stay, nothing is reported.
  cliquer(annexe, wxMOUSE_BTN_MIDDLE);
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(nb->GetPageIndex(annexe), 2);
  EXPECT_TRUE(conteneur->est_annexe(annexe));
  EXPECT_EQ(journal.size(), 1u);
  // Once it agrees, it goes.
  fermeture_permise = true;
  cliquer(annexe, wxMOUSE_BTN_MIDDLE);
  ASSERT_TRUE(attendre_que([&] { return pages_detruites.contains("Événement"); }));
  EXPECT_FALSE(conteneur->est_annexe(annexe));
  EXPECT_EQ(journal.size(), 1u);

  // The program's own close never reports `fermeture`.
  conteneur->retirer(a);
  EXPECT_TRUE(pages_detruites.contains("Open A"));
  EXPECT_EQ(noms_pages(conteneur->pages()), (std::vector<std::string>{"Open C"}));
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(Onglets, RetirerAnnexeSansQuestion) {
  ouvrir("Open A", "a");
  Page* annexe = ouvrir_annexe("Événement");
  conteneur->retirer_annexe(annexe);
  EXPECT_EQ(questions, 0);
  EXPECT_TRUE(pages_detruites.contains("Événement"));
  EXPECT_EQ(nb->GetPageCount(), 1u);
  // A page the notebook no longer holds: only its entry is forgotten.
  Page* autre = cree<PageNommee>(cadre, "Hors");
  conteneur->annexes[autre] = [] { return true; };
  conteneur->titre_annexe(autre, "X");
  conteneur->retirer_annexe(autre);
  EXPECT_FALSE(conteneur->est_annexe(autre));
  EXPECT_EQ(nb->GetPageCount(), 1u);
}

TEST_F(Onglets, Dimensionner) {
  Page* a = ouvrir("Open A", "a");
  const int barre = nb->GetTabCtrlHeight();
  struct Cas {
    wxSize notebook;
    wxRect attendu;  // empty: the page keeps its place
  };
  const Cas cas[] = {{{800, 600}, {1, barre, 798, 600 - barre - 1}},
                     {{3, 600}, {1, barre, 1, 600 - barre - 1}},
                     {{2, 600}, {}},
                     {{800, barre + 1}, {}},
                     {{800, barre + 2}, {1, barre, 798, 1}}};
  for (const Cas& c : cas) {
    nb->SetClientSize(c.notebook);
    a->SetSize(7, 7, 50, 50);
    conteneur->dimensionner(a);
    const wxRect attendu = c.attendu.IsEmpty() ? wxRect(7, 7, 50, 50) : c.attendu;
    EXPECT_EQ(a->GetRect(), attendu) << c.notebook.x << " x " << c.notebook.y;
  }
}

TEST_F(Onglets, ClicsSurLesOnglets) {
  Page* a = ouvrir("Open A", "a");
  Page* b = ouvrir("Open B", "b");
  Page* annexe = ouvrir_annexe("Événement");
  conteneur->maj();
  conteneur->maj();
  montrer();

  cliquer(annexe, wxMOUSE_BTN_RIGHT);
  cliquer(a, wxMOUSE_BTN_RIGHT);
  EXPECT_EQ(journal, (std::vector<std::string>{"menu Événement", "menu Open A"}));
  journal.clear();

  EXPECT_EQ(conteneur->page_au_point(sur_onglet(annexe)), nullptr);
  EXPECT_EQ(conteneur->page_au_point(sur_onglet(b)), b);
  EXPECT_EQ(conteneur->page_au_point(nb->ClientToScreen(wxPoint(40, nb->GetTabCtrlHeight() + 40))), nullptr);

  double_cliquer(annexe);
  EXPECT_TRUE(journal.empty());
  conteneur->selectionner(b);
  double_cliquer(a);
  EXPECT_EQ(journal, (std::vector<std::string>{"double_clic Open A (courant Open A)"}));
}

TEST_F(Onglets, ZonesSepareesPuisFusionnees) {
  Page* a = ouvrir("Open A", "/tournois/open_a.dade");
  Page* b = ouvrir("Open B", "/tournois/open_b.dade");
  Page* c = ouvrir("Open C", "/tournois/open_c.dade");
  montrer();
  capturer(cadre, "qovi", "conteneur_onglets_trois_tournois");

  conteneur->mosaique(wxRIGHT);
  pomper(200ms);
  auto barres = barres_pleines(nb);
  ASSERT_EQ(barres.size(), 3u);
  std::sort(barres.begin(), barres.end(),
            [](auto* x, auto* y) { return x->GetScreenPosition().x < y->GetScreenPosition().x; });
  EXPECT_EQ(barres[0]->GetWindowFromIdx(0), a);
  for (auto* barre : barres) EXPECT_TRUE(marque_dclick(barre));
  capturer(cadre, "qovi", "conteneur_onglets_zones");

  // A tab of a new zone answers the double click.
  journal.clear();
  double_cliquer(b);
  EXPECT_EQ(journal, (std::vector<std::string>{"double_clic Open B (courant Open B)"}));

  const int avant = changements;
  conteneur->cascade();
  pomper(100ms);
  EXPECT_EQ(barres_pleines(nb).size(), 1u);
  EXPECT_EQ(noms_pages(conteneur->pages()), (std::vector<std::string>{"Open A", "Open B", "Open C"}));
  EXPECT_EQ(textes(), (std::vector<std::string>{"Open A", "Open B", "Open C"}));
  EXPECT_EQ(infobulles(), (std::vector<std::string>{"/tournois/open_a.dade", "/tournois/open_b.dade",
                                                    "/tournois/open_c.dade"}));
  EXPECT_EQ(conteneur->courant(), b);
  EXPECT_EQ(changements, avant);
  EXPECT_TRUE(pages_detruites.empty());

  // With the event page too: one zone each; a single page only merges.
  ouvrir_annexe("Événement");
  conteneur->mosaique(wxBOTTOM);
  pomper(100ms);
  EXPECT_EQ(barres_pleines(nb).size(), 4u);
  conteneur->retirer(a);
  conteneur->retirer(b);
  conteneur->retirer(c);
  conteneur->mosaique(wxBOTTOM);
  EXPECT_EQ(barres_pleines(nb).size(), 1u);
}

TEST_F(Onglets, PointsDesOngletsPassesAuNotebook) {
  std::vector<std::string> appels;
  definir_points_onglets({[&](wxAuiNotebook* n) { appels.push_back(n ? "indicateur" : "?"); },
                          [&](wxAuiNotebook* n) { appels.push_back(n ? "actualiser" : "?"); }});
  ConteneurOnglets autre(cadre, rappels());
  EXPECT_EQ(appels, (std::vector<std::string>{"indicateur"}));
  autre.mosaique(wxRIGHT);
  EXPECT_EQ(appels.size(), 1u);  // after the current event
  pomper(50ms);
  EXPECT_EQ(appels, (std::vector<std::string>{"indicateur", "actualiser"}));
  definir_points_onglets({});
}

}  // namespace
}  // namespace qovi::conteneur
