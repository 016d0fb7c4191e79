// The host's defaults and the translation hooks.
#include "evenement/hote.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <stdexcept>

#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace common3::ui {
namespace {

// Three states in turn: no translation, one that adds brackets, then none again. The last reset
// also protects the other tests, because the stored function outlives this one.
TEST(Traduction, FonctionLueAChaqueAppel) {
  EXPECT_EQ(traduit("Infos"), "Infos");
  definir_traduction([](const std::string& t) { return "[" + t + "]"; });
  EXPECT_EQ(traduit("Infos"), "[Infos]");
  definir_traduction({});
  EXPECT_EQ(traduit("Infos"), "Infos");
}

TEST(Hote, ValeursParDefaut) {
  essai::demarrer();
  Hote hote;
  EXPECT_EQ(hote.titre, "Brisquel");
  EXPECT_EQ(hote.appli, "l'application");
  EXPECT_TRUE(hote.outils_fichier);
  // An empty std::function converts to false, so this checks that none of the four optional
  // capabilities is offered by default.
  EXPECT_FALSE(hote.tournois_ouverts || hote.ouvrir_tournois || hote.charger || hote.verifier_regles);
  EXPECT_TRUE(hote.icone("nouveau", 16).IsOk());
  EXPECT_TRUE(hote.icone("ouvrir", 16).IsOk());
  // An unknown icon name throws instead of giving an empty bitmap.
  EXPECT_THROW(hote.icone("autre", 16), std::out_of_range);
  EXPECT_THROW(hote.ouvrir_tournoi("/x.dade"), std::logic_error);
  EXPECT_THROW(hote.publication(Evenement{}), std::logic_error);
  EXPECT_FALSE(hote.ranger_mot_de_passe("/x.dade", "m"));
  EXPECT_TRUE(hote.confirmer_chargement(nullptr));
  // Tests that the optional holds no value; a count of 0 would fail here.
  EXPECT_FALSE(hote.nb_joueurs("/x.dade"));
  EXPECT_FALSE(hote.homologation("/x.dade"));
  EXPECT_TRUE(hote.couleur_saisie().IsOk());
}

TEST(Hote, ErreurDansUneBoiteAuTitreDuProgramme) {
  essai::demarrer();
  auto* cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("page"));
  Hote hote;
  essai::Reponses reponses;
  // The answer must be queued before erreur is called, because the message box is modal and would
  // otherwise block the test.
  reponses.repondre(wxID_OK);
  hote.erreur(cadre, "Aucun tournoi ouvert.");
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, "Brisquel");
  EXPECT_EQ(reponses.vues[0].message, "Aucun tournoi ouvert.");
  cadre->Destroy();
}

}  // namespace
}  // namespace common3::ui
