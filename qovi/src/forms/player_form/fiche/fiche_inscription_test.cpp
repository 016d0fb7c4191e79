// The registration page, the family name put in capitals on leaving it, and the club written from the
// club search (F6 or a double click in the club field) or given to `set_club`.
#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include "club_search/club_search_dialog.h"
#include "essai/essai_ui.h"
#include "player_form/fiche/essai_fiche.h"
#include "player_search/essai_recherche.h"

namespace qovi::forms {
namespace {

using namespace common3::ui;
using namespace common3::ui::essai;
using forms::essai::Carte;
using forms::essai::CarteSur;

using Inscription = Carte;

// Checks the layout of the registration page, the capitals put in when the focus leaves the name,
// and how the club's name, league and reference change together. The first tests build the card
// themselves, while those on the club start from a card already built and holding Metz Echecs,
// reference 3. Key and mouse events are made by hand and sent to the field. The search dialog they
// open is answered by an action given to Reponses beforehand.
TEST_F(Inscription, PageDesSixRangees) {
  construire();
  wxWindow* page = c("TabInscription");
  // The index is written as a std::size_t because a plain 0 could also be a null window or sizer
  // pointer, and the call would be ambiguous. The cast gives null for another kind of sizer, which
  // the assertion stops on.
  auto* grille = dynamic_cast<wxFlexGridSizer*>(page->GetSizer()->GetItem(std::size_t{0})->GetSizer());
  ASSERT_NE(grille, nullptr);
  EXPECT_EQ(page->GetSizer()->GetItem(std::size_t{0})->GetProportion(), 1);
  EXPECT_EQ(page->GetSizer()->GetItem(std::size_t{0})->GetBorder(), 6);
  const char* libelles[] = {"LabelInscriptionRegle", "LabelAdresse", "LabelCP", "LabelTel", "LabelEMail",
                            "LabelCommentaire"};
  ASSERT_EQ(grille->GetItemCount(), 12u);
  // Labels and fields alternate, so the label of row i is item 2 * i: LabelCP, row 2, is item 4.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(grille->GetItem(2 * i)->GetWindow(), c(libelles[i])) << i;
  EXPECT_EQ(libelle(c("LabelInscriptionRegle")), "Montant réglé :");
  // Hidden but still there: load fills this field and read returns its column.
  EXPECT_FALSE(c("TextInscriptionDu")->IsShown());
  EXPECT_FALSE(c("LabelInscriptionDu")->IsShown());
  EXPECT_EQ(c("TextAdresse")->GetMinSize().x, 120);
}

TEST_F(Inscription, NomEnCapitalesEnQuittantLeChamp) {
  construire();
  fiche->clear();
  onglets()->SetSelection(0);
  auto* nom = c<wxTextCtrl>("TextNom");
  ASSERT_TRUE(donner_focus(nom));
  taper("TextNom", "lefèvre");
  EXPECT_EQ(texte("TextNom"), "lefèvre") << "pas pendant la frappe";
  ASSERT_TRUE(donner_focus(c("TextPrenom")));
  // The change may come only when the focus event is handled, so the test waits for it, two
  // seconds at most.
  EXPECT_TRUE(attendre_que([this] { return texte("TextNom") == "LEFÈVRE"; }, 2s)) << texte("TextNom");
}

class Club : public CarteSur<forms::essai::Recherche> {
 protected:
  // The parent's SetUp must come first: construire needs its frame. The club is set after clear,
  // which would forget it.
  void SetUp() override {
    CarteSur::SetUp();
    construire();
    fiche->clear();
    fiche->set_club(
        {{"Nom", std::string("Metz Echecs")}, {"Ligue", std::string("EST")}, {"Ref", std::int64_t{3}}});
  }
  // Returns true when a handler skipped the event, which lets the key go on to the field, and
  // false when the key stops there. The flag is lowered before sending, so a true can only come
  // from a handler.
  bool touche(std::string_view nom, int code, bool majuscule = false) {
    wxKeyEvent evt(wxEVT_KEY_DOWN);
    evt.m_keyCode = code;
    evt.SetShiftDown(majuscule);
    evt.SetEventObject(c(nom));
    evt.Skip(false);
    c(nom)->GetEventHandler()->ProcessEvent(evt);
    return evt.GetSkipped();
  }
  void double_clic() {
    wxMouseEvent evt(wxEVT_LEFT_DCLICK);
    evt.SetEventObject(c("TextClub"));
    c("TextClub")->GetEventHandler()->ProcessEvent(evt);
  }
  // The arbiter searches `filtre` and writes the `ligne`-th club found.
  static Reponses::Action ecrire(const char* filtre, long ligne) {
    // Runs later, once the dialog is open, so the arguments are captured by value. The cast to a
    // reference throws if another kind of dialog opened. ChangeValue sends no event, hence the
    // explicit call to chercher, and the row must be selected before valider.
    return [filtre, ligne](wxDialog& d) {
      auto& dialogue = dynamic_cast<ClubSearchDialog&>(d);
      dialogue.filtre->ChangeValue(wx(filtre));
      dialogue.chercher();
      dialogue.liste->SetItemState(ligne, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      dialogue.valider();
      return dialogue.GetReturnCode();
    };
  }
  // All three are checked, since a club is written as a name, a league and a reference, and a
  // change to one alone would be a mismatch.
  void garde_metz() {
    EXPECT_EQ(texte("TextClub"), "Metz Echecs");
    EXPECT_EQ(code("ComboLigue"), "EST");
    EXPECT_EQ(fiche->club_ref, db::Valeur{std::int64_t{3}});
  }
};

TEST_F(Club, F6OuvreLaRecherche) {
  Reponses reponses;
  // Given before the key, because touche does not return until the dialog has closed.
  reponses.agir(ecrire("m94", 1));
  EXPECT_FALSE(touche("TextClub", WXK_F6)) << "la touche s'arrête là";
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, "Qovi - Chercher un Club");
  // Rows count from 0, so this is the second club found for "m94".
  EXPECT_EQ(texte("TextClub"), "Cercle de Créteil");
  EXPECT_EQ(code("ComboLigue"), "IDF");
  EXPECT_EQ(fiche->club_ref, db::Valeur{std::int64_t{2}});
  EXPECT_EQ(utf8(fiche->entete->resume->GetLabel()), "FRA  ·  Cercle de Créteil") << "l'en-tête suit";

  reponses.agir(ecrire("metz", 0));
  EXPECT_FALSE(touche("TextClub", WXK_F6, true)) << "Maj+F6 aussi";
  EXPECT_EQ(texte("TextClub"), "Metz Echecs");
  EXPECT_EQ(reponses.vues.size(), 2u);

  EXPECT_TRUE(touche("TextClub", 'A')) << "les autres touches s'écrivent";
  touche("TextNom", WXK_F6);
  EXPECT_EQ(reponses.vues.size(), 2u) << "F6 ailleurs n'ouvre rien";
}

TEST_F(Club, DoubleClicPuisAnnuler) {
  Reponses reponses;
  reponses.repondre(wxID_CANCEL);
  double_clic();
  ASSERT_EQ(reponses.vues.size(), 1u);
  garde_metz();

  // Closed with OK but nothing written: the card is left alone as well.
  reponses.repondre(wxID_OK);
  double_clic();
  garde_metz();

  // The same field still accepts a club after two dialogs that wrote nothing.
  reponses.agir(ecrire("m94", 2));
  double_clic();
  EXPECT_EQ(texte("TextClub"), "Echiquier de Vincennes");
}

TEST_F(Club, ClubSansNomEtSaisieALaMain) {
  // A null name empties the field, but the league and the reference are still taken from the
  // record.
  fiche->set_club({{"Nom", db::nul()}, {"Ligue", std::string("BRE")}, {"Ref", std::int64_t{9}}});
  EXPECT_EQ(texte("TextClub"), "");
  EXPECT_EQ(code("ComboLigue"), "BRE");
  EXPECT_EQ(fiche->club_ref, db::Valeur{std::int64_t{9}});
  taper("TextClub", "Club tapé à la main");
  EXPECT_EQ(fiche->club_ref, db::Valeur{std::int64_t{9}}) << "la saisie ne touche pas la référence";
  // clear left the family name empty, and read would refuse the card without one.
  taper("TextNom", "Breton");
  EXPECT_EQ(fiche->read().at("ClubRef"), db::Valeur{std::int64_t{9}});
}

}  // namespace
}  // namespace qovi::forms
