// The type-ahead list: which entry a typed text selects, and what the hidden list's handlers hear.
#include "card_widgets/saisies/liste_recherche.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "base/champs/choix_codes.h"
#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms::card_widgets {
namespace {

using namespace common3::ui;
using namespace common3::ui::essai;

// Fixture with a filled list, the search field built over it and a second text field to receive
// the focus. `evenements` holds the list's selection at each wxEVT_CHOICE, so a test sees both how
// many events came and what the list held by then.
class Recherche : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Recherche"));
    panneau = cree<wxPanel>(cadre);
    choix = cree<wxChoice>(panneau, wxID_ANY, wxPoint(8, 8));
    // Labels read "FRA - France", and the tests rely on the order: 0 is ALG, 1 is FIN, 2 is FRA.
    fill_choice(choix, {{"ALG", wx("Algerie")}, {"FIN", wx("Finlande")}, {"FRA", wx("France")}}, true);
    choix->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
      evenements.push_back(choix->GetSelection());
      e.Skip();
    });
    // Created after the filling, since the constructor copies the labels at that moment.
    liste = cree<ListeRecherche>(choix, 170);
    autre = cree<wxTextCtrl>(panneau, wxID_ANY, wxString(), wxPoint(8, 40));
    cadre->Show();
  }
  void TearDown() override {
    cadre->Destroy();
    pomper();
  }
  // The arbiter types `texte` and leaves the field.
  void taper_et_sortir(const char* texte) {
    liste->ChangeValue(wx(texte));
    // A hand-made focus event runs the same handler as a real exit without depending on the window
    // manager.
    wxFocusEvent perte(wxEVT_KILL_FOCUS, liste->GetId());
    perte.SetEventObject(liste);
    liste->GetEventHandler()->ProcessEvent(perte);
  }

  wxFrame* cadre = nullptr;
  wxPanel* panneau = nullptr;
  wxChoice* choix = nullptr;
  ListeRecherche* liste = nullptr;
  wxTextCtrl* autre = nullptr;
  std::vector<int> evenements;
};

TEST_F(Recherche, OrdreDesEpreuves) {
  struct Cas {
    const char* tape;
    int attendu;
  };
  // Each text stops at a different test: "fra" is a code, "fran" starts only the name France, and
  // "lande" is found only inside Finlande. "f" starts two labels and the first wins, while "e"
  // starts none and falls to Algerie, the first to contain it.
  const Cas cas[] = {
      {"fra", 2},        {"FRA", 2},           {"  fra ", 2},
      {"f", 1},          {"fran", 2},          {"lande", 1},
      {"e", 0},          {"FRA - FRANCE", 2},  {"xyz", wxNOT_FOUND},
      {"", wxNOT_FOUND}, {"   ", wxNOT_FOUND},
  };
  for (const Cas& c : cas) EXPECT_EQ(liste->trouver(wx(c.tape)), c.attendu) << c.tape;
}

TEST_F(Recherche, ConstructionCacheLaListe) {
  EXPECT_FALSE(choix->IsShown());
  EXPECT_EQ(liste->GetParent(), panneau);
  EXPECT_EQ(liste->GetCount(), 3u);
  EXPECT_EQ(liste->GetMinSize().x, 170);
  EXPECT_EQ(utf8(liste->GetToolTipText()), "Taper le code ou le début du nom");
  EXPECT_EQ(utf8(liste->GetValue()), "");
}

TEST_F(Recherche, SortieDuChamp) {
  taper_et_sortir("fra");
  EXPECT_EQ(choix->GetSelection(), 2);
  EXPECT_EQ(utf8(liste->GetValue()), "FRA - France");
  EXPECT_EQ(evenements, std::vector<int>{2});
  EXPECT_EQ(selected_code(choix), "FRA");

  // Neither unknown nor empty text clears the value: the former label returns and the list's
  // handlers hear nothing.
  for (const char* rien : {"xyz", ""}) {
    taper_et_sortir(rien);
    EXPECT_EQ(utf8(liste->GetValue()), "FRA - France") << "le libellé précédent revient";
    EXPECT_EQ(evenements.size(), 1u) << "sans événement";
  }
}

TEST_F(Recherche, ChoixDansLaListeDeroulantePuisSortie) {
  // SetSelection() is silent, hence the wxEVT_COMBOBOX sent by hand below.
  liste->SetSelection(1);
  wxCommandEvent pris(wxEVT_COMBOBOX, liste->GetId());
  pris.SetEventObject(liste);
  liste->GetEventHandler()->ProcessEvent(pris);
  EXPECT_EQ(choix->GetSelection(), 1);
  EXPECT_EQ(evenements, std::vector<int>{1});
  taper_et_sortir("FIN - Finlande");
  // Leaving the field resolves its text again, so the entry already chosen is announced a second
  // time.
  EXPECT_EQ(evenements, (std::vector<int>{1, 1})) << "le libellé entier passe la première épreuve";
}

// Without a separator the whole label serves as both code and name, and a tooltip set on the list
// beforehand is taken over by the field.
TEST_F(Recherche, LibellesSansSeparateurEtInfoBulleDeLaListe) {
  auto* simple = cree<wxChoice>(panneau, wxID_ANY);
  simple->Append(wx("Masculin"));
  simple->Append(wx("Féminin"));
  simple->SetToolTip(wx("Sexe du joueur"));
  auto* l = cree<ListeRecherche>(simple, 90);
  EXPECT_EQ(l->trouver(wx("fém")), 1);
  EXPECT_EQ(l->trouver(wx("fem")), wxNOT_FOUND) << "les accents comptent";
  EXPECT_EQ(l->trouver(wx("culin")), 0);
  EXPECT_EQ(utf8(l->GetToolTipText()), "Sexe du joueur");
}

// Goes through real key strokes and a real loss of focus, where the other tests send the events
// themselves.
TEST_F(Recherche, FrappeReelleAuClavier) {
  ASSERT_TRUE(donner_focus(liste));
  liste->ChangeValue(wxString());
  wxUIActionSimulator clavier;
  clavier.Text("fran");
  pomper(100ms);
  ASSERT_TRUE(donner_focus(autre));
  // The focus change and its handler may arrive late, so the result is awaited.
  EXPECT_TRUE(attendre_que([&] { return choix->GetSelection() == 2; }, 2s));
  EXPECT_EQ(utf8(liste->GetValue()), "FRA - France");
  capturer(cadre, "qovi", "carte_liste_recherche");
}

}  // namespace
}  // namespace qovi::forms::card_widgets
