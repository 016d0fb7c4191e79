// The event's waiting-list file kept in step with the main window's tournaments: grouped passes, the
// open tab's tournament used in place of the file, one event's failure kept from the others.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "essai/essai_ui.h"
#include "mainframe/joueurs/essai_joueurs.h"
#include "registre/rapprochement/places_main.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;
using Registre = essai::Joueurs;
namespace fs = std::filesystem;
namespace reg = db::registre;
using Etats = std::vector<std::pair<std::string, std::string>>;

TEST_F(Registre, ChangementsGroupesParEvenement) {
  const auto ev = evenement();
  const auto autre = evenement({"C"}, true, true, "autre");
  MainFrame& f = construire();
  Page* a = ouvrir(chemin("A"));
  Page* b = ouvrir(chemin("B"));
  Page* c = ouvrir(chemin("C", "autre"));

  const auto debut = std::chrono::steady_clock::now();
  tournoi_de(c).ajouter_joueur(carte("PETIT", "Léa", "C300"));
  f.registre_a_jour(chemin("C", "autre"));
  tournoi_de(a).ajouter_joueur(carte("DUPONT", "Jean", "A100"));
  f.registre_a_jour(chemin("A"));
  pomper(std::chrono::milliseconds(300));
  tournoi_de(b).ajouter_joueur(carte("MARTIN", "Paul", "B200"));
  f.registre_a_jour(chemin("B"));
  ASSERT_EQ(f._registre_attente.size(), 2u);
  EXPECT_EQ(f._registre_attente[0].first, autre.chemin);  // first noted, first reconciled
  EXPECT_EQ(f._registre_attente[1].first, ev.chemin);
  EXPECT_EQ(vues, 0);

  ASSERT_TRUE(reconcilie());
  EXPECT_GE(std::chrono::steady_clock::now() - debut, std::chrono::milliseconds(DELAI_REGISTRE_MS));
  EXPECT_TRUE(f._registre_attente.empty());
  EXPECT_FALSE(f._registre_minuterie.IsRunning());
  EXPECT_EQ(etats(ev), (Etats{{"DUPONT Jean", "affecte A"}, {"MARTIN Paul", "affecte B"}}));
  EXPECT_EQ(etats(autre), (Etats{{"PETIT Léa", "affecte C"}}));
  pomper(std::chrono::milliseconds(DELAI_REGISTRE_MS + 100));
  EXPECT_EQ(vues, 1);  // one pass for all of it
}

TEST_F(Registre, FicheEnregistreeVueRafraichieAussitot) {
  evenement({"A"});
  MainFrame& f = construire();
  Page* a = ouvrir(chemin("A"));
  const int avant = suivie(a).rafraichissements;
  f._fiche_modifiee(tournoi_de(a));
  EXPECT_EQ(suivie(a).rafraichissements, avant + 1);
  EXPECT_EQ(vues, 1) << "sans attendre un rapprochement";
}

TEST_F(Registre, SansEvenementOuSansFichierDAttente) {
  const std::string seul = tournoi("Seul", 0, 7, "ailleurs");
  const auto ev = evenement({"A"}, true, false);
  MainFrame& f = construire();
  f.registre_a_jour(seul);
  EXPECT_FALSE(f._registre_minuterie.IsRunning());

  // No waiting-list file: the pass opens nothing and still refreshes the players view.
  f.registre_a_jour(chemin("A"));
  EXPECT_TRUE(f._registre_attente.empty());
  EXPECT_TRUE(f._registre_minuterie.IsRunning());
  ASSERT_TRUE(reconcilie());
  EXPECT_EQ(f.registre_ouvert(ev), nullptr);
}

// The waiting-list file open in a tab is read and written through that tab's tournament, which stays open.
TEST_F(Registre, FichierDAttenteOuvertDansUnOnglet) {
  const auto ev = evenement();
  const std::string attente = reg::chemin_registre(ev);
  MainFrame& f = construire();
  Page* onglet = ouvrir(attente);
  ASSERT_NE(onglet, nullptr);
  tournoi_de(onglet).ajouter_joueur(carte("DURAND", "Luc", "D400"));
  {
    auto registre = f.registre_ouvert(ev);
    ASSERT_NE(registre, nullptr);
    EXPECT_EQ(registre->t, &tournoi_de(onglet));
  }
  EXPECT_EQ(f.tournois_par_chemin().at(reg::chemin_normalise(attente)), &tournoi_de(onglet));
  f.registre_a_jour(attente);
  ASSERT_TRUE(reconcilie());
  EXPECT_EQ(etats(ev), (Etats{{"DURAND Luc", "reserve "}}));
  tournoi_de(onglet).ajouter_joueur(carte("PETIT", "Léa"));  // still open
  EXPECT_EQ(noms(attente), (std::vector<std::string>{"DURAND Luc", "PETIT Léa"}));
}

TEST_F(Registre, PageDeFichierSousUneAutreForme) {
  evenement({"A"});
  MainFrame& f = construire();
  Page* a = ouvrir(chemin("A"));
  const fs::path dossier_t = dossier / "tournois";
  const std::pair<fs::path, bool> cas[] = {
      {dossier_t / "A.dade", true},
      {dossier_t / "." / "A.dade", true},
      {dossier_t / "ailleurs" / ".." / "A.dade", true},
      {fs::path(dossier_t.string() + "//A.dade"), true},
      {dossier_t / "a.dade", false},  // file names keep their case here
      {dossier_t / "B.dade", false},
  };
  for (const auto& [forme, trouve] : cas)
    EXPECT_EQ(f.page_de_fichier(forme.string()), trouve ? a : nullptr) << forme;
  const fs::path avant = fs::current_path();
  fs::current_path(dossier_t);
  EXPECT_EQ(f.page_de_fichier("A.dade"), a);
  fs::current_path(avant);
}

// An event whose waiting-list file cannot be read keeps its placements for a later pass; the next event
// of the pass is reconciled all the same.
TEST_F(Registre, UnEvenementEnEchecNArretePasLesAutres) {
  const auto casse = evenement({"A"});
  const auto bon = evenement({"C"}, true, true, "autre");
  MainFrame& f = construire();
  ouvrir(chemin("A"));
  Page* c = ouvrir(chemin("C", "autre"));
  tournoi_de(c).ajouter_joueur(carte("PETIT", "Léa", "C300"));
  f._noter_places_main(chemin("A"), {carte("DUPONT", "Jean", "A100")});
  f.registre_a_jour(chemin("A"));
  f.registre_a_jour(chemin("C", "autre"));
  fs::permissions(reg::chemin_registre(casse), fs::perms::owner_write, fs::perm_options::replace);
  std::ofstream(reg::chemin_registre(casse), std::ios::trunc) << "pas un tournoi";
  ASSERT_TRUE(reconcilie());
  EXPECT_EQ(etats(bon), (Etats{{"PETIT Léa", "affecte C"}}));
  ASSERT_EQ(f._places_main.count(casse.chemin), 1u);
  EXPECT_EQ(f._places_main.at(casse.chemin).size(), 1u);
}

// Players placed by hand reach the registry at the next pass, and at the latest when the window closes.
TEST_F(Registre, PlacesALaMainNoteesAvantLaFermeture) {
  const auto ev = evenement();
  MainFrame& f = construire();
  Page* a = ouvrir(chemin("A"));
  tournoi_de(a).ajouter_joueur(carte("DUPONT", "Jean", "A100"));
  f._noter_places_main(chemin("A"), {carte("DUPONT", "Jean", "A100")});
  f.registre_a_jour(chemin("A"));
  ASSERT_TRUE(fermer_fenetre());
  EXPECT_EQ(vues, 1);
  const auto lues = reg::Registre(reg::chemin_registre(ev)).inscriptions();
  ASSERT_EQ(lues.size(), 1u);
  EXPECT_EQ(lues[0].Etat, reg::AFFECTE);
  EXPECT_EQ(reg::place_main(lues[0]), "A");
}

}  // namespace
}  // namespace qovi::app::mainframe
