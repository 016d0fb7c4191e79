// The player cards in the program's window, as an arbiter uses them: a player entered by hand on
// "Nouveau", a player chosen in the tab's list and edited on "Joueur" (check-in, club from the club
// search, fixed board), the save question when leaving a modified card, and the rounds of the card.
// After each step, what the tournament file and the entry journal hold.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "base/champs/choix_codes.h"
#include "card_widgets/constantes.h"
#include "club_search/club_search_dialog.h"
#include "essai/essai_ui.h"
#include "export/journal.h"
#include "fichier/formats.h"
#include "mainframe/joueurs/pages.h"
#include "player_form/fiche/fiche_joueur.h"
#include "player_form/panneaux/joueur_fiche_panel.h"
#include "player_form/panneaux/player_form_panel.h"
#include "player_search/volet/players_pane.h"
#include "reference/referentiel.h"
#include "saisie/numerotation.h"
#include "services/barre_outils/main_toolbar.h"
#include "texte_ui.h"
#include "tournoi/onglet/essai_fenetre.h"
#include "tournoi/onglet/tournoi_panel.h"
#include "tournoi/listes_vue/liste_joueurs.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms {
namespace {

using namespace std::chrono_literals;
using common3::ui::utf8;
using common3::ui::wx;
using common3::ui::essai::attendre_que;
using common3::ui::essai::capturer;
using common3::ui::essai::pomper;
using common3::ui::essai::Reponses;

const std::string NOM_LONG = "DE LA TOUR D'AUVERGNE-LAURAGUAIS DU PLESSIS";  // 43 characters

class ScenarioFiche : public essai::FenetreQovi {
 protected:
  void SetUp() override {
    FenetreQovi::SetUp();
    chemin = tournoi("Open", 6, 5);
    {
      db::Tournoi t(chemin);
      for (const db::Joueur* j : t.liste_joueurs()) refs.push_back(j->ref);
      t.modifier_joueur(refs[0], {{"NrFFE", std::string("K12345")}});
      t.modifier_joueur(refs[1], {{"Nom", NOM_LONG}});
      t.apparier(1, refs[0], refs[2]);
    }
    construire();
    page = frame->ouvrir(chemin, true);
    ASSERT_NE(page, nullptr);
    volet = dynamic_cast<PlayersPane*>(frame->left);
    ASSERT_NE(volet, nullptr);
  }

  db::Tournoi& t() { return *app::mainframe::joueurs::tournoi_de(page); }
  TournoiPanel& onglet() { return dynamic_cast<TournoiPanel&>(*page); }
  static void cliquer(wxWindow* bouton) {
    wxCommandEvent evt(wxEVT_BUTTON, bouton->GetId());
    evt.SetEventObject(bouton);
    bouton->ProcessWindowEvent(evt);
  }
  static void taper(wxWindow* champ, const std::string& texte) {
    dynamic_cast<wxTextCtrl*>(champ)->SetValue(wx(texte));  // sends the text event typing sends
  }
  // The message line under the card, its wrapping undone.
  static std::string message(const wxWindow* ligne) {
    std::string m = utf8(ligne->GetLabel());
    std::replace(m.begin(), m.end(), '\n', ' ');
    return m;
  }
  std::vector<db::LigneJournal> journal() const {
    const db::Tournoi relu(chemin, true);
    const std::filesystem::path fichier = db::chemin_journal(relu);
    return std::filesystem::exists(fichier) ? db::lire_journal(fichier) : std::vector<db::LigneJournal>{};
  }

  std::string chemin;
  std::vector<int> refs;
  wxWindow* page = nullptr;
  PlayersPane* volet = nullptr;
};

// "Nouveau": the mandatory fields one after the other, the category from the birth date, a duplicate
// federation code named on the card, then the row in the file and a blank card for the next player.
TEST_F(ScenarioFiche, SaisieALaMain) {
  frame->montrer_panneau_gauche(players_pane::PAGE_MANUEL);
  auto& saisie = dynamic_cast<PlayerFormPanel&>(volet->manuel());
  taper(saisie.ctrl("TextNom"), "durand");
  taper(saisie.ctrl("TextPrenom"), "Zoé");
  {
    Reponses reponses;
    cliquer(saisie.ctrl("CmdSave"));
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].message, "Le sexe du joueur est obligatoire");
  }
  select_code(saisie.ctrl<wxChoice>("ComboSexe"), "F");
  taper(saisie.ctrl("TextNeLe"), "15/03/2014");
  EXPECT_EQ(selected_code(saisie.ctrl<wxChoice>("ComboCat")), db::categorie(db::Date{2014, 3, 15}));

  taper(saisie.ctrl("TextNrFFE"), "k12345");
  EXPECT_EQ(message(saisie.fiche->erreur), "Code FFE déjà utilisé par " + t().joueur(refs[0])->nom_complet());
  EXPECT_EQ(saisie.ctrl("TextNrFFE")->GetBackgroundColour(), card_widgets::COULEUR_ERREUR);
  capturer(frame.get(), "qovi", "scenario_saisie_doublon");
  taper(saisie.ctrl("TextNrFFE"), "L54321");
  EXPECT_EQ(message(saisie.fiche->erreur), "");

  {
    Reponses reponses;  // round 1 is paired: asked what the missed round gives, left available here
    reponses.repondre(wxID_CANCEL);
    cliquer(saisie.ctrl("CmdSave"));
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].titre, "Qovi - Inscription");
  }
  const db::Tournoi relu(chemin, true);
  const db::Joueur* nouveau = nullptr;
  for (const db::Joueur* j : relu.liste_joueurs())
    if (db::texte(db::champ(j->fiche, "Nom")) == "DURAND") nouveau = j;
  ASSERT_NE(nouveau, nullptr);
  EXPECT_EQ(db::texte(db::champ(nouveau->fiche, "Prenom")), "Zoé");
  EXPECT_EQ(db::texte(db::champ(nouveau->fiche, "NrFFE")), "L54321");
  EXPECT_EQ(db::format_date(db::champ(nouveau->fiche, "NeLe")), "15/03/2014");
  EXPECT_EQ(db::texte(db::champ(nouveau->fiche, "Cat")).substr(0, 3), db::categorie(db::Date{2014, 3, 15}));
  EXPECT_EQ(utf8(saisie.ctrl<wxTextCtrl>("TextNom")->GetValue()), "");  // ready for the next one
}

// "Joueur": the player chosen in the tab's list, edited and saved; the journal holds one line, for the
// check-in; the long stored name stays whole; leaving a modified card asks.
// "Chercher un joueur" of the tool bar: the list keeps the names that match, and the first of them is
// selected with his card.
TEST_F(ScenarioFiche, ChercherUnJoueur) {
  frame->montrer_panneau_gauche(players_pane::PAGE_FICHE);
  wxSearchCtrl* champ = frame->toolbar->pointeur;
  champ->SetValue(wx("rob"));  // as typed: the filter, then the search
  pomper(100ms);
  EXPECT_EQ(onglet().ref_joueur(), refs[4]);
  auto& carte = dynamic_cast<JoueurFichePanel&>(volet->fiche());
  EXPECT_EQ(carte.ref, refs[4]);
  EXPECT_EQ(utf8(carte.ctrl<wxTextCtrl>("TextNom")->GetValue()), "ROBERT");
  EXPECT_NE(wxWindow::FindFocus(), onglet().lj()) << "la saisie continue dans le champ";
  wxCommandEvent entree(wxEVT_SEARCH, champ->GetId());
  entree.SetEventObject(champ);
  champ->ProcessWindowEvent(entree);
  EXPECT_TRUE(attendre_que([&] { return wxWindow::FindFocus() == onglet().lj(); }, 2s)) << "Entrée";
}

TEST_F(ScenarioFiche, FicheDuJoueurSelectionne) {
  frame->modifier(*page, refs[1]);  // double click in the list: the pane opens on the card
  auto& carte = dynamic_cast<JoueurFichePanel&>(volet->fiche());
  ASSERT_EQ(carte.ref, refs[1]);
  EXPECT_EQ(volet->nb()->GetSelection(), players_pane::PAGE_FICHE);
  EXPECT_EQ(utf8(carte.ctrl<wxTextCtrl>("TextNom")->GetValue()), NOM_LONG);

  carte.ctrl<wxCheckBox>("CheckPointe")->SetValue(true);
  Reponses club;
  club.agir([](wxDialog& d) {
    dynamic_cast<ClubSearchDialog&>(d).club = db::Fiche{{"Nom", std::string("Cercle d'Échecs de Lyon")},
                                                        {"Ligue", std::string("ARA")},
                                                        {"Ref", db::Valeur{std::int64_t{4321}}}};
    return wxID_OK;
  });
  wxKeyEvent f6(wxEVT_KEY_DOWN);
  f6.m_keyCode = WXK_F6;
  f6.SetEventObject(carte.ctrl("TextClub"));
  carte.ctrl("TextClub")->GetEventHandler()->ProcessEvent(f6);
  EXPECT_EQ(club.vues.size(), 1u);
  taper(carte.ctrl("TextTableFixe"), "A150");
  pomper(50ms);
  EXPECT_TRUE(carte.modifiee());
  EXPECT_EQ(utf8(volet->nb()->GetPageText(players_pane::PAGE_FICHE)), "Joueur ●");
  carte.fiche->ctrl<wxNotebook>("TabJoueur")->SetSelection(0);
  capturer(frame.get(), "qovi", "scenario_fiche_modifiee");

  const std::size_t lignes = journal().size();
  cliquer(carte.ctrl("CmdSave"));
  const db::Tournoi relu(chemin, true);
  const db::Joueur& j = *relu.joueur(refs[1]);
  EXPECT_TRUE(db::vrai(db::champ(j.fiche, "Pointe")));
  EXPECT_EQ(db::texte(db::champ(j.fiche, "Club")), "Cercle d'Échecs de Lyon");
  EXPECT_EQ(db::texte(db::champ(j.fiche, "Ligue")), "ARA");
  EXPECT_EQ(db::entier(db::champ(j.fiche, "ClubRef")), 4321);
  EXPECT_EQ(db::entier(db::champ(j.fiche, "Fixe")), 150);
  EXPECT_EQ(db::numerotation::texte_fixe(chemin, j), "A150");
  EXPECT_EQ(db::texte(db::champ(j.fiche, "Nom")), NOM_LONG);
  // One line per field changed, each in the form the entry replay applies.
  const auto apres = journal();
  std::vector<std::string> nouvelles;
  for (std::size_t i = lignes; i < apres.size(); ++i)
    nouvelles.push_back(apres[i].action + " " + db::texte(apres[i].apres));
  EXPECT_EQ(nouvelles, (std::vector<std::string>{"fiche Club=Cercle d'Échecs de Lyon", "fiche ClubRef=4321",
                                                 "fiche Fixe=A150", "fiche Ligue=ARA", "pointage 1"}));
  EXPECT_FALSE(carte.modifiee());

  // Leaving a modified card for another player asks; No drops the change.
  taper(carte.ctrl("TextPrenom"), "Autre");
  Reponses question;
  question.repondre(wxID_NO);
  frame->modifier(*page, refs[3]);
  ASSERT_EQ(question.vues.size(), 1u);
  EXPECT_EQ(question.vues[0].message,
            "La fiche de " + j.nom_complet() + " a été modifiée.\nEnregistrer les modifications ?");
  EXPECT_EQ(carte.ref, refs[3]);
  EXPECT_NE(db::texte(db::champ(db::Tournoi(chemin, true).joueur(refs[1])->fiche, "Prenom")), "Autre");
}

// The card follows the selection of the tab's players list, and its rounds list acts on the file: a
// forfeit, a joker, a refusal for a paired round, and the tab taken to a round.
TEST_F(ScenarioFiche, RondesDeLaFiche) {
  frame->montrer_panneau_gauche(players_pane::PAGE_FICHE);
  TournoiPanel& tab = onglet();
  tab.aller_ronde(0);
  wxListCtrl* liste = tab.lj();
  long ligne = -1;
  for (long i = 0; i < liste->GetItemCount(); ++i)
    if (tab.listes_joueurs.at(true)->rows()[static_cast<std::size_t>(i)] == refs[0]) ligne = i;
  ASSERT_GE(ligne, 0);
  liste->SetItemState(ligne, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  auto& carte = dynamic_cast<JoueurFichePanel&>(volet->fiche());
  ASSERT_TRUE(attendre_que([&] { return carte.ref == refs[0]; }, 2s));

  const auto touche = [&](int code, int rang) {
    carte.rondes->SetItemState(rang, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxKeyEvent evt(wxEVT_KEY_DOWN);
    evt.m_keyCode = code;
    evt.SetEventObject(carte.rondes);
    carte.rondes->GetEventHandler()->ProcessEvent(evt);
  };
  touche('F', 1);  // round 2
  touche('4', 2);  // round 3
  {
    Reponses refus;
    refus.repondre(wxID_OK);
    touche('F', 0);  // round 1 is paired
    ASSERT_EQ(refus.vues.size(), 1u);
    EXPECT_FALSE(refus.vues[0].message.empty());
  }
  const db::Tournoi relu(chemin, true);
  EXPECT_EQ(relu.joueur(refs[0])->parties[2].cl, "F");
  EXPECT_EQ(relu.joueur(refs[0])->parties[3].res, 6);
  EXPECT_TRUE(relu.joueur(refs[0])->parties[1].appariee);
  carte.fiche->ctrl<wxNotebook>("TabJoueur")->SetSelection(3);
  pomper(50ms);
  capturer(frame.get(), "qovi", "scenario_fiche_rondes");

  Reponses suite;
  suite.repondre(wxID_YES);  // round 1 is not finished
  carte._aller_ronde(2);
  pomper(50ms);
  EXPECT_EQ(t().ronde_active(), 2);
  EXPECT_EQ(tab.page(), PAGE_RONDES);
}

}  // namespace
}  // namespace qovi::forms
