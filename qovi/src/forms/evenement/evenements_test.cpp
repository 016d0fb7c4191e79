// The event page in the main window: new and opened events as an annex page, the title's mark, closing
// with unsaved changes, and the event's tournaments opened in the window.
#include "evenement/evenements.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <wx/textctrl.h>

#include "essai/essai_ui.h"
#include "tournoi/onglet/essai_fenetre.h"
#include "evenement/barre_regles.h"
#include "evenement/bouton_attente.h"
#include "evenement/page/page_evenement.h"
#include "fichier/tournoi.h"
#include "menu/main_menu.h"
#include "menu/table_menu.h"
#include "registre/attente/fichier_attente.h"
#include "texte_ui.h"
#include "tournoi/onglet/modules_onglet.h"

namespace qovi::forms {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
namespace ui_essai = common3::ui::essai;
using common3::ui::wx;

// Shared setup: a main window from FenetreQovi, access to the event module, and scripted answers
// to message boxes. The boxes shown pile up in reponses.vues, so the counts checked in a test
// cover everything since its start unless the list is cleared.
struct Evenements : essai::FenetreQovi {
  EvenementsQovi& evenements() {
    // The cast is on a reference, so a module of another type throws and fails the test at once
    // instead of giving a null pointer.
    return dynamic_cast<EvenementsQovi&>(*app::mainframe::modules().evenements);
  }
  // Writes an event with two tournaments to disk and returns its path. The tournaments are
  // recorded by bare file name, which works because the event is saved in the same folder. Their
  // short names, A and B, are the ones rules refer to.
  std::string evenement_de_deux_tournois() {
    const auto a = tournoi("Open A"), b = tournoi("Open B");
    common3::Evenement ev = common3::nouveau((dossier / "tournois" / "event.xni").string());
    ev.nom = "Festival";
    ev.tournois = {common3::TournoiEvenement("A", fs::path(a).filename().string()),
                   common3::TournoiEvenement("B", fs::path(b).filename().string())};
    ev.enregistrer();
    return ev.chemin;
  }
  ui_essai::Reponses reponses;
};

TEST_F(Evenements, NouvelEvenementEnPageAnnexe) {
  auto& frame = construire();
  EXPECT_FALSE(frame.evenement_actif());
  frame.nouvel_evenement();
  auto* page = evenements().page(frame);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->mode_edition);
  EXPECT_TRUE(frame.conteneur->est_annexe(page));
  EXPECT_TRUE(frame.evenement_actif());
  // The page exists but was never saved: an empty path, not an absent value.
  EXPECT_EQ(evenements().page_ouverte(frame), std::string());
  page->nom->SetValue(wx("Festival"));
  // The tab still says "Événement" after the name is typed; the asterisk alone marks the unsaved
  // change.
  EXPECT_EQ(frame.conteneur->titre(page), "Événement *");
}

// Covers the five commands listed in actions_sur_fichier, each refused with No on an event that
// has no file.
TEST_F(Evenements, LesCommandesSurLeFichierDUnNouvelEvenementDemandentDeLEnregistrer) {
  auto& frame = construire();
  frame.nouvel_evenement();
  ui_essai::BureauRemplace bureau;
  for (const char* id : {"MenuEvenementImporter", "MenuEvenementBilletweb", "MenuEvenementModifier",
                         "MenuEvenementOuvrirTournois", "MenuEvenementEmplacement"}) {
    SCOPED_TRACE(id);
    // Cleared at every turn so that the count of 1 below concerns the current command alone.
    reponses.vues.clear();
    reponses.repondre(wxID_NO);
    frame.action_evenement(id);
    // The question alone, no chooser after it; nothing handed to the desktop.
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_TRUE(reponses.vues[0].message.starts_with("L'événement doit être enregistré avant : "))
        << reponses.vues[0].message;
    EXPECT_TRUE(bureau->demandes.empty());
    EXPECT_TRUE(frame.panels().empty());
  }
}

// Cancel and No are both tried on the same unsaved change: Cancel keeps the page, No closes it and
// drops the change.
TEST_F(Evenements, FermerAvecDesChangementsDemande) {
  const auto chemin = evenement_de_deux_tournois();
  auto& frame = construire();
  frame.ouvrir_evenement(chemin);
  auto* page = evenements().page(frame);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->mode_edition);
  EXPECT_EQ(evenements().page_ouverte(frame), chemin);
  page->passer_edition();
  page->nom->SetValue(wx("Autre"));
  reponses.repondre(wxID_CANCEL);
  EXPECT_FALSE(evenements().fermer_evenement(frame, true));
  EXPECT_NE(evenements().page(frame), nullptr);
  reponses.repondre(wxID_NO);
  EXPECT_TRUE(evenements().fermer_evenement(frame, true));
  // The page is destroyed later by the event loop, so pending events are run before looking again.
  ui_essai::pomper(100ms);
  EXPECT_EQ(evenements().page(frame), nullptr);
  // Read back from disk: the name "Autre" was never written.
  EXPECT_EQ(common3::lire(chemin).nom, "Festival");
}

TEST_F(Evenements, OngletDesJoueursEtVerificationDesRegles) {
  const auto chemin = evenement_de_deux_tournois();
  auto& frame = construire();
  frame.ouvrir_evenement(chemin);
  auto* page = evenements().page(frame);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->montrer_onglet("Joueurs"));
  ASSERT_NE(page->assignment_reference, nullptr);  // the desktop host checks rules
  reponses.repondre(wxID_OK);
  // The callback is called directly with its own lines, which shows that the check works on what
  // it is given, not on the rules saved in the event.
  page->hote.verifier_regles(page, {"A ; elo >= 1500", "B"});
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_NE(reponses.vues[0].titre.find("Règles d'affectation"), std::string::npos);
}

// The desktop's own controls on the event page: the rule models above the assignment rules, applied to
// the event's tournaments, and the waiting-list button of the name line.
TEST_F(Evenements, ModelesDeReglesEtBoutonDAttente) {
  const auto chemin = evenement_de_deux_tournois();
  auto& frame = construire();
  frame.ouvrir_evenement(chemin);
  auto* page = evenements().page(frame);
  ASSERT_NE(page, nullptr);

  auto* attente = dynamic_cast<BoutonAttente*>(page->bouton_titre);
  ASSERT_NE(attente, nullptr);
  // The event was read from a file, so it has a path and the button is usable.
  EXPECT_TRUE(attente->IsEnabled());
  // A click built by hand and sent through the button's own handlers, which tests the whole route
  // from BoutonAttente to action_joueurs.
  wxCommandEvent clic(wxEVT_BUTTON, attente->GetId());
  clic.SetEventObject(attente);
  reponses.repondre(wxID_OK);
  attente->ProcessWindowEvent(clic);
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].message, "L'événement n'a pas de fichier d'attente.");
  EXPECT_EQ(reponses.vues[0].titre, "Qovi - Information");

  page->passer_edition();
  auto* barre = dynamic_cast<BarreRegles*>(page->barre_regles);
  ASSERT_NE(barre, nullptr);
  const auto& modeles = barre->barre->modeles;
  const auto choisi = modeles.find("Deux tournois cadence lente (seuil Elo)");
  ASSERT_NE(choisi, modeles.end());
  // The distance from the first model serves as the index in the list, which relies on the control
  // showing the models in the same order.
  barre->barre->choix->SetSelection(static_cast<int>(choisi - modeles.begin()));
  // An empty field means that nothing can be lost, so applier must replace it without a question.
  page->regles->SetValue(wx(""));
  barre->appliquer();
  // Ranks become names: #1 is A and #2 is B, in the order of the event's tournaments.
  EXPECT_EQ(common3::ui::utf8(page->regles->GetValue()), "A ; elo >= 1800\nB");
  // The way back: the concrete lines just applied are generalised into the ranks they came from.
  EXPECT_EQ(barre->barre->lire_ecran("Deux").regles, (std::vector<std::string>{"#1 ; elo >= 1800", "#2"}))
      << "les règles saisies redeviennent un modèle";

  reponses.repondre(wxID_NO);  // other rules typed: asked first, kept on No
  // "B" alone is neither empty nor equal to the model's two lines, so this time the question
  // appears.
  page->regles->SetValue(wx("B"));
  barre->appliquer();
  EXPECT_EQ(common3::ui::utf8(page->regles->GetValue()), "B");
  // One box from the waiting-list button and one from this question; the first application
  // therefore showed none.
  EXPECT_EQ(reponses.vues.size(), 2u);
}

TEST_F(Evenements, LesTournoisDeLEvenementSOuvrentDansLaFenetre) {
  const auto chemin = evenement_de_deux_tournois();
  auto& frame = construire();
  frame.ouvrir_evenement(chemin);
  frame.action_evenement("MenuEvenementOuvrirTournois");
  EXPECT_EQ(frame.panels().size(), 2u);
  auto* page = evenements().page(frame);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->hote.tournois_ouverts);
  // The host's callback must see the same two tabs as the window, though the event page is itself
  // an annex and not among panels().
  EXPECT_EQ(page->hote.tournois_ouverts().size(), 2u);
  frame.conteneur->montrer_annexe(page);
  // Lets the window finish drawing before it is captured.
  ui_essai::pomper(200ms);
  EXPECT_TRUE(fs::exists(ui_essai::capturer(&frame, "qovi", "fenetre_evenement")));
}

// The entries that act on the event shown are greyed while none is open, whichever page is in front; the
// imports find their event themselves and stay.
TEST_F(Evenements, LesEntreesSurLEvenementGriseesSansEvenementOuvert) {
  const auto chemin = evenement_de_deux_tournois();
  auto& frame = construire();
  // Collects the identifiers that are enabled now, so that a mismatch names the entries at fault
  // instead of giving a bare false.
  const auto actives = [&frame] {
    std::set<std::string> ids;
    for (std::string_view id : app::menu::ITEMS_EVENEMENT)
      if (frame.menu->items.at(std::string(id))->IsEnabled()) ids.emplace(id);
    return ids;
  };
  const std::set<std::string> toutes(app::menu::ITEMS_EVENEMENT.begin(), app::menu::ITEMS_EVENEMENT.end());
  EXPECT_EQ(actives(), std::set<std::string>{});
  EXPECT_TRUE(frame.menu->items.at("MenuEvenementImporter")->IsEnabled());
  frame.ouvrir_evenement(chemin);
  EXPECT_EQ(actives(), toutes);
  frame.action_evenement("MenuEvenementOuvrirTournois");
  ASSERT_EQ(frame.panels().size(), 2u);
  // The tournaments just opened are in front, so the event is no longer active, yet its entries
  // must stay enabled: they depend on the event being open.
  EXPECT_FALSE(frame.evenement_actif());
  EXPECT_EQ(actives(), toutes);
  ASSERT_TRUE(evenements().fermer_evenement(frame, true));
  ui_essai::pomper(100ms);
  ASSERT_EQ(evenements().page(frame), nullptr);
  // Back to the starting state once the event is closed, which checks that closing refreshes the
  // menu.
  EXPECT_EQ(actives(), std::set<std::string>{});
  EXPECT_TRUE(frame.menu->items.at("MenuEvenementImporter")->IsEnabled());
}

// The event menu's commands on the players: the tab shown, the waiting-list file opened as a tab and
// brought in line with a tournament changed directly.
TEST_F(Evenements, CommandesDesInscriptions) {
  const auto chemin = evenement_de_deux_tournois();
  auto& frame = construire();
  frame.ouvrir_evenement(chemin);
  auto* page = evenements().page(frame);
  ASSERT_NE(page, nullptr);

  frame.action_evenement("MenuEvenementVoirAttente");  // no waiting-list file yet
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].message, "L'événement n'a pas de fichier d'attente.");
  EXPECT_EQ(reponses.vues[0].titre, "Qovi - Information");
  EXPECT_TRUE(frame.panels().empty());

  // Creates the file that the command above did not find; it holds no registration yet.
  const auto attente = db::registre::creer(page->ev, db::modele_vierge());
  const fs::path dossier_ev = fs::path(chemin).parent_path();
  // The player goes straight into the tournament file, bypassing the waiting-list file, so the two
  // differ until they are reconciled.
  db::Tournoi(dossier_ev / "Open A.dade")
      .ajouter_joueur({{"Nom", std::string("NOUVEAU")}, {"Prenom", std::string("Paul")}});
  // Counted after the addition, so NOUVEAU is included. As the list starts empty, this is also the
  // number of registrations expected to be added.
  const std::size_t joueurs = db::Tournoi(dossier_ev / "Open A.dade").liste_joueurs().size() +
                              db::Tournoi(dossier_ev / "Open B.dade").liste_joueurs().size();
  frame.action_evenement("MenuEvenementJoueurs");
  EXPECT_TRUE(frame.conteneur->annexe_active() == page);
  reponses.repondre(wxID_OK);
  frame.action_evenement("MenuEvenementRapprocher");
  ASSERT_EQ(reponses.vues.size(), 2u);
  EXPECT_TRUE(reponses.vues[1].message.starts_with(std::to_string(joueurs) + " inscription(s) ajoutée(s)"))
      << reponses.vues[1].message;
  // The file is read again from disk, so the message is not the only proof.
  EXPECT_EQ(db::registre::Registre(attente).inscriptions().size(), joueurs);

  frame.action_evenement("MenuEvenementVoirAttente");
  // The same command that showed a message at the start now opens a tab, because the file exists.
  ASSERT_EQ(frame.panels().size(), 1u);
}

// The event's statistics: one page for its tournaments, the open one read from its tab, the other from its
// file, written beside the event and opened.
TEST_F(Evenements, StatistiquesDeLEvenement) {
  const auto chemin = evenement_de_deux_tournois();
  const fs::path dossier_ev = fs::path(chemin).parent_path();
  // One distinct player per tournament, added before the window exists, so both files are complete
  // when they are read.
  db::Tournoi(dossier_ev / "Open A.dade")
      .ajouter_joueur({{"Nom", std::string("ALPHA")}, {"Prenom", std::string("Ana")}});
  db::Tournoi(dossier_ev / "Open B.dade")
      .ajouter_joueur({{"Nom", std::string("BRAVO")}, {"Prenom", std::string("Ben")}});
  auto& frame = construire();
  // Open A becomes a tab before the event is opened; B stays a file, so both ways of reading a
  // tournament are exercised.
  frame.ouvrir((dossier_ev / "Open A.dade").string(), true);
  frame.ouvrir_evenement(chemin);
  ui_essai::BureauRemplace bureau;
  frame.action_evenement("MenuEvenementStatistiques");
  // A message box here would mean a question or an error, so its text is printed if the check
  // fails.
  EXPECT_TRUE(reponses.vues.empty()) << (reponses.vues.empty() ? "" : reponses.vues[0].message);
  ASSERT_EQ(bureau->demandes.size(), 1u);
  // The desktop is replaced by a recorder: the request it received holds the path of the page as
  // its first argument.
  const fs::path page = bureau->demandes[0].arguments.at(0);
  EXPECT_EQ(page.parent_path(), dossier_ev / "out");
  std::ifstream f(page);
  const std::string texte{std::istreambuf_iterator<char>(f), {}};
  EXPECT_NE(texte.find("Festival"), std::string::npos);
  EXPECT_EQ(frame.panels().size(), 1u);  // B was read for the page, not opened in the window
}

}  // namespace
}  // namespace qovi::forms
