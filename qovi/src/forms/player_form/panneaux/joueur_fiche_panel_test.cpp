// The card of a registered player on the "Joueur" page: following the selection, the modified indicator,
// the save offer, saving (fixed table, journal, long names), the duplicate finder and the tournament handle.
#include "player_form/panneaux/joueur_fiche_panel.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>

#include "essai/essai_ui.h"
#include "mainframe/joueurs/pages.h"
#include "player_form/fiche/fiche_joueur.h"
#include "player_form/panneaux/essai_panneaux.h"
#include "saisie/numerotation.h"
#include "saisie/saisies.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

// Fixture for the card's tests. It hangs one JoueurFichePanel on the "Joueur" page of the test
// notebook and records both outputs of a save: `changes` gets the tournament passed to the card's
// callback, `lignes` gets the journal entries. The tests therefore check what was announced and
// journalled as well as what the controls show.
class Carte : public essai::Panneaux {
 protected:
  // The journal hook is a global, so it is kept aside here and replaced once the base fixture is
  // set up.
  void SetUp() override {
    Panneaux::SetUp();
    journal_avant = db::saisies::journal;
    // Each entry is flattened to "action texte", for example "pointage NAME : pointé", so tests
    // can compare plain strings; the third argument is dropped.
    db::saisies::journal = [this](db::Tournoi&, const db::saisies::EntreeJournal& e, std::string_view) {
      lignes.push_back(e.action + " " + e.texte);
    };
  }
  // The lambda captures this fixture, so the previous hook must be back before the fixture dies,
  // or a later journal write would call into a dead object.
  void TearDown() override {
    db::saisies::journal = journal_avant;
    Panneaux::TearDown();
  }

  JoueurFichePanel* creer_carte() {
    // The callback stores the address it was given, which lets a test check both how many saves
    // were announced and for which tournament.
    carte = cree<JoueurFichePanel>(page("Joueur"), [this](db::Tournoi& t) { changes.push_back(&t); });
    montrer(carte);
    return carte;
  }
  wxTextCtrl* champ(const char* nom) const { return carte->ctrl<wxTextCtrl>(nom); }
  std::string valeur(const char* nom) const { return utf8(champ(nom)->GetValue()); }
  // Typed: the text event goes, then the deferred indicator runs.
  void taper(const char* nom, const std::string& texte) {
    // SetValue sends wxEVT_TEXT where ChangeValue would stay silent, and the card's indicator
    // depends on that event.
    champ(nom)->SetValue(wx(texte));
    pomper();
  }
  std::string titre_page() const { return utf8(nb->GetPageText(1)); }
  // The bold save button is the second half of the modified indicator; the bullet in the page
  // title is the first.
  bool gras() const { return carte->ctrl<wxButton>("CmdSave")->GetFont().GetWeight() == wxFONTWEIGHT_BOLD; }
  // The reference must exist in `t`, as the result of joueur() is dereferenced unchecked.
  static std::string nom_de(const db::Tournoi& t, int ref) { return t.joueur(ref)->nom_complet(); }

  // The window belongs to its wx parent. Once a test destroys the frame this pointer dangles until
  // creer_carte() runs again.
  JoueurFichePanel* carte = nullptr;
  std::vector<db::Tournoi*> changes;
  std::vector<std::string> lignes;
  std::function<void(db::Tournoi&, const db::saisies::EntreeJournal&, std::string_view)> journal_avant;
};

// With no player shown, saving returns false, while Annuler and focus() leave the card empty
// without reaching the callback.
TEST_F(Carte, VideAuDepart) {
  creer_carte();
  EXPECT_EQ(utf8(carte->GetName()), "JoueurFichePanel");
  EXPECT_TRUE(carte->message_vide->IsShown());
  EXPECT_EQ(carte->message_vide->GetPosition(), wxPoint(16, 16));
  for (const char* nom : {"TabJoueur", "CmdSave", "CmdClose"})
    EXPECT_FALSE(carte->ctrl(nom)->IsShown()) << nom;
  EXPECT_EQ(titre_page(), "Joueur");
  EXPECT_FALSE(gras());
  EXPECT_EQ(carte->rondes->GetItemCount(), 0);
  EXPECT_FALSE(carte->modifiee());
  EXPECT_FALSE(carte->enregistrer());
  // The click is simulated by handing a button event straight to the control's handler, so it
  // needs no real mouse and has run by the next line.
  wxCommandEvent annuler(wxEVT_BUTTON, carte->ctrl("CmdClose")->GetId());
  carte->ctrl("CmdClose")->GetEventHandler()->ProcessEvent(annuler);
  carte->focus();
  EXPECT_TRUE(carte->message_vide->IsShown());
  EXPECT_TRUE(changes.empty());
  capturer(cadre, "qovi", "fiche_vide");
}

// The indicator compares the card with what was loaded instead of remembering that a key was
// pressed: MARTIN to MARTINE lights it, and typing MARTIN back puts it out.
TEST_F(Carte, AfficherPuisIndicateur) {
  db::Tournoi& t = tournoi_rondes();
  creer_carte();
  carte->afficher(&t, refs[0]);
  EXPECT_FALSE(carte->message_vide->IsShown());
  EXPECT_TRUE(carte->ctrl("TabJoueur")->IsShown());
  EXPECT_EQ(valeur("TextRef"), std::to_string(refs[0]));
  EXPECT_EQ(valeur("TextNom"), "MARTIN");
  EXPECT_EQ(carte->rondes->GetItemCount(), 5);
  EXPECT_EQ(titre_page(), "Joueur");

  taper("TextNom", "MARTINE");
  EXPECT_EQ(titre_page(), "Joueur ●");
  EXPECT_TRUE(gras());
  taper("TextNom", "MARTIN");
  EXPECT_EQ(titre_page(), "Joueur");
  EXPECT_FALSE(gras());
  // wxCheckBox::SetValue sends no event, so the check-box event is built and sent by hand for the
  // indicator to notice the change.
  carte->ctrl<wxCheckBox>("CheckPointe")->SetValue(true);
  wxCommandEvent coche(wxEVT_CHECKBOX, carte->ctrl("CheckPointe")->GetId());
  coche.SetEventObject(carte->ctrl("CheckPointe"));
  carte->ctrl("CheckPointe")->GetEventHandler()->ProcessEvent(coche);
  pomper();
  EXPECT_EQ(titre_page(), "Joueur ●");

  // "Annuler" reloads the row and drops what was typed.
  wxCommandEvent annuler(wxEVT_BUTTON, carte->ctrl("CmdClose")->GetId());
  carte->ctrl("CmdClose")->GetEventHandler()->ProcessEvent(annuler);
  pomper();
  EXPECT_FALSE(carte->ctrl<wxCheckBox>("CheckPointe")->GetValue());
  EXPECT_EQ(titre_page(), "Joueur");
}

// Three references lead to nobody: none, the bye's, and a number no player has. They must all
// empty the card just as thoroughly.
TEST_F(Carte, PersonneAAfficher) {
  db::Tournoi& t = tournoi_rondes();
  creer_carte();
  const std::vector<std::pair<const char*, std::optional<int>>> cas = {
      {"aucun", std::nullopt}, {"l'exempt", db::EXEMPT_REF}, {"inconnu", 9999}};
  for (const auto& [nom, r] : cas) {
    // A real player is shown before each case; otherwise the card would already be empty and the
    // checks would prove nothing.
    carte->afficher(&t, refs[1]);
    ASSERT_FALSE(carte->message_vide->IsShown()) << nom;
    carte->afficher(&t, r);
    EXPECT_TRUE(carte->message_vide->IsShown()) << nom;
    // The tournament handle is dropped too, even though a valid tournament was passed in.
    EXPECT_EQ(carte->tournoi, nullptr) << nom;
    EXPECT_EQ(carte->rondes->GetItemCount(), 0) << nom;
    EXPECT_EQ(valeur("TextNom"), "") << nom;
  }
}

// Leaving a modified card asks one question, and the selection moves on whatever follows: "no"
// drops the typing, "yes" writes it, and "yes" on an unreadable card shows an error and writes
// nothing.
TEST_F(Carte, ChangerDeJoueurAvecUneFicheModifiee) {
  struct Cas {
    const char* nom;
    int reponse;
    std::string nom_tape;    // typed over the first player's name
    std::string nom_stocke;  // the first player's name in the file afterwards
    std::size_t boites;      // the question, then the error box when the card cannot be read
    std::size_t changements;
    std::size_t lignes;  // of the journal: the name and the check-in
  };
  const std::vector<Cas> cas = {
      {"non", wxID_NO, "DUVAL", "MARTIN", 1, 0, 0},
      {"oui", wxID_YES, "DUVAL", "DUVAL", 1, 1, 2},
      {"oui, fiche illisible", wxID_YES, "", "MARTIN", 2, 0, 0},
  };
  for (const Cas& c : cas) {
    db::Tournoi& t = tournoi_rondes(std::string("Changer ") + c.nom);
    creer_carte();
    carte->afficher(&t, refs[0]);
    // Taken before the switch because the question quotes the stored name; after a "yes" the same
    // call would give the new one.
    const std::string nom = nom_de(t, refs[0]);
    taper("TextNom", c.nom_tape);
    // Ticked without an event, the box still counts, since saving reads the controls. That is why
    // the "oui" case expects two journal lines, one for the name and one for the check-in.
    carte->ctrl<wxCheckBox>("CheckPointe")->SetValue(true);
    // The fixture outlives the loop, so whatever the previous case recorded must go before the
    // counts are checked.
    lignes.clear();
    changes.clear();
    Reponses reponses;
    reponses.repondre(c.reponse);
    // Only the unreadable card opens a second box, the error, which needs its own answer.
    if (c.boites == 2) reponses.repondre(wxID_OK);
    carte->afficher(&t, refs[1]);

    // An ASSERT, because the lines below index into `vues`.
    ASSERT_EQ(reponses.vues.size(), c.boites) << c.nom;
    EXPECT_EQ(reponses.vues[0].titre, "Qovi") << c.nom;
    EXPECT_EQ(reponses.vues[0].message,
              "La fiche de " + nom + " a été modifiée.\nEnregistrer les modifications ?")
        << c.nom;
    if (c.boites == 2) {
      EXPECT_EQ(reponses.vues[1].message, "Le nom du joueur est obligatoire") << c.nom;
    }
    EXPECT_EQ(db::texte(db::champ(t.joueur(refs[0])->fiche, "Nom")), c.nom_stocke) << c.nom;
    EXPECT_EQ(changes.size(), c.changements) << c.nom;
    EXPECT_EQ(lignes.size(), c.lignes) << c.nom;
    // Even the failed save ends on the second player, so an unreadable card never blocks the
    // selection.
    EXPECT_EQ(carte->ref, refs[1]) << c.nom;
    EXPECT_EQ(valeur("TextNom"), "BERNARD") << c.nom;
    EXPECT_FALSE(carte->modifiee()) << c.nom;
    // Each case gets a fresh frame. The pointer is cleared because Destroy() would leave it aimed
    // at a window that is going away.
    cadre->Destroy();
    cadre = nullptr;
    pomper();
  }
}

// Selecting the player already shown has two outcomes: a clean card is reloaded from the model, a
// modified one keeps its typing and refreshes just the rounds.
TEST_F(Carte, LeJoueurDejaAffiche) {
  db::Tournoi& t = tournoi_rondes();
  creer_carte();
  carte->afficher(&t, refs[0]);
  Reponses reponses;  // no question is expected: any box would be recorded

  // Clean: reloaded from the model.
  t.modifier_joueur(refs[0], {{"Prenom", std::string("Pierre")}});
  carte->afficher(&t, refs[0]);
  EXPECT_EQ(valeur("TextPrenom"), "Pierre");

  // Modified: the typing stays, only the rounds follow the model.
  taper("TextPrenom", "Jacques");
  // The model changes behind a modified card, so the next call has something new to show in the
  // rounds but must leave the typed first name alone.
  t.rappeler(refs[0], 3);
  carte->afficher(&t, refs[0]);
  EXPECT_EQ(valeur("TextPrenom"), "Jacques");
  // Round 3 is row 2, as rows count from zero, and column 1 is "Cl", where the recalled round
  // shows "R".
  EXPECT_EQ(utf8(carte->rondes->GetItemText(2, 1)), "R");
  EXPECT_TRUE(carte->modifiee());
  EXPECT_TRUE(reponses.vues.empty());
}

// Calls naming another tournament must not touch the card. For its own, a deleted player empties
// it silently because there is no row left to save into, whereas closing asks first.
TEST_F(Carte, RafraichirEtOublier) {
  db::Tournoi& t = tournoi_rondes();
  db::Tournoi& autre = ouvrir_tournoi(tournoi("Autre", 2, 3));
  creer_carte();
  Reponses reponses;

  carte->afficher(&t, refs[4]);
  taper("TextPrenom", "Jacques");
  carte->rafraichir(&autre);
  carte->oublier(&autre);
  EXPECT_EQ(valeur("TextPrenom"), "Jacques") << "un autre tournoi ne touche pas la fiche";

  // The player deleted: the card empties without a question, typing included.
  t.supprimer_joueur(refs[4]);
  // No answer was queued: a question at this point would be recorded in `vues` and fail the check
  // below.
  carte->rafraichir(&t);
  EXPECT_TRUE(carte->message_vide->IsShown());
  EXPECT_TRUE(reponses.vues.empty());

  // Closing the tournament asks first.
  carte->afficher(&t, refs[2]);
  taper("TextPrenom", "Jacques");
  // With "no", the card empties and the stored first name stays Lucas.
  reponses.repondre(wxID_NO);
  carte->oublier(&t);
  EXPECT_EQ(reponses.vues.size(), 1u);
  EXPECT_TRUE(carte->message_vide->IsShown());
  EXPECT_EQ(db::texte(db::champ(t.joueur(refs[2])->fiche, "Prenom")), "Lucas");
}

// A table such as "A150" is kept in two parts: the number 150 in the Fixe field, and the full
// text, which texte_fixe() finds again from the file's path and the player.
TEST_F(Carte, EnregistrerTableFixeEtJournal) {
  db::Tournoi& t = tournoi_rondes();
  creer_carte();
  carte->afficher(&t, refs[1]);

  taper("TextTableFixe", "A150");
  carte->ctrl<wxCheckBox>("CheckPointe")->SetValue(true);
  EXPECT_TRUE(carte->enregistrer());
  EXPECT_EQ(db::entier(db::champ(t.joueur(refs[1])->fiche, "Fixe")), 150);
  EXPECT_EQ(db::numerotation::texte_fixe(t.path(), *t.joueur(refs[1])), "A150");
  // The two spaces before the arrow surround the old value, which is empty here.
  EXPECT_EQ(lignes, (std::vector<std::string>{"fiche " + nom_de(t, refs[1]) + " : Fixe  -> A150",
                                              "pointage " + nom_de(t, refs[1]) + " : pointé"}));
  EXPECT_EQ(changes, std::vector<db::Tournoi*>{&t});
  EXPECT_FALSE(carte->modifiee());
  EXPECT_EQ(titre_page(), "Joueur");

  // Reloaded as it was typed.
  carte->afficher(&t, refs[0]);
  // Passing through another player forces a real load; showing the same player twice would not
  // prove that the prefix survives.
  carte->afficher(&t, refs[1]);
  EXPECT_EQ(valeur("TextTableFixe"), "A150");

  // A comment change is journalled too; a clean card is written all the same, without a line.
  lignes.clear();
  taper("TextCommentaire", "arrivé en retard");
  EXPECT_TRUE(carte->enregistrer());
  EXPECT_EQ(lignes.size(), 1u);
  lignes.clear();
  EXPECT_TRUE(carte->enregistrer());
  EXPECT_TRUE(lignes.empty());
  // Three saves, three callbacks: the save of an unchanged card is announced like the others even
  // though it journals nothing.
  EXPECT_EQ(changes.size(), 3u);
}

// A refused save shows one box, keeps the typing, leaves the card modified and does not call the
// callback, so the arbiter can correct the entry and try again.
TEST_F(Carte, EnregistrementRefuse) {
  struct Cas {
    const char* nom;
    bool lecture_seule;
    const char* table;
    std::string debut_message;
  };
  const std::vector<Cas> cas = {
      {"lecture seule", true, "", "Tournoi ouvert en lecture seule"},
      {"table fixe illisible", false, "A", "Table fixe invalide : A"},
  };
  for (const Cas& c : cas) {
    const std::string chemin = tournoi(std::string("Refus ") + c.nom, 3, 3);
    db::Tournoi& t = ouvrir_tournoi(chemin, c.lecture_seule);
    const int r = t.liste_joueurs().front()->ref;
    creer_carte();
    carte->afficher(&t, r);
    // Typed in both cases so that the read-only one, whose table text is empty, still has a change
    // to refuse.
    taper("TextPrenom", "Jacques");
    taper("TextTableFixe", c.table);
    Reponses reponses;
    EXPECT_FALSE(carte->enregistrer()) << c.nom;
    ASSERT_EQ(reponses.vues.size(), 1u) << c.nom;
    // rfind(text, 0) == 0 is a prefix test: the rest of the message is left free.
    EXPECT_EQ(reponses.vues[0].message.rfind(c.debut_message, 0), 0u) << reponses.vues[0].message;
    EXPECT_TRUE(carte->modifiee()) << c.nom;
    EXPECT_EQ(valeur("TextPrenom"), "Jacques") << c.nom;
    EXPECT_TRUE(changes.empty()) << c.nom;
    cadre->Destroy();
    cadre = nullptr;
    pomper();
  }
}

// A phone writes while the card is being edited; the card is saved from its button, or from the question
// the tab's reload asks: only what the arbiter changed is written, and a field both changed is refused.
TEST_F(Carte, EnregistrerApresUneEcritureDUnAutreProgramme) {
  const std::string recharge =
      "Tournoi rechargé (modifié par un autre programme) : vérifiez puis recommencez";
  // Neither field is touched by the arbiter, who types an Elo, so both programs' changes can be
  // kept together.
  const db::Fiche telephone = {{"Pointe", std::int64_t{1}}, {"Commentaire", std::string("arrivé, table 3")}};
  struct Cas {
    const char* nom;
    db::Fiche ailleurs;
    bool par_la_question;
    bool ecrite;
  };
  // Two situations, each tried by both routes: different fields merge, while the same field (2222
  // typed against 2300 written) is refused and the file keeps 2300.
  const std::vector<Cas> cas = {
      {"pointage et commentaire, bouton", telephone, false, true},
      {"pointage et commentaire, question", telephone, true, true},
      {"le même champ, bouton", {{"Elo", std::int64_t{2300}}}, false, false},
      {"le même champ, question", {{"Elo", std::int64_t{2300}}}, true, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    db::Tournoi& t = tournoi_rondes(std::string("Ailleurs ") + c.nom);
    creer_carte();
    carte->afficher(&t, refs[0]);
    taper("TextElo", "2222");
    {
      // A second model on the same file plays the other program. It is gone at the end of the
      // block, and `t` still holds what it read earlier.
      db::Tournoi autre(t.path());
      autre.modifier_joueur(refs[0], c.ailleurs);
    }
    lignes.clear();
    std::vector<std::string> attendues;
    if (c.par_la_question)
      attendues.push_back(
          "La fiche de " + nom_de(t, refs[0]) +
          " a été modifiée.\nUn autre programme a écrit dans le tournoi entre-temps : seuls les "
          "champs changés sur la fiche seront enregistrés.\nEnregistrer les modifications ?");
    if (!c.ecrite) attendues.push_back(recharge);
    Reponses reponses;
    // Answers are consumed in order: the save question, if there is one, comes first and gets
    // "yes"; the refusal box gets OK. The last case thus queues "yes" then OK, the third a single
    // OK.
    for (std::size_t i = 0; i < attendues.size(); ++i)
      reponses.repondre(i == 0 && c.par_la_question ? wxID_YES : wxID_OK);
    // oublier() returns nothing, so that route is judged by the boxes and the file alone.
    if (c.par_la_question)
      carte->oublier(&t);
    else
      EXPECT_EQ(carte->enregistrer(), c.ecrite);
    std::vector<std::string> vues;
    for (const auto& v : reponses.vues) vues.push_back(v.message);
    EXPECT_EQ(vues, attendues);
    // Read again from disk, since the model in `t` could agree with the card without the file
    // having been written.
    const db::Tournoi relu(t.path(), true);
    const db::Fiche& f = relu.joueur(refs[0])->fiche;
    EXPECT_EQ(db::texte(db::champ(f, "Elo")), c.ecrite ? "2222" : "2300");
    // The other program's fields must have survived the card's save; Elo was settled just above.
    for (const auto& [colonne, valeur] : c.ailleurs)
      if (colonne != "Elo") {
        EXPECT_EQ(db::texte(db::champ(f, colonne)), db::texte(valeur)) << colonne;
      }
    EXPECT_EQ(lignes.size(), c.ecrite ? 1u : 0u) << "la ligne de l'Elo seule";
    if (!c.par_la_question) {
      EXPECT_FALSE(carte->modifiee()) << "écrite, ou rechargée après le refus";
    }
    cadre->Destroy();
    cadre = nullptr;
    pomper();
  }
}

// In the main window the tab reads the file again before the card writes: the tab shows the phone's
// check-in with the arbiter's rating, or the card shows what the file holds after a refusal.
TEST_F(Carte, EnregistrerDansLaFenetrePrincipaleApresUnAutreProgramme) {
  // Builds the main window, where the card looks its tournament up among the open pages instead of
  // trusting the pointer as it is.
  construire();
  for (const bool meme_champ : {false, true}) {
    SCOPED_TRACE(meme_champ ? "le même champ" : "un autre champ");
    const std::string chemin = tournoi(meme_champ ? "Principal meme" : "Principal autre", 3, 3);
    wxWindow* onglet = frame->ouvrir(chemin, true);
    ASSERT_NE(onglet, nullptr);
    db::Tournoi* t = app::mainframe::joueurs::tournoi_de(onglet);
    const int r = t->liste_joueurs().front()->ref;
    // Created as a child of the main window: that parentage is what makes the card check the open
    // tabs.
    carte = cree<JoueurFichePanel>(frame.get(), [this](db::Tournoi& tt) { changes.push_back(&tt); });
    carte->afficher(t, r);
    taper("TextElo", "2222");
    {
      db::Tournoi autre(chemin);
      autre.modifier_joueur(
          r, meme_champ ? db::Fiche{{"Elo", std::int64_t{2300}}} : db::Fiche{{"Pointe", std::int64_t{1}}});
    }
    Reponses reponses;
    EXPECT_EQ(carte->enregistrer(), !meme_champ);
    db::Tournoi* neuf = app::mainframe::joueurs::tournoi_de(onglet);
    // `t` is compared as an address and no longer read, because the reload replaced the model it
    // pointed to.
    EXPECT_NE(neuf, t) << "l'onglet a relu le fichier";
    // The card must have moved to the new model by itself, on the same player, or its next access
    // would use the replaced one.
    EXPECT_EQ(carte->_tournoi(), neuf);
    EXPECT_EQ(carte->ref, r);
    EXPECT_FALSE(carte->modifiee());
    EXPECT_EQ(valeur("TextElo"), meme_champ ? "2300" : "2222");
    EXPECT_EQ(db::texte(db::champ(neuf->joueur(r)->fiche, "Elo")), meme_champ ? "2300" : "2222");
    if (!meme_champ) {
      EXPECT_TRUE(db::vrai(db::champ(neuf->joueur(r)->fiche, "Pointe")));
    }
    // The reloaded model and the file agree, so a following save would not be taken for another
    // conflict.
    EXPECT_FALSE(neuf->modifie_ailleurs());
    EXPECT_TRUE(reponses.vues.empty()) << "la barre de la fenêtre dit le refus";
    frame->fermer(*onglet);
    carte->Destroy();
    carte = nullptr;
    pomper();
  }
}

// A long stored name must pass through the card uncut. If the field shortened it, the card would
// differ from the loaded row, look modified at once, and overwrite the name on the next save.
TEST_F(Carte, NomLongGardeEntier) {
  db::Tournoi& t = tournoi_rondes();
  const std::string long_nom = "DE LA TOUR D'AUVERGNE-LAURAGUAIS ET DU MONT";  // 43 characters
  t.modifier_joueur(refs[0], {{"Nom", long_nom}});
  creer_carte();
  carte->afficher(&t, refs[0]);
  EXPECT_EQ(valeur("TextNom"), long_nom);
  EXPECT_FALSE(carte->modifiee());
  taper("TextPrenom", "Henri");
  ASSERT_TRUE(carte->enregistrer());
  EXPECT_EQ(db::texte(db::champ(t.joueur(refs[0])->fiche, "Nom")), long_nom);
}

// Codes match whatever their case or surrounding spaces: the stored " z62107 " answers to
// "Z62107". Two players hold that code so that both the order and the exclusion of the shown
// player can be seen.
TEST_F(Carte, Doublons) {
  db::Tournoi& t = tournoi_rondes();
  t.modifier_joueur(refs[1], {{"NrFFE", std::string(" z62107 ")}, {"FideCode", std::string("123456")}});
  t.modifier_joueur(refs[3], {{"NrFFE", std::string("Z62107")}});
  creer_carte();
  EXPECT_EQ(carte->_doublon("NrFFE", "Z62107"), std::nullopt) << "carte vide";

  carte->afficher(&t, refs[0]);
  EXPECT_EQ(carte->_doublon("NrFFE", "z62107"), nom_de(t, refs[1])) << "le premier dans l'ordre";
  EXPECT_EQ(carte->_doublon("FideCode", "123456"), nom_de(t, refs[1]));
  EXPECT_EQ(carte->_doublon("FideCode", "654321"), std::nullopt);
  taper("TextNrFFE", "z62107");
  EXPECT_EQ(message(carte->fiche->erreur), "Code FFE déjà utilisé par " + nom_de(t, refs[1]));
  // Emptied so that the card is unmodified again and the next afficher() asks nothing.
  taper("TextNrFFE", "");

  // This player holds the code too but is skipped, so the search goes on to the other holder.
  carte->afficher(&t, refs[1]);
  EXPECT_EQ(carte->_doublon("NrFFE", "Z62107"), nom_de(t, refs[3])) << "jamais le joueur affiché";
}

TEST_F(Carte, Focus) {
  db::Tournoi& t = tournoi_rondes();
  creer_carte();
  auto* onglets = carte->ctrl<wxNotebook>("TabJoueur");
  carte->afficher(&t, refs[0]);
  // Starts away from the first page, so focus() has to change the page as well as place the
  // cursor.
  onglets->SetSelection(2);
  carte->focus();
  EXPECT_EQ(onglets->GetSelection(), 0);
  // Focus may arrive only after some events have run, hence a wait of up to two seconds instead of
  // an immediate check.
  EXPECT_TRUE(attendre_que([&] { return wxWindow::FindFocus() == carte->ctrl("TextNom"); }, 2s));
}

// In the main window the card trusts its tournament only while an open page holds it.
TEST_F(Carte, TournoiFermeDansLaFenetrePrincipale) {
  const std::string chemin = tournoi("Principal", 3, 3);
  construire();
  wxWindow* onglet = frame->ouvrir(chemin, true);
  ASSERT_NE(onglet, nullptr);
  db::Tournoi* t = app::mainframe::joueurs::tournoi_de(onglet);
  ASSERT_NE(t, nullptr);
  const int r = t->liste_joueurs().front()->ref;
  auto* dans_la_fenetre =
      cree<JoueurFichePanel>(frame.get(), [this](db::Tournoi& tt) { changes.push_back(&tt); });
  carte = dans_la_fenetre;
  dans_la_fenetre->afficher(t, r);
  EXPECT_EQ(dans_la_fenetre->_tournoi(), t);
  EXPECT_EQ(tournoi_ouvert(dans_la_fenetre, t), t);
  // Leaves an unsaved change, so the calls after the tab closes would have something to offer if
  // the card still believed in its tournament.
  taper("TextPrenom", "Jacques");
  EXPECT_TRUE(dans_la_fenetre->modifiee());

  Reponses reponses;
  frame->fermer(*onglet);
  pomper();
  EXPECT_EQ(dans_la_fenetre->_tournoi(), nullptr);
  EXPECT_FALSE(dans_la_fenetre->modifiee());
  EXPECT_FALSE(dans_la_fenetre->enregistrer());
  // The tab behind `t` is closed: the card may compare this pointer but must not read through it.
  dans_la_fenetre->rafraichir(t);
  dans_la_fenetre->focus();
  // Counted after closing, so a box shown by the closing itself does not disturb the check on
  // afficher().
  const std::size_t vues = reponses.vues.size();
  dans_la_fenetre->afficher(nullptr, std::nullopt);
  EXPECT_EQ(reponses.vues.size(), vues) << "plus rien à proposer d'enregistrer";
  EXPECT_TRUE(changes.empty());
}

// Fills most of the player's fields so the screenshots show realistic pages; apart from the page
// count, nothing is asserted.
TEST_F(Carte, Captures) {
  db::Tournoi& t = tournoi_rondes();
  t.modifier_joueur(refs[0], {{"NrFFE", std::string("K51243")},
                              {"FideCode", std::string("20612345")},
                              {"NeLe", db::Date{1984, 6, 12}},
                              {"Sexe", std::string("M")},
                              {"Cat", std::string("Sen")},
                              {"AffType", std::string("A")},
                              {"FideTitre", std::string("f")},
                              {"Fide", std::string("F")},
                              {"Rapide", std::int64_t{2105}},
                              {"RapideFide", std::string("F")},
                              {"Blitz", std::int64_t{2050}},
                              {"BlitzFide", std::string("N")},
                              {"Ligue", std::string("IDF")},
                              {"RefFFE", std::int64_t{654321}},
                              {"Adresse", std::string("12 rue des Échecs\n75011 Paris")},
                              {"CP", std::string("75011")},
                              {"Tel", std::string("06 12 34 56 78")},
                              {"EMail", std::string("paul.martin@exemple.fr")},
                              {"InscriptionRegle", std::string("15")},
                              {"Commentaire", std::string("Arrivé samedi")}});
  creer_carte();
  carte->afficher(&t, refs[0]);
  auto* onglets = carte->ctrl<wxNotebook>("TabJoueur");
  const std::vector<std::string> noms = {"fiche_generalites", "fiche_ref", "fiche_inscription",
                                         "fiche_tournoi"};
  // Names and pages are paired by index, so a page added or removed must stop the test before
  // pictures are saved under wrong names.
  ASSERT_EQ(onglets->GetPageCount(), noms.size());
  for (std::size_t i = 0; i < noms.size(); ++i) {
    onglets->SetSelection(i);
    pomper(std::chrono::milliseconds(50));
    capturer(cadre, "qovi", noms[i]);
  }
  carte->rondes->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  // An unsaved change, so that the last picture shows the modified indicator.
  taper("TextPrenom", "Paulo");
  onglets->SetSelection(0);
  capturer(cadre, "qovi", "fiche_modifiee");
}

}  // namespace
}  // namespace qovi::forms
