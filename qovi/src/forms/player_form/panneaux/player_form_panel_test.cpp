// The manual entry panel of the "Nouveau" page: a blank card, the refusals of "Inscrire", the category
// that follows the birth date, the record handed to the main window, duplicates in the active tournament.
#include "player_form/panneaux/player_form_panel.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/uiaction.h>

#include "base/champs/choix_codes.h"
#include "essai/essai_ui.h"
#include "mainframe/cadre/page_plaine.h"
#include "player_form/fiche/fiche_joueur.h"
#include "player_form/panneaux/essai_panneaux.h"
#include "reference/referentiel.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

// Fixture that puts a PlayerFormPanel on a "Nouveau" page and stands in for the main window: each
// record handed over lands in `recues`, and `accepter` is the answer the panel gets back. The
// helpers reach the controls by name.
class Saisie : public essai::Panneaux {
 protected:
  PlayerFormPanel* creer_saisie(PlayerSearchPanel::ListeTournois tournois = {}) {
    saisie = cree<PlayerFormPanel>(
        page("Nouveau"),
        [this](const db::Fiche& f) {
          // `accepter` is read at each call, so a test can change the answer between two clicks on
          // the same panel.
          recues.push_back(f);
          return accepter;
        },
        std::move(tournois));
    montrer(saisie);
    return saisie;
  }
  wxTextCtrl* champ(const char* nom) const { return saisie->ctrl<wxTextCtrl>(nom); }
  std::string valeur(const char* nom) const { return utf8(champ(nom)->GetValue()); }
  // SetValue sends the text event that typing sends, so the category and duplicate handlers run
  // before this returns.
  void taper(const char* nom, const std::string& texte) { champ(nom)->SetValue(wx(texte)); }
  wxChoice* liste(const char* nom) const { return saisie->ctrl<wxChoice>(nom); }
  std::optional<std::string> code(const char* nom) const { return selected_code(liste(nom)); }
  // The click is handled synchronously: what it caused can be checked on the next line, without
  // pumping events or holding the focus.
  void cliquer(const char* bouton) {
    wxCommandEvent evt(wxEVT_BUTTON, saisie->ctrl(bouton)->GetId());
    evt.SetEventObject(saisie->ctrl(bouton));
    saisie->ctrl(bouton)->GetEventHandler()->ProcessEvent(evt);
  }
  // The smallest card that passes the checks, plus a first name. The name is in lower case so that
  // the record can show it put in capitals.
  void remplir() {
    taper("TextNom", "lefèvre");
    taper("TextPrenom", "Anne");
    select_code(liste("ComboSexe"), "F");
    taper("TextNeLe", "15/03/2000");
  }

  PlayerFormPanel* saisie = nullptr;
  std::vector<db::Fiche> recues;
  bool accepter = true;
};

TEST_F(Saisie, FicheVierge) {
  creer_saisie();
  EXPECT_EQ(utf8(saisie->GetName()), "PlayerFormPanel");
  auto* onglets = saisie->ctrl<wxNotebook>("TabJoueur");
  std::vector<std::string> pages;
  for (std::size_t i = 0; i < onglets->GetPageCount(); ++i) pages.push_back(utf8(onglets->GetPageText(i)));
  EXPECT_EQ(pages, (std::vector<std::string>{"Généralités", "Réf.", "Inscription"}));
  EXPECT_FALSE(saisie->has_ctrl("ZoneTournoi"));
  EXPECT_EQ(texte(saisie->ctrl("CmdSave")), "&Inscrire");
  EXPECT_EQ(texte(saisie->ctrl("CmdClose")), "Effacer");
  EXPECT_EQ(code("ComboFederation"), "FRA");
  EXPECT_EQ(code("ComboAffType"), "N");
  for (const char* type : {"ComboFide", "ComboRapideFide", "ComboBlitzFide"}) EXPECT_EQ(code(type), "E");
  for (const char* elo : {"TextElo", "TextRapide", "TextBlitz"}) EXPECT_EQ(valeur(elo), "1399");
  // The sex is mandatory too but is not in this set; InscrireRefuse covers its refusal.
  EXPECT_EQ(saisie->fiche->obligatoires, (std::set<std::string>{"TextNom", "TextNeLe"}));
  EXPECT_FALSE(saisie->fiche->liens);
}

// One message per refusal, which fixes the order of the checks. A blank card lacks everything and
// is told about the name; the last case lacks the name as well but is told about the 3500 rating,
// so ratings are checked first, then name, sex and date.
TEST_F(Saisie, InscrireRefuse) {
  struct Cas {
    const char* nom;
    std::function<void()> remplir;
    std::string message;
  };
  const std::vector<Cas> cas = {
      {"fiche vierge", [] {}, "Le nom du joueur est obligatoire"},
      {"sans sexe", [this] { taper("TextNom", "Durand"); }, "Le sexe du joueur est obligatoire"},
      {"sans date",
       [this] {
         taper("TextNom", "Durand");
         select_code(liste("ComboSexe"), "M");
       },
       "La date de naissance (jj/mm/aaaa) est obligatoire"},
      {"sans nom, classement trop fort", [this] { taper("TextElo", "3500"); },
       "Classement Elo invalide : 3500 (0 à 3000)"},
  };
  for (const Cas& c : cas) {
    // A top-level window is only deleted once events are processed, hence the pumping before the
    // next card is built.
    if (cadre) cadre->Destroy();
    pomper();
    creer_saisie();
    c.remplir();
    const std::string nom_avant = valeur("TextNom");
    Reponses reponses;
    // The answer is queued before the click, since the message box blocks inside the handler until
    // it is answered.
    reponses.repondre(wxID_OK);
    cliquer("CmdSave");
    ASSERT_EQ(reponses.vues.size(), 1u) << c.nom;
    EXPECT_EQ(reponses.vues[0].message, c.message) << c.nom;
    EXPECT_TRUE(recues.empty()) << c.nom;
    EXPECT_EQ(valeur("TextNom"), nom_avant) << c.nom << " : la fiche reste";
  }
}

TEST_F(Saisie, DateIllisibleRefusee) {
  creer_saisie();
  taper("TextNom", "Durand");
  select_code(liste("ComboSexe"), "M");
  // A day that does not exist, a two-digit year, and another field order. Name and sex are filled,
  // so the date is the only ground left for refusing.
  for (const char* date : {"31/02/2000", "15/03/00", "2000-03-15"}) {
    taper("TextNeLe", date);
    Reponses reponses;
    reponses.repondre(wxID_OK);
    cliquer("CmdSave");
    ASSERT_EQ(reponses.vues.size(), 1u) << date;
    EXPECT_TRUE(recues.empty()) << date;
  }
}

TEST_F(Saisie, LaCategorieSuitLaDate) {
  creer_saisie();
  // A category set by hand serves as the marker: as long as it stays, no partial date was taken
  // for a birth date.
  select_code(liste("ComboCat"), "Vet");
  const std::string date = "15/03/2000";
  // Nine prefixes, from "1" to "15/03/200". "15/03/20" is among them: a year cut to two digits
  // must not change the category.
  for (std::size_t n = 1; n < date.size(); ++n) {
    taper("TextNeLe", date.substr(0, n));
    EXPECT_EQ(code("ComboCat"), "Vet") << date.substr(0, n);
  }
  taper("TextNeLe", date);
  const std::string attendue = db::categorie(db::Date{2000, 3, 15});
  EXPECT_EQ(code("ComboCat"), attendue);
  EXPECT_NE(texte(saisie->fiche->cat_u), "") << "le libellé voisin suit dans le même événement";
  taper("TextNeLe", "");
  EXPECT_EQ(code("ComboCat"), attendue) << "effacer la date garde la catégorie";
}

TEST_F(Saisie, InscrireEtRecommencer) {
  creer_saisie();
  remplir();
  // Chosen after the date was typed, yet the record below must carry the category of the birth
  // date: a choice made by hand does not survive saving.
  select_code(liste("ComboCat"), "Vet");
  accepter = false;
  cliquer("CmdSave");
  ASSERT_EQ(recues.size(), 1u);
  // `f` refers into the vector, whose storage may move when the next record is pushed: its checks
  // must all come before the second click.
  const db::Fiche& f = recues[0];
  EXPECT_EQ(f.size(), 28u);
  EXPECT_FALSE(f.contains("Ref"));
  EXPECT_FALSE(f.contains("RefFFE"));
  EXPECT_EQ(db::texte(db::champ(f, "Nom")), "LEFÈVRE");
  EXPECT_EQ(db::texte(db::champ(f, "NeLe")), "15/03/2000");
  EXPECT_EQ(db::texte(db::champ(f, "Cat")), db::categorie(db::Date{2000, 3, 15}));
  EXPECT_EQ(db::texte(db::champ(f, "Sexe")), "F");
  EXPECT_EQ(valeur("TextPrenom"), "Anne") << "refusé par la fenêtre : la fiche reste";

  // The kept card is sent again without retyping; once accepted, it is emptied for the next
  // player.
  accepter = true;
  cliquer("CmdSave");
  ASSERT_EQ(recues.size(), 2u);
  EXPECT_EQ(valeur("TextNom"), "");
  EXPECT_EQ(valeur("TextNeLe"), "");
  EXPECT_EQ(code("ComboSexe"), std::nullopt);
  EXPECT_TRUE(attendre_que([&] { return wxWindow::FindFocus() == saisie->ctrl("TextNom"); }, 2s));
}

// The card is finished from the keyboard: Enter in a field registers, as does Alt+I; Enter on the
// "Effacer" button keeps its own meaning.
TEST_F(Saisie, InscrireAuClavier) {
  creer_saisie();
  remplir();
  ASSERT_TRUE(donner_focus(champ("TextPrenom")));
  // The simulator sends real key presses, which go to whichever window has the focus. The focus is
  // therefore asserted first and the effect awaited, not checked at once.
  wxUIActionSimulator clavier;
  clavier.Char(WXK_RETURN);
  ASSERT_TRUE(attendre_que([&] { return recues.size() == 1; }, 2s));
  EXPECT_EQ(db::texte(db::champ(recues[0], "Prenom")), "Anne");

  // An accepted record blanks the card, so it must be filled again before each further key.
  remplir();
  ASSERT_TRUE(donner_focus(champ("TextNom")));
  clavier.Char('i', wxMOD_ALT);
  EXPECT_TRUE(attendre_que([&] { return recues.size() == 2; }, 2s)) << "Alt+I";

  remplir();
  ASSERT_TRUE(donner_focus(saisie->ctrl("CmdClose")));
  clavier.Char(WXK_RETURN);
  // An absence cannot be awaited: the events are pumped for a fixed time so that an unwanted
  // registration would have time to show.
  pomper(300ms);
  EXPECT_EQ(recues.size(), 2u);
  EXPECT_EQ(valeur("TextNom"), "") << "Entrée sur « Effacer » efface";
}

TEST_F(Saisie, EffacerSansQuestion) {
  creer_saisie();
  remplir();
  // The reference 77 goes to `club_ref`, outside the text fields. Erasing must clear it as well,
  // or the next player would inherit the club's reference.
  saisie->set_club({{"Nom", std::string("Echiquier de Lutèce")},
                    {"Ligue", std::string("IDF")},
                    {"Ref", std::int64_t{77}}});
  EXPECT_EQ(valeur("TextClub"), "Echiquier de Lutèce");
  EXPECT_EQ(code("ComboLigue"), "IDF");
  // No answer is queued: this only records message boxes, to prove that none opened.
  Reponses reponses;
  cliquer("CmdClose");
  EXPECT_TRUE(reponses.vues.empty());
  EXPECT_EQ(valeur("TextNom"), "");
  EXPECT_EQ(valeur("TextClub"), "");
  EXPECT_EQ(code("ComboFederation"), "FRA");
  EXPECT_TRUE(db::est_nul(saisie->fiche->club_ref));
}

TEST_F(Saisie, DoublonsDuTournoiActif) {
  const std::string chemin = tournoi("Actif", 3, 3);
  {
    // The inner block closes this tournament before the page below opens the same file.
    db::Tournoi t(chemin);
    // Stored in lower case with spaces around it, and still found as "Z62107" below: the
    // comparison ignores both.
    t.modifier_joueur(t.liste_joueurs()[1]->ref, {{"NrFFE", std::string(" z62107 ")}});
  }
  auto* porteur = cree<wxFrame>(nullptr, wxID_ANY, wx("Onglets"));
  auto* actif = cree<app::mainframe::PagePlaine>(porteur, std::make_unique<db::Tournoi>(chemin));
  const std::string nom = actif->t->liste_joueurs()[1]->nom_complet();

  // The list of open tournaments is left empty; the active page alone is enough for the search.
  creer_saisie([actif] { return PlayerSearchPanel::Tournois{{}, actif}; });
  EXPECT_EQ(saisie->_doublon("NrFFE", "Z62107"), nom);
  EXPECT_EQ(saisie->_doublon("NrFFE", "A11111"), std::nullopt);
  remplir();
  taper("TextNrFFE", "z62107");
  EXPECT_EQ(message(saisie->fiche->erreur), "Code FFE déjà utilisé par " + nom);
  cliquer("CmdSave");
  EXPECT_EQ(recues.size(), 1u) << "la vérification n'empêche pas l'inscription";
  // The card goes first because its callback hands out `actif`, which is destroyed with `porteur`.
  cadre->Destroy();
  cadre = nullptr;
  porteur->Destroy();
  pomper();

  // Without the open tournaments nobody is ever a duplicate.
  creer_saisie();
  EXPECT_EQ(saisie->_doublon("NrFFE", "Z62107"), std::nullopt);
}

TEST_F(Saisie, CaptureRemplie) {
  creer_saisie();
  remplir();
  taper("TextNrFFE", "m12345");
  taper("TextFideCode", "20654321");
  select_code(liste("ComboFideTitre"), "f");
  taper("TextElo", "1850");
  select_code(liste("ComboFide"), "F");
  saisie->set_club({{"Nom", std::string("Echiquier de Lutèce")},
                    {"Ligue", std::string("IDF")},
                    {"Ref", std::int64_t{77}}});
  saisie->fiche->actualiser();
  pomper(std::chrono::milliseconds(50));
  capturer(cadre, "qovi", "saisie_remplie");
  // Index 1 is the "Réf." page, after "Généralités".
  saisie->ctrl<wxNotebook>("TabJoueur")->SetSelection(1);
  pomper(std::chrono::milliseconds(50));
  capturer(cadre, "qovi", "saisie_remplie_ref");
}

}  // namespace
}  // namespace qovi::forms
