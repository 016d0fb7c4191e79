// The waiting-list file reconciled on demand and created from the view, on real files open as the
// fake main window's pages.
#include <gtest/gtest.h>

#include "essai/essai_ui.h"
#include "event_players/actions/essai_fichiers.h"
#include "registre/rapprochement/rapprochement.h"

namespace qovi::forms::event_players {
namespace {

namespace fs = std::filesystem;
using common3::ui::Niveau;
using essai::Actions;

struct Registre : Actions {
  void SetUp() override {
    Actions::SetUp();
    // Without the waiting duplicate, which the reconciliation reports each time.
    auto& en_attente = *tournois.at(std::string(reg::NOM_REGISTRE));
    for (const auto* j : std::as_const(en_attente).liste_joueurs())
      if (j->nom_complet() == "MARTIN Paul") en_attente.supprimer_joueur(j->ref);
    reg::Registre r(attente, tournois.at(std::string(reg::NOM_REGISTRE)).get());
    reg::rapprocher(r, ev, principale->tournois_par_chemin());
    vue->rafraichir();
  }
  // A player entered in A by another way than the view.
  void ajouter_a_a() { tournois.at("A")->ajouter_joueur(carte("ROBERT", "Anne", "E55555")); }
};

TEST_F(Registre, DejaDAccord) {
  vue->rapprocher();
  EXPECT_TRUE(reponses.vues.empty());
  ASSERT_EQ(cadre->avis.size(), 1u);
  EXPECT_EQ(cadre->avis[0].texte, "Le fichier d'attente est déjà d'accord avec les tournois.");
  EXPECT_EQ(cadre->avis[0].niveau, Niveau::REUSSI);
}

TEST_F(Registre, UnJoueurAjouteDirectement) {
  ajouter_a_a();
  reponses.repondre(wxID_OK);
  vue->rapprocher();
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, "Qovi - Inscriptions");
  EXPECT_TRUE(reponses.vues[0].message.starts_with("1 inscription(s) ajoutée(s)"));
  EXPECT_TRUE(cadre->avis.empty());
  const Ligne robert = ligne("ROBERT", "A");
  ASSERT_NE(robert.ins, nullptr);
  EXPECT_EQ(robert.ins->Etat, reg::AFFECTE);
  EXPECT_EQ(robert.ins->Source, "ajout direct");
}

TEST_F(Registre, EchecSansRafraichir) {
  ajouter_a_a();
  fs::remove(attente);  // the event no longer has its waiting-list file on disk
  reponses.repondre(wxID_OK);
  vue->rapprocher();
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].message, "L'événement n'a pas de fichier d'attente.");
  EXPECT_FALSE(present("ROBERT", "A"));
  EXPECT_TRUE(cadre->avis.empty());
}

TEST_F(Registre, CreerRafraichitSeulementQuandLeFichierExiste) {
  ajouter_a_a();
  vue->creer_registre();  // given up: nothing more
  EXPECT_EQ(principale->assurances, 1);
  EXPECT_FALSE(present("ROBERT", "A"));

  principale->registre_assure = attente;
  vue->creer_registre();
  EXPECT_EQ(principale->assurances, 2);
  EXPECT_TRUE(present("ROBERT", "A"));
  EXPECT_TRUE(reponses.vues.empty());
}

}  // namespace
}  // namespace qovi::forms::event_players
