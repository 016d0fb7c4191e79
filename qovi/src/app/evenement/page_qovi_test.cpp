// The shared event page in the desktop manager: real tournament files, the program's settings and its
// host, under the virtual X server. Captures of the view and of each edit sub-tab.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fstream>

#include "essai/essai_ui.h"
#include "evenement/controles/champ_mot_de_passe.h"
#include "evenement/hote_qovi.h"
#include "evenement/page/page_evenement.h"
#include "evenement/tournois/tournoi_dialogue.h"
#include "possession.h"
#include "reference/complement.h"
#include "services/reglages/essai_reglages.h"
#include "texte_ui.h"
#include "web/chiffre/chiffre.h"

namespace qovi::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using common3::Evenement;
using common3::TournoiEvenement;
using common3::ui::EvenementPage;
using common3::ui::TournoiEvenementDialog;
using common3::ui::utf8;
using common3::ui::wx;
namespace ui_essai = common3::ui::essai;

// Collects the error texts instead of showing them, so that a test can compare them and no message
// box waits for an answer.
struct HoteNote : HoteQovi {
  using HoteQovi::HoteQovi;
  std::vector<std::string> erreurs;
  void erreur(wxWindow*, const std::string& texte) override { erreurs.push_back(texte); }
};

// Hosts the page in a real frame, with the file chooser and the modal dialogs answered by the
// test. `statuts` keeps each status text in the order received.
class PageQovi : public essai::Reglages {
 protected:
  void SetUp() override {
    essai::Reglages::SetUp();
    // The user interface has to be running before the frame below is created.
    ui_essai::demarrer();
    reglages.emplace(dossier / "config.json");
    hote.emplace(*reglages);
    // The page reports through the host, so the status texts end up in `statuts` as they would in
    // the window's status bar.
    hote->afficher_statut = [this](const std::string& t) { statuts.push_back(t); };
    cadre =
        common3::ui::cree<wxFrame>(nullptr, wxID_ANY, wx("Événement"), wxDefaultPosition, wxSize(980, 700));
  }
  void TearDown() override {
    // The page is a child of the frame and goes with it, so tests do not destroy it themselves.
    cadre->Destroy();
    essai::Reglages::TearDown();
  }

  // Takes a full path, unlike a bare name, so tests can spread files over several folders; the
  // missing ones are created first. The players are named Joueur0, Joueur1 and so on.
  fs::path tournoi(const fs::path& chemin, const std::map<std::string, std::string>& info, int joueurs = 0) {
    fs::create_directories(chemin.parent_path());
    db::creer_tournoi(chemin, info);
    db::Tournoi t(chemin);
    for (int i = 0; i < joueurs; ++i)
      t.ajouter_joueur({{"Nom", "Joueur" + std::to_string(i)}, {"Prenom", std::string("Léa")}});
    return chemin;
  }
  // The returned pointer belongs to `cadre`. The event is moved into the page, so a test looks at
  // `p->ev` for its current state and not at its own variable.
  EvenementPage* page(Evenement ev) {
    auto* p = common3::ui::cree<EvenementPage>(cadre, *hote, std::move(ev));
    cadre->Layout();
    cadre->Show();
    return p;
  }
  void capturer(const std::string& nom) {
    // Lets pending layout and paint events run before the picture is taken.
    ui_essai::pomper(300ms);
    EXPECT_TRUE(fs::exists(ui_essai::capturer(cadre, "qovi", nom)));
  }

  std::optional<Config> reglages;
  std::optional<HoteNote> hote;
  std::vector<std::string> statuts;
  wxFrame* cadre = nullptr;
  // Stands in for the file chooser: each entry pushed to `reponses` is the list of paths returned
  // by one call, so it must be queued before the action that asks.
  ui_essai::ChoixRemplace choix;
  // Does the same for modal dialogs: the reaction is given first, then the command that opens the
  // dialog is run.
  ui_essai::Reponses reponses;
};

// One tournament whose file holds another number than the event, and one whose file is missing:
// each has its own colour in the list, and the summary names the first.
TEST_F(PageQovi, ConsultationTournoiPresentEtAbsent) {
  tournoi(dossier / "festival" / "12345-Open.dade", {{"Homologation", "12345"}, {"Nom", "Open"}}, 3);
  Evenement ev = common3::nouveau((dossier / "festival" / "event.xni").string());
  ev.nom = "Festival d'été";
  ev.nom_court = "FETE26";
  // The event says 12344 and the file 12345, so the cell shows both, the event's number first.
  ev.tournois = {TournoiEvenement("Open", "12345-Open.dade", "12344", "", true, "#E0F2FE", 1),
                 TournoiEvenement("Blitz", "blitz.dade", "12399", "", true, "", 2)};
  ev.regles_affectation = {"Open ; elo >= 1400", "Blitz"};
  // The page is given the event as read back from disk, not the object built above.
  ev.enregistrer();
  auto* p = page(common3::lire(ev.chemin));
  // An event that already has a file opens for consultation; the next test shows that a new one
  // opens in edit mode.
  EXPECT_FALSE(p->mode_edition);
  EXPECT_EQ(utf8(p->liste_infos->GetItemText(0, 2)), "12344 (fichier : 12345)");
  EXPECT_EQ(p->liste_infos->GetItemTextColour(0), wxColour(200, 110, 0));
  EXPECT_EQ(utf8(p->liste_infos->GetItemText(0, 3)), "3");
  EXPECT_EQ(p->liste_infos->GetItemTextColour(1), *wxRED);
  // No file, no count: the cell stays blank instead of showing 0.
  EXPECT_EQ(utf8(p->liste_infos->GetItemText(1, 3)), "");
  EXPECT_NE(utf8(p->resume->GetLabel()).find("N° d'homologation différent dans le fichier : Open"),
            std::string::npos);
  capturer("evenement_consultation");
}

// Follows one event through adding files, a first save and a second save elsewhere, to check how
// the paths of its tournaments are rewritten each time.
TEST_F(PageQovi, NouvelEvenementAjouteDeuxFoisPuisEnregistreSousEtReancre) {
  const auto coc = tournoi(dossier / "fest" / "67107-COC-A-P1600.dade", {{"Homologation", "67107"}});
  const auto loin = tournoi(dossier / "loin" / "rapide.dade", {});
  auto* p = page(common3::nouveau());
  EXPECT_TRUE(p->mode_edition);
  choix->reponses.push_back({coc});
  p->_ajouter_fichiers();
  // `coc` is offered a second time along with `loin`. It must be ignored, which leaves two
  // tournaments and not three.
  choix->reponses.push_back({coc, loin});
  p->_ajouter_fichiers();
  ASSERT_EQ(p->ev.tournois.size(), 2u);
  // The name comes from the file name without its leading number: 67107-COC-A-P1600 gives
  // COC-A-P1600.
  EXPECT_EQ(utf8(p->liste->GetItemText(0, 0)), "COC-A-P1600");
  EXPECT_EQ(utf8(p->liste->GetItemText(0, 2)), "67107");
  // The star marks unsaved changes; it must be gone after the save below.
  EXPECT_EQ(utf8(p->etoile->GetLabel()), "*");
  p->nom->SetValue(wx("Coupe"));
  capturer("evenement_edition_tournois");

  // The event had no path until now; this answer becomes the path it is saved under.
  choix->reponses.push_back({dossier / "fest" / "event.xni"});
  ASSERT_TRUE(p->_enregistrer(true));
  const auto premier = common3::lire((dossier / "fest" / "event.xni").string());
  // A file beside the event is stored by its name alone, while one outside the event's folder
  // keeps its full path.
  EXPECT_EQ(premier.tournois[0].fichier, "67107-COC-A-P1600.dade");
  EXPECT_EQ(premier.tournois[1].fichier, loin.string());
  EXPECT_EQ(utf8(p->etoile->GetLabel()), "");
  EXPECT_EQ(statuts.back(), "Événement enregistré : " + (dossier / "fest" / "event.xni").string());
  EXPECT_EQ(reglages->evenements_recents().front(), (dossier / "fest" / "event.xni").string());

  // The first event file is kept as text to prove, after the second save, that saving elsewhere
  // leaves it unchanged.
  std::ifstream avant(dossier / "fest" / "event.xni");
  const std::string texte_avant(std::istreambuf_iterator<char>(avant), {});
  choix->reponses.push_back({dossier / "event.xni"});
  ASSERT_TRUE(p->_enregistrer(true));
  const auto second = common3::lire((dossier / "event.xni").string());
  // The new folder contains both others, so both paths become relative to it: the bare name gains
  // "fest/" and the full path shrinks to "loin/rapide.dade".
  EXPECT_EQ(second.tournois[0].fichier, "fest/67107-COC-A-P1600.dade");
  EXPECT_EQ(second.tournois[1].fichier, "loin/rapide.dade");
  std::ifstream apres(dossier / "fest" / "event.xni");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(apres), {}), texte_avant);
}

// Goes from the tournament's dialog to the file: two refused orders, an accepted one with a
// password, the save that also stores the password in the tournament, then a password that differs
// from the stored one.
TEST_F(PageQovi, DialogueDuTournoiEtMotDePasseRangeDansLeTournoi) {
  const auto open = tournoi(dossier / "open.dade", {{"Homologation", "555"}});
  tournoi(dossier / "b.dade", {});
  Evenement ev = common3::nouveau((dossier / "event.xni").string());
  // Order 0 stands for none, and B already holds 7: this sets up the clash tested below.
  ev.tournois = {TournoiEvenement("Open", "open.dade", "555", "", true, "", 0),
                 TournoiEvenement("B", "b.dade", "", "", true, "", 7)};
  ev.enregistrer();
  auto* p = page(common3::lire(ev.chemin));
  p->passer_edition();
  // `_modifier` works on the selected row, so one has to be selected first.
  p->liste->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);

  std::vector<std::string> refus;
  // Runs the OK handler directly. An accepted click is skipped, which lets the toolkit's own
  // handling go on and close the dialog; a refused one is not, and its message is added to
  // `refus`.
  const auto valider = [&](TournoiEvenementDialog& d) {
    const auto avant = hote->erreurs.size();
    wxCommandEvent clic(wxEVT_BUTTON, wxID_OK);
    d._valider(clic);
    if (hote->erreurs.size() > avant) refus.push_back(hote->erreurs.back());
    return clic.GetSkipped();
  };
  reponses.agir([&](wxDialog& boite) {
    auto& d = dynamic_cast<TournoiEvenementDialog&>(boite);
    // Three orders in turn: 1000 is above the limit of 999, 7 belongs to B, 3 is free.
    d.ordre->ChangeValue(wx("1000"));
    EXPECT_FALSE(valider(d));
    d.ordre->ChangeValue(wx("7"));
    EXPECT_FALSE(valider(d));
    d.ordre->ChangeValue(wx("3"));
    d.mdp->SetValue(wx("s3cret"));
    EXPECT_EQ(utf8(d.mdp->masque->GetValue()), "s3cret");
    EXPECT_TRUE(valider(d));
    return wxID_OK;
  });
  p->_modifier();
  EXPECT_EQ(refus, (std::vector<std::string>{"Ordre : un nombre de 1 à 999, ou vide.",
                                             "Ordre 7 : déjà celui de B."}));
  // The list shows one dot for each character, six for "s3cret", and never the password itself.
  EXPECT_EQ(utf8(p->liste->GetItemText(0, 3)), "••••••");
  EXPECT_EQ(utf8(p->liste->GetItemText(0, 6)), "3");
  // The two refusals are dropped so that what follows counts the errors of the save alone.
  hote->erreurs.clear();
  ASSERT_TRUE(p->_enregistrer());
  if (!common3::web::chiffre::pieces_presentes()) {
    // This build cannot encipher: the failure is listed, the event is saved all the same.
    ASSERT_EQ(hote->erreurs.size(), 1u);
    EXPECT_TRUE(hote->erreurs[0].starts_with("Mot de passe non rangé dans le tournoi :\n\nOpen : "))
        << hote->erreurs[0];
    EXPECT_FALSE(p->modifie());
    EXPECT_EQ(common3::lire(ev.chemin).tournois[0].mot_de_passe, "s3cret");
    // What follows compares with the password stored in the tournament, and here none was stored.
    return;
  }
  EXPECT_TRUE(hote->erreurs.empty());
  // Read back through a newly opened tournament, so the value comes from disk and not from the
  // page.
  EXPECT_EQ(hote->mot_de_passe(*hote->ouvrir_tournoi(open.string())), "s3cret");
  EXPECT_NE(std::find(statuts.begin(), statuts.end(), "Mot de passe rangé dans le tournoi : Open"),
            statuts.end());
  // Another password typed in the event is marked; the dialog's take-back button brings the stored one back.
  p->ev.tournois[0].mot_de_passe = "autre";
  // The event was changed behind the page's back, so the list has to be filled again to show it.
  p->_remplir(0);
  // Five dots for "autre", then the mark of a difference with the stored password.
  EXPECT_EQ(utf8(p->liste->GetItemText(0, 3)), "••••• ≠");
  reponses.agir([&](wxDialog& boite) {
    auto& d = dynamic_cast<TournoiEvenementDialog&>(boite);
    EXPECT_EQ(utf8(d.reprise->GetToolTipText()),
              "Différent du mot de passe rangé dans le tournoi : cliquer pour le reprendre");
    d._reprendre();
    EXPECT_EQ(utf8(d.mdp->GetValue()), "s3cret");
    EXPECT_EQ(utf8(d.reprise->GetToolTipText()), "Identique au mot de passe rangé dans le tournoi");
    // Closes with OK only if the dialog accepts its content; otherwise the change is dropped and
    // the last check fails.
    return valider(d) ? wxID_OK : wxID_CANCEL;
  });
  p->_modifier();
  EXPECT_EQ(utf8(p->liste->GetItemText(0, 3)), "••••••");
}

// Sets a value in the fields of four sub-tabs, saves, then compares twice: with the file read back
// and with the page after it has reloaded.
TEST_F(PageQovi, ReglagesPublicationArbitreEtAffectationAllerRetour) {
  // The rules below name tournaments that this empty event does not have, so the rule check is
  // replaced by one that does nothing.
  hote->verifier_regles = [](wxWindow*, const std::vector<std::string>&) {};
  Evenement ev = common3::nouveau((dossier / "event.xni").string());
  ev.enregistrer();
  auto* p = page(common3::lire(ev.chemin));
  p->passer_edition();
  ui_essai::pomper(300ms);  // the edit panel's first layout, as before any click
  p->reglages.at("auto_publish")->SetValue(900);
  p->reglages.at("page_refresh")->SetValue(20);
  p->reglages.at("auto_save")->SetValue(600);
  p->reglages.at("table_per_page")->SetValue(40);
  // The outer spaces must be gone once saved, hence "fete-2026" in the comparison.
  p->event_id->SetValue(wx(" fete-2026 "));
  p->event_pass->SetValue(wx("brisquel-mdp"));
  p->json_complet->SetValue(true);
  p->dorvik_id->SetValue(wx("club67"));
  p->dorvik_pass->SetValue(wx("dorvik-mdp"));
  p->dorvik_codeweb->SetValue(wx("W67"));
  p->mdp_arbitre->SetValue(wx("arbitre"));
  p->exclusif->SetValue(false);
  // Rules are one per line. Outer spaces are removed and blank lines dropped, so these four lines
  // become two rules.
  p->regles->SetValue(wx("  Open A ; rapide >= 1600 \n\n   \nOpen C"));
  p->assignment_reference->SetValue(wx("reference.csv"));
  p->noter_regle->SetValue(true);
  // Starts at 1: sub-tab 0, the tournaments, is captured in an earlier test.
  for (const auto& [i, nom] :
       {std::pair{1u, "reglages"}, {2u, "publication"}, {3u, "arbitre"}, {4u, "affectation"}}) {
    p->onglets->SetSelection(i);
    capturer(std::string("evenement_edition_") + nom);
  }
  ASSERT_TRUE(p->_enregistrer());

  // Shared by both comparisons, so the file and the reloaded page are held to the same values.
  const auto verifier = [](const Evenement& lu) {
    EXPECT_EQ(lu.auto_publish, 900);
    EXPECT_EQ(lu.page_refresh, 20);
    EXPECT_EQ(lu.auto_save, 600);
    EXPECT_EQ(lu.table_per_page, 40);
    EXPECT_EQ(lu.event_id, "fete-2026");
    EXPECT_EQ(lu.event_pass, "brisquel-mdp");
    EXPECT_TRUE(lu.json_complet);
    EXPECT_EQ(lu.dorvik_id, "club67");
    EXPECT_EQ(lu.dorvik_pass, "dorvik-mdp");
    EXPECT_EQ(lu.dorvik_codeweb, "W67");
    EXPECT_EQ(lu.groupe_mot_de_passe, "arbitre");
    EXPECT_FALSE(lu.exclusif);
    EXPECT_EQ(lu.regles_affectation, (std::vector<std::string>{"Open A ; rapide >= 1600", "Open C"}));
    EXPECT_EQ(lu.assignment_reference, "reference.csv");
    EXPECT_TRUE(lu.noter_regle);
  };
  verifier(common3::lire(ev.chemin));
  // Editing ends before the reload, so that `p->ev` below is what was read from the file and not
  // what the fields still held.
  p->_terminer();
  p->recharger();
  verifier(p->ev);
  EXPECT_EQ(p->reglages.at("table_per_page")->GetValue(), 40);
  EXPECT_EQ(utf8(p->mdp_arbitre->GetValue()), "arbitre");
  // The field is filled from the stored rules, so the blank lines and spaces typed above do not
  // come back.
  EXPECT_EQ(utf8(p->regles->GetValue()), "Open A ; rapide >= 1600\nOpen C");
}

}  // namespace
}  // namespace qovi::app
