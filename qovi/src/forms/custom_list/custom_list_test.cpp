// The parameterised list dialog over the real main window: its controls, a model shown and read back,
// a list created from a model, the column order changed by the buttons and by a drag.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>

#include "custom_list/hote_fenetre.h"
#include "evenement.h"
#include "custom_list/liste_dialog.h"
#include "essai/essai_ui.h"
#include "export/editions/rapports.h"
#include "fichier/tournoi.h"
#include "listes/colonnes.h"
#include "mainframe/joueurs/pages.h"
#include "services/reglages/config.h"
#include "texte_ui.h"
#include "tournoi/onglet/essai_fenetre.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms::custom_list {
namespace {

namespace fs = std::filesystem;
namespace ui_essai = common3::ui::essai;
using namespace std::chrono_literals;
using common3::ui::utf8;
using Colonnes = std::vector<std::string>;

// Opens two tournaments in a real main window, A before B, and drives the dialog over them. The
// dialog is held by a weak reference, so a test may destroy it itself.
struct ListeDialogue : essai::FenetreQovi {
  void SetUp() override {
    FenetreQovi::SetUp();
    db::definir_rapports();
    auto& f = construire();
    page_a = f.ouvrir(tournoi("Open A", 5), true);
    a = app::mainframe::joueurs::tournoi_de(page_a);
    b = app::mainframe::joueurs::tournoi_de(f.ouvrir(tournoi("Open B", 3), true));
    // A fatal failure here makes GoogleTest skip the test body, while TearDown still runs.
    ASSERT_TRUE(a && b);
  }
  void TearDown() override {
    // The weak reference is null when no dialog was opened or when it is already gone. Pumping
    // then lets the deferred deletion finish before the main window is taken down.
    if (d) d->Destroy();
    ui_essai::pomper(50ms);
    FenetreQovi::TearDown();
  }
  ListeDialog& ouvrir(Page page) {
    d = common3::ui::cree<ListeDialog>(frame.get(), hote_de(*frame), page);
    // Shown without being modal, so control returns and the test can work on the controls step by
    // step.
    d->Show();
    ui_essai::pomper(50ms);
    return *d;
  }
  // A model chosen in the bar as the arbiter picks it.
  void choisir(const std::string& nom) {
    // The index is the model's place in modeles(), which relies on the choice listing the names in
    // that same order.
    int i = 0;
    for (const auto& [n, m] : d->modeles()) {
      if (n == nom) break;
      ++i;
    }
    d->barre->choix->SetSelection(i);
    wxCommandEvent e(wxEVT_CHOICE, d->barre->choix->GetId());
    e.SetEventObject(d->barre->choix);
    d->barre->choix->ProcessWindowEvent(e);
  }
  void cliquer(wxWindow* bouton) {
    wxCommandEvent e(wxEVT_BUTTON, bouton->GetId());
    e.SetEventObject(bouton);
    // The handlers run before this returns, so the answer to a box they raise has to be queued
    // before the click.
    bouton->ProcessWindowEvent(e);
  }
  wxButton* bouton(const std::string& libelle) {
    // GetChildren() gives direct children only, so the dialog is searched first and then the
    // window that holds the column list. A label found in neither gives nullptr.
    for (wxWindow* w : d->GetChildren())
      if (auto* b = dynamic_cast<wxButton*>(w); b && utf8(b->GetLabel()) == libelle) return b;
    for (wxWindow* w : d->colonnes->GetParent()->GetChildren())
      if (auto* b = dynamic_cast<wxButton*>(w); b && utf8(b->GetLabel()) == libelle) return b;
    return nullptr;
  }
  // The name passed to _lire is of no importance here, since only the columns are kept.
  Colonnes lus() const { return d->_lire("x").colonnes; }

  wxWindow* page_a = nullptr;
  db::Tournoi* a = nullptr;
  db::Tournoi* b = nullptr;
  wxWeakRef<ListeDialog> d;
};

TEST_F(ListeDialogue, ControlesEtPremierModele) {
  auto& dlg = ouvrir(a);
  EXPECT_EQ(utf8(dlg.GetTitle()), "Qovi - Liste paramétrée");
  EXPECT_EQ(dlg.pages, (std::vector<Page>{a, b}));
  EXPECT_FALSE(dlg.evenement);
  EXPECT_EQ(utf8(dlg.tous->GetLabel()), "Tous les tournois ouverts (2)");
  EXPECT_TRUE(dlg.tous->IsEnabled());
  EXPECT_EQ(dlg._nom_choisi(), "Liste alphabétique");
  EXPECT_TRUE(utf8(dlg.barre->choix->GetToolTipText()).ends_with("enregistrés dans QoviData/listes.xni"));
  // One entry more than the sort keys: index 0 stands for no key, as AffichageEtLectureDesReglages
  // uses it.
  EXPECT_EQ(dlg.tris[0].first->GetCount(), 1 + db::listes::TRIS().size());
  EXPECT_EQ(utf8(dlg.tris[2].first->GetToolTipText()),
            "Clé de tri n° 3 : à valeur égale sur les clés précédentes");
  EXPECT_EQ(dlg.elo_max->GetMax(), 3500);
  EXPECT_EQ(dlg.lignes_page->GetMax(), 500);
  EXPECT_EQ(utf8(dlg.colonnes->GetString(0)), "⠿  N° de ligne");
  // Each model is shown and read back and must equal itself, so a setting that the controls lose
  // or clip is caught here.
  for (const auto& [nom, m] : dlg.modeles()) {
    choisir(nom);
    Modele attendu = m;
    EXPECT_EQ(dlg._lire(nom), attendu) << nom;
  }
  ui_essai::capturer(&dlg, "qovi", "liste_parametree_dialogue");
}

TEST_F(ListeDialogue, PagesDonneesParLEvenement) {
  d = common3::ui::cree<ListeDialog>(frame.get(), hote_de(*frame), b, std::vector<Page>{a},
                                     std::string("Tous les tournois de l'événement"));
  EXPECT_TRUE(d->evenement);
  EXPECT_EQ(d->pages, (std::vector<Page>{b, a}));  // the current page first when not among them
  EXPECT_EQ(utf8(d->tous->GetLabel()), "Tous les tournois de l'événement (2)");
  EXPECT_TRUE(d->tous->GetValue());  // ticked for the event even when the model is not for all
  // The deletion is deferred, but `d` is pointed at the next dialog straight away, and TearDown
  // destroys that one.
  d->Destroy();
  // With no page offered, the list holds the current one alone. There is nothing to widen to, so
  // the box is disabled and unticked.
  d = common3::ui::cree<ListeDialog>(frame.get(), hote_de(*frame), b, std::vector<Page>{}, std::string());
  EXPECT_EQ(d->pages, std::vector<Page>{b});
  EXPECT_EQ(utf8(d->tous->GetLabel()), "Tous les tournois ouverts (1)");
  EXPECT_FALSE(d->tous->IsEnabled());
  EXPECT_FALSE(d->tous->GetValue());
}

// The event menu's entry reaches the dialog through the event players view, with the event's files.
TEST_F(ListeDialogue, DepuisLeMenuDeLEvenement) {
  common3::Evenement ev = common3::nouveau((dossier / "tournois" / "event.xni").string());
  ev.nom = "Festival";
  ev.tournois = {common3::TournoiEvenement("A", "Open A.dade"),
                 common3::TournoiEvenement("B", "Open B.dade")};
  // The event is opened by its path below, so it has to be on disk first.
  ev.enregistrer();
  frame->ouvrir_evenement(ev.chemin);
  std::vector<Page> pages;
  std::string libelle;
  ui_essai::Reponses r;
  r.agir([&](wxDialog& w) {
    auto& liste = dynamic_cast<ListeDialog&>(w);
    // Copied while the dialog is up, because the checks come after the modal call has returned.
    pages = liste.pages;
    libelle = utf8(liste.tous->GetLabel());
    return wxID_CANCEL;
  });
  frame->action_evenement("MenuEvenementListe");
  // The pages are compared as pointers: the event must offer the tournaments already open in the
  // tabs, not second copies of their files.
  EXPECT_EQ(pages, (std::vector<Page>{a, b}));
  EXPECT_EQ(libelle, "Tous les tournois de l'événement (2)");
}

// The editions command's entry, for the page it is given; nothing without a tournament page.
TEST_F(ListeDialogue, CommandeDesEditions) {
  Page courant = nullptr;
  std::size_t offertes = 0;
  ui_essai::Reponses r;
  r.agir([&](wxDialog& w) {
    auto& liste = dynamic_cast<ListeDialog&>(w);
    courant = liste.page;
    offertes = liste.pages.size();
    return wxID_CANCEL;
  });
  commande(*frame, page_a);
  EXPECT_EQ(courant, a);
  EXPECT_EQ(offertes, 2u);
  // Without a page no dialog may open, so the count below stays at the one from the first call.
  commande(*frame, nullptr);
  EXPECT_EQ(r.vues.size(), 1u);
}

// The menu's dialog starts from what the file holds: a write from elsewhere since the tab's last check is
// read first, and the dialog is given the tournament read again.
TEST_F(ListeDialogue, OuverteSurCeQueLeFichierTient) {
  auto* onglet = dynamic_cast<TournoiPanel*>(page_a);
  ASSERT_NE(onglet, nullptr);
  // The tab's own file check is stopped, so it cannot pick up the change before the menu command
  // does.
  onglet->timer_fichier.Stop();
  // A separate object on the same path changes the file while the tab's tournament still holds the
  // old data.
  db::Tournoi(a->path()).set_info("Lieu", "Quimper");
  const db::Tournoi* courant = nullptr;
  ui_essai::Reponses r;
  r.agir([&](wxDialog& w) {
    courant = dynamic_cast<ListeDialog&>(w).page;
    ui_essai::capturer(&w, "qovi", "liste_parametree_relue");
    return wxID_CANCEL;
  });
  frame->module(app::mainframe::Module::custom_list, page_a);
  ASSERT_EQ(r.vues.size(), 1u);
  ASSERT_NE(courant, nullptr);
  // The tab is asked for its tournament again instead of using `a`, which the new reading may have
  // replaced.
  EXPECT_EQ(courant, app::mainframe::joueurs::tournoi_de(page_a));
  EXPECT_EQ(courant->info_de("Lieu"), "Quimper");
}

TEST_F(ListeDialogue, ComiteSansBaseFFE) {
  ui_essai::BureauRemplace bureau;
  auto& dlg = ouvrir(a);
  dlg.regrouper->SetSelection(7);  // "Comité départemental"
  ui_essai::Reponses r;
  // Queued before the click, because the error box opens inside it.
  r.repondre(wxID_OK);
  cliquer(dlg.FindWindow(wxID_OK));
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_EQ(r.vues[0].titre, "Qovi - Liste paramétrée");
  EXPECT_TRUE(r.vues[0].message.starts_with("Comité : base FFE indisponible (")) << r.vues[0].message;
  // _creer returns at the missing base, before it reaches the report runner, so nothing is opened
  // on the desktop.
  EXPECT_TRUE(bureau->demandes.empty());
  // _creer saves the chosen name before it looks for the base.
  EXPECT_EQ(app::config().get("custom_list"), "Liste alphabétique");  // remembered all the same
}

TEST_F(ListeDialogue, AffichageEtLectureDesReglages) {
  auto& dlg = ouvrir(a);
  choisir("Liste par classement");
  EXPECT_EQ(dlg.tris[0].second->GetSelection(), 1);
  EXPECT_EQ(dlg.tris[2].first->GetSelection(), 0);
  // Index 0 is "no key", so the second row's "nom" becomes the first and only key read.
  dlg.tris[0].first->SetSelection(0);  // row 1 left empty: row 2 alone is read
  dlg.titre->ChangeValue(common3::ui::wx("  Mon titre  "));
  EXPECT_EQ(dlg._lire("x").tri, (std::vector<std::pair<std::string, std::string>>{{"nom", "asc"}}));
  EXPECT_EQ(dlg._lire("x").titre, "Mon titre");

  dlg.sorties[1]->SetValue(true);
  // Setting a control by code does not run its handler, so the enabled states are refreshed by
  // hand.
  dlg._maj_saut();
  EXPECT_FALSE(dlg.saut->IsEnabled());
  EXPECT_FALSE(dlg.lignes_page->IsEnabled());
  dlg.sorties[0]->SetValue(true);
  dlg.saut->SetSelection(3);
  dlg.lignes_page->SetValue(40);
  dlg._maj_saut();
  EXPECT_TRUE(dlg.lignes_page->IsEnabled());
  EXPECT_EQ(dlg._lire("x").lignes_page, 40);
  // _lire follows the page break choice: with this one it gives 0, although the spin control still
  // holds 40.
  dlg.saut->SetSelection(1);
  EXPECT_EQ(dlg._lire("x").lignes_page, 0);
}

TEST_F(ListeDialogue, CreerUneListeDepuisUnModele) {
  ui_essai::BureauRemplace bureau;
  auto& dlg = ouvrir(a);
  choisir("Liste par classement");
  cliquer(dlg.FindWindow(wxID_OK));
  ASSERT_EQ(bureau->demandes.size(), 1u);
  const fs::path page = bureau->demandes[0].arguments.at(0);
  // The file goes to "out" beside the tournament, named after the tournament and the model. Spaces
  // become underscores in the model's part, while "Open A" keeps its own.
  EXPECT_EQ(page, a->path().parent_path() / "out" / "Open A_Liste_par_classement.htm");
  EXPECT_TRUE(fs::exists(page));
  EXPECT_TRUE(dlg.IsShown());
  EXPECT_EQ(app::config().get("custom_list"), "Liste par classement");

  // For all the tournaments the name starts with "Tournois" instead of one tournament's name, and
  // the second output gives a CSV file.
  dlg.tous->SetValue(true);
  dlg.sorties[1]->SetValue(true);
  cliquer(dlg.FindWindow(wxID_OK));
  ASSERT_EQ(bureau->demandes.size(), 2u);
  EXPECT_EQ(fs::path(bureau->demandes[1].arguments.at(0)).filename(), "Tournois_Liste_par_classement.csv");
}

TEST_F(ListeDialogue, OrdreDesColonnesParLesBoutons) {
  auto& dlg = ouvrir(a);
  EXPECT_EQ(lus(), db::listes::COLONNES_LISTE());
  dlg.colonnes->SetSelection(2);  // "nom"
  // The selection follows the moved row, so two clicks carry the same column from 2 to 4, past
  // "classement" and "type".
  cliquer(bouton("Descendre"));
  cliquer(bouton("Descendre"));
  EXPECT_EQ(dlg.colonnes->GetSelection(), 4);
  EXPECT_EQ(lus(),
            (Colonnes{"nr", "titre", "classement", "type", "nom", "cat", "federation", "ligue", "club"}));
  dlg.colonnes->SetSelection(0);
  cliquer(bouton("Monter"));  // the first row stays first
  EXPECT_EQ(lus().front(), "nr");
  // With no row selected the button has nothing to move, so "nom" stays at index 4.
  dlg.colonnes->SetSelection(wxNOT_FOUND);
  cliquer(bouton("Monter"));
  EXPECT_EQ(lus()[4], "nom");
  dlg.colonnes->Check(9);  // the first unticked row: "ref", the catalogue's first key
  EXPECT_EQ(lus().back(), "ref");
}

TEST_F(ListeDialogue, GlisserUneColonne) {
  auto& dlg = ouvrir(a);
  const int h = dlg.colonnes->GetItemHeight();
  // Mouse events are sent straight to the list; `bouton` says whether the left button is held, as
  // it is during a drag.
  const auto souris = [&](wxEventType type, int y, bool bouton) {
    wxMouseEvent e(type);
    e.SetPosition(wxPoint(40, y));
    e.m_leftDown = bouton;
    e.SetEventObject(dlg.colonnes);
    dlg.colonnes->ProcessWindowEvent(e);
  };
  // One and a half row heights fall in the middle of row index 1.
  const int y = h + h / 2;  // the second row
  souris(wxEVT_LEFT_DOWN, y, true);
  // Three pixels are too small a movement to count as a drag.
  souris(wxEVT_MOTION, y + 3, true);
  souris(wxEVT_LEFT_UP, y + 3, false);
  ui_essai::pomper(50ms);
  EXPECT_EQ(lus()[1], "titre");  // a plain click moves nothing
  souris(wxEVT_LEFT_DOWN, y, true);
  souris(wxEVT_MOTION, y + 5 * h, true);
  souris(wxEVT_LEFT_UP, -5, false);  // released above the list: first place
  ui_essai::pomper(50ms);
  EXPECT_EQ(lus().front(), "titre");
  EXPECT_EQ(lus()[1], "nr");
  // After the first drag the order starts "titre", "nr", so the same height now picks up "nr".
  souris(wxEVT_LEFT_DOWN, y, true);
  souris(wxEVT_MOTION, y + 5 * h, true);
  souris(wxEVT_LEFT_UP, 40 * h, false);  // released below the rows: last place, ticks kept
  ui_essai::pomper(50ms);
  // "nr" now sits below the unticked rows too, yet it is still read, so its tick moved with it.
  EXPECT_EQ(lus(),
            (Colonnes{"titre", "nom", "classement", "type", "cat", "federation", "ligue", "club", "nr"}));
  EXPECT_EQ(utf8(dlg.colonnes->GetString(dlg.colonnes->GetCount() - 1)), "⠿  N° de ligne");
  EXPECT_EQ(dlg.colonnes->GetSelection(), static_cast<int>(dlg.colonnes->GetCount()) - 1);
}

}  // namespace
}  // namespace qovi::forms::custom_list
