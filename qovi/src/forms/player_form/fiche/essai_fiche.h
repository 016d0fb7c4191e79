// For the card tests: the generated player form in a panel that gives its controls, in a shown frame, and
// a card built on it.
#pragma once

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>  // after the native one
#include <wx/textctrl.h>

#include <optional>
#include <string>

#include "base/champs/choix_codes.h"
#include "base/champs/disposition.h"
#include "base/formulaires/controles.h"
#include "base/formulaires/formulaires.h"
#include "card_widgets/card_widgets.h"
#include "essai/essai_ui.h"
#include "player_form/fiche/fiche_joueur.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms::essai {

// Puts a real player form on screen for the card tests and gives them ways to act on it. The panel
// builds the generated controls, the fixture holds it in a shown frame with a FicheJoueur over it,
// and the helpers find controls by name through that card. SetUp only makes the frame, so a test
// calls construire before it uses a helper that takes a control name. The sample record feeds the
// tests that load a filled card.
class PanneauFiche : public wxPanel, public ControlesMixin {
 public:
  // `sans_tournoi`: as the manual entry panel, which deletes the page "Tournoi" first.
  PanneauFiche(wxWindow* parent, bool sans_tournoi) : wxPanel(parent) {
    construire_formulaire(this, "PlayerForm");
    // Pages count from 0, so this is the third one. It can go only once the form is built, and its
    // controls are destroyed with it.
    if (sans_tournoi) ctrl<wxNotebook>("TabJoueur")->DeletePage(2);
  }
};

// The first three go to the card's constructor, the last to the panel.
struct Options {
  FicheJoueur::Doublon doublon = {};
  bool liens = true;
  bool entete_dessus = false;
  bool sans_tournoi = false;
};

// `Base`: a fixture to build on (private settings, a federation base...).
template <class Base = ::testing::Test>
class CarteSur : public Base {
 protected:
  // The base fixture is set up before any window exists, and demarrer runs before the frame is
  // created.
  void SetUp() override {
    Base::SetUp();
    common3::ui::essai::demarrer();
    cadre = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, common3::ui::wx("Fiche"));
  }
  // Destroy only queues a frame for deletion, hence the pumping after it. The card is released
  // next and the base fixture last, the reverse of SetUp. If construire was never called, reset
  // does nothing.
  void TearDown() override {
    cadre->Destroy();
    common3::ui::essai::pomper();
    fiche.reset();
    Base::TearDown();
  }

  // The card needs a finished panel, so the panel comes first. The reference stays good until
  // TearDown resets the card.
  FicheJoueur& construire(Options o = {}) {
    panneau = common3::ui::cree<PanneauFiche>(cadre, o.sans_tournoi);
    fiche.emplace(panneau, o.doublon, o.liens, o.entete_dessus);
    ranger_boutons_bas(panneau);
    auto* boite = common3::ui::cree<wxBoxSizer>(wxVERTICAL);
    boite->Add(panneau, 1, wxEXPAND);
    // The frame takes over the sizer and shrinks or grows to the panel's best size, so the buttons
    // are placed before this.
    cadre->SetSizerAndFit(boite);
    cadre->Show();
    common3::ui::essai::pomper();
    return *fiche;
  }

  // Reads the optional without a check: construire must have run.
  template <class T = wxWindow>
  T* c(std::string_view nom) {
    return fiche->ctrl<T>(nom);
  }
  std::string texte(std::string_view nom) { return common3::ui::utf8(c<wxTextCtrl>(nom)->GetValue()); }
  // As typed: the text-changed event goes out.
  void taper(std::string_view nom, const std::string& t) { c<wxTextCtrl>(nom)->SetValue(common3::ui::wx(t)); }
  // As chosen in the list: the choice event goes out.
  void choisir(std::string_view nom, const std::string& code) {
    auto* liste = c<wxChoice>(nom);
    select_code(liste, code);
    // Selecting an entry by program sends no wxEVT_CHOICE, so the event is made here. It is
    // processed at once: its effects are in place when choisir returns.
    wxCommandEvent evt(wxEVT_CHOICE, liste->GetId());
    evt.SetEventObject(liste);
    liste->ProcessWindowEvent(evt);
  }
  std::optional<std::string> code(std::string_view nom) { return selected_code(c<wxChoice>(nom)); }
  std::string libelle(wxWindow* w) { return common3::ui::utf8(w->GetLabel()); }
  wxNotebook* onglets() { return c<wxNotebook>("TabJoueur"); }

  // The frame and the panel belong to wxWidgets: the panel is deleted with its parent frame, so
  // neither pointer may be used after TearDown.
  wxFrame* cadre = nullptr;
  PanneauFiche* panneau = nullptr;
  std::optional<FicheJoueur> fiche;
};
using Carte = CarteSur<>;

// A registered player with every column of the card filled.
inline db::Fiche joueur_complet() {
  // Stored types are mixed on purpose: NeLe is a date, Rapide a double beside an integer Elo, Fixe
  // an integer. Ref, RefFFE and Rd01Cl are there to show that read leaves them out.
  return {{"Ref", db::Valeur{std::int64_t{57}}},
          {"RefFFE", std::string("123456")},
          {"NrFFE", std::string("Z62107")},
          {"Nom", std::string("LEFÈVRE")},
          {"Prenom", std::string("Élodie")},
          {"NeLe", db::DateHeure{{2001, 4, 9}, 0, 0, 0}},
          {"FideCode", std::string("20612345")},
          {"Fixe", std::int64_t{0}},
          {"Club", std::string("Échiquier de Vincennes")},
          {"ClubRef", std::int64_t{1}},
          {"Ligue", std::string("IDF")},
          {"InscriptionRegle", 15.0},
          {"InscriptionDu", 20.0},
          {"Adresse", std::string("3 rue des Pions\n94300 Vincennes")},
          {"CP", std::string("94300")},
          {"Tel", std::string("01 43 00 00 00")},
          {"EMail", std::string("elodie.lefevre@example.org")},
          {"Commentaire", std::string("Arrivée ronde 2")},
          {"Federation", std::string("FRA")},
          {"Sexe", std::string("F")},
          {"Cat", std::string("Sen")},
          {"Fide", std::string("F")},
          {"RapideFide", std::string("N")},
          {"BlitzFide", std::string("E")},
          {"FideTitre", std::string("mf")},
          {"AffType", std::string("A")},
          {"Elo", std::int64_t{2012}},
          {"Rapide", 1950.0},
          {"Blitz", std::int64_t{1399}},
          {"Pointe", std::int64_t{1}},
          {"Rd01Cl", std::string("B")}};
}

}  // namespace qovi::forms::essai
