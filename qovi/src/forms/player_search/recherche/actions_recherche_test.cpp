// What is done with the players found: the context menu by selection and open tournaments, the keys,
// the copy text, the double-click, Enter, and the drag (its data and the players it offers the drop).
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <stdexcept>

#include "essai/essai_ui.h"
#include "player_search/essai_recherche.h"
#include "player_search/recherche/player_search_panel.h"
#include "systeme/fichiers.h"

namespace qovi::forms {
namespace {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
using namespace common3::ui::essai;

struct Inscription {
  std::vector<std::string> codes;
  wxWindow* page;
};

class ActionsRecherche : public essai::Recherche {
 protected:
  void SetUp() override {
    Recherche::SetUp();
    page_a = cree<wxPanel>(fenetre);
    page_b = cree<wxPanel>(fenetre);
    page_c = cree<wxPanel>(fenetre);
    panneau = cree<PlayerSearchPanel>(
        fenetre,
        [this](const PlayerSearchPanel::Joueurs& joueurs, wxWindow* page) {
          Inscription i{{}, page};
          for (const auto& j : joueurs) i.codes.push_back(db::texte(db::champ(j, "NrFFE")));
          inscriptions.push_back(i);
        },
        [](const std::string&) {}, [this] { return ouverts; });
    auto* boite = cree<wxBoxSizer>(wxVERTICAL);
    boite->Add(panneau, 1, wxEXPAND);
    fenetre->SetSizer(boite);
    fenetre->Show();
    fenetre->Layout();
    fiche_avant = player_search::montrer_fiche();
    player_search::montrer_fiche() = [this](wxWindow*, const db::Fiche& j) {
      fiches.push_back(db::texte(db::champ(j, "NrFFE")));
    };
    panneau->ctrl<wxTextCtrl>("FiltreNom")->ChangeValue(wx("d"));
    panneau->chercher();  // A12345, B23456, E56789, C34567
  }
  void TearDown() override {
    player_search::montrer_fiche() = fiche_avant;
    Recherche::TearDown();
  }
  void choisir(std::initializer_list<long> lignes) {
    for (long i = 0; i < panneau->liste->GetItemCount(); ++i)
      panneau->liste->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    for (long i : lignes) panneau->liste->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
  static std::vector<std::string> textes(wxMenu& menu) {
    std::vector<std::string> t;
    for (wxMenuItem* item : menu.GetMenuItems())
      t.push_back(item->IsSeparator()
                      ? "---"
                      : utf8(item->GetItemLabelText()) + (item->IsEnabled() ? "" : " (grisé)"));
    return t;
  }
  static void choisir_item(wxMenu& menu, std::size_t n) {
    wxCommandEvent evt(wxEVT_MENU, menu.FindItemByPosition(n)->GetId());
    evt.SetEventObject(&menu);
    menu.ProcessEvent(evt);
  }
  void touche(int code, int modificateurs = wxMOD_NONE) {
    wxKeyEvent evt(wxEVT_KEY_DOWN);
    evt.m_keyCode = code;
    evt.m_controlDown = modificateurs & wxMOD_CONTROL;
    evt.m_shiftDown = modificateurs & wxMOD_SHIFT;
    evt.m_altDown = modificateurs & wxMOD_ALT;
    panneau->liste->GetEventHandler()->ProcessEvent(evt);
  }

  PlayerSearchPanel* panneau = nullptr;
  wxWindow *page_a = nullptr, *page_b = nullptr, *page_c = nullptr;
  PlayerSearchPanel::Tournois ouverts;
  std::vector<Inscription> inscriptions;
  std::vector<std::string> fiches;
  player_search::MontrerFiche fiche_avant;
};

TEST_F(ActionsRecherche, MenuSelonSelectionEtTournois) {
  ouverts = {{{page_a, "Open A"}, {page_b, "Open B"}, {page_c, "Rapide C"}}, page_a};
  {
    choisir({});
    const auto menu = panneau->menu_contextuel();
    EXPECT_EQ(textes(*menu), (std::vector<std::string>{"Enregistrer [E] (grisé)",
                                                       "Fiche du joueur [V] (grisé)", "Copier [C] (grisé)"}));
  }
  {
    choisir({1});
    const auto menu = panneau->menu_contextuel();
    EXPECT_EQ(textes(*menu),
              (std::vector<std::string>{"Enregistrer [E]", "Fiche du joueur [V]", "Copier [C]", "---",
                                        "Enregistrer vers « Open B »", "Enregistrer vers « Rapide C »"}));
  }
  choisir({0, 2, 3});
  const auto menu = panneau->menu_contextuel();
  EXPECT_EQ(textes(*menu),
            (std::vector<std::string>{
                "Enregistrer (3 joueurs) [E]", "Fiche du joueur [V]", "Copier (3 joueurs) [C]", "---",
                "Enregistrer (3 joueurs) vers « Open B »", "Enregistrer (3 joueurs) vers « Rapide C »"}));
  // The tournament lines register the players selected when the menu opened.
  choisir({1});
  choisir_item(*menu, 5);
  choisir_item(*menu, 1);  // the card of the first selected player of the moment
  choisir_item(*menu, 0);  // the active tournament, the selection of the moment
  ASSERT_EQ(inscriptions.size(), 2u);
  EXPECT_EQ(inscriptions[0].codes, (std::vector<std::string>{"A12345", "E56789", "C34567"}));
  EXPECT_EQ(inscriptions[0].page, page_c);
  EXPECT_EQ(inscriptions[1].codes, std::vector<std::string>{"B23456"});
  EXPECT_EQ(inscriptions[1].page, nullptr);
  EXPECT_EQ(fiches, std::vector<std::string>{"B23456"});

  // Only the active tournament open, or none given: no separator, no line.
  for (const PlayerSearchPanel::Tournois& t :
       {PlayerSearchPanel::Tournois{{{page_a, "Open A"}}, page_a}, PlayerSearchPanel::Tournois{}}) {
    ouverts = t;
    EXPECT_EQ(panneau->menu_contextuel()->GetMenuItemCount(), 3u);
  }
  // No active tournament: every open one is another.
  ouverts = {{{page_a, "Open A"}}, nullptr};
  EXPECT_EQ(panneau->menu_contextuel()->GetMenuItemCount(), 5u);
}

TEST_F(ActionsRecherche, TouchesSansModificateur) {
  choisir({0, 1});
  common3::ui::copier("avant");
  for (int m : {wxMOD_CONTROL, wxMOD_SHIFT, wxMOD_ALT})
    for (int code : {'E', 'V', 'C'}) touche(code, m);
  EXPECT_TRUE(inscriptions.empty());
  EXPECT_TRUE(fiches.empty());
  EXPECT_EQ(presse_papiers(), "avant");

  touche('E');
  touche('V');
  touche('C');
  ASSERT_EQ(inscriptions.size(), 1u);
  EXPECT_EQ(inscriptions[0].codes, (std::vector<std::string>{"A12345", "B23456"}));
  EXPECT_EQ(fiches, std::vector<std::string>{"A12345"});  // the first selected only
  // Four fields a line, an empty FIDE field for a player without one; Ctrl+C copies the same text.
  EXPECT_EQ(presse_papiers(), "A12345\t20600000\tDUPONT\tJean\r\nB23456\t\tDUPONT\tMarie");
  EXPECT_EQ(common3::ui::clipboard_keys::texte_selection(panneau->liste), presse_papiers());

  // Nothing selected: nothing registered or shown, the clipboard kept.
  choisir({});
  touche('E');
  touche('V');
  touche('C');
  EXPECT_EQ(inscriptions.size(), 1u);
  EXPECT_EQ(fiches.size(), 1u);
  EXPECT_EQ(presse_papiers(), "A12345\t20600000\tDUPONT\tJean\r\nB23456\t\tDUPONT\tMarie");
}

TEST_F(ActionsRecherche, DoubleClicMontreLaFicheSansInscrire) {
  choisir({0, 1, 3});
  wxRect rect;
  ASSERT_TRUE(panneau->liste->GetItemRect(1, rect));
  // A real double-click on the second row: the list's own activation follows it.
  wxUIActionSimulator souris;
  souris.MouseMove(panneau->liste->ClientToScreen(rect.GetPosition() + wxPoint(60, rect.GetHeight() / 2)));
  pomper(50ms);
  souris.MouseDblClick();
  attendre_que([&] { return !fiches.empty(); }, 2s);
  pomper(50ms);
  EXPECT_TRUE(inscriptions.empty());
  EXPECT_EQ(fiches, std::vector<std::string>{"B23456"});
  EXPECT_EQ(panneau->lignes_selectionnees(), std::vector<long>{1});
  EXPECT_FALSE(panneau->_double_clic);

  // Beside the rows: nothing.
  souris.MouseMove(
      panneau->liste->ClientToScreen(wxPoint(60, panneau->liste->GetClientSize().GetHeight() - 5)));
  pomper(50ms);
  souris.MouseDblClick();
  pomper(300ms);
  EXPECT_EQ(fiches.size(), 1u);

  // Enter on a row (activation alone) registers the whole selection.
  choisir({0, 2});
  wxListEvent activation(wxEVT_LIST_ITEM_ACTIVATED, panneau->liste->GetId());
  activation.SetEventObject(panneau->liste);
  panneau->liste->GetEventHandler()->ProcessEvent(activation);
  ASSERT_EQ(inscriptions.size(), 1u);
  EXPECT_EQ(inscriptions[0].codes, (std::vector<std::string>{"A12345", "E56789"}));
}

TEST_F(ActionsRecherche, GlisserDesJoueurs) {
  struct Vu {
    std::vector<std::string> codes;
    std::string octets;
    wxDataFormat format;
  };
  std::vector<Vu> vus;
  const player_search::Glisser avant = player_search::glisser();
  player_search::glisser() = [&](wxWindow*, wxDataObject& donnees) {
    Vu vu;
    const auto* joueurs = player_search::joueur_glisse();
    if (joueurs)
      for (const auto& j : *joueurs) vu.codes.push_back(db::texte(db::champ(j, "NrFFE")));
    wxDataFormat format;
    donnees.GetAllFormats(&format);
    vu.format = format;
    std::string octets(donnees.GetDataSize(format), '\0');
    donnees.GetDataHere(format, octets.data());
    vu.octets = octets;
    vus.push_back(vu);
  };
  EXPECT_EQ(player_search::joueur_glisse(), nullptr);
  EXPECT_EQ(utf8(player_search::FORMAT_JOUEUR().GetId()), "qovi/joueur-ffe");

  choisir({0, 1});
  panneau->glisser_depuis(1);  // a selected row: the whole selection
  panneau->glisser_depuis(3);  // an unselected row: that row alone, which stays the selection
  panneau->glisser_depuis(9);  // no player there: no drag
  ASSERT_EQ(vus.size(), 2u);
  EXPECT_EQ(vus[0].codes, (std::vector<std::string>{"A12345", "B23456"}));
  EXPECT_EQ(vus[0].octets, "12 345");
  EXPECT_EQ(vus[0].format, player_search::FORMAT_JOUEUR());
  EXPECT_EQ(vus[1].codes, std::vector<std::string>{"C34567"});
  EXPECT_EQ(vus[1].octets, "40");
  EXPECT_EQ(panneau->lignes_selectionnees(), std::vector<long>{3});
  EXPECT_EQ(player_search::joueur_glisse(), nullptr);

  // A drag that fails leaves no player offered either.
  player_search::glisser() = [](wxWindow*, wxDataObject&) { throw std::runtime_error("glisser"); };
  EXPECT_THROW(panneau->glisser_depuis(0), std::runtime_error);
  EXPECT_EQ(player_search::joueur_glisse(), nullptr);
  player_search::glisser() = avant;

  // Refs that are missing, zero or empty give empty texts, still separated.
  EXPECT_EQ(player_search::donnees_glisse(
                {{{"Ref", std::int64_t{0}}}, {}, {{"Ref", std::string("")}}, {{"Ref", std::int64_t{7}}}}),
            "   7");
}

}  // namespace
}  // namespace qovi::forms
