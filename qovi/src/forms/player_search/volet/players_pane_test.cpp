// The players pane: its four tabs, the forms built on first use, the player remembered until the card
// exists, a club routed into the manual entry form, its minimum width, and the pane the program installs.
#include "player_search/volet/players_pane.h"

#include <gtest/gtest.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "avis/onglets_gtk.h"
#include "club_search/club_search_panel.h"
#include "essai/essai_ui.h"
#include "player_search/essai_recherche.h"
#include "tournoi/onglet/essai_fenetre.h"

namespace qovi::forms {
namespace {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
using namespace common3::ui::essai;
using namespace players_pane;

struct Journal {
  std::vector<std::string> appels;
};

// Records each call as a line of text. It is a window and a `Carte` at once, as `Createurs` asks
// of what its card function returns. The test picks its minimum width, which is how the widening
// of the pane is put to work.
class CarteEssai : public wxPanel, public Carte {
 public:
  CarteEssai(wxWindow* parent, Journal& j, int largeur) : wxPanel(parent), journal(j) {
    SetMinSize(wxSize(largeur, 400));
  }
  void focus() override { journal.appels.push_back("focus carte"); }
  void afficher(db::Tournoi* t, std::optional<int> ref) override {
    // The tournament is written as its address and never read through; a missing player is written
    // as -1.
    journal.appels.push_back(fmt::format("afficher {} {}", static_cast<void*>(t), ref.value_or(-1)));
  }
  void rafraichir(db::Tournoi*) override { journal.appels.push_back("rafraichir"); }
  void oublier(const db::Tournoi*) override { journal.appels.push_back("oublier"); }
  Journal& journal;
};

class SaisieEssai : public wxPanel, public Saisie {
 public:
  SaisieEssai(wxWindow* parent, Journal& j) : wxPanel(parent), journal(j) { SetMinSize(wxSize(200, 300)); }
  void focus() override { journal.appels.push_back("focus saisie"); }
  void set_club(const db::Fiche& club) override {
    journal.appels.push_back("club " + db::texte(db::champ(club, "Nom")));
  }
  Journal& journal;
};

class Volet : public essai::Recherche {
 public:
  std::string afficher(int n, int ref) {
    return fmt::format("afficher {} {}", static_cast<void*>(tournoi(n)), ref);
  }

 protected:
  // `Rappels{}` leaves the pane's `std::function` callbacks empty, and calling an empty one
  // throws, so tests built on this pane must stay away from registration.
  PlayersPane* creer_volet(int largeur_carte = 280) {
    // The width is captured by value because the pane runs these functions when a form is first
    // needed, after this method has returned.
    Createurs createurs{
        [this](wxWindow* zone, const Rappels&) -> wxWindow* { return cree<SaisieEssai>(zone, journal); },
        [this, largeur_carte](wxWindow* zone, const Rappels&) -> wxWindow* {
          return cree<CarteEssai>(zone, journal, largeur_carte);
        }};
    auto* volet = cree<PlayersPane>(fenetre, Rappels{}, createurs);
    auto* boite = cree<wxBoxSizer>(wxHORIZONTAL);
    // Proportion 0 gives the pane just its minimum width while `wxEXPAND` stretches its height;
    // the narrowest-width test depends on that.
    boite->Add(volet, 0, wxEXPAND);
    fenetre->SetSizer(boite);
    fenetre->Show();
    fenetre->Layout();
    return volet;
  }
  // Stand-ins for two open tournaments: the pane compares them by identity only.
  db::Tournoi* tournoi(int n) { return reinterpret_cast<db::Tournoi*>(&tournois_[n]); }

  Journal journal;

 private:
  // Two slots give two distinct non-null addresses that hold for the whole test.
  std::array<long, 2> tournois_{};
};

TEST_F(Volet, OngletsEtLargeur) {
  // 400 exceeds the searches' 300, so the card must push the pane wider once it is built.
  PlayersPane* volet = creer_volet(400);
  ASSERT_EQ(volet->nb()->GetPageCount(), 4u);
  const std::vector<std::string> titres = {"Base FFE", "Clubs", "Nouveau", "Joueur"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(utf8(volet->nb()->GetPageText(i)), titres[i]);
  EXPECT_EQ(volet->nb()->GetPage(PAGE_BASE), volet->recherche);
  EXPECT_EQ(volet->nb()->GetPage(PAGE_CLUBS), volet->clubs);
  // The searches' 300 and 16, or more when the theme's row of tabs is wider.
  const auto onglets = common3::ui::largeur_onglets_gtk(volet->nb());
  // Fatal on purpose, since the next line dereferences the value.
  ASSERT_TRUE(onglets);
  EXPECT_GE(volet->GetMinSize().GetWidth(), std::max(316, *onglets));

  // `preparer` answers true only when the call builds a form. The two searches exist from the
  // start, -1 is no page of the notebook, and the second call for the card finds it already built.
  for (int page : {PAGE_BASE, PAGE_CLUBS, -1}) EXPECT_FALSE(volet->preparer(page));
  EXPECT_TRUE(volet->preparer(PAGE_FICHE));
  EXPECT_FALSE(volet->preparer(PAGE_FICHE));
  // A card wider than the searches widens the pane: its width, the scroll bar, 16.
  const int barre = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, volet->_zones.at(PAGE_FICHE));
  EXPECT_EQ(volet->GetMinSize().GetWidth(), 400 + barre + 16);
  // The card asks for a height of 400 but its page settles for 100, because the page scrolls; a
  // tall form does not force its height on the window.
  EXPECT_EQ(volet->_zones.at(PAGE_FICHE)->GetMinSize().GetHeight(), 100);
  EXPECT_TRUE(journal.appels.empty());  // nothing remembered: nothing shown

  volet->montrer(PAGE_BASE);
  EXPECT_EQ(volet->nb()->GetSelection(), PAGE_BASE);
  // Focus may arrive only after pending events have run, so it is waited for instead of read at
  // once.
  EXPECT_TRUE(attendre_que([&] { return wxWindow::FindFocus() == volet->recherche->ctrl("FiltreNom"); }, 1s));
  capturer(fenetre, "qovi", "volet_joueurs");
}

// At its narrowest the pane still shows its last tab, not scroll arrows over it.
TEST_F(Volet, DernierOngletVisibleALaLargeurMinimale) {
  // The card is not built in this test, so its width of 280 plays no part: the minimum comes from
  // the searches and the row of tabs.
  PlayersPane* volet = creer_volet();
  fenetre->SetClientSize(volet->GetMinSize().GetWidth(), 600);
  fenetre->Layout();
  pomper(100ms);
  // Precondition of the loop below: in a pane wider than its minimum, visible tabs would prove
  // nothing.
  ASSERT_EQ(volet->GetSize().x, volet->GetMinSize().GetWidth());
  for (int page = PAGE_BASE; page <= PAGE_FICHE; ++page) {
    const auto rect = common3::ui::rect_onglet_gtk(volet->nb(), page);
    ASSERT_TRUE(rect) << utf8(volet->nb()->GetPageText(page));
    EXPECT_LE(rect->GetRight(), volet->nb()->GetSize().x) << utf8(volet->nb()->GetPageText(page));
  }
}

TEST_F(Volet, JoueurRetenuAvantLaCarte) {
  struct Cas {
    const char* nom;
    std::function<void(PlayersPane&)> avant;
    // A function and not a ready list, because the expected text holds addresses that belong to
    // the running fixture. Being a plain function pointer it cannot capture, hence the parameter.
    std::vector<std::string> (*attendu)(Volet&);
  };
  const std::vector<Cas> cas = {
      {"un joueur", [this](PlayersPane& v) { v.fiche().afficher(tournoi(0), 7); },
       [](Volet& v) { return std::vector<std::string>{v.afficher(0, 7)}; }},
      {"le dernier des deux",
       [this](PlayersPane& v) {
         v.fiche().afficher(tournoi(0), 7);
         v.fiche().afficher(tournoi(1), 9);
       },
       [](Volet& v) { return std::vector<std::string>{v.afficher(1, 9)}; }},
      {"tournoi fermé",
       [this](PlayersPane& v) {
         v.fiche().afficher(tournoi(0), 7);
         // Same tournament as the one remembered, so both the pointer and the player are cleared
         // and nothing is left to show.
         v.fiche().oublier(tournoi(0));
       },
       [](Volet&) { return std::vector<std::string>{}; }},
      {"autre tournoi fermé, rafraîchi",
       [this](PlayersPane& v) {
         v.fiche().afficher(tournoi(0), 7);
         v.fiche().oublier(tournoi(1));
         v.fiche().rafraichir(tournoi(0));
       },
       [](Volet& v) { return std::vector<std::string>{v.afficher(0, 7)}; }},
      {"sans tournoi", [](PlayersPane& v) { v.fiche().afficher(nullptr, 7); },
       [](Volet&) { return std::vector<std::string>{}; }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // The journal outlives each round, so lines of the previous case must go first.
    journal.appels.clear();
    PlayersPane* volet = creer_volet();
    c.avant(*volet);
    EXPECT_TRUE(journal.appels.empty());
    volet->montrer(PAGE_FICHE);
    // The remembered player must be handed to the card before it takes the focus.
    auto attendu = c.attendu(*this);
    attendu.push_back("focus carte");
    EXPECT_EQ(journal.appels, attendu);
    EXPECT_EQ(volet->nb()->GetSelection(), PAGE_FICHE);
    // From now on the card itself answers.
    volet->oublier(*tournoi(0));
    EXPECT_EQ(journal.appels.back(), "oublier");
    // `SetSizer` deletes the old sizer but not the windows it placed, so the pane is destroyed on
    // its own; the next case makes both anew.
    fenetre->SetSizer(nullptr);
    volet->Destroy();
  }
}

TEST_F(Volet, ClubVersLaSaisieManuelle) {
  PlayersPane* volet = creer_volet();
  // `ChangeValue` sends no text event, hence the explicit search on the next line.
  volet->clubs->filtre->ChangeValue(wx("metz"));
  volet->clubs->chercher();
  volet->clubs->liste->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  volet->clubs->valider();  // "Nouveau" was never shown
  // Order matters here: the form is built, receives the club, and only then takes the focus.
  EXPECT_EQ(journal.appels, (std::vector<std::string>{"club Metz Echecs", "focus saisie"}));
  EXPECT_EQ(volet->nb()->GetSelection(), PAGE_MANUEL);
  // False because routing the club has already built the form.
  EXPECT_FALSE(volet->preparer(PAGE_MANUEL));
}

// The program's window carries the real pane, its searches working against the preferred base.
class VoletProgramme : public forms::essai::FenetreQovi {};

TEST_F(VoletProgramme, InstalleDansLaFenetre) {
  forms::essai::creer_base_recherche(dossier / "Data.sqlite");
  app::config().set("ffe_path", (dossier / "Data.sqlite").string());
  app::ffe::changer_base();
  std::vector<std::string> inscrits;
  // `inscrire_ffe()` returns a reference to a shared function, so the previous one is kept and put
  // back at the end for later tests.
  const InscrireFFE avant = inscrire_ffe();
  inscrire_ffe() = [&](app::mainframe::MainFrame&, const std::vector<db::Fiche>& joueurs, wxWindow* page) {
    for (const auto& j : joueurs) inscrits.push_back(db::texte(db::champ(j, "NrFFE")));
    EXPECT_EQ(page, nullptr);
  };
  auto& frame = construire();
  // The window knows its pane by the interface only; the cast shows that the real class was
  // installed.
  auto* volet = dynamic_cast<PlayersPane*>(frame.left);
  ASSERT_NE(volet, nullptr);
  frame.montrer_panneau_gauche(PAGE_BASE);
  volet->recherche->database_update(app::ffe::base_ffe(), false);
  volet->recherche->ctrl<wxTextCtrl>("FiltreNom")->ChangeValue(wx("dup"));
  volet->recherche->chercher();
  EXPECT_EQ(volet->recherche->liste->GetItemCount(), 3);
  // Row 2 is the third and last of the three matches; only this selected player, E56789, may be
  // registered.
  volet->recherche->liste->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  volet->recherche->ecrire();
  EXPECT_EQ(inscrits, std::vector<std::string>{"E56789"});
  capturer(&frame, "qovi", "fenetre_volet_joueurs");
  frame.montrer_panneau_gauche(PAGE_FICHE);
  EXPECT_EQ(volet->nb()->GetSelection(), PAGE_FICHE);
  inscrire_ffe() = avant;
  app::ffe::fermer();
}

}  // namespace
}  // namespace qovi::forms
