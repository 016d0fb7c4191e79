// The club search in its two hosts against a small local base: town, name and code searches, empty
// cells, the copy line, failures, the menu, the dialog's "Ecrire", the tab's base changes and layout.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "club_search/club_search_dialog.h"
#include "club_search/club_search_panel.h"
#include "essai/essai_ui.h"
#include "player_search/commun/aides_recherche.h"
#include "player_search/essai_recherche.h"
#include "status_strip/ffe_status_strip.h"
#include "systeme/fichiers.h"

namespace qovi::forms {
namespace {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
using namespace common3::ui::essai;

// Puts the tab in a shown frame, with a real layout, and records in `ecrits` the "NrFFE" of each
// club written, which is enough to tell which one was handed over.
class RechercheClubs : public essai::Recherche {
 protected:
  void SetUp() override {
    Recherche::SetUp();
    panneau = cree<ClubSearchPanel>(
        fenetre, [this](const db::Fiche& c) { ecrits.push_back(db::texte(db::champ(c, "NrFFE"))); },
        [](const std::string&) {});
    auto* boite = cree<wxBoxSizer>(wxVERTICAL);
    boite->Add(panneau, 1, wxEXPAND);
    fenetre->SetSizer(boite);
    fenetre->Show();
    fenetre->Layout();
  }
  void chercher(RechercheClub& r, const std::string& texte) {
    // ChangeValue sends no text event, so the typing timer isn't started and the only search is
    // the direct call below.
    r.filtre->ChangeValue(wx(texte));
    r.chercher();
  }

  ClubSearchPanel* panneau = nullptr;
  std::vector<std::string> ecrits;
};

TEST_F(RechercheClubs, ParCommuneNomOuCode) {
  struct Cas {
    const char* filtre;
    std::vector<std::string> codes;
  };
  // The order is part of the check: for "m94" the club without a town comes first, then CRETEIL,
  // then VINCENNES. Blanks around the filter don't count.
  const std::vector<Cas> cas = {
      {"m94", {"M94003", "M94002", "M94001"}},  // code prefix; town, then name (a null town first)
      {"creteil", {"M94002"}},                  // town, any case
      {"Echecs", {"G57003"}},                   // part of the name
      {"  Echiquier ", {"M94001"}},
      {"ZZZ", {}},
  };
  Reponses reponses;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.filtre);
    chercher(*panneau, c.filtre);
    EXPECT_EQ(colonne(panneau->liste, 0), c.codes);
    EXPECT_EQ(panneau->resultats.size(), c.codes.size());
  }
  // A filter that finds nothing, such as "ZZZ", is not a failure: no message is shown.
  EXPECT_TRUE(reponses.vues.empty());
}

TEST_F(RechercheClubs, CelluleVideCopieEtMenu) {
  chercher(*panneau, "M94");
  EXPECT_EQ(colonne(panneau->liste, 1),
            (std::vector<std::string>{"Club sans commune", "Cercle de Créteil", "Echiquier de Vincennes"}));
  // A null town gives an empty cell, the other columns staying in place.
  EXPECT_EQ(colonne(panneau->liste, 2), (std::vector<std::string>{"", "CRETEIL", "VINCENNES"}));
  EXPECT_EQ(colonne(panneau->liste, 3), std::vector<std::string>(3, "IDF"));
  EXPECT_TRUE(panneau->liste->HasFlag(wxLC_SINGLE_SEL));

  // Without a selection: items greyed, nothing copied or written.
  common3::ui::copier("avant");
  auto menu = panneau->menu_contextuel();
  ASSERT_EQ(menu->GetMenuItemCount(), 2u);
  EXPECT_EQ(utf8(menu->FindItemByPosition(0)->GetItemLabelText()),
            "Ecrire le club dans la saisie manuelle [E]");
  EXPECT_EQ(utf8(menu->FindItemByPosition(1)->GetItemLabelText()), "Copier [C]");
  EXPECT_FALSE(menu->FindItemByPosition(0)->IsEnabled());
  EXPECT_FALSE(menu->FindItemByPosition(1)->IsEnabled());
  panneau->copier();
  panneau->valider();
  EXPECT_EQ(presse_papiers(), "avant");
  EXPECT_TRUE(ecrits.empty());

  // A club without a town copies as code, name, empty town, league.
  panneau->liste->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  // A new menu is built, since the items are enabled or greyed from the selection at that moment.
  EXPECT_TRUE(panneau->menu_contextuel()->FindItemByPosition(0)->IsEnabled());
  // Sends the key straight to the list's handler, so the test needs neither the focus nor a real
  // keyboard.
  const auto touche = [this](int code, bool ctrl) {
    wxKeyEvent evt(wxEVT_KEY_DOWN);
    evt.m_keyCode = code;
    evt.m_controlDown = ctrl;
    panneau->liste->GetEventHandler()->ProcessEvent(evt);
  };
  // With Ctrl held, neither letter acts as a shortcut: clipboard and `ecrits` stay as they were.
  touche('C', true);
  touche('E', true);
  EXPECT_EQ(presse_papiers(), "avant");
  EXPECT_TRUE(ecrits.empty());
  touche('C', false);
  // Two tabs in a row: the empty town keeps its field, so a pasted line still has four columns.
  EXPECT_EQ(presse_papiers(), "M94003\tClub sans commune\t\tIDF");
  touche('E', false);
  EXPECT_EQ(ecrits, std::vector<std::string>{"M94003"});

  // A failed search keeps the rows, still selectable and copyable.
  sans_base();
  {
    // The block limits the watch over messages to the failed search.
    Reponses reponses;
    chercher(*panneau, "");  // the base is asked for first, even for an empty filter
    // An ASSERT, because the next line reads the first message and must not run on an empty list.
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].message,
              "Base de référence FFE indisponible :\n" + app::ffe::derniere_erreur());
  }
  EXPECT_EQ(panneau->liste->GetItemCount(), 3);
  // Row 0, selected before the failure, is still the selection.
  EXPECT_TRUE(panneau->selection().has_value());
}

TEST_F(RechercheClubs, FiltreVideSansRequeteEtFrappe) {
  // Fills the list first, so that the blank filter can be seen to empty it.
  chercher(*panneau, "M94");
  chercher(*panneau, "   ");
  EXPECT_EQ(panneau->liste->GetItemCount(), 0);
  EXPECT_TRUE(panneau->resultats.empty());

  // The form's label and tip replaced; local base: one search after the typing stops.
  EXPECT_EQ(utf8(panneau->ctrl("LbFiltreNom")->GetLabel()), "Club ou Commune :");
  EXPECT_FALSE(panneau->has_ctrl("PanelClub"));
  // SetValue, unlike ChangeValue, sends the text event, as typing does. The second value follows
  // before the delay is over, and the timer is then still waiting.
  panneau->filtre->SetValue(wx("M9"));
  panneau->filtre->SetValue(wx("M94"));
  EXPECT_TRUE(panneau->_timer->IsRunning());
  ASSERT_TRUE(attendre_que([&] { return panneau->liste->GetItemCount() == 3; }, 2s));
  panneau->net = true;
  panneau->filtre->SetValue(wx("METZ"));
  // In net mode typing starts no delayed search.
  EXPECT_FALSE(panneau->_timer->IsRunning());
}

TEST_F(RechercheClubs, OngletSuitLaBase) {
  const auto base = app::ffe::base_ffe();
  // Set without an event, so that the rows found below come from database_update and not from
  // typing.
  panneau->filtre->ChangeValue(wx("metz"));
  panneau->database_update(base, false);
  EXPECT_EQ(colonne(panneau->liste, 0), std::vector<std::string>{"G57003"});
  EXPECT_EQ(panneau->aide->texte(), aide_recherche(false));
  panneau->database_update(nullptr, false);  // no base: emptied, no search, text kept
  EXPECT_EQ(panneau->liste->GetItemCount(), 0);
  EXPECT_EQ(utf8(panneau->filtre->GetValue()), "metz");
  panneau->database_update(base, true);
  EXPECT_TRUE(panneau->net);
  // Holds whatever the date of the base, as net mode skips that check.
  EXPECT_FALSE(panneau->status->perimee);
  EXPECT_EQ(panneau->aide->texte(), aide_recherche(true));

  capturer(fenetre, "qovi", "recherche_clubs");
  // Very small: the minima hold.
  panneau->SetSize(90, 80);
  // Called directly, so that the check doesn't wait for a size event.
  panneau->_on_size(nullptr);
  EXPECT_EQ(panneau->filtre->GetSize().GetWidth(), 60);
  // Width: 90 less the margins can't reach 100, so the minimum applies. Height: 80 less 10, the
  // list's top, the strip and the help line falls under 60.
  EXPECT_EQ(panneau->liste->GetSize(), wxSize(100, 60));
}

TEST_F(RechercheClubs, DialogueDeLaFiche) {
  Reponses reponses;
  // The first dialog is driven by this function while ShowModal runs; the second gets the plain
  // cancel queued after it, in the order of the loop below.
  reponses.agir([this](wxDialog& d) {
    auto& dialogue = dynamic_cast<ClubSearchDialog&>(d);
    // Here the placeholder stays and is the list's parent, unlike in the tab, where it is
    // destroyed.
    EXPECT_EQ(dialogue.liste->GetParent(), dialogue.ctrl("PanelClub"));
    EXPECT_EQ(dialogue.liste->GetPosition(), wxPoint(0, 0));
    chercher(dialogue, "M94");
    dialogue.valider();  // nothing selected: stays open
    EXPECT_FALSE(dialogue.club.has_value());
    EXPECT_EQ(utf8(dialogue.menu_contextuel()->FindItemByPosition(0)->GetItemLabelText()),
              "Ecrire le club dans la fiche [E]");
    // Row 1 of the "M94" results is M94002, the code expected from the caller's side below.
    dialogue.liste->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    capturer(&dialogue, "qovi", "dialogue_club");
    dialogue.valider();
    // Hands back the code that valider set, so the wxID_OK checked below comes from the dialog
    // itself.
    return dialogue.GetReturnCode();
  });
  reponses.repondre(wxID_CANCEL);
  for (int attendu : {wxID_OK, wxID_CANCEL}) {
    auto* dialogue = cree<ClubSearchDialog>(fenetre);
    EXPECT_EQ(utf8(dialogue->GetTitle()), "Qovi - Chercher un Club");
    EXPECT_EQ(dialogue->ShowModal(), attendu);
    if (attendu == wxID_OK) {
      ASSERT_TRUE(dialogue->club.has_value());
      EXPECT_EQ(db::texte(db::champ(*dialogue->club, "NrFFE")), "M94002");
    } else {
      EXPECT_FALSE(dialogue->club.has_value());  // closed without "Ecrire"
    }
    // Only after `club` has been read, since it is a member of the dialog.
    dialogue->Destroy();
  }
}

}  // namespace
}  // namespace qovi::forms
