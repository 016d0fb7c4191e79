// The registration import in the program's main window: a small sign-up file imported through the
// event menu, the dialogs answered; the ticketing command reaching its dialog; the waiting-list file
// made from the event players view.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/textdlg.h>

#include <fstream>

#include "essai/essai_ui.h"
#include "evenement/evenements.h"
#include "fichier/tournoi.h"
#include "event_players/vue/vue.h"
#include "ffe/ffe.h"
#include "inscriptions/dialogues/correspondance_dialog.h"
#include "inscriptions/dialogues/essai_dialogues.h"
#include "inscriptions/dialogues/verification_dialog.h"
#include "inscriptions/import/vocabulaire.h"
#include "mainframe/disposition/page_tournoi.h"
#include "menu/main_menu.h"
#include "registre/attente/fichier_attente.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"
#include "tournoi/onglet/essai_fenetre.h"

namespace qovi::forms::registration_import {
namespace {

namespace fs = std::filesystem;
namespace ui_essai = common3::ui::essai;
using namespace std::chrono_literals;
using app::mainframe::MainFrame;
using common3::ui::utf8;

// Fixture shared by the three tests: an event of two tournaments on disk, where A holds two
// players and the event names no waiting-list file yet, plus a queue of answers for the modal
// dialogs. A dialog blocks the command that opened it, so its answer has to be queued before the
// command is sent.
struct ImportFenetre : forms::essai::FenetreQovi {
  void SetUp() override {
    FenetreQovi::SetUp();
    // Players with their federation codes, as the reconciliation knows them again surely.
    a = tournoi("Open A", 0);
    {
      // The inner scope ends this tournament object before a window opens the same file.
      db::Tournoi t(a);
      t.ajouter_joueur(
          {{"Nom", "MARTIN"}, {"Prenom", "Paul"}, {"NrFFE", "A11111"}, {"Elo", std::int64_t{2200}}});
      t.ajouter_joueur(
          {{"Nom", "BERNARD"}, {"Prenom", "Claire"}, {"NrFFE", "B22222"}, {"Elo", std::int64_t{2189}}});
    }
    b = tournoi("Open B", 0);
    common3::Evenement ev = common3::nouveau((dossier / "tournois" / "event.xni").string());
    ev.nom = "Festival";
    // File names are given without a folder: the event file is saved in the same `tournois`
    // folder.
    ev.tournois = {common3::TournoiEvenement("A", "Open A.dade"),
                   common3::TournoiEvenement("B", "Open B.dade")};
    ev.enregistrer();
    evenement = ev.chemin;
  }

  EvenementsQovi& evenements() {
    // The cast is to a reference, so a module of another type throws here instead of handing back
    // null.
    return dynamic_cast<EvenementsQovi&>(*app::mainframe::modules().evenements);
  }

  MainFrame& fenetre_evenement() {
    auto& f = construire();
    f.ouvrir_evenement(evenement);
    return f;
  }

  // The event menu's command, as the menu bar sends it.
  static void commande(MainFrame& f, const std::string& nom) {
    // `at` throws on an unknown item name, so a renamed menu entry breaks the test here and not in
    // a later check.
    wxCommandEvent evt(wxEVT_MENU, f.menu->items.at(nom)->GetId());
    evt.SetEventObject(&f);
    // The event is handled before this returns, dialogs included, so the tests can check results
    // on the next line.
    f.ProcessWindowEvent(evt);
  }

  // The name proposed for the new waiting-list file, accepted.
  void accepter_nom_attente() {
    reponses.agir([](wxDialog& d) {
      EXPECT_EQ(utf8(dynamic_cast<wxTextEntryDialog&>(d).GetValue()), "event_attente.dade");
      return wxID_OK;
    });
  }

  // Names of the players in the open tab of that file, in the tournament's own order. A file with
  // no tab records a failure and gives an empty list, and the test goes on.
  static std::vector<std::string> noms(MainFrame& f, const fs::path& chemin) {
    for (wxWindow* page : f.panels())
      if (auto* p = dynamic_cast<app::mainframe::PageTournoi*>(page); p && fs::path(p->path()) == chemin) {
        std::vector<std::string> r;
        for (const auto* j : std::as_const(*p->tournoi()).liste_joueurs()) r.push_back(j->nom_complet());
        return r;
      }
    ADD_FAILURE() << chemin << " n'est pas ouvert";
    return {};
  }

  fs::path a, b, evenement;
  ui_essai::Reponses reponses;
};

// One row for each destination: "A" goes to Open A, "b" in lower case still finds B, and the blank
// tournament sends FAURE to the waiting list.
TEST_F(ImportFenetre, InscriptionsParLeMenuDeLEvenement) {
  const fs::path csv = dossier / "tournois" / "inscriptions.csv";
  // The stream is a temporary, closed at the end of the statement, so the rows are on disk before
  // the import reads them.
  std::ofstream(csv) << "Nom,Prénom,Tournoi,Email\n"
                        "ROUSSEAU,Anne,A,anne@exemple.fr\n"
                        "GARNIER,Marc,b,\n"
                        "FAURE,Julie,,julie@exemple.fr\n";
  auto& f = fenetre_evenement();
  ui_essai::ChoixRemplace choix;
  choix->reponses.push_back({csv});

  // Answers are queued in the order the dialogs appear: waiting-list name, column mapping, the
  // question asked without a federation base, verification, report.
  accepter_nom_attente();
  reponses.agir([](wxDialog& d) {
    auto& mapping = dynamic_cast<CorrespondanceDialog&>(d);
    EXPECT_EQ(mapping.correspondance().at("tournoi"), "Tournoi");
    ui_essai::capturer(&d, "qovi", "import_correspondance");
    return essai::presser_ok(d);
  });
  // Whether a federation base is present depends on the machine, so one more question may come up
  // and the number of dialogs expected below follows it.
  const bool sans_base = !app::ffe::base_ffe();
  if (sans_base) reponses.repondre(wxID_YES);  // go on without identification
  reponses.agir([](wxDialog& d) {
    auto& verification = dynamic_cast<VerificationDialog&>(d);
    EXPECT_EQ(verification.liste->GetItemCount(), 3);
    ui_essai::capturer(&d, "qovi", "import_verification");
    return essai::presser_ok(d);
  });
  reponses.repondre(wxID_OK);  // the report

  commande(f, "MenuEvenementImporter");

  // Name, mapping, verification and report make 4; the question about identification makes 5. The
  // file chooser is counted apart, in `choix->demandes`.
  ASSERT_EQ(reponses.vues.size(), sans_base ? 5u : 4u);
  EXPECT_EQ(reponses.vues[0].titre, "Qovi - Créer le fichier d'attente");
  EXPECT_EQ(reponses.vues.back().titre, TITRE_IMPORT());
  EXPECT_NE(reponses.vues.back().message, "Rien à importer.");
  EXPECT_EQ(utf8(f.status->GetStatusText(app::MainStatusStrip::INFO)),
            "Inscriptions importées (inscriptions.csv)");
  ASSERT_EQ(choix->demandes.size(), 1u);
  EXPECT_EQ(choix->demandes[0].titre, "Importer des inscriptions");
  EXPECT_EQ(choix->demandes[0].dossier, dossier / "tournois");

  const fs::path attente = dossier / "tournois" / "event_attente.dade";
  // The link must be both in the saved event file and in the copy the open event page holds, or a
  // later save of that page could drop it.
  EXPECT_EQ(common3::lire(evenement.string()).fichier_attente, "event_attente.dade");
  EXPECT_EQ(evenements().page(f)->ev.fichier_attente, "event_attente.dade");
  EXPECT_EQ(noms(f, a), (std::vector<std::string>{"MARTIN Paul", "BERNARD Claire", "ROUSSEAU Anne"}));
  EXPECT_EQ(noms(f, b), std::vector<std::string>{"GARNIER Marc"});
  EXPECT_EQ(noms(f, attente), std::vector<std::string>{"FAURE Julie"});

  // The 3 rows carry the import's source, while MARTIN and BERNARD, in Open A beforehand, were
  // registered as already there. That makes the 5 lines expected in the view further down.
  int importees = 0, existantes = 0;
  for (const auto& ins : db::registre::Registre(attente).inscriptions()) {
    importees += ins.Source == "import inscriptions.csv";
    existantes += ins.Source == "tournoi existant";
  }
  EXPECT_EQ(importees, 3);
  EXPECT_EQ(existantes, 2);

  // The players tab shows the event with its waiting list once the deferred refresh has run.
  auto* page = evenements().page(f);
  f.conteneur->montrer_annexe(page);
  ASSERT_TRUE(page->montrer_onglet("Joueurs"));
  auto* vue = event_players::vue_ouverte(f);
  ASSERT_NE(vue, nullptr);
  EXPECT_TRUE(ui_essai::attendre_que([&] { return vue->lignes.size() == 5; }, 3s)) << vue->lignes.size();
  EXPECT_TRUE(fs::exists(ui_essai::capturer(&f, "qovi", "import_inscriptions_fenetre")));
}

// Cancelling the first dialog must end the command: exactly one dialog is seen.
TEST_F(ImportFenetre, BilletwebDemandeSesReglagesPourLEvenement) {
  auto& f = fenetre_evenement();
  reponses.repondre(wxID_CANCEL);
  commande(f, "MenuEvenementBilletweb");
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, TITRE_IMPORT() + " : Billetweb");
}

TEST_F(ImportFenetre, FichierDAttenteCreeDepuisLaVueDesJoueurs) {
  auto& f = fenetre_evenement();
  ASSERT_TRUE(evenements().page(f)->montrer_onglet("Joueurs"));
  auto* vue = event_players::vue_ouverte(f);
  ASSERT_NE(vue, nullptr);
  ASSERT_EQ(vue->tournoi->FindString(common3::ui::wx("En attente")), wxNOT_FOUND);

  // Refusing the name leaves the event file without a waiting list, so the same call can ask again
  // below.
  reponses.repondre(wxID_CANCEL);
  vue->creer_registre();
  EXPECT_EQ(common3::lire(evenement.string()).fichier_attente, "");

  accepter_nom_attente();
  vue->creer_registre();
  EXPECT_TRUE(fs::exists(dossier / "tournois" / "event_attente.dade"));
  EXPECT_EQ(common3::lire(evenement.string()).fichier_attente, "event_attente.dade");
  // The selector had no such entry at the start of the test; creating the file adds it without
  // reopening the view.
  EXPECT_NE(vue->tournoi->FindString(common3::ui::wx("En attente")), wxNOT_FOUND);
  EXPECT_EQ(utf8(f.status->GetStatusText(app::MainStatusStrip::INFO)),
            "Fichier d'attente créé : event_attente.dade");
  ui_essai::pomper(50ms);  // the deferred refresh of the window's view

  vue->creer_registre();  // it exists now: no question
  // Still the two dialogs from before, the cancelled one and the accepted one.
  EXPECT_EQ(reponses.vues.size(), 2u);
}

}  // namespace
}  // namespace qovi::forms::registration_import
