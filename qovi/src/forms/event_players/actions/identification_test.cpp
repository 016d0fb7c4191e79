// Identification in the federation base on real files: a row identified by hand through the player
// choice dialog (the automatic passes: identification_auto_test.cpp).
#include <gtest/gtest.h>
#include <wx/progdlg.h>

#include "essai/essai_ui.h"
#include "event_players/actions/essai_identification.h"

namespace qovi::forms::event_players {
namespace {

namespace ui_essai = common3::ui::essai;
using essai::Identification;
using registration_import::essai::presser;

TEST_F(Identification, ManuelleEcritLeJoueurEtLInscription) {
  struct Cas {
    std::string nom, tournoi;
    std::int64_t ref;
    std::string historique;  // "" without registration
  } cas[] = {
      {"MARTIN", "A", 1, "identifié dans la base : A11111"},  // a sure search still asks
      {"DUBOIS", "A", 2, ""},
      {"PETIT", "B", 3, "identifié dans la base : 3"},  // no licence code: the base's Ref
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    principale->rafraichies.clear();
    principale->registres_a_jour.clear();
    const auto avant = inscriptions();
    reponses.agir([&](wxDialog& d) {
      if (c.nom == "MARTIN") ui_essai::capturer(&d, "qovi", "joueurs_evenement_identifier");
      return presser(d, "Choisir ce joueur");
    });
    vue->identifier(ligne(c.nom, c.tournoi));
    ASSERT_FALSE(reponses.vues.empty());
    EXPECT_EQ(reponses.vues.back().titre, "Qovi - Choisir le joueur");

    const db::Fiche f = joueur(c.tournoi, c.nom);
    EXPECT_EQ(db::champ(f, "RefFFE"), db::Valeur(c.ref));
    EXPECT_EQ(principale->rafraichies, std::vector<wxWindow*>{onglets[c.tournoi]});
    ASSERT_EQ(principale->registres_a_jour.size(), 1u);
    EXPECT_EQ(principale->registres_a_jour[0], c.tournoi == "A" ? a : b);
    EXPECT_EQ(db::champ(ligne(c.nom, c.tournoi).fiche(), "RefFFE"), db::Valeur(c.ref));  // the view refreshed

    if (c.historique.empty()) {
      const auto apres = inscriptions();
      ASSERT_EQ(apres.size(), avant.size());
      for (std::size_t i = 0; i < apres.size(); ++i) EXPECT_EQ(apres[i].Maj, avant[i].Maj);
      continue;
    }
    const auto ins = inscription_de(c.nom);
    ASSERT_TRUE(ins);
    EXPECT_EQ(ins->Confiance, "manuel");
    EXPECT_EQ(ins->RefFFE, c.ref);
    EXPECT_EQ(ins->Fiche.value("RefFFE", std::int64_t{0}), c.ref);
    verifier_ligne(ins->Historique, c.historique);
  }
  // The contact and comment data stay as the file held them; the club comes from the base.
  const db::Fiche martin = joueur("A", "MARTIN");
  for (const auto& [cle, v] : {std::pair{"Tel", "0601020304"},
                               {"EMail", "paul@exemple.fr"},
                               {"Commentaire", "végétarien"},
                               {"Adresse", "1 rue Haute"},
                               {"CP", "57000"}})
    EXPECT_EQ(db::texte(db::champ(martin, cle)), v) << cle;
  EXPECT_EQ(db::texte(db::champ(martin, "Club")), "Échiquier Messin");
}

TEST_F(Identification, ManuelleSansChoixNeChangeRien) {
  for (const std::string bouton : {"Créer à la main", "Annuler"}) {
    SCOPED_TRACE(bouton);
    const auto avant = inscriptions();
    reponses.agir([&](wxDialog& d) {
      EXPECT_EQ(registration_import::essai::bouton(&d, "Ignorer cette ligne"), nullptr);
      return presser(d, bouton);
    });
    vue->identifier(ligne("MARTIN", "A"));
    EXPECT_TRUE(db::est_nul(db::champ(joueur("A", "MARTIN"), "RefFFE")));
    EXPECT_EQ(inscriptions().at(0).Historique, avant.at(0).Historique);
    EXPECT_EQ(inscriptions().at(0).Confiance, "aucun");
    EXPECT_TRUE(principale->rafraichies.empty());
    EXPECT_TRUE(principale->registres_a_jour.empty());
  }
}

TEST_F(Identification, ManuelleEchecs) {
  // The player left his file since the view was built: the writing fails, nothing is refreshed.
  const Ligne durand = ligne("DURAND", "En attente");
  tournois.at("En attente")->supprimer_joueur(durand.presence->ref);
  reponses.agir([](wxDialog& d) { return presser(d, "Choisir ce joueur"); });
  reponses.repondre(wxID_OK);
  vue->identifier(durand);
  ASSERT_EQ(reponses.vues.size(), 2u);
  EXPECT_EQ(reponses.vues[1].classe, "message");
  EXPECT_FALSE(reponses.vues[1].message.empty());
  EXPECT_TRUE(principale->rafraichies.empty());
  EXPECT_EQ(inscription_de("DURAND")->Confiance, "aucun");

  // No base: the box says why, and no dialog opens.
  app::config().set("ffe_path", "");
  app::ffe::changer_base();
  reponses.repondre(wxID_OK);
  vue->identifier(ligne("MARTIN", "A"));
  ASSERT_EQ(reponses.vues.size(), 3u);
  EXPECT_EQ(reponses.vues[2].message, "Base FFE indisponible : " + app::ffe::derniere_erreur());
  EXPECT_NE(app::ffe::derniere_erreur(), "");
}

}  // namespace
}  // namespace qovi::forms::event_players
