// The event page's commands on real windows: saving and its re-anchoring, the passwords handed to the
// tournaments, leaving a changed event, the recent events, publishing and the public page.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <thread>

#include "essai/essai_ui.h"
#include "essai_page.h"

namespace common3::ui {
namespace {

using namespace essai_page;
namespace fs = std::filesystem;

// `choix` stands in for the file dialog and `reponses` for the message boxes. A test queues its
// answer before the call that asks, then reads `demandes` or `vues` to check what was asked, or
// that nothing was.
struct Commandes : Page {
  essai::ChoixRemplace choix;
  essai::Reponses reponses;

  // A new event holding the given tournament files, as added from the list.
  EvenementPage* nouvel_evenement(const std::vector<std::string>& fichiers) {
    auto* p = page(nouveau());
    p->_ajouter(fichiers);
    return p;
  }
  // Call it before the save that asks for a file: the answer waits in the queue until the dialog
  // would open.
  void repondre_fichier(const fs::path& chemin) { choix->reponses.push_back({chemin}); }
};

TEST_F(Commandes, PremierEnregistrementProposeLeDossierDuTournoiEtRendLesCheminsRelatifs) {
  const auto a = tournoi("67107-COC-A-P1600.dade", {{"Homologation", "67107"}});
  essai::DossierTemporaire ailleurs;
  // b lies in a second temporary folder, outside the one the event is saved in. Its entry must
  // stay absolute, while the entry of a shrinks to its bare file name.
  const auto b = (ailleurs / "b.dade").string();
  std::ofstream(b) << "x";
  hote.tournois[b] = {};
  auto* p = nouvel_evenement({a, b});
  // The spaces around the name are there to be trimmed: the file read back below holds "Open
  // d'été" without them.
  p->nom->SetValue(wx("  Open d'été  "));
  repondre_fichier(dossier / "event.xni");
  ASSERT_TRUE(p->_enregistrer());
  ASSERT_EQ(choix->demandes.size(), 1u);
  // The event has no path yet, so the dialog gets a proposed name and folder. The folder is that
  // of a, not that of b, the second file added.
  EXPECT_EQ(choix->demandes[0].nom, "event.xni");
  EXPECT_EQ(choix->demandes[0].dossier, dossier.chemin());
  const Evenement lu = lire((dossier / "event.xni").string());
  EXPECT_EQ(lu.nom, "Open d'été");
  ASSERT_EQ(lu.tournois.size(), 2u);
  EXPECT_EQ(lu.tournois[0].fichier, "67107-COC-A-P1600.dade");
  EXPECT_EQ(lu.tournois[1].fichier, b);
  EXPECT_FALSE(p->modifie());
  EXPECT_EQ(hote.statuts.back(), "Événement enregistré : " + (dossier / "event.xni").string());
  // The host learns of the save in two ways: the path goes to the head of the recent events, and
  // it is reported as saved exactly once.
  EXPECT_EQ(hote.recents_notes.front(), (dossier / "event.xni").string());
  EXPECT_EQ(hote.enregistres, std::vector<std::string>{(dossier / "event.xni").string()});
  EXPECT_TRUE(p->bouton_terminer->IsEnabled());

  // A plain save asks nothing and keeps the entries as they are.
  p->nom->SetValue(wx("Open"));
  EXPECT_TRUE(p->_enregistrer());
  EXPECT_EQ(choix->demandes.size(), 1u);
}

TEST_F(Commandes, NomCourtRefuseAvantToutDialogue) {
  auto* p = page(nouveau());
  // The space makes this short name invalid: letters without accent, digits, "_" and "-" are
  // accepted.
  p->nom_court->SetValue(wx("OPEN 2026"));
  EXPECT_FALSE(p->_enregistrer());
  EXPECT_TRUE(choix->demandes.empty());
  ASSERT_EQ(hote.erreurs.size(), 1u);
  EXPECT_EQ(hote.erreurs[0], erreur_nom_court("OPEN 2026"));
  // The path stays empty after the refusal, so the event still counts as never saved.
  EXPECT_TRUE(p->ev.chemin.empty());
}

TEST_F(Commandes, EnregistrerSousAilleursReancreEtGardeLePremierFichier) {
  tournoi("a.dade", {});
  fs::create_directories(dossier / "ev1" / "sous");
  tournoi("ev1/sous/c.dade", {});
  std::ofstream(dossier / "reference.csv") << "NrFFE;TournoiABC\n";
  // Must be set before the page is built: the reference field read further down is created only
  // when the host has a rule checker.
  hote.verifier_regles = [](wxWindow*, const std::vector<std::string>&) {};
  // Written by hand: relative paths that climb out of the event's folder.
  Evenement ev = nouveau((dossier / "ev1" / "event.xni").string());
  // One entry for each case of a save one folder higher: "../a.dade" becomes "a.dade",
  // "sous/c.dade" gains the prefix "ev1/", and the absolute path does not move.
  ev.tournois = {TournoiEvenement("A", "../a.dade"), TournoiEvenement("C", "sous/c.dade"),
                 TournoiEvenement("X", "/absolu/x.dade")};
  ev.assignment_reference = "../reference.csv";
  ev.enregistrer();
  const auto contenu = [](const std::string& chemin) {
    std::ifstream f(chemin);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  // Kept to compare at the end: saving under another name must leave the file the event came from
  // unchanged, byte for byte.
  const std::string premier = contenu(ev.chemin);
  auto* p = page(lire(ev.chemin));
  repondre_fichier(dossier / "event.xni");
  // With true, a file is asked for even though the event already has one.
  ASSERT_TRUE(p->_enregistrer(true));
  const Evenement lu = lire((dossier / "event.xni").string());
  EXPECT_EQ(lu.tournois[0].fichier, "a.dade");
  EXPECT_EQ(lu.tournois[1].fichier, "ev1/sous/c.dade");
  EXPECT_EQ(lu.tournois[2].fichier, "/absolu/x.dade");
  EXPECT_EQ(lu.assignment_reference, "reference.csv");
  // The field on screen has to follow the new folder too. Left at "../reference.csv", it would be
  // read from one folder too high after the move.
  EXPECT_EQ(utf8(p->assignment_reference->GetValue()), "reference.csv");
  EXPECT_EQ(contenu(ev.chemin), premier);
}

TEST_F(Commandes, EnregistrerSousQuiEchoueRemetLAncienChemin) {
  tournoi("a.dade", {});
  Evenement ev = enregistre({TournoiEvenement("A", "a.dade")});
  auto* p = page(ev);
  p->passer_edition();
  p->nom->SetValue(wx("Nouveau nom"));
  // The folder "absent" is never created, so writing there fails after the dialog has given its
  // answer.
  const fs::path impossible = dossier / "absent" / "event.xni";
  repondre_fichier(impossible);
  EXPECT_FALSE(p->_enregistrer(true));
  ASSERT_EQ(hote.erreurs.size(), 1u);
  // `rfind` with position 0 is a prefix test: the reason given after the blank line is not
  // compared.
  EXPECT_EQ(hote.erreurs[0].rfind("Enregistrement impossible :\n" + impossible.string() + "\n\n", 0), 0u);
  EXPECT_EQ(p->ev.chemin, ev.chemin);
  // Seen from the folder "absent", the entry would read "../a.dade". The failed save must give
  // back the old entry together with the old path, since one is relative to the other.
  EXPECT_EQ(p->ev.tournois[0].fichier, "a.dade");
  EXPECT_TRUE(p->modifie());
  // The next plain save writes the original file, with the typed name.
  EXPECT_TRUE(p->_enregistrer());
  EXPECT_EQ(lire(ev.chemin).nom, "Nouveau nom");
  EXPECT_FALSE(fs::exists(impossible));
}

TEST_F(Commandes, MotsDePasseRangesEtEchecsListesSansDefaireLEnregistrement) {
  for (const char* nom : {"a.dade", "b.dade", "c.dade", "d.dade"}) tournoi(nom, {});
  // Stands in for storing a password in a tournament file. It throws for b alone, and d comes
  // after b in the list to show that one failure does not stop the rest.
  hote.ranger = [&](const std::string& chemin, const std::string& mdp) {
    if (chemin.ends_with("b.dade")) throw std::runtime_error("chiffrement indisponible");
    hote.tournois[chemin]["mdp"] = mdp;
    return true;
  };
  // Five cases: A has spaces to trim, B fails, C begins with an underscore and is not stored, D
  // follows the failure, and M names a file that was not created.
  auto* p =
      page(enregistre({TournoiEvenement("A", "a.dade", "", " pa "), TournoiEvenement("B", "b.dade", "", "pb"),
                       TournoiEvenement("C", "c.dade", "", "_pc"), TournoiEvenement("D", "d.dade", "", "pd"),
                       TournoiEvenement("M", "m.dade", "", "pm")}));
  p->passer_edition();
  p->nom->SetValue(wx("x"));
  EXPECT_TRUE(p->_enregistrer());
  EXPECT_FALSE(p->modifie());
  EXPECT_EQ(hote.tournois[(dossier / "a.dade").string()]["mdp"], "pa");
  EXPECT_FALSE(hote.tournois[(dossier / "c.dade").string()].count("mdp"));
  // Searched for in the whole list, because the status of the save itself is written after this
  // one.
  EXPECT_NE(std::find(hote.statuts.begin(), hote.statuts.end(), "Mot de passe rangé dans le tournoi : A, D"),
            hote.statuts.end());
  ASSERT_EQ(hote.erreurs.size(), 1u);
  // The exact text also shows that C and M are passed over without being reported as failures.
  EXPECT_EQ(hote.erreurs[0], "Mot de passe non rangé dans le tournoi :\n\nB : chiffrement indisponible");
  EXPECT_EQ(hote.statuts.back(), "Événement enregistré : " + p->ev.chemin);
}

TEST_F(Commandes, DeuxNomsCourtsDonnantLeMemeFichierDuSiteSontSignales) {
  tournoi("a.dade", {});
  tournoi("b.dade", {});
  // The space of "Open A" becomes an underscore in the file name, so both short names lead to
  // t_Open_A.json.
  auto* p = page(enregistre({TournoiEvenement("Open A", "a.dade"), TournoiEvenement("Open_A", "b.dade")}));
  p->passer_edition();
  p->modifie(true);
  EXPECT_TRUE(p->_enregistrer());
  // The clash is a warning only: the save returned true, and the file read back holds both names
  // as they were typed.
  ASSERT_EQ(hote.erreurs.size(), 1u);
  EXPECT_EQ(
      hote.erreurs[0],
      "« Open A » et « Open_A » donneraient le même fichier sur Brisquel (t_Open_A.json) : changez l'un des "
      "deux noms courts.");
  EXPECT_EQ(lire(p->ev.chemin).tournois[1].nom, "Open_A");
}

// The event's own waiting list, open in the program beside a tournament, is not one of its tournaments.
TEST_F(Commandes, AjouterLesTournoisOuvertsLaisseLeFichierDAttente) {
  const auto a = tournoi("a.dade", {});
  // The first case names the waiting list in the event. The second leaves the field empty, and
  // event_inscriptions.dade must then be recognised by its name.
  struct Cas {
    std::string fichier_attente, nom;
  } cas[] = {{"event_attente.dade", "event_attente.dade"}, {"", "event_inscriptions.dade"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const auto attente = tournoi(c.nom, {});
    // Set before the page is built, since the button for open tournaments depends on it. The
    // lambda holds `attente` by reference, valid for this pass only; the next pass replaces it
    // before building its own page.
    hote.tournois_ouverts = [&] {
      return std::vector<std::shared_ptr<TournoiLu>>{std::make_shared<TournoiEssai>(attente, Infos{}),
                                                     std::make_shared<TournoiEssai>(a, Infos{})};
    };
    Evenement ev = enregistre({});
    ev.fichier_attente = c.fichier_attente;
    auto* p = page(ev);
    p->_ajouter_ouverts();
    ASSERT_EQ(p->ev.tournois.size(), 1u);
    EXPECT_EQ(p->ev.chemin_tournoi(p->ev.tournois[0]), a);
    p->passer_edition();  // where the arbiter gives the command, and the list it fills
    essai::capturer(cadre, "common3", "page_evenement_ouverts_" + fs::path(c.nom).stem().string());
    p->Destroy();
  }
}

TEST_F(Commandes, FermerAvecChangementsAnnulerNonOui) {
  Evenement ev = enregistre({});
  auto* p = page(ev);
  // Starts an edit and types a name. It is called again after each closing, because both No and
  // Yes leave the edit mode.
  const auto modifier = [&] {
    p->passer_edition();
    p->nom->SetValue(wx("Changé"));
  };
  modifier();
  reponses.repondre(wxID_CANCEL);
  p->_terminer();
  EXPECT_TRUE(p->mode_edition);
  EXPECT_TRUE(p->modifie());
  // No drops the typed name: the page returns to "Festival", which is also what the file still
  // holds.
  reponses.repondre(wxID_NO);
  p->_terminer();
  EXPECT_FALSE(p->mode_edition);
  EXPECT_EQ(p->ev.nom, "Festival");
  EXPECT_EQ(lire(ev.chemin).nom, "Festival");
  modifier();
  reponses.repondre(wxID_YES);
  p->_terminer();
  EXPECT_FALSE(p->mode_edition);
  EXPECT_EQ(lire(ev.chemin).nom, "Changé");
  // Three closings, one question each.
  ASSERT_EQ(reponses.vues.size(), 3u);
  EXPECT_EQ(reponses.vues[0].message, "Enregistrer les modifications de l'événement ?");
  EXPECT_EQ(reponses.vues[0].titre, "Brisquel - Événement");

  // Leaving for another event: the same question, then the other event is shown.
  modifier();
  Evenement autre = nouveau();
  autre.nom = "Autre";
  reponses.repondre(wxID_CANCEL);
  // After Cancel the page keeps the first event with its changes, which is why the next call has
  // to ask again.
  EXPECT_FALSE(p->charger_evenement(autre));
  reponses.repondre(wxID_YES);
  EXPECT_TRUE(p->charger_evenement(autre));
  // Yes saves the event being left into its own file before the other one takes its place on the
  // page.
  EXPECT_EQ(lire(ev.chemin).nom, "Changé");
  EXPECT_EQ(p->ev.nom, "Autre");
}

TEST_F(Commandes, FermerUnNouvelEvenementAbandonneOuEnregistre) {
  auto* p = page(nouveau());
  // A new event's Fermer closes its page, after the question when something was typed.
  EXPECT_TRUE(p->bouton_terminer->IsEnabled());
  p->nom->SetValue(wx("Neuf"));
  essai::capturer(cadre, "common3", "page_evenement_nouveau");
  reponses.repondre(wxID_CANCEL);
  p->_terminer();
  // Pending events are run before counting, so that a closing posted to the event loop would be
  // seen as well.
  essai::pomper();
  EXPECT_EQ(hote.fermetures, 0);
  EXPECT_TRUE(p->modifie());
  reponses.repondre(wxID_NO);
  p->_terminer();
  essai::pomper();
  // The test host counts the closing and leaves the window alive, so `p` can still be used below.
  EXPECT_EQ(hote.fermetures, 1);
  EXPECT_EQ(reponses.vues.size(), 2u);
  // "Enregistrer & Fermer" asks for the file, then shows the view.
  p->nom->SetValue(wx("Neuf"));
  repondre_fichier(dossier / "neuf.xni");
  ASSERT_TRUE(p->_enregistrer());
  // The event now has a file and no changes, so closing asks nothing and returns to the view
  // instead of closing the page.
  p->_terminer();
  EXPECT_FALSE(p->mode_edition);
}

TEST_F(Commandes, ExigerEnregistrementEtEnregistrerEtCharger) {
  std::vector<std::string> charges;
  // Set before the page is built: without it the page has no load button, and the checks on
  // `bouton_charger` would use a null pointer.
  hote.charger = [&](const std::string& c) { charges.push_back(c); };
  auto* p = page(enregistre({}));
  EXPECT_TRUE(p->exiger_enregistrement("la publication"));
  EXPECT_TRUE(reponses.vues.empty());
  p->modifie(true);
  reponses.repondre(wxID_NO);
  // No means the event stays unsaved, so the caller must not go on.
  EXPECT_FALSE(p->exiger_enregistrement("la publication"));
  EXPECT_EQ(reponses.vues.back().message,
            "L'événement doit être enregistré avant : la publication. L'enregistrer ?");
  hote.accepte_chargement = false;
  p->_enregistrer_et_charger();
  // When the host refuses the load, the event is still modified: the refusal comes before any
  // save.
  EXPECT_TRUE(p->modifie());
  hote.accepte_chargement = true;
  p->_enregistrer_et_charger();
  // Exactly one path: the refused attempt did not reach the host's loading function.
  EXPECT_EQ(charges, std::vector<std::string>{p->ev.chemin});
  EXPECT_FALSE(p->bouton_charger->IsShown());
  hote.charge = p->ev.chemin;
  p->_titre();
  EXPECT_FALSE(p->bouton_charger->IsShown());
}

TEST_F(Commandes, MenuDesEvenementsRecents) {
  // Creates a real file, because the menu leaves out recent events whose file is gone.
  const auto present = [&](const std::string& nom) {
    std::ofstream(dossier / nom) << "x";
    return (dossier / nom).string();
  };
  // parti.xni is never created. The numbers follow the files kept, so c.xni, third in this list,
  // is shown as 2.
  hote.recents_notes = {present("a&b.xni"), (dossier / "parti.xni").string(), present("c.xni")};
  auto* p = page(nouveau());
  wxCommandEvent evt(wxEVT_TOOL_DROPDOWN, p->outil_ouvrir->GetId());
  p->_menu_recents(evt);
  wxMenu* menu = p->outil_ouvrir->GetDropdownMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->GetMenuItemCount(), 2u);
  // `GetItemLabel` keeps the markers: the first "&" makes 1 the shortcut key, and the doubled one
  // shows a plain "&" from the file name. `GetItemLabelText` strips them.
  EXPECT_EQ(utf8(menu->FindItemByPosition(0)->GetItemLabel()), "&1 " + (dossier / "a&&b.xni").string());
  EXPECT_EQ(utf8(menu->FindItemByPosition(1)->GetItemLabelText()), "2 " + (dossier / "c.xni").string());

  hote.recents_notes = {(dossier / "parti.xni").string()};
  p->_menu_recents(evt);
  menu = p->outil_ouvrir->GetDropdownMenu();
  // With no file left, the menu gets a single disabled line rather than being empty.
  ASSERT_EQ(menu->GetMenuItemCount(), 1u);
  EXPECT_EQ(utf8(menu->FindItemByPosition(0)->GetItemLabelText()), "(aucun)");
  EXPECT_FALSE(menu->FindItemByPosition(0)->IsEnabled());
}

// Runs when the test releases it, on a thread of its own, like a real publication.
class PublicationEssai : public PublicationEvenement {
 public:
  // Setting this value ends the publication. A promise takes one value, so one object serves one
  // run.
  std::promise<ResultatsPublication> resultats;
  std::atomic<int> lancees = 0;
  std::thread fil;
  // Destroying a thread that is still joinable ends the program, hence the join. It waits for
  // `resultats`, so a test that launches must also set them.
  ~PublicationEssai() override {
    if (fil.joinable()) fil.join();
  }
  void lancer(std::vector<std::string>, std::vector<std::string>,
              std::function<void(ResultatsPublication)> fin) override {
    ++lancees;
    // `fin` is called on this thread, not on that of the windows, so the page must bring the
    // results back itself. Assigning over a running thread would end the program: one launch per
    // object.
    fil = std::thread([this, fin = std::move(fin)] { fin(resultats.get_future().get()); });
  }
};

struct HotePublication : HoteEssai {
  std::shared_ptr<PublicationEssai> publication_essai = std::make_shared<PublicationEssai>();
  // Returns the same object at each call, so the test holds the very publication that the page
  // launches.
  std::shared_ptr<PublicationEvenement> publication(const Evenement&) override { return publication_essai; }
};

struct Publication : Commandes {
  HotePublication hote_publication;
  DialoguePublication ancien;
  void SetUp() override {
    Commandes::SetUp();
    // Answers at once with OPEN in both lists, in place of the dialog.
    ancien = definir_dialogue_publier([](wxWindow*, PublicationEvenement&, const std::string&) {
      return std::optional(ChoixPublication{{"OPEN"}, {"OPEN"}});
    });
  }
  void TearDown() override {
    // The replacement is not tied to this fixture, so the former dialog must be put back for the
    // tests that follow.
    definir_dialogue_publier(ancien);
    Commandes::TearDown();
  }
  EvenementPage* page_publication() {
    Evenement ev = enregistre({});
    // The page is built on `hote_publication`, not on the inherited `hote`: statuses and errors
    // have to be read from there.
    return cree<EvenementPage>(cadre, hote_publication, ev);
  }
};

TEST_F(Publication, UneEtapeEchoueEtUneSecondeEstRefuseePendantLaPremiere) {
  auto* p = page_publication();
  p->publier();
  EXPECT_TRUE(p->publication_en_cours);
  EXPECT_TRUE(wxIsBusy());
  EXPECT_EQ(hote_publication.statuts.back(), "Publication en cours...");
  // The first run is still waiting for its results, so this call is refused and `lancees` stays at
  // 1.
  p->publier();
  EXPECT_EQ(hote_publication.erreurs, std::vector<std::string>{"Une publication est déjà en cours."});
  EXPECT_EQ(hote_publication.publication_essai->lancees, 1);

  // Queued before the results are released, because the message box can open as soon as they
  // arrive.
  reponses.repondre(wxID_OK);
  hote_publication.publication_essai->resultats.set_value(
      {{true, "Brisquel : OPEN envoyé"}, {false, "FFE : refusé"}});
  ASSERT_TRUE(essai::attendre_que([&] { return !p->publication_en_cours; }));
  EXPECT_FALSE(wxIsBusy());
  ASSERT_EQ(reponses.vues.size(), 1u);
  // One line for each step, in the order received. A single failed step is enough for the status
  // to speak of errors.
  EXPECT_EQ(reponses.vues[0].message, "✓ Brisquel : OPEN envoyé\n✗ FFE : refusé");
  EXPECT_EQ(reponses.vues[0].titre, "Brisquel - Publier");
  EXPECT_EQ(hote_publication.statuts.back(), "Publication : erreurs (voir le message)");
}

TEST_F(Publication, LaPageFermeeAvantLaFinNeLaissePasLeCurseurOccupe) {
  auto* p = page_publication();
  p->publier();
  ASSERT_TRUE(wxIsBusy());
  p->Destroy();
  essai::pomper();
  // The results arrive once the page is gone. The busy cursor belongs to the whole program, so it
  // must still be released, and no message may appear.
  hote_publication.publication_essai->resultats.set_value({{true, "ok"}});
  ASSERT_TRUE(essai::attendre_que([] { return !wxIsBusy(); }));
  EXPECT_TRUE(reponses.vues.empty());
}

TEST_F(Publication, UnePublicationImpossibleEstSignaleeSansCurseurOccupe) {
  HoteEssai sans_publication;  // the default host has no publication: it throws
  auto* p = cree<EvenementPage>(cadre, sans_publication, enregistre({}));
  p->publier();
  EXPECT_FALSE(wxIsBusy());
  // The flag must not stay set after a failed start, or the next attempt would be refused as
  // already running.
  EXPECT_FALSE(p->publication_en_cours);
  EXPECT_EQ(sans_publication.erreurs,
            std::vector<std::string>{"Publication non disponible dans ce programme."});
}

TEST_F(Commandes, VoirOuvreLaPageDeLIdentifiantSaisi) {
  // Takes the place of the desktop, so the address to open lands in `demandes`.
  essai::BureauRemplace bureau;
  auto* p = page(enregistre({}));
  p->voir();
  ASSERT_EQ(hote.erreurs.size(), 1u);
  EXPECT_TRUE(hote.erreurs[0].starts_with("L'événement n'a pas d'identifiant ")) << hote.erreurs[0];
  EXPECT_TRUE(hote.erreurs[0].ends_with(" (Modifier, sous-onglet Publication).")) << hote.erreurs[0];
  // `ChangeValue` sends no event and nothing is saved, so the identifier comes from the field
  // itself. It is trimmed, and its "/" becomes "%2F" so as not to split the address into one more
  // segment.
  p->event_id->ChangeValue(wx(" open/2026 "));
  p->voir();
  ASSERT_EQ(bureau->demandes.size(), 1u);
  EXPECT_TRUE(bureau->demandes[0].arguments[0].ends_with("/qr/event/open%2F2026"))
      << bureau->demandes[0].arguments[0];
}

}  // namespace
}  // namespace common3::ui
