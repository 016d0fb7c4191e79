// The tournament-of-event dialog on real windows: its fields, the take-back button and the OK checks.
#include "evenement/tournois/tournoi_dialogue.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <fstream>

#include "essai/essai_ui.h"
#include "evenement/tournois/tournois_evenement.h"
#include "possession.h"
#include "texte_ui.h"

namespace common3::ui {
namespace {

// Looks stored passwords up by bare file name, so the tests need not know the temporary folder.
// The count of lookups lets them check the dialog's cache, and error messages are kept instead of
// shown.
struct HoteEssai : Hote {
  std::map<std::string, std::string> ranges;  // file name -> stored password
  int lectures = 0;
  std::vector<std::string> erreurs;
  std::string mot_de_passe(const TournoiLu& t) override {
    ++lectures;
    const auto it = ranges.find(std::filesystem::path(t.path()).filename().string());
    return it == ranges.end() ? "" : it->second;
  }
  void erreur(wxWindow*, const std::string& texte) override { erreurs.push_back(texte); }
};

// Entries 0 and 1 share the short name "Open" on purpose, so entry 0 is refused unless it is
// renamed. Entry 2 clashes with neither.
struct Dialogue : ::testing::Test {
  essai::DossierTemporaire dossier;
  HoteEssai hote;
  Evenement ev;
  wxFrame* cadre = nullptr;

  void SetUp() override {
    essai::demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("page"));
    ev = nouveau((dossier / "event.xni").string());
    ev.tournois = {TournoiEvenement("Open", "123-Open.dade", "55123", "abc", true, "#3366CC", 4),
                   TournoiEvenement("Open", "456-Open.dade"), TournoiEvenement("GP2_A", "gp2.dade")};
    // The files must really exist, since the host is not asked about a path that is not a regular
    // file. The second one exists but has no stored password, which gives it a tooltip of its own.
    for (const char* f : {"123-Open.dade", "456-Open.dade"}) std::ofstream(dossier / f) << "x";
    hote.ranges["123-Open.dade"] = "abc";
  }
  void TearDown() override { cadre->Destroy(); }

  wxString bulle(const TournoiEvenementDialog& d) const { return d.reprise->GetToolTipText(); }
  // Presses OK and tells whether the dialog ended with it.
  static bool valider(TournoiEvenementDialog& d) {
    // A new event is not skipped, so GetSkipped() turns true only if _valider accepted the input
    // and called Skip(). Calling the handler directly avoids running a modal loop.
    wxCommandEvent clic(wxEVT_BUTTON, wxID_OK);
    d._valider(clic);
    return clic.GetSkipped();
  }
  static void cliquer(wxWindow* bouton) {
    wxCommandEvent clic(wxEVT_BUTTON, bouton->GetId());
    clic.SetEventObject(bouton);
    // Sending the event through the button's own handler runs what the dialog bound to that
    // button, without a real mouse click.
    bouton->GetEventHandler()->ProcessEvent(clic);
  }
};

TEST_F(Dialogue, ChampsRemplisEtTournoiRendu) {
  TournoiEvenementDialog d(cadre, hote, ev, 0);
  d.Show();
  essai::capturer(&d, "common3", "tournoi_evenement");
  EXPECT_EQ(utf8(d.GetTitle()), "Brisquel - Tournoi de l'événement");
  EXPECT_EQ(utf8(d.ordre->GetValue()), "4");
  // The colour was given as "#3366CC" and is expected back in lower case.
  EXPECT_EQ(d.tournoi(), TournoiEvenement("Open", "123-Open.dade", "55123", "abc", true, "#3366cc", 4));
  d.nom->ChangeValue(wx("  Open A "));
  // Leading zeros are accepted, while "7a" counts as no order at all rather than as 7.
  for (const auto& [texte, attendu] :
       std::vector<std::pair<const char*, int>>{{"", 0}, {"007", 7}, {"7a", 0}}) {
    d.ordre->ChangeValue(wx(texte));
    EXPECT_EQ(d.tournoi().ordre, attendu) << texte;
  }
  EXPECT_EQ(d.tournoi().nom, "Open A");
  EXPECT_EQ(d.champs_obligatoires(), (std::vector<wxWindow*>{d.nom, d.fichier}));
}

TEST_F(Dialogue, BoutonDeReprise) {
  TournoiEvenementDialog d(cadre, hote, ev, 0);
  EXPECT_TRUE(d.reprise->IsEnabled());
  EXPECT_EQ(utf8(bulle(d)), "Identique au mot de passe rangé dans le tournoi");
  // Taken after the constructor has done its lookup. The path does not change while passwords are
  // typed, so the count must stay the same through the whole loop.
  const int lectures = hote.lectures;
  // The stored password is "abc". "X" and "x" differ only in case but get different texts, and the
  // last case shows that blanks around the typed password are ignored.
  const std::pair<const char*, const char*> cas[] = {
      {"", "Un mot de passe est rangé dans le tournoi : cliquer pour le reprendre"},
      {"X",
       "Ce mot de passe (X, ou commençant par _ ou -) empêche la publication sur le site fédéral ; un autre "
       "est rangé dans le tournoi : cliquer pour le reprendre (le tournoi sera alors publié)"},
      {"_a",
       "Ce mot de passe (X, ou commençant par _ ou -) empêche la publication sur le site fédéral ; un autre "
       "est rangé dans le tournoi : cliquer pour le reprendre (le tournoi sera alors publié)"},
      {"x", "Différent du mot de passe rangé dans le tournoi : cliquer pour le reprendre"},
      {"  abc ", "Identique au mot de passe rangé dans le tournoi"}};
  for (const auto& [tape, attendu] : cas) {
    d.mdp->SetValue(wx(tape));
    EXPECT_EQ(utf8(bulle(d)), attendu) << tape;
  }
  EXPECT_EQ(hote.lectures, lectures);
  d.mdp->SetValue(wxString());
  cliquer(d.reprise);
  EXPECT_EQ(utf8(d.mdp->GetValue()), "abc");
  EXPECT_EQ(utf8(bulle(d)), "Identique au mot de passe rangé dans le tournoi");

  // A new path means one more call to the host, which has nothing stored for this file. The empty
  // path tested next adds none.
  d.fichier->SetValue(wx("456-Open.dade"));
  EXPECT_FALSE(d.reprise->IsEnabled());
  EXPECT_EQ(utf8(bulle(d)), "Aucun mot de passe rangé dans le tournoi : rien à reprendre");
  d.fichier->SetValue(wxString());
  EXPECT_EQ(utf8(bulle(d)), "Fichier du tournoi introuvable : rien à reprendre");
  EXPECT_EQ(hote.lectures, lectures + 1);  // the event folder itself is not a file: the host is not asked
}

TEST_F(Dialogue, ParcourirRangeLeFichierRelatifOuAbsolu) {
  essai::ChoixRemplace choix;
  // The replies are used in order: a file below the event's folder, which becomes relative, then
  // one outside it, which stays absolute.
  choix->reponses = {{dossier / "sous" / "t.dade"}, {"/ailleurs/t.dade"}};
  TournoiEvenementDialog d(cadre, hote, ev, 0);
  for (const char* attendu : {"sous/t.dade", "/ailleurs/t.dade"}) {
    wxWindow* bouton = nullptr;
    // The button is a private member of the dialog, so it is found by its label.
    for (wxWindow* w : d.GetChildren())
      if (utf8(w->GetLabel()) == "Parcourir...") bouton = w;
    ASSERT_NE(bouton, nullptr);
    cliquer(bouton);
    EXPECT_EQ(utf8(d.fichier->GetValue()), attendu);
  }
  ASSERT_EQ(choix->demandes.size(), 2u);
  EXPECT_EQ(choix->demandes[0].titre, "Fichier du tournoi");
  EXPECT_EQ(choix->demandes[0].dossier, dossier.chemin());
}

TEST_F(Dialogue, OkRefuseOuAccepte) {
  {
    TournoiEvenementDialog d(cadre, hote, ev, 0);
    // The order is checked before the short names, so this error is reported although entry 0 also
    // clashes with entry 1. The refused text stays in the field to be corrected.
    d.ordre->ChangeValue(wx("1000"));
    EXPECT_FALSE(valider(d));
    ASSERT_EQ(hote.erreurs.size(), 1u);
    EXPECT_EQ(hote.erreurs.back(), "Ordre : un nombre de 1 à 999, ou vide.");
    EXPECT_EQ(utf8(d.ordre->GetValue()), "1000");
  }
  {
    // The other "Open" is another entry of the event, though it shares the short name being edited.
    TournoiEvenementDialog d(cadre, hote, ev, 0);
    EXPECT_FALSE(valider(d));
    EXPECT_EQ(
        hote.erreurs.back(),
        "« Open » et « Open » donneraient le même fichier sur Brisquel (t_Open.json) : changez l'un des "
        "deux noms courts.");
  }
  {
    TournoiEvenementDialog d(cadre, hote, ev, 0);
    // The new name ends the clash with entry 1. It also differs from its file form "Open_A" and
    // from the initial name, so the announcement appears.
    d.nom->ChangeValue(wx("Open A"));
    essai::Reponses reponses;
    // The answer has to be ready before valider(), because the message box blocks until it is
    // dismissed.
    reponses.repondre(wxID_OK);
    EXPECT_TRUE(valider(d));
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].titre, "Brisquel");
    EXPECT_NE(reponses.vues[0].message.find("t_Open_A.json"), std::string::npos);
  }
  {
    // The short name is unchanged, so OK passes without a message box.
    TournoiEvenementDialog d(cadre, hote, ev, 2);
    essai::Reponses reponses;
    EXPECT_TRUE(valider(d));
    EXPECT_TRUE(reponses.vues.empty());
  }
}

}  // namespace
}  // namespace common3::ui
