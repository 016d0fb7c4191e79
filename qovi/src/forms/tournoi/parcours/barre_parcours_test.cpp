// The round-navigation bar on a real notebook in a frame: its controls, its states per round, its place
// in the tab row, the simulation group and the engine choice, and the moves bound to its controls.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <memory>
#include <string>
#include <vector>

#include "appariement/configuration/parametres.h"
#include "avis/onglets.h"
#include "departages/essai_tournoi.h"
#include "essai/essai_ui.h"
#include "fenetre/resources.h"
#include "possession.h"
#include "services/reglages/essai_reglages.h"
#include "texte_ui.h"
#include "tournoi/pages/constantes.h"
#include "tournoi/parcours/barre_parcours.h"
#include "tournoi/parcours/navigation.h"
#include "tournoi/parcours/simulation.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
using db::test::carte;

// Rounds 1..`completes` with a result, then `en_cours` rounds paired without one.
struct Tournoi : db::test::TournoiEssai {
  Tournoi(int rondes, int completes, int en_cours = 0)
      : TournoiEssai(rondes, {carte("A", 2000), carte("B", 1900)}) {
    for (int r = 1; r <= completes; ++r) partie(r, 0, 1, 1);
    for (int r = completes + 1; r <= completes + en_cours; ++r) t->apparier(r, ref(0), ref(1));
  }
};

// A tab as the tournament tab lays it out: the notebook "Pages" filling it, the bar over its tab row.
class Barre : public app::essai::Reglages, public OngletRondes {
 protected:
  void SetUp() override {
    Reglages::SetUp();
    demarrer();
    ressources_avant = app::resources::remplacer_ressources(std::make_unique<app::resources::Ressources>(
        std::filesystem::path(REPO_ROOT) / "qovi" / "share" / "resources", dossier / "res.zip"));
  }
  void TearDown() override {
    onglets.reset();
    if (cadre) cadre->Destroy();
    pomper(50ms);
    app::resources::remplacer_ressources(std::move(ressources_avant));
    Reglages::TearDown();
  }

  void ouvrir(db::Tournoi& tournoi, int largeur = 900, bool attente = false) {
    t_ = &tournoi;
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi - Essai"), wxPoint(20, 20), wxSize(largeur, 300));
    onglet = cree<wxPanel>(cadre);
    pages = cree<wxNotebook>(onglet, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wx("Pages"));
    for (const char* nom : {"Joueurs", "Rondes"}) {
      auto* page = cree<wxPanel>(pages, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                 wx(nom == std::string("Joueurs") ? PAGE_JOUEURS : PAGE_RONDES));
      pages->AddPage(page, wx(nom));
    }
    auto* sizer = cree<wxBoxSizer>(wxVERTICAL);
    sizer->Add(pages, 1, wxEXPAND | wxALL, 4);
    onglet->SetSizer(sizer);
    onglets = std::make_unique<common3::ui::MarqueOnglets>(pages);
    barre = construire_barre_parcours(onglet);
    barre->Hide();
    if (attente) {
      etiquette = cree<wxStaticText>(onglet, wxID_ANY, wx("ATTENTE"));
      etiquette->Hide();
    }
    maj_boutons_simulation(*barre, false, "");
    lier_parcours(*barre, *this);
    changement_ronde();
    cadre->Show();
    attendre_que([&] { return pages->IsShownOnScreen() && pages->GetSize().x > 0; });
    pomper(100ms);
    placer();
  }
  void placer() {
    onglet->Layout();
    pomper(50ms);
    _placer_barre(barre, pages, etiquette, onglets.get());
  }
  void largeur(int l) {
    cadre->SetSize(l, 300);
    attendre_que([&] { return pages->GetSize().x == cadre->GetClientSize().x - 8; });
    placer();
  }
  wxButton* bouton(std::string_view nom) { return barre->ctrl<wxButton>(nom); }
  wxChoice* combo() { return barre->ctrl<wxChoice>("ComboRonde"); }
  std::vector<std::string> items(wxChoice* c) {
    std::vector<std::string> v;
    for (const wxString& s : c->GetStrings()) v.push_back(utf8(s));
    return v;
  }
  void cliquer(std::string_view nom) {
    wxCommandEvent evt(wxEVT_BUTTON, bouton(nom)->GetId());
    evt.SetEventObject(bouton(nom));
    bouton(nom)->ProcessWindowEvent(evt);
  }
  void choisir(wxChoice* c, int i) {
    c->SetSelection(i);
    wxCommandEvent evt(wxEVT_CHOICE, c->GetId());
    evt.SetEventObject(c);
    evt.SetInt(i);
    evt.SetString(c->GetString(i));
    c->ProcessWindowEvent(evt);
  }

  // The tab's side of the round moves, on the real bar.
  db::Tournoi& t() override { return *t_; }
  std::string page() const override { return utf8(pages->GetCurrentPage()->GetName()); }
  void montrer_page(std::string_view nom) override {
    for (std::size_t i = 0; i < pages->GetPageCount(); ++i)
      if (utf8(pages->GetPage(i)->GetName()) == nom) pages->ChangeSelection(i);
  }
  void changement_ronde() override { forms::maj_parcours(*barre, *t_); }
  void rafraichir() override {}
  void differer_focus_joueurs() override {}
  bool demander(const std::string& question) override { return demander_ronde(onglet, question); }
  void maj_navigation() override { maj_parcours(*barre, *t_); }
  void maj_etat() override {}

  std::unique_ptr<app::resources::Ressources> ressources_avant;
  db::Tournoi* t_ = nullptr;
  wxFrame* cadre = nullptr;
  wxPanel* onglet = nullptr;
  wxNotebook* pages = nullptr;
  BarreParcours* barre = nullptr;
  wxStaticText* etiquette = nullptr;
  std::unique_ptr<common3::ui::MarqueOnglets> onglets;
};

// Where a control sits in its row, and its side flags.
struct Place {
  wxSizer* rangee;
  int index;
  int cotes;
  int bord;
};
Place place(wxSizer* rangee, wxWindow* w) {
  for (std::size_t i = 0; i < rangee->GetItemCount(); ++i) {
    wxSizerItem* item = rangee->GetItem(i);
    if (item->GetWindow() == w)
      return {rangee, static_cast<int>(i), item->GetFlag() & (wxLEFT | wxRIGHT), item->GetBorder()};
  }
  return {nullptr, -1, 0, 0};
}

TEST_F(Barre, ControlesDansLOrdre) {
  Tournoi e(9, 0);
  ouvrir(*e.t);
  EXPECT_EQ(barre->GetName(), wx("BarreParcours"));
  struct Cas {
    std::string_view nom;
    bool groupe;
    int index;
    std::string infobulle, libelle;
    int cotes, bord;
  };
  const Cas cas[] = {
      {"ChoixMoteur", true, 0, "Moteur d'appariement (qovi.xni, pour tous les tournois)", "", 0, 0},
      {"BtSimComparer", true, 1, "Comparer les moteurs...", "", wxLEFT, 1},
      {"BtSimDesapparier", true, 3, "Désapparier la ronde du tournoi (pas la simulation)", "✂", 0, 0},
      {"BtSimJouer", true, 4, "Jouer la ronde avec la simulation «  »", "", wxLEFT, 1},
      {"BtSimEffacer", true, 5, "Effacer les résultats de la ronde du tournoi (pas la simulation)", "",
       wxLEFT, 1},
      {"BtSimFenetre", true, 6, "Simulation...", "…", wxLEFT, 1},
      {"BtRdApparier", false, 1, "Apparier la ronde", "", 0, 0},
      {"BtRdAlpha", false, 2, "Appariements par nom (édition)", "", wxLEFT, 1},
      {"BtRdTable", false, 3, "Appariements par table (édition)", "", wxLEFT, 1},
      {"SepRdApparier", false, 4, "", "", wxLEFT | wxRIGHT, 6},
      {"CmdFirstRound", false, 5, "Aller à la première ronde", "<<", 0, 0},
      {"CmdPreviousRound", false, 6, "Aller à la Ronde précédente", "<", wxLEFT, 1},
      {"ComboRonde", false, 7, "Ronde en cours", "", wxLEFT, 1},
      {"CmdNextRound", false, 8, "Aller à la Ronde suivante", ">", wxLEFT, 1},
      {"CmdLastRound", false, 9, "Aller à la dernière ronde complète", ">>", wxLEFT, 1},
  };
  wxSizer* rangee = barre->GetSizer();
  ASSERT_EQ(rangee->GetItemCount(), 10u);
  EXPECT_EQ(rangee->GetItem(std::size_t{0})->GetSizer(), barre->groupe_simulation);
  EXPECT_EQ(rangee->GetItem(std::size_t{0})->GetFlag() & (wxLEFT | wxRIGHT), wxRIGHT);
  EXPECT_EQ(rangee->GetItem(std::size_t{0})->GetBorder(), 10);
  ASSERT_EQ(barre->groupe_simulation->GetItemCount(), 7u);
  for (const auto& c : cas) {
    wxWindow* w = barre->ctrl(c.nom);
    const Place p = place(c.groupe ? barre->groupe_simulation : rangee, w);
    EXPECT_EQ(p.index, c.index) << c.nom;
    EXPECT_EQ(p.cotes, c.cotes) << c.nom;
    EXPECT_EQ(p.bord, c.bord) << c.nom;
    EXPECT_EQ(utf8(w->GetToolTipText()), c.infobulle) << c.nom;
    if (!c.libelle.empty()) {
      EXPECT_EQ(utf8(w->GetLabel()), c.libelle) << c.nom;
    }
    if (auto* b = dynamic_cast<wxButton*>(w)) {
      EXPECT_EQ(b->GetSize(), wxSize(26, 22)) << c.nom;
      if (c.libelle.empty()) {
        EXPECT_TRUE(b->GetBitmap().IsOk()) << c.nom;
      }
    }
  }
  EXPECT_EQ(barre->ctrl("ChoixMoteur")->GetSize().x, 110);
  EXPECT_GE(combo()->GetSize().x, 84);
  combo()->Append(wx("Ronde 12"));
  EXPECT_LE(combo()->GetBestSize().x, combo()->GetSize().x);  // the round stays readable
}

TEST_F(Barre, EtatsParRonde) {
  struct Cas {
    int rondes, completes, en_cours, active;
    bool premiere, suivante, derniere;
    int selection;
  };
  const Cas cas[] = {
      {9, 0, 0, 0, false, true, true, wxNOT_FOUND},  // before the start: no round selected
      {9, 0, 1, 1, false, true, true, 0},           {9, 2, 1, 3, true, true, true, 2},
      {9, 9, 0, 9, true, false, true, 8},           {0, 0, 0, 0, false, false, false, wxNOT_FOUND},
  };
  for (const auto& c : cas) {
    Tournoi e(c.rondes, c.completes, c.en_cours);
    e.t->set_ronde_active(c.active);
    ouvrir(*e.t);
    EXPECT_EQ(bouton("CmdFirstRound")->IsEnabled(), c.premiere) << c.active << "/" << c.rondes;
    EXPECT_EQ(bouton("CmdPreviousRound")->IsEnabled(), c.premiere) << c.active << "/" << c.rondes;
    EXPECT_EQ(bouton("CmdNextRound")->IsEnabled(), c.suivante) << c.active << "/" << c.rondes;
    EXPECT_EQ(bouton("CmdLastRound")->IsEnabled(), c.derniere) << c.active << "/" << c.rondes;
    EXPECT_EQ(combo()->GetSelection(), c.selection) << c.active << "/" << c.rondes;
    EXPECT_EQ(static_cast<int>(combo()->GetCount()), c.rondes);
    onglets.reset();
    cadre->Destroy();
    cadre = nullptr;
    pomper();
  }
}

TEST_F(Barre, SelecteurReconstruitSeulementQuandLeNombreChange) {
  Tournoi e(9, 2, 1);
  e.t->set_ronde_active(3);
  ouvrir(*e.t);
  ASSERT_EQ(items(combo()).size(), 9u);
  EXPECT_EQ(items(combo()).front(), "Ronde 1");
  EXPECT_EQ(items(combo()).back(), "Ronde 9");
  EXPECT_EQ(utf8(combo()->GetStringSelection()), "Ronde 3");

  e.t->set_info("NbrRondes", "11");
  changement_ronde();
  ASSERT_EQ(items(combo()).size(), 11u);
  EXPECT_EQ(items(combo()).back(), "Ronde 11");
  EXPECT_EQ(utf8(combo()->GetStringSelection()), "Ronde 3");

  combo()->SetString(0, wx("témoin"));  // a rebuild would put "Ronde 1" back
  e.t->set_ronde_active(2);
  changement_ronde();
  EXPECT_EQ(items(combo()).front(), "témoin");
  EXPECT_EQ(combo()->GetSelection(), 1);
}

TEST_F(Barre, PlaceeAuBoutDeLaRangeeDOnglets) {
  Tournoi e(9, 0);
  ouvrir(*e.t, 700);
  EXPECT_TRUE(barre->IsShown());
  for (const int l : {700, 900, 1200}) {
    largeur(l);
    const wxRect nb = pages->GetRect();
    const wxRect b = barre->GetRect();
    EXPECT_EQ(b.GetRight() + 1, nb.GetRight() + 1 - 2) << l;
    EXPECT_EQ(b.GetSize(), barre->GetBestSize()) << l;
    // Level with the tabs: inside the row, above the page area, centred on the tabs.
    const int haut_page = pages->GetCurrentPage()->GetScreenPosition().y - onglet->GetScreenPosition().y;
    const auto dernier = onglets->_rect_onglet(1);
    ASSERT_TRUE(dernier) << l;
    EXPECT_GE(b.y, nb.y) << l;
    EXPECT_LE(b.GetBottom(), haut_page) << l;
    EXPECT_NEAR(b.y + b.height / 2.0, nb.y + dernier->y + dernier->height / 2.0, 4) << l;
    EXPECT_GT(b.x, nb.x + dernier->GetRight()) << l;  // clear of the tabs
  }
  capturer(cadre, "qovi", "barre_parcours");
}

// A narrow tab: the pairing buttons give way rather than cover the last tab, and come back with the room;
// a file never paired keeps them hidden whatever the width.
TEST_F(Barre, BoutonsDesVuesCedentLaPlaceAuxOnglets) {
  Tournoi e(9, 0);
  ouvrir(*e.t, 1200);
  const auto vues = [&] {
    std::vector<bool> montres;
    for (const char* nom : VUES_BARRE) montres.push_back(barre->ctrl(nom)->IsShown());
    return montres;
  };
  const std::vector<bool> tous(std::size(VUES_BARRE), true), aucun(std::size(VUES_BARRE), false);
  EXPECT_EQ(vues(), tous);
  const int large = barre->GetSize().x;
  const auto dernier = onglets->_rect_onglet(1);
  ASSERT_TRUE(dernier);
  // Room for the tabs and the bar without its pairing buttons only.
  largeur(8 + dernier->GetRight() + large - 40);
  EXPECT_EQ(vues(), aucun);
  EXPECT_GT(barre->GetRect().x, pages->GetRect().x + onglets->_rect_onglet(1)->GetRight());
  capturer(cadre, "qovi", "barre_parcours_etroite");
  // Narrower: the round buttons give way a pair at a time, the round selector stays.
  const int sans_vues = barre->GetSize().x;
  const auto navigation = [&] {
    std::vector<bool> montres;
    for (const auto& paire : NAVIGATION_CEDANTE)
      for (const char* nom : paire) montres.push_back(barre->ctrl(nom)->IsShown());
    return montres;
  };
  for (const auto& [retrait, attendu] : std::vector<std::pair<int, std::vector<bool>>>{
           {20, {false, false, true, true}}, {70, {false, false, false, false}}}) {
    largeur(8 + dernier->GetRight() + sans_vues - retrait);
    EXPECT_EQ(navigation(), attendu) << retrait;
    EXPECT_TRUE(combo()->IsShown()) << retrait;
    EXPECT_GT(barre->GetRect().x, pages->GetRect().x + onglets->_rect_onglet(1)->GetRight()) << retrait;
  }
  largeur(1200);
  EXPECT_EQ(vues(), tous);
  EXPECT_EQ(navigation(), std::vector<bool>(4, true));

  // As the tab of a waiting-list file builds it.
  for (const char* nom : VUES_BARRE) barre->ctrl(nom)->Hide();
  barre->vues_permises = false;
  placer();
  EXPECT_EQ(vues(), aucun);
}

TEST_F(Barre, GroupeSimulation) {
  Tournoi e(9, 2, 1);
  e.t->set_ronde_active(3);
  ouvrir(*e.t);
  const wxRect cache = barre->GetRect();
  EXPECT_FALSE(barre->ctrl("ChoixMoteur")->IsShown());
  EXPECT_FALSE(barre->ctrl("BtSimFenetre")->IsShown());

  maj_boutons_simulation(*barre, true, "Essai 2");
  placer();
  const wxRect montre = barre->GetRect();
  EXPECT_TRUE(barre->ctrl("ChoixMoteur")->IsShown());
  EXPECT_TRUE(barre->ctrl("BtSimDesapparier")->IsShown());
  EXPECT_GT(montre.width, cache.width + 110);
  EXPECT_EQ(montre.GetRight(), cache.GetRight());  // grows to the left
  EXPECT_EQ(utf8(barre->ctrl("BtSimJouer")->GetToolTipText()),
            "Jouer la ronde avec la simulation « Essai 2 »");
  EXPECT_EQ(items(barre->ctrl<wxChoice>("ChoixMoteur")), std::vector<std::string>{"INTERNE"});
  EXPECT_EQ(barre->ctrl<wxChoice>("ChoixMoteur")->GetSelection(), 0);
  EXPECT_EQ(nom_simulation(true, "Essai 2"), "Essai 2");
  capturer(cadre, "qovi", "barre_parcours_simulation");

  maj_boutons_simulation(*barre, false, "Essai 3");
  placer();
  EXPECT_EQ(barre->GetRect(), cache);
  EXPECT_FALSE(barre->ctrl("BtSimEffacer")->IsShown());
  // Hidden, the group still names the retained simulation.
  EXPECT_EQ(utf8(barre->ctrl("BtSimJouer")->GetToolTipText()),
            "Jouer la ronde avec la simulation « Essai 3 »");
  EXPECT_EQ(nom_simulation(false, "Essai 3"), "");
}

TEST_F(Barre, ChoixDuMoteur) {
  const auto xni = appariement::app_xni();
  std::filesystem::create_directories(xni.parent_path());
  Tournoi e(9, 0);
  ouvrir(*e.t);
  maj_boutons_simulation(*barre, true, "");
  auto* choix = barre->ctrl<wxChoice>("ChoixMoteur");
  int enregistre = 0;
  lier_simulation(
      *barre, onglet, [&] { ++enregistre; }, [] {});

  choisir(choix, 0);  // no qovi.xni yet: the user's created with the engine alone
  EXPECT_EQ(enregistre, 1);
  EXPECT_EQ(lire(app::xni_utilisateur()), "[general]\nengine = INTERNE\n");
  EXPECT_FALSE(std::filesystem::exists(xni));
  std::filesystem::remove(app::xni_utilisateur());

  const std::string reglages =
      "# engines\n[general]\nengine = INTERNE\nlangue = fr  ; kept\n\n"
      "[alpha]\nengine_cmd = /bin/true %1\n\n[beta]\nengine_cmd = /bin/true %1\n";
  ecrire(xni, reglages);
  maj_choix_moteur(choix);
  EXPECT_EQ(items(choix), (std::vector<std::string>{"INTERNE", "alpha", "beta"}));
  choisir(choix, 2);
  EXPECT_EQ(enregistre, 2);
  // The choice goes to the user's file, the program's copy stays as it was.
  EXPECT_EQ(lire(app::xni_utilisateur()), "[general]\nengine = beta\n");
  EXPECT_EQ(lire(xni), reglages);
  EXPECT_EQ(info_moteur(), "Moteur d'appariement : beta");
  maj_choix_moteur(choix);
  EXPECT_EQ(choix->GetSelection(), 2);

  // A file that does not read: nothing written, the box, the choice back on what the file names.
  std::filesystem::remove(app::xni_utilisateur());
  ecrire(xni, "[general\nengine = beta\n");
  Reponses reponses;
  choisir(choix, 1);
  EXPECT_EQ(enregistre, 2);
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].message.rfind("Moteur non enregistré dans qovi.xni :\n", 0), 0u)
      << reponses.vues[0].message;
  EXPECT_EQ(lire(xni), "[general\nengine = beta\n");
  EXPECT_TRUE(items(choix).empty());
  EXPECT_EQ(choix->GetSelection(), wxNOT_FOUND);
}

TEST_F(Barre, EtiquetteAttente) {
  Tournoi e(9, 0);
  ouvrir(*e.t, 900, true);
  ASSERT_TRUE(etiquette->IsShown());
  const auto dernier = onglets->_rect_onglet(1);
  ASSERT_TRUE(dernier);
  EXPECT_EQ(etiquette->GetPosition().x, pages->GetPosition().x + dernier->x + dernier->width + 18);
  EXPECT_GE(etiquette->GetPosition().y, pages->GetPosition().y);
  capturer(cadre, "qovi", "barre_parcours_attente");
}

TEST_F(Barre, SansPageRienNeBouge) {
  Tournoi e(9, 0);
  ouvrir(*e.t);
  barre->Hide();
  barre->Move(0, 0);
  pages->DeleteAllPages();
  _placer_barre(barre, pages, nullptr, onglets.get());
  EXPECT_FALSE(barre->IsShown());
  EXPECT_EQ(barre->GetPosition(), wxPoint(0, 0));
}

TEST_F(Barre, BoutonsEtSelecteurDeplacentLaRonde) {
  Tournoi e(7, 0, 3);  // rounds 1 to 3 paired, none finished
  e.t->set_ronde_active(2);
  ouvrir(*e.t);
  montrer_page(PAGE_RONDES);

  Reponses reponses;
  long style = 0;
  reponses.agir([&style](wxDialog& d) {
    style = dynamic_cast<wxMessageDialog&>(d).GetMessageDialogStyle();
    return wxID_NO;
  });
  choisir(combo(), 2);
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_TRUE(style & wxNO_DEFAULT) << "a warning defaults to Non";
  EXPECT_EQ(reponses.vues[0].titre, "Qovi");
  EXPECT_EQ(reponses.vues[0].message,
            "ATTENTION : la ronde 1 n'est pas terminée...\nVoulez-vous quand même aller à la ronde 3 ?");
  EXPECT_EQ(e.t->ronde_active(), 2);
  EXPECT_EQ(combo()->GetSelection(), 1);  // back on the active round

  reponses.repondre(wxID_YES);
  cliquer("CmdNextRound");
  EXPECT_EQ(e.t->ronde_active(), 3);
  EXPECT_EQ(combo()->GetSelection(), 2);
  cliquer("CmdPreviousRound");
  EXPECT_EQ(e.t->ronde_active(), 2);
  cliquer("CmdFirstRound");
  EXPECT_EQ(e.t->ronde_active(), 1);
  EXPECT_FALSE(bouton("CmdFirstRound")->IsEnabled());
  reponses.repondre(wxID_YES);
  cliquer("CmdLastRound");  // round 3 paired, results missing
  EXPECT_EQ(e.t->ronde_active(), 3);
  EXPECT_EQ(reponses.vues.size(), 3u);
  EXPECT_EQ(page(), PAGE_RONDES);
}

}  // namespace
}  // namespace qovi::forms
